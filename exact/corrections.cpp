#include "exact/corrections.hpp"

#include "exact/exact_solver.hpp"

#include <algorithm>
#include <optional>

namespace sudoku {

namespace {

// The search is bounded, so that naming a wrong given stays quick on any grid (under 5 ms on
// the shared sets' slowest: about 1.5 ms here). Most counts take a few branch points, and no
// count of the benchmark's grids takes more than 127; but a grid of 30 givens has 30 to 270
// counts, so the budget in all can still run out (1,926 branch points in all on the slowest
// climbed grid; grids climbed from the fuzz corpus end with no name after about 3 ms). A count
// past its share gives up, and names nothing. With 2,000 branch points in all, the names are the
// same as with 4,000 on every grid with one given changed of the shared puzzles (18,763) and on the
// grids of the worst-case benchmark and the fuzz corpus that nothing completes, and the same as
// with the solver before its weights and fit check on those and on the 33,034 such grids of the
// climbs.
constexpr int branchesPerCount = 400;
constexpr int branchesInAll = 2000;

// What the counts may still spend.
struct Budget {
    int left = branchesInAll;

    // Counts the completions, up to two, within the budget; nothing when it gave up.
    std::optional<SolutionCount> count(const Grid& givens, Grid& solution) {
        if (left <= 0) {
            return std::nullopt;
        }
        const Solutions found = countSolutionsWithin(givens, std::min(left, branchesPerCount));
        left -= found.branchPoints;
        if (!found.finished) {
            return std::nullopt;
        }
        solution = found.solution;
        return found.count;
    }
};

// Adds the changes of the given at `cell` after which exactly one grid completes the givens;
// false once the list is full.
bool addChangesOf(Grid& givens, Cell cell, Budget& budget, Corrections& found) {
    const int typed = valueAt(givens, cell);
    int& value = givens[cell.row][cell.column];
    value = 0;
    // Every grid a change leaves completes the givens without this one: when none does, no
    // change of it helps, which one count tells (most givens are not the wrong one).
    Grid solution{};
    const auto without = budget.count(givens, solution);
    bool room = true;
    if (without == SolutionCount::one) {
        // Only that grid's number can leave exactly one; it does, as it leaves a subset.
        found.list[found.count++] = {cell, typed, valueAt(solution, cell)};
        room = found.count < Corrections::capacity;
    } else if (without == SolutionCount::several) {
        for (int number = 1; number <= boardSize && room; ++number) {
            value = number;
            if (number != typed && budget.count(givens, solution) == SolutionCount::one) {
                found.list[found.count++] = {cell, typed, number};
                room = found.count < Corrections::capacity;
            }
        }
    }
    value = typed;
    return room;
}

} // namespace

Corrections findCorrections(const Grid& givens) {
    Corrections found;
    Budget budget;
    Grid trial = givens;
    for (int row = 0; row < boardSize; ++row) {
        for (int column = 0; column < boardSize; ++column) {
            if (givens[row][column] != 0 && !addChangesOf(trial, {row, column}, budget, found)) {
                return found;
            }
        }
    }
    return found;
}

} // namespace sudoku
