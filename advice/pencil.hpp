#pragma once

// The pencil marks: every empty cell's candidates (the numbers its row, column and box do not
// hold), kept in step with each unit's places for each number. Every rung of the ladder reads
// them, and the contradiction step follows its assumptions on a copy. Cells are indices 0..80
// in reading order (row * 9 + column); units index the table of units (rows 0..8, columns
// 9..17, boxes 18..26).

#include "advice/cell_set.hpp"
#include "board/grid.hpp"
#include "board/number_sets.hpp"
#include "board/units.hpp"

#include <array>
#include <bit>
#include <cstddef>

namespace sudoku::ladder {

inline constexpr int cellCount = boardSize * boardSize;
inline constexpr int peerCount = 20;

// The units as cell indices, each cell's units, and each cell's peers (the cells that share a
// unit with it), computed once from the table of units.
struct Tables {
    int unitCells[unitCount][boardSize];
    int unitsOfCell[cellCount][3];
    int positionInUnit[cellCount][3]; // the cell's place in each of its units, 0..8
    int peers[cellCount][peerCount];
    int within[unitCount][unitCount]; // the positions of unit u's cells that lie in unit v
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
        for (int k = 0; k < 3; ++k) {
            for (const int v : ofCell) {
                all.within[all.unitsOfCell[cell][k]][v] |= 1 << all.positionInUnit[cell][k];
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

// Each cell's peers as a set of cells, computed once.
inline constexpr auto peerSets = [] {
    std::array<CellSet, cellCount> all{};
    for (int cell = 0; cell < cellCount; ++cell) {
        for (const int peer : tables.peers[cell]) {
            all[static_cast<std::size_t>(cell)].add(peer);
        }
    }
    return all;
}();

// Each unit's cells as a set, and each cell's units as bits (bit u for unit u), computed once.
inline constexpr auto unitSets = [] {
    std::array<CellSet, unitCount> all{};
    for (int u = 0; u < unitCount; ++u) {
        for (const int cell : tables.unitCells[u]) {
            all[static_cast<std::size_t>(u)].add(cell);
        }
    }
    return all;
}();

inline constexpr auto unitBits = [] {
    std::array<int, cellCount> all{};
    for (int cell = 0; cell < cellCount; ++cell) {
        for (const int u : tables.unitsOfCell[cell]) {
            all[static_cast<std::size_t>(cell)] |= 1 << u;
        }
    }
    return all;
}();

// The cells that see both cells, neither of them.
inline CellSet seeingBoth(int a, int b) {
    return peerSets[static_cast<std::size_t>(a)] & peerSets[static_cast<std::size_t>(b)];
}

// Whether two different cells share a unit.
inline bool sees(int a, int b) {
    return peerSets[static_cast<std::size_t>(a)].has(b);
}

// How many members each number set (or set of positions) has: a table, since the release build
// may not assume a population-count instruction, and the rungs ask this many times a step.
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

struct Pencil {
    int candidates[cellCount]; // a number set per cell; a filled cell has none
    // Where each number can go in each unit, bit k for the unit's k-th cell: every rung asks
    // this, so it is kept in step rather than gathered from nine cells each time.
    int places[unitCount][boardSize + 1];
};

// The candidates of a grid whose filled cells obey the rules, the places not yet in step.
void startCandidates(const Grid& grid, Pencil& pencil);

// Puts the places in step with the candidates.
void startPlaces(Pencil& pencil);

// The pencil marks of a grid whose filled cells obey the rules.
inline void startPencil(const Grid& grid, Pencil& pencil) {
    startCandidates(grid, pencil);
    startPlaces(pencil);
}

// Takes numbers from a cell's candidates, keeping the places in step.
void removeCandidates(Pencil& pencil, int cell, int numbers);

inline bool holds(const Pencil& pencil, int cell, int number) {
    return (pencil.candidates[cell] >> number & 1) != 0;
}

// The positions of a unit where a number can go, bit k for the unit's k-th cell.
inline int placesIn(const Pencil& pencil, int unit, int number) {
    return pencil.places[unit][number];
}

inline int cellOf(int unit, int position) {
    return tables.unitCells[unit][position];
}

// The box of a cell, as a unit (a cell's units are its row, its column and its box, in order).
inline int boxUnitOf(int cell) {
    return tables.unitsOfCell[cell][2];
}

// For each set of a unit's positions, the one of three groups of them that holds it all, else
// -1 (and -1 for no positions): a table, as locked candidates ask it of every box and number.
struct PositionGroups {
    signed char third[1 << boardSize];       // positions 0-2, 3-5 or 6-8
    signed char columnOfBox[1 << boardSize]; // positions 0, 3, 6; 1, 4, 7; or 2, 5, 8
};

inline constexpr PositionGroups positionGroups = [] {
    PositionGroups groups{};
    for (int positions = 0; positions < 1 << boardSize; ++positions) {
        groups.third[positions] = -1;
        groups.columnOfBox[positions] = -1;
        for (int k = 0; k < 3; ++k) {
            if (positions != 0 && (positions & ~(0x7 << (3 * k))) == 0) {
                groups.third[positions] = static_cast<signed char>(k);
            }
            if (positions != 0 && (positions & ~(0x49 << k)) == 0) {
                groups.columnOfBox[positions] = static_cast<signed char>(k);
            }
        }
    }
    return groups;
}();

// The one third (0..2) of a unit's positions (0-2, 3-5 or 6-8) that holds all of `positions`,
// else -1: for a box, the one of its rows; for a line, the one of its boxes.
inline int thirdOf(int positions) {
    return positionGroups.third[positions];
}

// The one column of a box (0..2) that holds all of its positions `positions`, else -1.
inline int columnOfBox(int positions) {
    return positionGroups.columnOfBox[positions];
}

// The other position of a set of two positions.
inline int otherOf(int positions, int position) {
    return lowestMember(positions & ~(1 << position));
}

// The positions of a unit's cells that lie in another unit as well.
inline int positionsWithin(int walked, int crossed) {
    return tables.within[walked][crossed];
}

} // namespace sudoku::ladder
