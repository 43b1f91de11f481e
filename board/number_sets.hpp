#pragma once

// Number sets: a set of numbers 1 to 9 kept as the bits of an int, bit n for the number n. The
// techniques, the rules check and the analysis ask these questions many times a pass.

#include <bit>

namespace sudoku {

// The number set of all of 1 to 9.
constexpr int allNumbers = 0x3FE;

// The bit that stands for a cell value 1 to 9 in a number set (bit n for n), or 0 for any
// other value.
inline int numberBit(int value) {
    // Unsigned arithmetic: the most negative int must not overflow on the way. Masked, not
    // branched on, because callers ask this of cells in no predictable order.
    const auto inRange = static_cast<int>(static_cast<unsigned>(value) - 1U < 9U);
    return -inRange & (1 << (static_cast<unsigned>(value) & 31U));
}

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

// How many of a group of sets hold each member: at least once, at least twice. Numbers that
// one cell of a unit can take, cells where one number can go, values a unit repeats: each is
// the members seen once and not twice, or seen twice. Works for any set kept as bits.
template <typename Set> struct Tally {
    Set once{};
    Set twice{};

    void add(Set set) {
        twice |= once & set;
        once |= set;
    }

    // The members that exactly one of the sets holds.
    [[nodiscard]] Set single() const { return once & ~twice; }
};

} // namespace sudoku
