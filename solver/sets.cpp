#include "solver/sets.hpp"

namespace sudoku {

int numberSetOf(const int (&list)[boardSize]) {
    int set = 0;
    for (int slot = 0; slot < boardSize && list[slot] != 0; ++slot) {
        set |= numberBit(list[slot]);
    }
    return set;
}

int emptyCellsOf(const Grid& grid, int box) {
    const BoxBounds bounds = boxBounds(box);
    int cells = 0;
    for (int p = 0; p < boardSize; ++p) {
        if (grid[bounds.firstRow + p / boxSize][bounds.firstColumn + p % boxSize] == 0) {
            cells |= 1 << p;
        }
    }
    return cells;
}

} // namespace sudoku
