#pragma once

// Technique 1, a single candidate for a cell: an empty cell of a box takes a needed number of
// the box when that is the only needed number its row and column leave open.

#include "console/text_writer.hpp"
#include "solver/working_grid.hpp"

namespace sudoku {

// One pass over the box's cells in box position order, printing its title, the survey and a
// line per filled cell. Returns whether the pass filled the box's bottom-right cell.
bool applyTechniqueOne(TextWriter& trace, WorkingGrid& work, int box);

} // namespace sudoku
