#pragma once

// The board: 81 cells in nine rows of nine, grouped into nine 3x3 boxes.
//   cell  - one square; 0 means empty, any other value means filled.
//   row   - indexed 0..8, shown to the user as the letters A to I.
//   column- indexed 0..8, shown to the user as 1 to 9.
//   box   - one of the nine 3x3 blocks, indexed 0..8 row-major, shown as 1 to 9.
//   box position - a cell's place 0..8 within its box, row-major.

#include <array>

namespace sudoku {

constexpr int boardSize = 9;
constexpr int boxSize = 3;

// Row-major: grid[r][c] is the cell in row r, column c.
using Grid = std::array<std::array<int, boardSize>, boardSize>;

// Inclusive row and column range of one box.
struct BoxBounds {
    int firstRow;
    int lastRow;
    int firstColumn;
    int lastColumn;
};

// Rows and columns covered by box 0..8.
constexpr BoxBounds boxBounds(int box) {
    const int firstRow = box / boxSize * boxSize;
    const int firstColumn = box % boxSize * boxSize;
    return {firstRow, firstRow + boxSize - 1, firstColumn, firstColumn + boxSize - 1};
}

// The bit that stands for a cell value 1 to 9 in a set of values (bit n for n), or 0 for any
// other value.
inline int numberBit(int value) {
    // Unsigned arithmetic: the most negative int must not overflow on the way. Masked, not
    // branched on, because callers ask this of cells in no predictable order.
    const auto inRange = static_cast<int>(static_cast<unsigned>(value) - 1U < boardSize);
    return -inRange & (1 << (static_cast<unsigned>(value) & 31U));
}

// The letter under which each row is shown: RowLetter[0] is 'A', RowLetter[8] is 'I'.
inline constexpr char RowLetter[] = "ABCDEFGHI";

// Row index of a row letter a-i or A-I, or -1 for any other character.
int rowOfLetter(char letter);

// Empties every cell.
void clearGrid(Grid& grid);

} // namespace sudoku
