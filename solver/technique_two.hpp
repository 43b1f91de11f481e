#pragma once

// Technique 2, a single place for a number: a needed number of a box goes into the one empty
// cell of the box whose row and column leave it open, when there is exactly one.

#include "console/text_writer.hpp"
#include "solver/working_grid.hpp"

namespace sudoku {

// One pass over the box's needed numbers in ascending order, printing its title and the
// survey. Returns whether the pass placed the last (highest) needed number.
bool applyTechniqueTwo(TextWriter& trace, WorkingGrid& work, int box);

} // namespace sudoku
