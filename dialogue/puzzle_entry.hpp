#pragma once

// Taking a puzzle from the user: a whole row at a time or cell by cell, shown back on the
// labelled board until the user accepts it.

#include "advice/exact_solver.hpp"
#include "board/grid.hpp"
#include "console/console.hpp"

namespace sudoku {

// Fills the grid from the user's typing until the user accepts what is shown, warning on the
// error channel each time the grid shown breaks the rules or has no single solution; sets
// `solutions` to those of the grid accepted. Returns false when the dialogue had to stop; the
// reason has been reported.
[[nodiscard]] bool enterPuzzle(Console& console, Grid& grid, Solutions& solutions);

} // namespace sudoku
