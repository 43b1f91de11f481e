#pragma once

// Taking a puzzle from the user: a whole row at a time or cell by cell, shown back on the
// labelled board until the user accepts it.

#include "board/grid.hpp"
#include "console/console.hpp"
#include "exact/corrections.hpp"
#include "exact/exact_solver.hpp"

namespace sudoku {

// What the show-back found out about the grid accepted: its solutions, and, when none, the
// corrections it named.
struct GridCheck {
    Solutions solutions;
    Corrections corrections;
};

// Fills the grid from the user's typing until the user accepts what is shown, warning on the
// error channel each time the grid shown breaks the rules or has no single solution; sets
// `check` to what was found about the grid accepted. Returns false when the dialogue had to
// stop; the reason has been reported (at a terminal, with the line that enters what was typed
// so far).
[[nodiscard]] bool enterPuzzle(Console& console, Grid& grid, GridCheck& check);

// Names each change of one given that would leave exactly one completing grid, a warning line
// each.
void printCorrections(Notice& err, const Corrections& corrections);

} // namespace sudoku
