#pragma once

// The hint after a stall, as lines on the error channel.

#include "board/grid.hpp"
#include "console/console.hpp"

namespace sudoku {

// Prints the hint for a grid the techniques stalled on, given its only solution: the steps the
// next number depends on, one line each, then the number; or, when no step the ladder knows
// leads to one, the number the solution puts in the cell with the fewest candidates. At a
// terminal, two more lines: the go-on line of the grid with that number placed, to be typed at
// the next puzzle's first question.
void printHint(Console& console, const Grid& grid, const Grid& solution);

} // namespace sudoku
