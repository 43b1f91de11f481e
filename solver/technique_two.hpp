#pragma once

// Technique 2, a single place for a number: a needed number of a box goes into the one
// empty cell of the box whose row and column leave it open, when there is exactly one.

#include "board/grid.hpp"
#include "solver/box_survey.hpp"
#include "solver/line_sets.hpp"

namespace sudoku {

struct TechniqueTwoResult {
    // Whether the last needed number examined was placed.
    bool placed;
    // Whether the box needed nothing when the pass began.
    bool full;
};

// One pass over the box's needed numbers in ascending order, writing its title and the survey
// to the trace; `lines` are the grid's line sets and are kept in step, `surveys` the solver's
// surveys.
TechniqueTwoResult applyTechniqueTwo(TextWriter& trace, Grid& grid, LineSets& lines,
                                     Surveys& surveys, int box);

} // namespace sudoku
