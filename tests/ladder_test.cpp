// The hint's technique ladder: a real stalled grid for each technique, with the exact lines the
// hint prints; and every hint followed to the end on the shared puzzles, each elimination and
// placement checked against the known solution.

#include "advice/hint.hpp"
#include "advice/ladder.hpp"
#include "advice/pencil.hpp"
#include "hint_text.hpp"
#include "hint_walk.hpp"
#include "puzzle_text.hpp"
#include "shown_steps.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using sudoku::Grid;

namespace {

// The pinned hints: blocks of a stalled grid and its only solution, then the hint's lines.
struct PinnedHint {
    std::string what;
    std::string grid;
    std::string solution;
    std::string lines;
};

std::vector<PinnedHint> loadPinned() {
    std::ifstream file(PINNED_HINTS);
    std::vector<PinnedHint> pinned;
    std::string line;
    PinnedHint current;
    while (std::getline(file, line)) {
        if (line.empty()) {
            continue;
        }
        if (line[0] == '#') {
            current.what = line;
            continue;
        }
        if (line.rfind("hint: ", 0) == 0) {
            pinned.back().lines += line + "\n";
            continue;
        }
        std::istringstream words(line);
        words >> current.grid >> current.solution;
        pinned.push_back(current);
    }
    return pinned;
}

TEST(Ladder, EachTechniqueGivesItsLinesWhereItIsTheHardestStep) {
    // Grids where the rounds stall, met while following the hints of the shared puzzles; each
    // block's lines were checked against the rules on their own (tests/check_hints.py --pinned,
    // run by the test suite too): every step's reasoning, the cells it names, and the placement.
    const std::vector<PinnedHint> pinned = loadPinned();
    ASSERT_GE(pinned.size(), 20U);
    for (const PinnedHint& p : pinned) {
        EXPECT_EQ(hintLines(gridOf(p.grid), gridOf(p.solution)), p.lines) << p.what;
    }
}

TEST(Ladder, WithoutAStepItKnowsTheHintGivesTheSolutionsNumber) {
    // A grid with one empty cell per box, each with two candidates, crosswise: no technique of
    // the ladder reaches a number, as every cell can still hold either.
    Grid grid =
        gridOf("791238645235469817846715239163847952587921364924356781452693178618572493379184526");
    const Grid solution = grid;
    for (const sudoku::Cell cell : {sudoku::Cell{1, 0}, {1, 6}, {2, 0}, {2, 6}}) {
        grid[cell.row][cell.column] = 0;
    }
    const std::string lines = hintLines(grid, solution);
    // The crosswise cells leave two grids; given one of them as the solution, the hint names it.
    EXPECT_EQ(lines, "hint: no step this helper knows leads to a number here; the only solution "
                     "puts 2 in cell B1\n");
}

// Every step of a ladder run keeps the solution: no elimination clears the solution's number,
// and the placement is the solution's.
void expectKeepsSolution(const sudoku::LadderRun& run, const Grid& solution,
                         const std::string& where) {
    for (int i = 0; i < run.stepCount; ++i) {
        const sudoku::LadderStep& step = run.steps[i];
        if (run.placed && i + 1 == run.stepCount) {
            const sudoku::Single& placed = sudoku::placementOf(step);
            ASSERT_EQ(solution[placed.cell / 9][placed.cell % 9], placed.number) << where;
            continue;
        }
        for (int cell = 0; cell < 81; ++cell) {
            for (int r = 0; r < step.rulingCount; ++r) {
                if (!step.clears[r].cells.has(cell)) {
                    continue;
                }
                ASSERT_EQ(step.clears[r].numbers >> solution[cell / 9][cell % 9] & 1, 0)
                    << where << ", step " << i << ", cell " << cell;
            }
        }
    }
}

// Every shown step is needed: without it, a later step's premise or the placement's is false.
void expectEveryShownStepNeeded(const Grid& grid, const sudoku::LadderRun& run,
                                const std::string& where) {
    for (int i = 0; i + 1 < run.stepCount; ++i) {
        if (run.shown[i]) {
            EXPECT_FALSE(shown::holdWithout(grid, run, i))
                << where << ": step " << i << " not needed";
        }
    }
}

// No line of the hint is wider than 110 characters.
void expectNarrowLines(const Grid& grid, const Grid& solution, const std::string& where) {
    std::istringstream lines(hintLines(grid, solution));
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 110U) << where << ": " << line;
    }
}

TEST(Ladder, FollowingEveryHintToTheEndKeepsToTheSolutionWithOnlyTheStepsNeeded) {
    int hints = 0;
    for (const char* file : {PUZZLES_1000, HARD_17}) {
        for (const FixturePuzzle& puzzle : loadFixture(file)) {
            const Grid solution = gridOf(puzzle.solution);
            hints += walk::followHints(
                gridOf(puzzle.givens), solution, [&](const Grid& grid, const sudoku::Hint& hint) {
                    EXPECT_EQ(hint.kind, sudoku::Hint::Kind::ladder) << puzzle.givens;
                    if (hint.kind == sudoku::Hint::Kind::ladder) {
                        expectKeepsSolution(hint.ladder, solution, puzzle.givens);
                        expectEveryShownStepNeeded(grid, hint.ladder, puzzle.givens);
                    } else {
                        EXPECT_EQ(hint.number, solution[hint.cell.row][hint.cell.column]);
                    }
                    expectNarrowLines(grid, solution, puzzle.givens);
                });
        }
    }
    EXPECT_GT(hints, 5000) << "the walks met the stalls they should";
}

