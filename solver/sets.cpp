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
        const int value = grid[bounds.firstRow + p / boxSize][bounds.firstColumn + p % boxSize];
        cells |= static_cast<int>(value == 0) << p;
    }
    return cells;
}

} // namespace sudoku
