/*
 * Builds each row's and column's number set in one scan, or-ing every cell's bit into sets
 * starting empty.
 */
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

} // namespace sudoku