// The ladder skips a rung that found nothing while what it reads is unchanged; that must take
// the same steps as searching every rung each time.
void expectSameRun(const sudoku::LadderRun& kept, const sudoku::LadderRun& searched,
                   const std::string& where) {
    ASSERT_EQ(kept.stepCount, searched.stepCount) << where;
    ASSERT_EQ(kept.placed, searched.placed) << where;
    for (int i = 0; i < kept.stepCount; ++i) {
        const sudoku::LadderStep& a = kept.steps[i];
        const sudoku::LadderStep& b = searched.steps[i];
        ASSERT_EQ(a.technique, b.technique) << where << " step " << i;
        EXPECT_TRUE(a.pattern == b.pattern) << where << " step " << i;
        ASSERT_EQ(a.rulingCount, b.rulingCount) << where << " step " << i;
        for (int r = 0; r < a.rulingCount; ++r) {
            EXPECT_TRUE(a.clears[r].cells.within(b.clears[r].cells) &&
                        b.clears[r].cells.within(a.clears[r].cells))
                << where << " step " << i;
            EXPECT_EQ(a.clears[r].numbers, b.clears[r].numbers) << where << " step " << i;
        }
        if (i + 1 < kept.stepCount) {
            EXPECT_EQ(kept.shown[i], searched.shown[i]) << where << " step " << i;
        }
    }
}

TEST(Ladder, SkippingRungsThatFoundNothingTakesTheSameStepsAsSearchingThemAll) {
    sudoku::LadderRun kept;
    sudoku::LadderRun searched;
    int stalls = 0;
    for (const char* file : {PUZZLES_1000, HARD_17}) {
        for (const FixturePuzzle& puzzle : loadFixture(file)) {
            const Grid solution = gridOf(puzzle.solution);
            stalls += walk::followHints(gridOf(puzzle.givens), solution,
                                        [&](const Grid& grid, const sudoku::Hint&) {
                                            sudoku::runLadder(grid, kept, &solution, true);
                                            sudoku::runLadder(grid, searched, &solution, false);
                                            expectSameRun(kept, searched, puzzle.givens);
                                        });
        }
    }
    EXPECT_GT(stalls, 5000);
}

// A unit's places for each number against its cells' candidates.
void expectPlacesInStep(const sudoku::ladder::Pencil& pencil, const std::string& where) {
    for (int unit = 0; unit < sudoku::unitCount; ++unit) {
        for (int number = 1; number <= 9; ++number) {
            int places = 0;
            for (int k = 0; k < 9; ++k) {
                places |= (pencil.candidates[sudoku::ladder::cellOf(unit, k)] >> number & 1) << k;
            }
            ASSERT_EQ(sudoku::ladder::placesIn(pencil, unit, number), places)
                << where << " unit " << unit << " number " << number;
        }
    }
}

// The pencil marks from their definition alone: a cell's candidates are the numbers no cell
// that shares a unit with it holds; a unit's places for a number are its cells with it.
void expectPencilMarksOf(const Grid& grid, const std::string& where) {
    sudoku::ladder::Pencil pencil;
    sudoku::ladder::startPencil(grid, pencil);
    for (int cell = 0; cell < 81; ++cell) {
        int candidates = 0;
        for (int number = 1; number <= 9 && grid[cell / 9][cell % 9] == 0; ++number) {
            bool seen = false;
            for (int other = 0; other < 81; ++other) {
                const bool shares = other / 9 == cell / 9 || other % 9 == cell % 9 ||
                                    (other / 27 == cell / 27 && other % 9 / 3 == cell % 9 / 3);
                seen = seen || (shares && grid[other / 9][other % 9] == number);
            }
            candidates |= seen ? 0 : 1 << number;
        }
        ASSERT_EQ(pencil.candidates[cell], candidates) << where << " cell " << cell;
    }
    expectPlacesInStep(pencil, where);
}

TEST(PencilMarks, PlacesStayInStepAsCandidatesGo) {
    int checked = 0;
    unsigned seed = 12345;
    const auto next = [&] {
        seed = seed * 1103515245U + 12345U;
        return static_cast<int>(seed >> 16 & 0x7FFF);
    };
    for (const FixturePuzzle& puzzle : loadFixture(HARD_17)) {
        sudoku::ladder::Pencil pencil;
        sudoku::ladder::startPencil(gridOf(puzzle.givens), pencil);
        // Random numbers from random cells, some of them not candidates there, and sometimes
        // several at once, until the grid has few candidates left.
        for (int removal = 0; removal < 120; ++removal) {
            const int cell = next() % 81;
            const int numbers = next() % 8 == 0 ? next() & 0x3FE : 1 << (1 + next() % 9);
            sudoku::ladder::removeCandidates(pencil, cell, numbers);
            ASSERT_EQ(pencil.candidates[cell] & numbers, 0) << puzzle.givens;
        }
        expectPlacesInStep(pencil, puzzle.givens);
        ++checked;
    }
    EXPECT_EQ(checked, 500);
}

TEST(PencilMarks, StartAsTheRulesSayOnSparseAndCrowdedGrids) {
    for (const char* file : {PUZZLES_1000, HARD_17}) {
        for (const FixturePuzzle& puzzle : loadFixture(file)) {
            expectPencilMarksOf(gridOf(puzzle.givens), puzzle.givens);
            // Every other empty cell filled from the solution: a crowded grid.
            std::string crowded = puzzle.givens;
            for (std::size_t i = 0; i < crowded.size(); i += 2) {
                crowded[i] = puzzle.solution[i];
            }
            expectPencilMarksOf(gridOf(crowded), crowded);
        }
    }
    expectPencilMarksOf(Grid{}, "the empty grid");
}

} // namespace
