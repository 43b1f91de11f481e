#pragma once

// The box survey that starts every pass of both techniques: the numbers a box holds and the
// numbers 1 to 9 it still needs (its needed numbers), written to the trace.

#include "board/grid.hpp"
#include "console/text_writer.hpp"

namespace sudoku {

// Room for the text of one survey: both titles, nine list entries of any int each, and one
// spare character past the end.
constexpr int surveyTextRoom = 20 + 27 + 2 * (1 + 1 + boardSize * (maxDecimalLength + 2) + 2) + 1;

// Puts the box's survey text at `at` and returns its end: the "numbers in box" list (its
// non-zero values in box position order, repeats and all), then the "needed numbers for box"
// list (1 to 9 absent from it, ascending). Sets `needed` to the needed numbers as a number set.
char* putSurvey(char* at, const Grid& grid, int box, int& needed);

} // namespace sudoku
