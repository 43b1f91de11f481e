#pragma once

// Where to go when the techniques stall: the next cell a person can fill, and why.

#include "board/grid.hpp"

namespace sudoku {

struct Hint {
    enum class Kind {
        placeInRow,    // `number` has one place in row `cell.row`
        placeInColumn, // `number` has one place in column `cell.column`
        fromSolution,  // no row or column has a single place for a number
    };
    Kind kind;
    int number;
    Cell cell;
};

// The hint for a grid the techniques stalled on, given its only solution: the first number with
// one place in a row (rows A to I, numbers ascending), else in a column (columns 1 to 9), else
// the empty cell with the fewest candidates (the first in reading order among ties) with its
// number in the solution. Places and candidates count the numbers a cell's row, column and box
// do not hold. The grid must have an empty cell: the rounds stop only at a full grid or a stall,
// and a stall leaves one.
Hint findHint(const Grid& grid, const Grid& solution);

} // namespace sudoku
