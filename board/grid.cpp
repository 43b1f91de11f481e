#include "board/grid.hpp"

namespace sudoku {

BoxBounds boxBounds(int box) {
    const int firstRow = box / boxSize * boxSize;
    const int firstColumn = box % boxSize * boxSize;
    return {firstRow, firstRow + boxSize - 1, firstColumn, firstColumn + boxSize - 1};
}

int rowOfLetter(char letter) {
    if (letter >= 'a' && letter <= 'i') {
        return letter - 'a';
    }
    if (letter >= 'A' && letter <= 'I') {
        return letter - 'A';
    }
    return -1;
}

void clearGrid(Grid& grid) {
    for (auto& row : grid) {
        row.fill(0);
    }
}

} // namespace sudoku
