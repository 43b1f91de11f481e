#pragma once

// When no grid completes the givens, which one given is likely mistyped: the single changes of
// a given after which exactly one grid completes them.

#include "board/grid.hpp"

namespace sudoku {

// A given changed: the cell, the number typed there, and the number that would do.
struct Correction {
    Cell cell;
    int typed;
    int number;
};

struct Corrections {
    static constexpr int capacity = 3;
    Correction list[capacity];
    int count = 0;
};

// The changes of one given to another number after which exactly one grid completes the
// givens, in reading order, then by the new number; at most three. For givens that obey the
// rules and that no grid completes (elsewhere there is nothing to correct).
Corrections findCorrections(const Grid& givens);

} // namespace sudoku
