#pragma once

// The go-on line: typed at the first question of a puzzle, it enters a whole grid at once (r,
// then the grid as a puzzle line). Notices end with it where a person may want to go on from
// where the dialogue left them.

#include "board/grid.hpp"
#include "console/console.hpp"

namespace sudoku {

// Writes the go-on line of the grid, "r " and 81 characters, as a line of its own.
void printGoOnLine(Notice& notice, const Grid& grid);

} // namespace sudoku
