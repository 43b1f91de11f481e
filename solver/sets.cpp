#include "solver/sets.hpp"

namespace sudoku {

int numberSetOf(const int (&list)[boardSize]) {
    // Every slot is taken, as the 0 that ends the list adds nothing: no early stop to foresee.
    int set = 0;
    for (const int entry : list) {
        set |= numberBit(entry);
    }
    return set;
}

} // namespace sudoku
