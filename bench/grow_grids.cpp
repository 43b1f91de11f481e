// Makes grids that are hard for the exact solver on purpose, for its worst-case benchmark:
//
//   grow-grids KIND SEED COUNT KEEP
//
// KIND is one of
//   unfinishable  COUNT random grids of 17 to 24 givens that keep the rules and that no grid
//                 completes; the KEEP that take the most branch points are written;
//   sparse        COUNT random grids of 6 to 16 givens that keep the rules (most have many
//                 completions); the KEEP that take the most branch points;
//   grown         KEEP hill climbs, each from a random grid of 16 to 20 givens, COUNT steps
//                 each: a step adds, removes or changes one given (keeping the rules) and is
//                 kept when the count takes at least as many branch points; the last grid of
//                 each climb is written.
//
//   grow-grids climb ROUNDS KEEP [--fewest=N] START...
//
// climbs from the grids of 17 givens or more (N or more with --fewest) of the files START (one
// a line, the first 81 characters read) with no randomness: each round takes the KEEP slowest
// grids so far and every grid one step from them (a given removed or changed, or an empty cell
// given a number, keeping the rules), keeping grids of as many givens; after ROUNDS rounds the
// KEEP slowest are written, slowest first (ties in the grids' text order).
//
// A random grid is made by visiting the cells in a random order and giving each visited cell a
// random number that its row, column and box do not hold, until the grid has its givens. The
// solver that judges "hard" is the one linked in, counting to two with a limit of 200,000 branch
// points (a grid past the limit is as hard as can be told). With the same KIND, SEED, COUNT and
// KEEP, and the same solver, the same grids come out. One grid a line, 81 characters, '.' for an
// empty cell.

#include "exact/exact_solver.hpp"
#include "puzzle_text.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using sudoku::Grid;

constexpr int hardestLimit = 200000;

bool allowed(const Grid& grid, int r, int c, int number) {
    for (int k = 0; k < 9; ++k) {
        if (grid[r][k] == number || grid[k][c] == number ||
            grid[r / 3 * 3 + k / 3][c / 3 * 3 + k % 3] == number) {
            return false;
        }
    }
    return true;
}

int countGivens(const Grid& grid) {
    int count = 0;
    for (const auto& row : grid) {
        for (const int value : row) {
            count += value != 0 ? 1 : 0;
        }
    }
    return count;
}

// Gives the empty cell a random number its units leave it; false when none is left.
bool giveRandomNumber(Grid& grid, int cell, std::mt19937& random) {
    const int r = cell / 9;
    const int c = cell % 9;
    int numbers[9];
    int count = 0;
    for (int n = 1; n <= 9; ++n) {
        if (allowed(grid, r, c, n)) {
            numbers[count++] = n;
        }
    }
    if (count == 0) {
        return false;
    }
    grid[r][c] = numbers[random() % static_cast<unsigned>(count)];
    return true;
}

Grid randomGrid(int givens, std::mt19937& random) {
    Grid grid{};
    int cells[81];
    for (int i = 0; i < 81; ++i) {
        cells[i] = i;
    }
    std::shuffle(std::begin(cells), std::end(cells), random);
    for (int i = 0, given = 0; i < 81 && given < givens; ++i) {
        given += giveRandomNumber(grid, cells[i], random) ? 1 : 0;
    }
    return grid;
}

struct Judged {
    Grid grid;
    int branchPoints;
};

Judged judge(const Grid& grid) {
    const sudoku::Solutions found = sudoku::countSolutionsWithin(grid, hardestLimit);
    return {grid, found.finished ? found.branchPoints : hardestLimit + 1};
}

// Slowest first; grids as slow keep their order.
void sortSlowestFirst(std::vector<Judged>& judged) {
    std::stable_sort(judged.begin(), judged.end(), [](const Judged& a, const Judged& b) {
        return a.branchPoints > b.branchPoints;
    });
}

void writeHardest(std::vector<Judged>& judged, int keep) {
    sortSlowestFirst(judged);
    for (int i = 0; i < keep && i < static_cast<int>(judged.size()); ++i) {
        std::printf("%s\n", lineOf(judged[static_cast<std::size_t>(i)].grid).c_str());
    }
}

void randomGrids(int fewest, int most, bool unfinishableOnly, int count, int keep,
                 std::mt19937& random) {
    std::vector<Judged> judged;
    while (static_cast<int>(judged.size()) < count) {
        const int givens =
            fewest + static_cast<int>(random() % static_cast<unsigned>(most - fewest + 1));
        const Grid grid = randomGrid(givens, random);
        if (unfinishableOnly &&
            sudoku::countSolutionsWithin(grid, hardestLimit).count != sudoku::SolutionCount::none) {
            continue;
        }
        judged.push_back(judge(grid));
    }
    writeHardest(judged, keep);
}

