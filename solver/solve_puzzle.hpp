#pragma once

// The solve phase: rounds of both techniques over the nine boxes until the grid is full or
// a round leaves as many empty cells as the one before, then the report.

#include "board/grid.hpp"
#include "dialogue/console.hpp"

namespace sudoku {

// Number of empty (0) cells.
int countZeros(const Grid& grid);

// Solves in place, writing the trace and the report, and shows the board if asked.
// Returns false when the dialogue had to stop; the reason has been reported.
[[nodiscard]] bool solvePuzzle(Console& console, Grid& grid);

} // namespace sudoku
