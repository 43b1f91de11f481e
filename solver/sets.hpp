#pragma once

// Small sets kept as bits of an int, for the questions the techniques ask many times a pass.
//   number set - bit n set for each number n from 1 to 9 in the set (see numberBit).

#include "board/grid.hpp"

#include <bit>

namespace sudoku {

// Whether a set holds exactly one member.
inline bool isSingle(int set) {
    // Both tests are always made (no short circuit): the outcome follows no pattern, and this
    // stays clear of a population-count call on processors without the instruction.
    return static_cast<bool>(static_cast<int>(set != 0) & static_cast<int>((set & (set - 1)) == 0));
}

// The smallest member of a set that is not empty.
inline int lowestMember(int set) {
    return std::countr_zero(static_cast<unsigned>(set));
}

// The member of a set that holds exactly one.
inline int singleMember(int set) {
    return lowestMember(set);
}

// The number set of a list packed from slot 0 and ended by the first 0.
int numberSetOf(const int (&list)[boardSize]);

} // namespace sudoku