// One step of a climb: a given added, removed or changed, keeping the rules.
Grid stepFrom(const Grid& grid, std::mt19937& random) {
    Grid next = grid;
    const auto cell = static_cast<int>(random() % 81);
    int& value = next[cell / 9][cell % 9];
    const unsigned kind = random() % 3;
    if (value == 0) {
        giveRandomNumber(next, cell, random);
    } else if (kind == 0 || countGivens(next) > 24) {
        value = 0;
    } else {
        value = 0;
        giveRandomNumber(next, cell, random);
    }
    return next;
}

void grownGrids(int steps, int climbs, std::mt19937& random) {
    for (int climb = 0; climb < climbs; ++climb) {
        Judged best = judge(randomGrid(16 + static_cast<int>(random() % 5), random));
        for (int step = 0; step < steps; ++step) {
            const Judged next = judge(stepFrom(best.grid, random));
            if (next.branchPoints >= best.branchPoints) {
                best = next;
            }
        }
        std::printf("%s\n", lineOf(best.grid).c_str());
        std::fflush(stdout);
    }
}

// Adds every grid one step from `grid` with at least `fewestClimbed` givens.
void addSteps(const Grid& grid, int fewestClimbed, std::set<std::string>& steps) {
    for (int cell = 0; cell < 81; ++cell) {
        Grid next = grid;
        int& value = next[cell / 9][cell % 9];
        const int was = value;
        value = 0;
        if (was != 0 && countGivens(next) >= fewestClimbed) {
            steps.insert(lineOf(next));
        }
        for (int n = 1; n <= 9; ++n) {
            if (n != was && allowed(next, cell / 9, cell % 9, n)) {
                value = n;
                if (countGivens(next) >= fewestClimbed) {
                    steps.insert(lineOf(next));
                }
                value = 0;
            }
        }
    }
}

// The KEEP slowest of the grids, slowest first, ties in text order.
std::vector<Judged> slowest(const std::set<std::string>& grids, int keep) {
    std::vector<Judged> judged;
    for (const std::string& line : grids) {
        judged.push_back(judge(gridOf(line)));
    }
    sortSlowestFirst(judged);
    judged.resize(std::min(judged.size(), static_cast<std::size_t>(keep)));
    return judged;
}

int climb(int rounds, int keep, int fewestClimbed, const std::vector<std::string>& starts) {
    std::set<std::string> pool;
    for (const std::string& start : starts) {
        std::ifstream file(start);
        for (std::string line; std::getline(file, line);) {
            if (line.size() >= 81 && countGivens(gridOf(line.substr(0, 81))) >= fewestClimbed) {
                pool.insert(line.substr(0, 81));
            }
        }
    }
    if (pool.empty()) {
        std::fprintf(stderr, "no grids of %d givens or more to start from\n", fewestClimbed);
        return 2;
    }
    std::vector<Judged> best = slowest(pool, keep);
    for (int round = 0; round < rounds; ++round) {
        pool.clear();
        for (const Judged& each : best) {
            pool.insert(lineOf(each.grid));
            addSteps(each.grid, fewestClimbed, pool);
        }
        best = slowest(pool, keep);
        std::fprintf(stderr, "round %d: %zu grids, slowest %d branch points\n", round + 1,
                     pool.size(), best.front().branchPoints);
    }
    for (const Judged& each : best) {
        std::printf("%s\n", lineOf(each.grid).c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 5 && std::string(argv[1]) == "climb") {
        const std::string fewestOption = "--fewest=";
        const bool fewestGiven = std::string(argv[4]).starts_with(fewestOption);
        const int fewest = fewestGiven ? std::atoi(argv[4] + fewestOption.size()) : 17;
        return climb(std::atoi(argv[2]), std::atoi(argv[3]), fewest,
                     std::vector<std::string>(argv + (fewestGiven ? 5 : 4), argv + argc));
    }
    if (argc != 5) {
        std::fprintf(stderr, "usage: grow-grids unfinishable|sparse|grown SEED COUNT KEEP\n"
                             "       grow-grids climb ROUNDS KEEP [--fewest=N] START...\n");
        return 2;
    }
    const std::string kind = argv[1];
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    const int count = std::atoi(argv[3]);
    const int keep = std::atoi(argv[4]);
    if (kind == "unfinishable") {
        randomGrids(17, 24, true, count, keep, random);
    } else if (kind == "sparse") {
        randomGrids(6, 16, false, count, keep, random);
    } else if (kind == "grown") {
        grownGrids(count, keep, random);
    } else {
        std::fprintf(stderr, "unknown kind %s\n", kind.c_str());
        return 2;
    }
    return 0;
}
