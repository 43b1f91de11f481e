#pragma once

// What the ladder's rungs share, inside advice/: the units as cell indices, each cell's units
// and peers, and the pencil marks (every cell's candidates, kept in step with each unit's places
// for each number, and which step removed each candidate that is gone).

#include "advice/ladder.hpp"
#include "board/number_sets.hpp"
#include "board/units.hpp"

#include <array>
#include <bit>
#include <cstdint>

namespace sudoku::ladder {

inline constexpr int cellCount = boardSize * boardSize;
inline constexpr int peerCount = 20;
// What `removedBy` holds for a candidate no step removed.
inline constexpr unsigned char noStep = 0xFF;

// The units as cell indices, each cell's units, and each cell's peers (the cells that share a
// unit with it), computed once from the table of units.
struct Tables {
    int unitCells[unitCount][boardSize];
    int unitsOfCell[cellCount][3];
    int positionInUnit[cellCount][3]; // the cell's place in each of its units, 0..8
    int peers[cellCount][peerCount];
};

constexpr int indexOf(Cell cell) {
    return cell.row * boardSize + cell.column;
}

inline constexpr Tables tables = [] {
    Tables all{};
    for (int u = 0; u < unitCount; ++u) {
        for (int k = 0; k < boardSize; ++k) {
            all.unitCells[u][k] = indexOf(units[static_cast<std::size_t>(u)].cells[k]);
        }
    }
    for (int cell = 0; cell < cellCount; ++cell) {
        const Cell at{cell / boardSize, cell % boardSize};
        const auto ofCell = unitsOf(at);
        for (int k = 0; k < 3; ++k) {
            const int u = ofCell[static_cast<std::size_t>(k)];
            all.unitsOfCell[cell][k] = u;
            for (int p = 0; p < boardSize; ++p) {
                if (all.unitCells[u][p] == cell) {
                    all.positionInUnit[cell][k] = p;
                }
            }
        }
        int count = 0;
        for (int other = 0; other < cellCount; ++other) {
            if (other != cell && seesCell(at, {other / boardSize, other % boardSize})) {
                all.peers[cell][count++] = other;
            }
        }
    }
    return all;
}();

inline bool sees(int a, int b) {
    return seesCell({a / boardSize, a % boardSize}, {b / boardSize, b % boardSize});
}

// How many members each number set has: a table, since the release build may not assume a
// population-count instruction, and the ladder asks this of every cell many times a step.
inline constexpr auto memberCounts = [] {
    std::array<unsigned char, 1 << (boardSize + 1)> counts{};
    for (std::size_t set = 0; set < counts.size(); ++set) {
        counts[set] = static_cast<unsigned char>(std::popcount(set));
    }
    return counts;
}();

inline int countOf(int set) {
    return memberCounts[static_cast<std::size_t>(set)];
}

// The candidates of every cell, and which step of the ladder removed each candidate that is
// gone (noStep for those the givens rule out).
struct Pencil {
    int candidates[cellCount];
    // Where each number can go in each unit, bit k for the unit's k-th cell: every rung asks
    // this, so it is kept in step rather than gathered from nine cells each time.
    int places[unitCount][boardSize + 1];
    unsigned char removedBy[cellCount][boardSize + 1];
};

// Takes numbers from a cell's candidates, keeping the places in step.
inline void removeCandidates(Pencil& pencil, int cell, int numbers) {
    for (int gone = pencil.candidates[cell] & numbers; gone != 0; gone &= gone - 1) {
        const int number = lowestMember(gone);
        for (int k = 0; k < 3; ++k) {
            pencil.places[tables.unitsOfCell[cell][k]][number] &=
                ~(1 << tables.positionInUnit[cell][k]);
        }
    }
    pencil.candidates[cell] &= ~numbers;
}

// The earlier steps that removed any of `numbers` from the cell.
inline std::uint64_t relianceOn(const Pencil& pencil, int cell, int numbers) {
    std::uint64_t steps = 0;
    for (int gone = numbers & ~pencil.candidates[cell]; gone != 0; gone &= gone - 1) {
        const int by = pencil.removedBy[cell][lowestMember(gone)];
        if (by != noStep) {
            steps |= std::uint64_t{1} << by;
        }
    }
    return steps;
}

// The box positions (or line positions) of a unit where a number is a candidate, bit k for the
// unit's k-th cell.
inline int placesIn(const Pencil& pencil, int unit, int number) {
    return pencil.places[unit][number];
}

// Clears the numbers from every cell of the unit outside the positions kept, noting them in the
// step; returns whether any cell lost one.
inline bool clearInUnit(const Pencil& pencil, LadderStep& step, int unit, int keptPositions,
                        int numbers) {
    bool any = false;
    step.removes = numbers;
    for (int k = 0; k < boardSize; ++k) {
        const int cell = tables.unitCells[unit][k];
        if ((keptPositions >> k & 1) != 0) {
            continue;
        }
        step.region.add(cell);
        if ((pencil.candidates[cell] & numbers) != 0) {
            step.cleared.add(cell);
            step.removed |= pencil.candidates[cell] & numbers;
            any = true;
        }
    }
    return any;
}

// The earlier steps a unit's pattern needs: those that removed `numbers` from the unit's cells
// outside the positions.
inline std::uint64_t relianceInUnit(const Pencil& pencil, int unit, int positions, int numbers) {
    std::uint64_t steps = 0;
    for (int k = 0; k < boardSize; ++k) {
        if ((positions >> k & 1) == 0) {
            steps |= relianceOn(pencil, tables.unitCells[unit][k], numbers);
        }
    }
    return steps;
}

// Starts a step of the technique with every member zero, and no dead end.
inline void startStep(LadderStep& step, Technique technique) {
    step = LadderStep{};
    step.technique = technique;
    step.deadCell = -1;
    step.deadUnit = -1;
}

} // namespace sudoku::ladder
