#pragma once

// Number sets: bit n set for each number n from 1 to 9 in the set (see numberBit). The
// techniques ask these questions many times a pass.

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

} // namespace sudoku
