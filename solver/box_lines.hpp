#pragma once

// The one question both techniques ask about a cell: does its row or its column already hold
// a number? Answered for the cells of one box from bit sets of the numbers 1 to 9 held by the
// three rows and three columns through the box, kept up to date as the box is filled.

#include "board/grid.hpp"

namespace sudoku {

// Bit n set for a number n from 1 to 9; no bit for any other value.
inline int numberBit(int value) {
    return static_cast<unsigned>(value - 1) < static_cast<unsigned>(boardSize) ? 1 << value : 0;
}

class BoxLines {
  public:
    // Reads the rows and columns through the box from the grid as it is now.
    BoxLines(const Grid& grid, int box);

    // True when some cell of row r or of column c holds the number (1 to 9); (r, c) in the box.
    bool rowOrColumnHolds(int r, int c, int number) const {
        return ((rowHolds_[r - firstRow_] | columnHolds_[c - firstColumn_]) & numberBit(number)) !=
               0;
    }

    // Takes note that cell (r, c) of the box now holds the number (1 to 9).
    void noteFilled(int r, int c, int number) {
        rowHolds_[r - firstRow_] |= numberBit(number);
        columnHolds_[c - firstColumn_] |= numberBit(number);
    }

  private:
    int firstRow_;
    int firstColumn_;
    int rowHolds_[boxSize] = {};    // bit n set: the row holds n
    int columnHolds_[boxSize] = {}; // bit n set: the column holds n
};

} // namespace sudoku
