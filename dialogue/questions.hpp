#pragma once

// The dialogue's questions, each with the answers it takes at a terminal and what a note on a
// skipped answer says. Piped, every question takes whatever comes, and its own case rule (in
// the code that asks it, see docs/design.md) decides what the answer means.

#include "console/console.hpp"

#include <string_view>

namespace sudoku::questions {

// r or R types the rows, i or I single cells. The rest of its line is kept, so that the
// numbers may follow on it.
constexpr Question mode{.awaited = "the answer to \"Enter an 'r' or an 'i'\"",
                        .answers = "rRiI",
                        .takes = "answer r to type the rows or i to type single cells",
                        .keepsLine = true};

// v or V draws the blank board; anything else goes on without it.
constexpr Question visual{.awaited = "the answer to \"If you need a visual enter 'v'\""};

// What the note on a skipped answer says the y/n questions with a case rule take.
constexpr std::string_view yesOrNoInLowerCase = "answer y or n (lower case)";

// Only lower-case n goes back to the entry.
constexpr Question correct{.awaited = "the answer to \"Is this correct? y/n\"",
                           .answers = "yn",
                           .takes = yesOrNoInLowerCase};

// Only lower-case y shows the board.
constexpr Question seeGrid{
    .awaited = "the answer to \"see grid? (y/n)\"", .answers = "yn", .takes = yesOrNoInLowerCase};

// y or Y starts another puzzle; the end of input declines.
constexpr Question another{.awaited = endIsAnAnswer, .answers = "yYnN", .takes = "answer y or n"};

} // namespace sudoku::questions
