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

} // namespace sudoku
