#pragma once

// The box survey that starts every pass of both techniques: the numbers a box holds and the
// numbers 1 to 9 it still needs (its needed numbers), written to the trace.

#include "board/grid.hpp"
#include "console/text_writer.hpp"

namespace sudoku {

// Room for the text of one survey: both titles, nine list entries of any int each, and one
// spare character past the end.
constexpr int surveyTextRoom = 20 + 27 + 2 * (1 + 1 + boardSize * (maxDecimalLength + 2) + 2) + 1;

// What a survey finds besides its text.
struct SurveyFacts {
    int needed;     // the box's needed numbers, as a number set
    int digitCells; // the box positions holding 1 to 9 (bit p for position p), or -1 when some
                    // cell holds a value outside 0 to 9, whose entry is longer than a digit's
};

// Puts the box's survey text at `at` and returns its end: the "numbers in box" list (its
// non-zero values in box position order, repeats and all), then the "needed numbers for box"
// list (1 to 9 absent from it, ascending).
char* putSurvey(char* at, const Grid& grid, int box, SurveyFacts& facts);

// Changes a survey that putSurvey put for a box of digits (facts.digitCells not -1) into the
// survey after its empty cell at `position` takes `number` (1 to 9): the entry goes in its
// place in the list and the needed list is put anew. Returns the new end; the text and facts
// are what putSurvey would give, at a quarter of the cost.
char* patchSurvey(char* survey, SurveyFacts& facts, int position, int number);

} // namespace sudoku
