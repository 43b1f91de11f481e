#include "solver/sets.hpp"

namespace sudoku {

int numberSetOf(const int (&list)[boardSize]) {
    int set = 0;
    for (int slot = 0; slot < boardSize && list[slot] != 0; ++slot) {
        set |= numberBit(list[slot]);
    }
    return set;
}

} // namespace sudoku
