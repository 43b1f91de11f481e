#pragma once

// A set of the board's 81 cells, as the ladder keeps a region, a pattern's cells or a cell's
// peers: bit i for cell i in reading order.

#include <bit>
#include <cstdint>

namespace sudoku {

// A set of cells, bit i for cell i.
struct CellSet {
    std::uint64_t low = 0;  // cells 0..63
    std::uint64_t high = 0; // cells 64..80

    constexpr void add(int cell) { (cell < 64 ? low : high) |= std::uint64_t{1} << (cell & 63); }
    constexpr void remove(int cell) {
        (cell < 64 ? low : high) &= ~(std::uint64_t{1} << (cell & 63));
    }
    [[nodiscard]] constexpr bool has(int cell) const {
        return (((cell < 64 ? low : high) >> (cell & 63)) & 1U) != 0;
    }
    [[nodiscard]] bool empty() const { return (low | high) == 0; }
    // Whether the set has exactly one member.
    [[nodiscard]] bool isSingle() const {
        const auto one = [](std::uint64_t bits) { return bits != 0 && (bits & (bits - 1)) == 0; };
        return low == 0 ? one(high) : high == 0 && one(low);
    }
    // The first cell in reading order, of a set that is not empty.
    [[nodiscard]] int first() const {
        return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(high);
    }
    [[nodiscard]] constexpr CellSet operator&(const CellSet& other) const {
        return {low & other.low, high & other.high};
    }
    [[nodiscard]] constexpr CellSet operator|(const CellSet& other) const {
        return {low | other.low, high | other.high};
    }
    // The cells of this set that are not in the other.
    [[nodiscard]] constexpr CellSet without(const CellSet& other) const {
        return {low & ~other.low, high & ~other.high};
    }
    constexpr bool operator==(const CellSet& other) const = default;
    [[nodiscard]] bool within(const CellSet& other) const {
        return (low & ~other.low) == 0 && (high & ~other.high) == 0;
    }
};

// Every cell of the board.
inline constexpr CellSet allCells{~std::uint64_t{0}, (std::uint64_t{1} << (81 - 64)) - 1};

// Calls `visit(cell)` for each cell of the set, in reading order.
template <typename Visit> void forEachCell(const CellSet& cells, Visit visit) {
    for (std::uint64_t bits = cells.low; bits != 0; bits &= bits - 1) {
        visit(std::countr_zero(bits));
    }
    for (std::uint64_t bits = cells.high; bits != 0; bits &= bits - 1) {
        visit(64 + std::countr_zero(bits));
    }
}

} // namespace sudoku
