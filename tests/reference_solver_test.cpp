// The solver against the plain reference on real puzzles and on grids that break the rules.

#include "puzzle_text.hpp"
#include "reference_solver.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using sudoku::Grid;

namespace {

void expectSameSolve(const Grid& start, const std::string& what) {
    Grid program = start;
    Grid reference = start;
    const std::string programFigures = reference::programSolve(program);
    EXPECT_EQ(programFigures, reference::referenceSolve(reference)) << what;
    EXPECT_EQ(program, reference) << what;
}

TEST(ReferenceSolver, AgreesOnRealPuzzles) {
    for (const FixturePuzzle& puzzle : loadFixture()) {
        expectSameSolve(gridOf(puzzle.givens), puzzle.givens);
    }
}

TEST(ReferenceSolver, AgreesOnGridsThatBreakTheRules) {
    // Real puzzles with a few givens changed at random, repeats and wild values included.
    std::mt19937 random(20261215);
    const int oddValues[] = {1, 5, 9, 0, 12, -3, 10, -2147483647 - 1, 2147483647};
    const std::vector<FixturePuzzle> puzzles = loadFixture();
    for (int trial = 0; trial < 600; ++trial) {
        Grid grid = gridOf(puzzles[static_cast<std::size_t>(trial) % puzzles.size()].givens);
        const int changes = 1 + trial % 4;
        for (int i = 0; i < changes; ++i) {
            const auto cell = static_cast<int>(random() % 81);
            grid[cell / 9][cell % 9] = oddValues[random() % std::size(oddValues)];
        }
        expectSameSolve(grid, "trial " + std::to_string(trial));
    }
}

} // namespace
