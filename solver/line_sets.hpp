#pragma once

// The one question both techniques ask about a cell: does its row or its column already hold
// a number? The solver keeps the number set of every row and every column in step with the
// grid while it fills cells, so the answer is one step instead of a scan of 18 cells.

#include "board/grid.hpp"
#include "solver/sets.hpp"

namespace sudoku {

struct LineSets {
    int rows[boardSize];    // number set of each row
    int columns[boardSize]; // number set of each column
};

// The line sets of the grid as it is now.
LineSets lineSetsOf(const Grid& grid);

// The numbers held by row r or by column c.
inline int rowOrColumnNumbers(const LineSets& lines, int r, int c) {
    return lines.rows[r] | lines.columns[c];
}

// Stores a number (1 to 9) in an empty cell, keeping the line sets in step with the grid.
inline void fillCell(Grid& grid, LineSets& lines, int r, int c, int number) {
    grid[r][c] = number;
    lines.rows[r] |= numberBit(number);
    lines.columns[c] |= numberBit(number);
}

// The cell set of the box's cells whose row or column holds the number (1 to 9).
inline int cellsBlockedFor(const LineSets& lines, const BoxBounds& box, int number) {
    constexpr int wholeRow = 0b000'000'111;    // box positions 0, 1, 2
    constexpr int wholeColumn = 0b001'001'001; // box positions 0, 3, 6
    // Computed, not branched on: which lines hold the number follows no pattern.
    int cells = 0;
    for (int i = 0; i < boxSize; ++i) {
        cells |= -((lines.rows[box.firstRow + i] >> number) & 1) & (wholeRow << (boxSize * i));
        cells |= -((lines.columns[box.firstColumn + i] >> number) & 1) & (wholeColumn << i);
    }
    return cells;
}

} // namespace sudoku
