#pragma once

// A plain reference for the two techniques and the rounds, written straight from their
// description: candidate counts that stop at two, possible-flags per cell, scans of the grid's
// rows and columns. The tests and the differential fuzzer hold the program to it: both must
// leave the same grid and the same round figures on any grid, including those that break the
// rules (repeats, values outside 1 to 9), where the program's number sets must still answer
// exactly as the scans do.

#include "board/grid.hpp"
#include "console/text_writer.hpp"
#include "solver/solve_puzzle.hpp"
#include "text_capture.hpp"

#include <sstream>
#include <string>

namespace reference {

using sudoku::Grid;

inline bool rowOrColumnHolds(const Grid& grid, int r, int c, int v) {
    for (int j = 0; j < 9; ++j) {
        if (grid[r][j] == v || grid[j][c] == v) {
            return true;
        }
    }
    return false;
}

// The box's needed numbers, ascending, ended by 0.
inline void neededOf(const Grid& grid, int box, int (&needed)[10]) {
    int count = 0;
    for (int n = 1; n <= 9; ++n) {
        bool present = false;
        for (int p = 0; p < 9; ++p) {
            present = present || grid[box / 3 * 3 + p / 3][box % 3 * 3 + p % 3] == n;
        }
        if (!present) {
            needed[count++] = n;
        }
    }
    needed[count] = 0;
}

inline bool referenceTechniqueOne(Grid& grid, int box) {
    int needed[10];
    neededOf(grid, box, needed);
    bool flag = false;
    for (int p = 0; p < 9; ++p) {
        const int r = box / 3 * 3 + p / 3;
        const int c = box % 3 * 3 + p % 3;
        int count = 0;
        int slot = 0;
        if (grid[r][c] == 0) {
            for (int k = 0; k < 9 && needed[k] != 0 && count <= 1; ++k) {
                if (!rowOrColumnHolds(grid, r, c, needed[k])) {
                    ++count;
                    slot = k;
                }
            }
        }
        flag = count == 1;
        if (flag) {
            grid[r][c] = needed[slot];
        }
    }
    return flag;
}

// Returns placed; sets full.
inline bool referenceTechniqueTwo(Grid& grid, int box, bool& full) {
    int needed[10];
    neededOf(grid, box, needed);
    full = needed[0] == 0;
    bool placed = false;
    for (int k = 0; k < 9 && needed[k] != 0; ++k) {
        int possible[9];
        int spotRow = 0;
        int spotColumn = 0;
        int count = 0;
        for (int p = 0; p < 9; ++p) {
            const int r = box / 3 * 3 + p / 3;
            const int c = box % 3 * 3 + p % 3;
            possible[p] = grid[r][c] == 0 && !rowOrColumnHolds(grid, r, c, needed[k]) ? 1 : 0;
            if (possible[p] == 1) {
                spotRow = r;
                spotColumn = c;
                ++count;
            }
        }
        placed = count == 1;
        if (placed) {
            grid[spotRow][spotColumn] = needed[k];
        }
    }
    return placed;
}

// Solves like the program; returns "zeros=... rounds=..." for comparison.
inline std::string referenceSolve(Grid& grid) {
    std::string figures;
    int rounds = 0;
    int previous = -1;
    int zeros = 0;
    bool stalled = false;
    do {
        for (int box = 0; box < 9; ++box) {
            while (referenceTechniqueOne(grid, box)) {
            }
            bool full = false;
            while (referenceTechniqueTwo(grid, box, full) && !full) {
            }
        }
        zeros = 0;
        for (const auto& row : grid) {
            for (const int value : row) {
                zeros += value == 0 ? 1 : 0;
            }
        }
        figures += "zeros=" + std::to_string(zeros) + " ";
        stalled = previous == zeros;
        previous = zeros;
        ++rounds;
    } while (zeros > 0 && !stalled);
    return figures + "repeat=" + std::to_string(zeros) + " rounds=" + std::to_string(rounds);
}

// The program's solve, reduced to the same figures.
inline std::string programSolve(Grid& grid) {
    TextCapture out;
    const sudoku::SolveReport report = sudoku::solvePuzzle(out.text, grid);
    std::string figures;
    std::istringstream lines(out.str());
    std::string line;
    while (std::getline(lines, line)) {
        if (line.starts_with("zeros = ")) {
            figures += "zeros=" + line.substr(8) + " ";
        }
    }
    return figures + "repeat=" + std::to_string(report.emptyCells) +
           " rounds=" + std::to_string(report.rounds);
}

} // namespace reference
