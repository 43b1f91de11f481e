/*
 * Turns row letters into indexes, and empties a grid or tests it for emptiness, where any value
 * but 0, even one out of range, counts as filled.
 */
#include "board/grid.hpp"

namespace sudoku {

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

bool isEmpty(const Grid& grid) {
    for (const auto& row : grid) {
        for (const int value : row) {
            if (value != 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace sudoku
