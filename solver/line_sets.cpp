#include "solver/line_sets.hpp"

namespace sudoku {

LineSets lineSetsOf(const Grid& grid) {
    LineSets lines{};
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            lines.rows[r] |= numberBit(grid[r][c]);
            lines.columns[c] |= numberBit(grid[r][c]);
        }
    }
    return lines;
}

int cellsBlockedFor(const LineSets& lines, int box, int number) {
    constexpr int wholeRow = 0b000'000'111;    // box positions 0, 1, 2
    constexpr int wholeColumn = 0b001'001'001; // box positions 0, 3, 6
    const BoxBounds bounds = boxBounds(box);
    int cells = 0;
    for (int i = 0; i < boxSize; ++i) {
        if ((lines.rows[bounds.firstRow + i] & numberBit(number)) != 0) {
            cells |= wholeRow << (boxSize * i);
        }
        if ((lines.columns[bounds.firstColumn + i] & numberBit(number)) != 0) {
            cells |= wholeColumn << i;
        }
    }
    return cells;
}

} // namespace sudoku
