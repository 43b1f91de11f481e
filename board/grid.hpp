#pragma once

// The board: 81 cells in nine rows of nine, grouped into nine 3x3 boxes. The words are those of
// docs/design.md: cell, row letter, box, box position, unit, line.

#include <array>
#include <cstddef>

namespace sudoku {

constexpr int boardSize = 9;
constexpr int boxSize = 3;

// Row-major: grid[r][c] is the cell in row r, column c. 0 is an empty cell; any other value,
// in range or not, is a filled one.
using Grid = std::array<std::array<int, boardSize>, boardSize>;

// Where a cell is: row and column, each 0..8.
struct Cell {
    int row;
    int column;
};

// Where a box starts: its first row and first column. It covers three of each from there.
struct BoxBounds {
    int firstRow;
    int firstColumn;
};

// Where box 0..8 starts.
constexpr BoxBounds boxBounds(int box) {
    return {box / boxSize * boxSize, box % boxSize * boxSize};
}

// The cell of every box position, row-major within the box, worked out once: the walks over a
// box's cells are the rounds' inner loops, where the divisions took a sixth of their time.
inline constexpr auto boxCells = [] {
    std::array<std::array<Cell, boardSize>, boardSize> cells{};
    for (int box = 0; box < boardSize; ++box) {
        const BoxBounds bounds = boxBounds(box);
        for (int position = 0; position < boardSize; ++position) {
            cells[box][position] = {bounds.firstRow + position / boxSize,
                                    bounds.firstColumn + position % boxSize};
        }
    }
    return cells;
}();

// The cell at box position 0..8 of a box 0..8. Every walk over a box's cells goes through this.
constexpr Cell cellOfBox(int box, int position) {
    return boxCells[static_cast<std::size_t>(box)][static_cast<std::size_t>(position)];
}

// The box 0..8 that holds a cell.
constexpr int boxOf(Cell cell) {
    return cell.row / boxSize * boxSize + cell.column / boxSize;
}

// The value of a cell.
constexpr int valueAt(const Grid& grid, Cell cell) {
    return grid[cell.row][cell.column];
}

// The letter under which each row is shown: RowLetter[0] is 'A', RowLetter[8] is 'I'.
inline constexpr char RowLetter[] = "ABCDEFGHI";

// Row index of a row letter a-i or A-I, or -1 for any other character.
int rowOfLetter(char letter);

// Empties every cell.
void clearGrid(Grid& grid);

// Whether every cell is empty.
bool isEmpty(const Grid& grid);

} // namespace sudoku
