#pragma once

// The solve phase: rounds of both techniques over the nine boxes until the grid is full or a
// round leaves as many empty cells as the one before (a stall).

#include "board/grid.hpp"
#include "console/text_writer.hpp"

namespace sudoku {

// What the report after the rounds says.
struct SolveReport {
    int emptyCells; // cells still empty after the last round ("repeat")
    int rounds;     // rounds run
};

// Solves in place, printing the trace of every round, and returns the figures of the report.
SolveReport solvePuzzle(TextWriter& trace, Grid& grid);

} // namespace sudoku
