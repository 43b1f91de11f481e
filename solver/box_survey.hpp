#pragma once

// The box survey that starts every pass of both techniques: the numbers a box holds and
// the numbers 1 to 9 it still needs, written to the trace.

#include "board/grid.hpp"
#include "board/text_writer.hpp"

namespace sudoku {

// Per box (first index), a list packed from slot 0 and ended by the first 0.
struct BoxSurvey {
    // The box's non-zero cell values in box position order, duplicates and all.
    int numbersInBox[boardSize][boardSize];
    // The numbers 1 to 9 missing from numbersInBox, ascending.
    int neededNumbers[boardSize][boardSize];
};

// Rebuilds the survey for one box (every other box's lists left empty) and writes both lists.
void surveyBox(TextWriter& trace, const Grid& grid, int box, BoxSurvey& survey);

// Room for the text of one survey: both titles and lists of nine ints of any size, and one
// scratch character past its end.
constexpr int surveyTextRoom = 2 * (27 + 1 + 1 + boardSize * (maxDecimalLength + 2) + 2) + 1;

// The solver's survey, kept with the last survey of each box while the rounds run on one grid.
// Most passes meet a box that has not changed since its last survey; its survey is then
// copied from the record instead of being made afresh.
struct Surveys {
    struct Record {
        int cells[boardSize];   // the box's cells in box position order, as surveyed
        int numbers[boardSize]; // the box's numbersInBox then
        int needed[boardSize];  // the box's neededNumbers then
        int textLength = 0;     // 0 while the box has no record
        char text[surveyTextRoom];
    };
    Record records[boardSize];
    BoxSurvey survey{};   // the latest survey
    int surveyedBox = -1; // the box of the latest survey, the only one whose lists are not empty
};

// Does what surveyBox does to the solver's survey and returns it; from the box's record when
// the box's cells are those recorded, otherwise afresh, then recorded.
const BoxSurvey& resurveyBox(TextWriter& trace, const Grid& grid, int box, Surveys& surveys);

} // namespace sudoku
