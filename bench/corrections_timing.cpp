// How well, and how fast, a wrong given is named: for every given of every puzzle of the shared
// sets, the grid with that given changed to the first other number (counting up from it) that
// obeys the rules and leaves no completing grid. Prints, for each set, how many such grids
// there are, how often the change back is among the lines, how many lines there are, and the
// time of one search for them (the fastest of three runs), median, 99th percentile and slowest.

#include "board/rules_check.hpp"
#include "exact/corrections.hpp"
#include "exact/exact_solver.hpp"
#include "puzzle_text.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double secondsToFind(const sudoku::Grid& grid, sudoku::Corrections& found) {
    double fastest = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        found = sudoku::findCorrections(grid);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, took.count());
    }
    return fastest;
}

// Changes the given at `cell` to the first other number that obeys the rules and leaves no
// completing grid; false when none does.
bool breakGiven(sudoku::Grid& grid, sudoku::Cell cell) {
    int& value = grid[cell.row][cell.column];
    const int typed = value;
    for (int step = 1; step < 9; ++step) {
        value = (typed - 1 + step) % 9 + 1;
        if (sudoku::checkRules(grid).count == 0 &&
            sudoku::countSolutions(grid).count == sudoku::SolutionCount::none) {
            return true;
        }
    }
    value = typed;
    return false;
}

void report(const char* name, const char* path) {
    std::vector<double> times;
    int named = 0;
    int lineCounts[sudoku::Corrections::capacity + 1] = {};
    for (const FixturePuzzle& puzzle : loadFixture(path)) {
        const sudoku::Grid givens = gridOf(puzzle.givens);
        for (int i = 0; i < 81; ++i) {
            const sudoku::Cell cell{i / 9, i % 9};
            sudoku::Grid broken = givens;
            if (givens[cell.row][cell.column] == 0 || !breakGiven(broken, cell)) {
                continue;
            }
            sudoku::Corrections found;
            times.push_back(secondsToFind(broken, found));
            ++lineCounts[found.count];
            for (int k = 0; k < found.count; ++k) {
                const sudoku::Correction& change = found.list[k];
                named += change.cell.row == cell.row && change.cell.column == cell.column &&
                                 change.number == givens[cell.row][cell.column]
                             ? 1
                             : 0;
            }
        }
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
        return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))] * 1e3;
    };
    std::printf("%s: %zu grids with one given changed and no completion\n", name, times.size());
    std::printf("  the change back named: %d (%.1f%%)\n", named,
                100.0 * named / static_cast<double>(times.size()));
    std::printf("  lines: none %d, one %d, two %d, three %d\n", lineCounts[0], lineCounts[1],
                lineCounts[2], lineCounts[3]);
    std::printf("  time per grid: median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms\n",
                at(0.5), at(0.99), at(1.0));
}

} // namespace

int main() {
    report("shared 1,000", PUZZLES_1000);
    report("17 givens", HARD_17);
}
