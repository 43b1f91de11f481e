#pragma once

// A small brute-force counter of a grid's completions, independent of the exact solver: the
// tests and the differential fuzzer hold the exact solver to it.

#include "board/grid.hpp"

#include <bit>

// The counter is the fuzz targets' oracle: its branches say nothing of the code under test, and
// their coverage hooks took most of the exact-solver target's time. (A clang attribute.)
#if defined(__clang__)
#define BRUTE_FORCE_UNTRACED __attribute__((no_sanitize("coverage")))
#else
#define BRUTE_FORCE_UNTRACED
#endif

namespace bruteforce {

using sudoku::Grid;

// Whether a number may go in a cell as the rules stand.
inline bool allowed(const Grid& grid, int r, int c, int number) {
    for (int k = 0; k < 9; ++k) {
        const int boxRow = r / 3 * 3 + k / 3;
        const int boxColumn = c / 3 * 3 + k % 3;
        if (grid[r][k] == number || grid[k][c] == number || grid[boxRow][boxColumn] == number) {
            return false;
        }
    }
    return true;
}

// The numbers each row, column and box holds, as bit sets (bit n for n), kept while the
// counter fills and empties cells.
struct Held {
    int row[9] = {};
    int column[9] = {};
    int box[9] = {};

    explicit Held(const Grid& grid) {
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 9; ++c) {
                toggle(r, c, grid[r][c]);
            }
        }
    }
    void toggle(int r, int c, int number) {
        const int bit = number == 0 ? 0 : 1 << number;
        row[r] ^= bit;
        column[c] ^= bit;
        box[r / 3 * 3 + c / 3] ^= bit;
    }
    [[nodiscard]] int open(int r, int c) const {
        return 0x3FE & ~(row[r] | column[c] | box[r / 3 * 3 + c / 3]);
    }
};

// The cells of each row, column and box, as row * 9 + column.
struct Units {
    int cells[27][9] = {};

    constexpr Units() {
        for (int u = 0; u < 9; ++u) {
            for (int k = 0; k < 9; ++k) {
                cells[u][k] = u * 9 + k;                                        // row u
                cells[9 + u][k] = k * 9 + u;                                    // column u
                cells[18 + u][k] = (u / 3 * 3 + k / 3) * 9 + u % 3 * 3 + k % 3; // box u
            }
        }
    }
};

// Counts completions up to two by plain backtracking. Each step branches on the fewest
// choices: the empty cell with the fewest allowed numbers, or, when every cell allows two or
// more, the number with the fewest places in a row, column or box that lacks it (of the 607
// grids of the exact-solver fuzz corpus, 9 take over 200,000 steps this way, 38 by cells
// alone). Each step spends one of `budget`; once it is spent the count means nothing, and the
// caller should not trust it.
BRUTE_FORCE_UNTRACED inline int count(Grid& grid, Held& held, long& budget) {
    if (--budget < 0) {
        return 2;
    }
    static constexpr Units units;
    int open[81];
    int bestCell = -1;
    int fewest = 10;
    for (int i = 0; i < 81; ++i) {
        open[i] = grid[i / 9][i % 9] != 0 ? 0 : held.open(i / 9, i % 9);
        const int options = std::popcount(static_cast<unsigned>(open[i]));
        if (grid[i / 9][i % 9] == 0 && options < fewest) {
            fewest = options;
            bestCell = i;
        }
    }
    if (bestCell < 0) {
        return 1;
    }
    // The places of a number missing from a unit, when they are fewer than the best cell's
    // numbers.
    int bestUnit = -1;
    int bestNumber = 0;
    for (int u = 0; u < 27 && fewest > 1; ++u) {
        int present = 0;
        for (const int i : units.cells[u]) {
            present |= 1 << grid[i / 9][i % 9];
        }
        for (int n = 1; n <= 9; ++n) {
            if ((present >> n & 1) != 0) {
                continue;
            }
            int places = 0;
            for (const int i : units.cells[u]) {
                places += open[i] >> n & 1;
            }
            if (places < fewest) {
                fewest = places;
                bestUnit = u;
                bestNumber = n;
            }
        }
    }
    // The branches: each (cell, number) the best cell or unit leaves.
    int branchCell[9];
    int branchNumber[9];
    int branches = 0;
    for (int k = 0; k < 9; ++k) {
        const int i = bestUnit < 0 ? bestCell : units.cells[bestUnit][k];
        const int n = bestUnit < 0 ? k + 1 : bestNumber;
        if ((open[i] >> n & 1) != 0) {
            branchCell[branches] = i;
            branchNumber[branches++] = n;
        }
    }
    int found = 0;
    for (int b = 0; b < branches && found < 2; ++b) {
        const int r = branchCell[b] / 9;
        const int c = branchCell[b] % 9;
        grid[r][c] = branchNumber[b];
        held.toggle(r, c, branchNumber[b]);
        found += count(grid, held, budget);
        held.toggle(r, c, branchNumber[b]);
        grid[r][c] = 0;
    }
    return found < 2 ? found : 2;
}

inline int count(Grid& grid, long& budget) {
    Held held(grid);
    return count(grid, held, budget);
}

// Counts completions up to two, however long it takes.
inline int count(Grid& grid) {
    long unlimited = 1L << 62;
    return count(grid, unlimited);
}

// Whether every filled cell holds 1 to 9 and no unit holds a number twice.
inline bool obeysRules(const Grid& grid) {
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            const int value = grid[r][c];
            if (value == 0) {
                continue;
            }
            Grid others = grid;
            others[r][c] = 0;
            if (value < 1 || value > 9 || !allowed(others, r, c, value)) {
                return false;
            }
        }
    }
    return true;
}

// Whether a grid is full, obeys the rules and holds every given.
inline bool completes(const Grid& grid, const Grid& givens) {
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (grid[r][c] == 0 || (givens[r][c] != 0 && givens[r][c] != grid[r][c])) {
                return false;
            }
        }
    }
    return obeysRules(grid);
}

} // namespace bruteforce
