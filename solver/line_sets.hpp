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

// The numbers of a number set that cell (r, c) could take: none when the cell is filled, else
// those its row and column leave open. Masked, not branched on, as whether a cell is empty
// follows no pattern.
inline int openNumbers(const Grid& grid, const LineSets& lines, int numbers, int r, int c) {
    return numbers & ~rowOrColumnNumbers(lines, r, c) & -static_cast<int>(grid[r][c] == 0);
}

// Stores a number (1 to 9) in an empty cell, keeping the line sets in step with the grid.
inline void fillCell(Grid& grid, LineSets& lines, int r, int c, int number) {
    grid[r][c] = number;
    lines.rows[r] |= numberBit(number);
    lines.columns[c] |= numberBit(number);
}

} // namespace sudoku
