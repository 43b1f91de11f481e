// The exact solver against known answers: real puzzles with their unique solutions, grids whose
// count is plain by construction, and a small brute-force counter on altered puzzles.

#include "brute_force.hpp"
#include "exact/exact_solver.hpp"
#include "puzzle_text.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

using sudoku::Grid;
using sudoku::SolutionCount;

namespace {

const std::string solution =
    "791238645235469817846715239163847952587921364924356781452693178618572493379184526";
const std::string puzzle =
    "...2.....2..4.9............16.8..9.258.9...6.....5..8..5.6..1..61...24933....4.26";

TEST(ExactSolver, CountsUpToTwoAndGivesTheOnlySolution) {
    std::string givenRemoved = puzzle;
    givenRemoved[3] = '.';
    std::string crosswise = solution; // B1, B7, C1, C7 hold 2 and 8 crosswise
    for (const int i : {9, 15, 18, 24}) {
        crosswise[static_cast<std::size_t>(i)] = '.';
    }
    Grid clash = gridOf(std::string(81, '.'));
    clash[0] = {0, 1, 2, 3, 4, 5, 6, 7, 8}; // A1 can take only 9 ...
    clash[5][0] = 9;                        // ... which column 1 holds
    Grid outOfRange = gridOf(puzzle);
    outOfRange[0][0] = 12;
    Grid fullWithRepeat = gridOf(solution);
    fullWithRepeat[0][0] = fullWithRepeat[0][1]; // nothing left to search, and row A repeats
    struct Case {
        const char* what;
        Grid givens;
        SolutionCount count;
    };
    const Case cases[] = {
        {"a real puzzle", gridOf(puzzle), SolutionCount::one},
        {"the puzzle with a given removed", gridOf(givenRemoved), SolutionCount::several},
        {"a full valid grid", gridOf(solution), SolutionCount::one},
        {"a valid grid with four cells open crosswise", gridOf(crosswise), SolutionCount::several},
        {"the empty grid", Grid{}, SolutionCount::several},
        {"givens that leave a cell nothing, though no unit repeats", clash, SolutionCount::none},
        {"a given repeated in a row", gridOf("11" + std::string(79, '.')), SolutionCount::none},
        {"a value outside 1 to 9", outOfRange, SolutionCount::none},
        {"a full grid with a number repeated", fullWithRepeat, SolutionCount::none},
    };
    for (const Case& c : cases) {
        const sudoku::Solutions solutions = sudoku::countSolutions(c.givens);
        EXPECT_EQ(solutions.count, c.count) << c.what;
        if (c.count == SolutionCount::one) {
            EXPECT_EQ(solutions.solution, gridOf(solution)) << c.what;
        }
    }
}

TEST(ExactSolver, LockedCandidatesFinishWhereSinglesAloneWouldGuess) {
    // Singles alone stall on these real puzzles and guess; a box's places in one row of its
    // band (first) and a box's places in one column of its stack (second) finish them.
    struct Case {
        std::string givens;
        std::string solution;
    };
    const Case cases[] = {
        {".6.7......59.1.6.4....5..2...2.4..1...71.9.42......5.9....9.............1.52..8..",
         "361724985259318674874956123692543718587169342413872569728695431936481257145237896"},
        {".4.....1..17.6..433...9...........2.......46.....2.9..7.39.......261.7.56..7.....",
         "248537619917268543365194872876459321529371468134826957753942186482613795691785234"},
    };
    for (const Case& c : cases) {
        const sudoku::Solutions solutions = sudoku::countSolutions(gridOf(c.givens));
        EXPECT_EQ(solutions.count, SolutionCount::one) << c.givens;
        EXPECT_EQ(solutions.solution, gridOf(c.solution)) << c.givens;
        EXPECT_EQ(solutions.branchPoints, 0) << c.givens;
    }
}

// The solution with the numbers of `gone` emptied.
std::string without(const std::string& numbers, const std::string& gone) {
    std::string grid = numbers;
    for (char& cell : grid) {
        cell = gone.find(cell) != std::string::npos ? '.' : cell;
    }
    return grid;
}

TEST(ExactSolver, NumbersGivenNowhereComeInPairs) {
    // Two numbers given nowhere can swap in any completion, so a grid has none or two or more;
    // with one of them given somewhere, the swap no longer keeps it.
    std::string oneThreeEmptied = without(solution, "4");
    oneThreeEmptied[solution.find('3')] = '.';
    struct Case {
        const char* what;
        std::string givens;
        SolutionCount count;
    };
    const Case cases[] = {
        {"the 3s and 4s emptied", without(solution, "34"), SolutionCount::several},
        {"the 3s, 4s, 6s and 7s emptied", without(solution, "3467"), SolutionCount::several},
        {"the 4s and one 3 emptied", oneThreeEmptied, SolutionCount::one},
        {"4 and 6 given nowhere, and no completion",
         ".....7...9....2....8...91...........85...3................5....5........23....795",
         SolutionCount::none},
    };
    for (const Case& c : cases) {
        const sudoku::Solutions solutions = sudoku::countSolutions(gridOf(c.givens));
        EXPECT_EQ(solutions.count, c.count) << c.what;
        if (c.count == SolutionCount::one) {
            EXPECT_EQ(solutions.solution, gridOf(solution)) << c.what;
        }
    }
}

TEST(ExactSolver, TheSlowestGridsKnownAreCountedInAFewDozenBranchPoints) {
    // The slowest grids of the worst-case benchmark, of the fuzz corpus and of climbs against this
    // solver, with their counts from the brute-force counter (which took up to 130 million steps
    // on them). Branching on cells alone, with the propagation of singles and locked candidates
    // only, the first took 2.9 million branch points; the eleventh took 17,675 with a digit's
    // layouts and the segment rule but without the weights and the check that every unit fits.
    // The twelfth is the slowest a climb from these grids found (one given added, removed or
    // changed at a time, keeping the slowest); the next two, the slowest sparse grids known. The
    // last two give three and four numbers nowhere: the fuzzer's slowest took 755 branch points
    // and a climb from it 400 before the search took twins once in a cell.
    struct Case {
        const char* givens;
        SolutionCount count;
    };
    const Case cases[] = {
        {".....7...9....2....8...91...........85...3................5....5........23....795",
         SolutionCount::none},
        {".....7...91...2....8...92........418.....3................5....5........23....795",
         SolutionCount::none},
        {".....7..1.....2....8...92........4.8.....3.........5......5....5.....8..23....795",
         SolutionCount::none},
        {".....7...9....2.....3..925.39....41...7..3................5....5........23....795",
         SolutionCount::none},
        {"6.58.7..1.....2....8...92........4..857..3................5....5........23....795",
         SolutionCount::none},
        {".....7...9....2.....3..9.................3................5....5........23....795",
         SolutionCount::none},
        {"....3...1....1.......6............1....1........36..7........24..9............7.5",
         SolutionCount::several},
        {"1..5.....3.......2.................................8.......5.....................",
         SolutionCount::several},
        {"..........1..3....3....6..............5.7....7....2......2.............34..5.....",
         SolutionCount::several},
        {"..4..9.....2...73....6.......9.6....8..52..6..5.9..47.1............3..9.9...7.8..",
         SolutionCount::none},
        {".....7...91...2....8...92.......5418.5...3.........5....................23....795",
         SolutionCount::none},
        {"78....1454.3......1...4..7.....1.9...429......71.........7.2.1.......6..2..46....",
         SolutionCount::several},
        {".................................................................972.............",
         SolutionCount::several},
        {".........2........1.....5.............5......9....................4........3.....",
         SolutionCount::several},
        {".....86......69...............81.....8.9.....9...52....52.......1................",
         SolutionCount::several},
        {".....89........................1.............9...52.8..5........12..5...8...9....",
         SolutionCount::several},
    };
    for (const Case& c : cases) {
        const sudoku::Solutions solutions = sudoku::countSolutions(gridOf(c.givens));
        EXPECT_EQ(solutions.count, c.count) << c.givens;
        EXPECT_TRUE(solutions.finished) << c.givens;
        EXPECT_LT(solutions.branchPoints, 100) << c.givens;
    }
}

TEST(ExactSolver, AgreesWithBruteForceOnTheWorstCaseBenchmarksGrids) {
    // Grids made hard on purpose: sparse ones with many completions, random ones that no grid
    // completes, hill-climbed ones, the fuzzer's slowest and grids climbed against this solver. The
    // brute-force counter gets a budget of steps that all but a few of them need; those few are
    // left unchecked.
    int checked = 0;
    int grids = 0;
    for (const char* set : {"sparse", "unfinishable", "grown", "fuzzed", "climbed",
                            "climbed-corpus", "climbed-all"}) {
        std::ifstream file(std::string(HARD_GRIDS_DIR) + "/" + set + ".txt");
        std::string line;
        while (std::getline(file, line)) {
            const Grid givens = gridOf(line);
            Grid scratch = givens;
            long budget = 100000;
            const int expected = bruteforce::count(scratch, budget);
            const sudoku::Solutions solutions = sudoku::countSolutions(givens);
            ++grids;
            if (budget >= 0) {
                ++checked;
                ASSERT_EQ(static_cast<int>(solutions.count), expected) << line;
            }
            if (solutions.count == SolutionCount::one) {
                ASSERT_TRUE(bruteforce::completes(solutions.solution, givens)) << line;
            }
        }
    }
    EXPECT_EQ(grids, 640);
    EXPECT_GT(checked, grids * 9 / 10);
}

TEST(ExactSolver, FindsTheKnownSolutionOfRealPuzzles) {
    for (const char* file : {PUZZLES_1000, HARD_17}) {
        for (const FixturePuzzle& known : loadFixture(file)) {
            const sudoku::Solutions solutions = sudoku::countSolutions(gridOf(known.givens));
            ASSERT_EQ(solutions.count, SolutionCount::one) << known.givens;
            ASSERT_EQ(solutions.solution, gridOf(known.solution)) << known.givens;
        }
    }
}

TEST(ExactSolver, AgreesWithBruteForceOnAlteredPuzzles) {
    // Real puzzles with givens removed, added from the solution, or changed to a number their
    // units do not hold: any count from none to several.
    std::mt19937 random(20261216);
    const std::vector<FixturePuzzle> puzzles = loadFixture();
    int counted[3] = {};
    for (int trial = 0; trial < 300; ++trial) {
        const FixturePuzzle& known = puzzles[static_cast<std::size_t>(trial) % puzzles.size()];
        Grid givens = gridOf(known.givens);
        const Grid full = gridOf(known.solution);
        for (int change = 0; change < 1 + trial % 3; ++change) {
            const auto cell = static_cast<int>(random() % 81);
            const int r = cell / 9;
            const int c = cell % 9;
            const auto kind = random() % 3;
            if (kind == 0) {
                givens[r][c] = 0;
            } else if (kind == 1) {
                givens[r][c] = full[r][c];
            } else {
                givens[r][c] = 0;
                const auto number = static_cast<int>(1 + random() % 9);
                if (bruteforce::allowed(givens, r, c, number)) {
                    givens[r][c] = number;
                }
            }
        }
        Grid scratch = givens;
        const int expected = bruteforce::obeysRules(givens) ? bruteforce::count(scratch) : 0;
        const sudoku::Solutions solutions = sudoku::countSolutions(givens);
        ASSERT_EQ(static_cast<int>(solutions.count), expected) << "trial " << trial;
        if (expected == 1) {
            ASSERT_TRUE(bruteforce::completes(solutions.solution, givens)) << "trial " << trial;
        }
        ++counted[expected];
    }
    // The alterations reach every count.
    EXPECT_GT(counted[0], 0);
    EXPECT_GT(counted[1], 0);
    EXPECT_GT(counted[2], 0);
}

} // namespace

namespace {

TEST(ExactSolver, WithinALimitGivesUpOnlyPastItAndSaysSo) {
    // An empty board needs a guess at once; a real puzzle with one given changed may need many
    // to prove it has no completion.
    struct Case {
        std::string cells;
        int limit;
        bool finished;
    };
    std::string broken = puzzle;
    broken[3] = '5';
    const Case cases[] = {
        {std::string(81, '.'), 0, false},
        {std::string(81, '.'), 1000, true},
        {puzzle, 0, true}, // the techniques of the search alone finish it
        {broken, 1000, true},
        {solution, 0, true},
    };
    for (const Case& c : cases) {
        const Grid grid = gridOf(c.cells);
        const sudoku::Solutions within = sudoku::countSolutionsWithin(grid, c.limit);
        EXPECT_EQ(within.finished, c.finished) << c.cells << " within " << c.limit;
        if (within.finished) {
            EXPECT_EQ(within.count, sudoku::countSolutions(grid).count) << c.cells;
        }
    }
}

} // namespace
