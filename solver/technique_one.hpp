#pragma once

// Technique 1, a single candidate for a cell: an empty cell of a box takes a needed number
// of the box when that is the only needed number its row and column leave open.

#include "board/grid.hpp"
#include "solver/box_survey.hpp"
#include "solver/line_sets.hpp"

namespace sudoku {

// One pass over the box's cells in box position order, writing its title, the survey and a
// line per filled cell to the trace; `lines` are the grid's line sets and are kept in step,
// `surveys` the solver's surveys. Returns whether the pass filled the box's last
// (bottom-right) cell.
bool applyTechniqueOne(TextWriter& trace, Grid& grid, LineSets& lines, Surveys& surveys, int box);

} // namespace sudoku
