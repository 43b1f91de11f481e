#pragma once

// A small brute-force counter of a grid's completions, independent of the exact solver: the
// tests and the differential fuzzer hold the exact solver to it.

#include "board/grid.hpp"

#include <bit>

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

// Counts completions up to two by plain backtracking, trying first the empty cell with the
// fewest allowed numbers. Each step of the search spends one of `budget`; once it is spent the
// count means nothing, and the caller should not trust it.
inline int count(Grid& grid, Held& held, long& budget) {
    if (--budget < 0) {
        return 2;
    }
    int bestRow = -1;
    int bestColumn = -1;
    int fewest = 10;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) {
            if (grid[r][c] != 0) {
                continue;
            }
            const int options = std::popcount(static_cast<unsigned>(held.open(r, c)));
            if (options < fewest) {
                fewest = options;
                bestRow = r;
                bestColumn = c;
            }
        }
    }
    if (bestRow < 0) {
        return 1;
    }
    int found = 0;
    const int open = held.open(bestRow, bestColumn);
    for (int n = 1; n <= 9 && found < 2; ++n) {
        if ((open >> n & 1) != 0) {
            grid[bestRow][bestColumn] = n;
            held.toggle(bestRow, bestColumn, n);
            found += count(grid, held, budget);
            held.toggle(bestRow, bestColumn, n);
            grid[bestRow][bestColumn] = 0;
        }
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
