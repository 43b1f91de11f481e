/*
 * Builds a box's row and column number sets once, so later queries need no grid walk.
 */
#include "solver/box_lines.hpp"

namespace sudoku {

BoxLines::BoxLines(const Grid& grid, int box) {
    const BoxBounds bounds = boxBounds(box);
    firstRow_ = bounds.firstRow;
    firstColumn_ = bounds.firstColumn;
    for (int i = 0; i < boxSize; ++i) {
        // Spans the full line, beyond the box; empty cells add no bit.
        for (int j = 0; j < boardSize; ++j) {
            rowHolds_[i] |= numberBit(grid[firstRow_ + i][j]);
            columnHolds_[i] |= numberBit(grid[j][firstColumn_ + i]);
        }
    }
}

} // namespace sudoku
