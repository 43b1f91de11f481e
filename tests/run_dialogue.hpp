#pragma once

// Runs the whole dialogue in-process on a string of typed input.

#include "dialogue/console.hpp"
#include "dialogue/puzzle_loop.hpp"

#include <sstream>
#include <string>

struct DialogueRun {
    std::string out;
    std::string err;
    int status;
};

inline DialogueRun runDialogue(const std::string& typed) {
    std::istringstream in(typed);
    std::ostringstream out;
    std::ostringstream err;
    sudoku::Console console{in, out, err};
    const int status = sudoku::runPuzzleLoop(console);
    return {out.str(), err.str(), status};
}
