/*
 * Tests the solver in layers: the survey of one box, the working grid that remembers surveys and
 * candidates between fills, a single pass of each technique, and then the whole solve with its
 * trace and report. Expected values come from hand-made cases or from a second working grid built
 * afresh on a copy, so that anything remembered wrongly shows up as a difference. Sets of numbers
 * are ints in which bit n stands for the number n. Boxes and box positions count from 0 and run
 * row by row, though the printed text numbers boxes from 1.
 */
#include "expected_text.hpp"
#include "puzzle_text.hpp"
#include "solver/solve_puzzle.hpp"
#include "solver/technique_one.hpp"
#include "solver/technique_two.hpp"
#include "solver/working_grid.hpp"
#include "text_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>

using sudoku::Grid;

namespace {

// A complete valid grid. Tests empty some of its cells and expect the same digits back.
const std::string solution =
    "791238645235469817846715239163847952587921364924356781452693178618572493379184526";

// Puts nine values into a box, in box position order.
void fillBox(Grid& grid, int box, const int (&values)[9]) {
    // A caller may list fewer than nine values: the rest of the array is zero, which empties those
    // cells.
    for (int p = 0; p < 9; ++p) {
        const sudoku::Cell cell = sudoku::cellOfBox(box, p);
        grid[cell.row][cell.column] = values[p];
    }
}

// A list as the survey writes it: every entry followed by ", ".
std::string listText(const int (&list)[9]) {
    // Zero is both an empty cell and the padding of a short list, so it is skipped. The last entry
    // keeps its separator too: {5, 3, 0, 6} gives "5, 3, 6, ".
    std::string text;
    for (const int entry : list) {
        if (entry != 0) {
            text += std::to_string(entry) + ", ";
        }
    }
    return text;
}

// The number set of a list.
int setOf(const int (&list)[9]) {
    int set = 0;
    for (const int entry : list) {
        // The range test comes before the shift, as shifting by a negative entry is undefined and
        // 12 would set a bit that stands for no number. {1, 2, 4, 7} gives 2 + 4 + 16 + 128 = 150.
        set |= entry >= 1 && entry <= 9 ? 1 << entry : 0;
    }
    return set;
}

// A fresh survey of a box: its text and its needed numbers.
struct Survey {
    std::string text;
    int needed;
};

Survey surveyAfresh(const Grid& grid, int box) {
    // A working grid is built on a grid it can fill, so the caller's const grid is copied. The
    // empty title leaves nothing but the survey in the text.
    Grid copy = grid;
    sudoku::WorkingGrid work(copy); // with no survey recorded yet
    TextCapture out;
    const int needed = work.surveyBox(out.text, box, "");
    return {out.str(), needed};
}

TEST(BoxSurvey, ListsTheNumbersHeldAndTheNumbersNeeded) {
    struct Case {
        const char* what;
        int box;
        int cells[9];
        int numbers[9];
        int needed[9];
    };
    // A number held twice is listed twice but leaves the needed numbers once, and a value outside
    // 1 to 9 is listed without meeting any need. In the last case each value prints as 11
    // characters, the most an int can take, so with separators the list reaches 9 * 13 = 117
    // characters. The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an
    // int.
    const Case cases[] = {
        {"a partly filled box", 0, {5, 3, 0, 6, 0, 0, 0, 9, 8}, {5, 3, 6, 9, 8}, {1, 2, 4, 7}},
        {"a full box", 4, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {9, 8, 7, 6, 5, 4, 3, 2, 1}, {}},
        {"an empty box", 8, {}, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"a box holding 5 twice", 2, {5, 0, 5}, {5, 5}, {1, 2, 3, 4, 6, 7, 8, 9}},
        {"a box holding 12", 6, {12, 0, 0, 0, 0, 0, 0, 0, 3}, {12, 3}, {1, 2, 4, 5, 6, 7, 8, 9}},
        {"a box holding the extreme ints",
         7,
         {0, -2147483647 - 1, 0, 0, 2147483647},
         {-2147483647 - 1, 2147483647},
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"a box holding nine long values",
         3,
         {-1000000000, -1000000000, -1000000000, -1000000000, -1000000000, -1000000000, -1000000000,
          -1000000000, -1000000000},
         {-1000000000, -1000000000, -1000000000, -1000000000, -1000000000, -1000000000, -1000000000,
          -1000000000, -1000000000},
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        Grid grid{};
        fillBox(grid, c.box, c.cells);
        const Survey survey = surveyAfresh(grid, c.box);
        EXPECT_EQ(survey.text, expected::survey(c.box + 1, listText(c.numbers), listText(c.needed)))
            << c.what;
        EXPECT_EQ(survey.needed, setOf(c.needed)) << c.what;
    }
}

TEST(WorkingGrid, ASurveyFromTheRecordMatchesAFreshOneWhateverWasFilled) {
    // Each step fills one cell (or none), then surveys a box through the working grid's record.
    struct Step {
        const char* what;
        int row;
        int column;
        int number;
        int box;
    };
    // The order matters, as all steps share one working grid. B1 is filled while box 5 is surveyed
    // and A1 just after, so the next survey of box 1 has two fills to catch up with, and A1
    // belongs ahead of entries already listed. By the second 7, box 1 has to read "7, 1, 2, 7, 8,
    // 9, " and need 3, 4, 5 and 6.
    const Step steps[] = {
        {"a first survey", -1, 0, 0, 0},
        {"the same box unchanged", -1, 0, 0, 0},
        {"another box", -1, 0, 0, 4},
        {"a cell filled in the first box", 2, 2, 9, 0},
        {"the other box after a fill elsewhere", -1, 0, 0, 4},
        {"a fill in the other box", 4, 4, 3, 4},
        {"the first box, changed before its last survey", 0, 1, 1, 0},
        {"a fill in the first box while another is surveyed", 1, 0, 2, 4},
        {"an earlier cell of the first box filled too", 0, 0, 7, 0},
        {"the last cell of the first box filled", 2, 1, 8, 4},
        {"a number the first box holds already", 1, 2, 7, 0},
        {"a box of unusual values", -1, 0, 0, 8},
        {"that box after a fill", 7, 7, 5, 8},
    };
    Grid grid{};
    // These two go straight into the grid, before the working grid is built on it. Later changes
    // go through fillCell, which lets the record follow them.
    grid[8][8] = -2147483647 - 1;
    grid[6][6] = 12;
    sudoku::WorkingGrid work(grid);
    for (const Step& step : steps) {
        if (step.row >= 0) {
            work.fillCell({step.row, step.column}, step.number);
        }
        // The pass's title goes first; the two techniques' titles take turns on one record.
        const std::string title = (&step - steps) % 2 == 0 ? "\ttechnique 1\n" : "\ttechnique 2\n";
        TextCapture out;
        const int needed = work.surveyBox(out.text, step.box, title);
        const Survey fresh = surveyAfresh(grid, step.box);
        EXPECT_EQ(out.str(), title + fresh.text) << step.what;
        EXPECT_EQ(needed, fresh.needed) << step.what;
    }
    // A title longer than the record's room in front is written whole, then the survey.
    const std::string longTitle = "\ta title too long to fit\n";
    // Guards the case itself: the title has 25 characters, and with that much room or more the
    // long path would go untested.
    ASSERT_GT(longTitle.size(), static_cast<std::size_t>(sudoku::WorkingGrid::titleRoom));
    TextCapture out;
    work.surveyBox(out.text, 8, longTitle);
    EXPECT_EQ(out.str(), longTitle + surveyAfresh(grid, 8).text);
}

// The working grid's candidates of a box, copied.
void candidatesOf(sudoku::WorkingGrid& work, int numbers, int box, int (&cells)[9]) {
    // The call hands out a reference, so the nine sets are copied before a later call or fill can
    // change them.
    const int(&known)[9] = work.candidatesOfBox(numbers, box);
    std::copy(std::begin(known), std::end(known), std::begin(cells));
}

TEST(WorkingGrid, CandidatesAreTheNumbersTheRowAndColumnLeaveOpen) {
    Grid grid{};
    grid[0] = {0, 2, 0, 0, 0, 0, 0, 0, 12};
    grid[5][0] = 3;
    grid[8][0] = -3;
    sudoku::WorkingGrid work(grid);
    const int all = sudoku::allNumbers;
    int box[9];
    candidatesOf(work, all, 0, box);
    // A1 loses 2 to its row and 3 to its column; the 12 in the row and the -3 in the column take
    // nothing away.
    EXPECT_EQ(box[0], all & ~(1 << 2) & ~(1 << 3)) << "A1";
    EXPECT_EQ(box[1], 0) << "a filled cell has no candidates";
    EXPECT_EQ(box[8], all) << "C3: the 2 in its box is in neither its row nor its column";
    candidatesOf(work, 1 << 2 | 1 << 7, 0, box);
    EXPECT_EQ(box[0], 1 << 7) << "only among the numbers asked";
    // These readings before the fill matter: they give the working grid candidates to keep, so the
    // readings afterwards show whether it brought them up to date.
    candidatesOf(work, all, 3, box);
    EXPECT_EQ(box[3], all & ~(1 << 3)) << "E1 before";
    candidatesOf(work, all, 1, box);
    EXPECT_EQ(box[1], all & ~(1 << 2)) << "A5 before";
    candidatesOf(work, all, 2, box);
    EXPECT_EQ(box[0], all & ~(1 << 2)) << "A7";
    // A fill in box 5 changes the candidates of the boxes of its band and stack alone.
    work.fillCell({4, 4}, 7);
    // The 7 in E5 shares row E with E1 and column 5 with A5, so those two lose 7; A7 shares
    // neither and stays as it was.
    candidatesOf(work, all, 2, box);
    EXPECT_EQ(box[0], all & ~(1 << 2)) << "A7 after";
    candidatesOf(work, all, 3, box);
    EXPECT_EQ(box[3], all & ~(1 << 3) & ~(1 << 7)) << "E1";
    candidatesOf(work, all, 1, box);
    EXPECT_EQ(box[1], all & ~(1 << 2) & ~(1 << 7)) << "A5";
    EXPECT_EQ(grid[4][4], 7) << "the working grid fills the caller's grid";
}

TEST(WorkingGrid, KeptCandidatesStayThoseOfTheGridAsCellsAreFilled) {
    // Cells of real puzzles filled from their solutions in a scattered order; after each fill,
    // every box's candidates among its needed numbers, kept since earlier fills, are those a
    // working grid made afresh finds.
    int puzzlesTried = 0;
    for (const FixturePuzzle& puzzle : loadFixture()) {
        // The first twenty puzzles already make 20 * 81 * 9 = 14,580 comparisons.
        if (++puzzlesTried > 20) {
            break;
        }
        Grid grid = gridOf(puzzle.givens);
        sudoku::WorkingGrid work(grid);
        for (int step = 0; step < 81; ++step) {
            // The order starts 0, 37, 74, 30, that is A1, E2, I3, D4. A step that lands on a
            // filled cell fills nothing, but the boxes are still compared.
            const int cell = step * 37 % 81; // 37 and 81 share no factor: every cell once
            if (grid[cell / 9][cell % 9] == 0) {
                work.fillCell({cell / 9, cell % 9}, puzzle.solution[cell] - '0');
            }
            for (int box = 0; box < 9; ++box) {
                int held = 0;
                for (int p = 0; p < 9; ++p) {
                    // An empty cell sets bit 0. The shift needs values from 0 to 9, which givens
                    // and solution digits keep to.
                    held |= 1 << grid[box / 3 * 3 + p / 3][box % 3 * 3 + p % 3];
                }
                const int needed = sudoku::allNumbers & ~held;
                Grid copy = grid;
                sudoku::WorkingGrid fresh(copy);
                int kept[9];
                int expected[9];
                candidatesOf(work, needed, box, kept);
                candidatesOf(fresh, needed, box, expected);
                ASSERT_TRUE(std::equal(std::begin(kept), std::end(kept), std::begin(expected)))
                    << puzzle.givens << " step " << step << " box " << box;
            }
        }
    }
}

// One pass of a technique on a grid, its trace written to `out`.
bool applyTechniqueOne(TextCapture& out, Grid& grid, int box) {
    sudoku::WorkingGrid work(grid);
    return sudoku::applyTechniqueOne(out.text, work, box);
}

bool applyTechniqueTwo(TextCapture& out, Grid& grid, int box) {
    sudoku::WorkingGrid work(grid);
    return sudoku::applyTechniqueTwo(out.text, work, box);
}

TEST(TechniqueOne, FillsALoneEmptyCellAndReportsOnTheBottomRightCell) {
    struct Case {
        int row, column;
        bool reported;
    };
    // The centre of box 5 is not its last cell; (5, 5) is.
    const Case cases[] = {{4, 4, false}, {5, 5, true}, {3, 3, false}};
    // In every case the cell is filled, yet the pass answers true only for F6, the box's last
    // position: the answer tells of the last cell tried, not of whether anything was filled.
    for (const Case& c : cases) {
        Grid grid = gridOf(solution);
        const int value = grid[c.row][c.column];
        grid[c.row][c.column] = 0;
        // Taken while the cell is still empty, since the pass writes its survey before it fills
        // anything.
        const std::string survey = surveyAfresh(grid, 4).text;
        TextCapture out;

        EXPECT_EQ(applyTechniqueOne(out, grid, 4), c.reported);
        EXPECT_EQ(grid, gridOf(solution));
        EXPECT_EQ(out.str(), "\ttechnique 1\n" + survey + "we found one... numbers[" +
                                 std::to_string(c.row) + "][" + std::to_string(c.column) +
                                 "] = " + std::to_string(value) + "\n");
    }
}

TEST(TechniqueOne, APassThatLeavesTheBottomRightCellOpenReportsFalse) {
    Grid grid = gridOf(solution);
    // The value is 8, and box 5 needs 6 and 8. Row D already holds a 6, so D4 can only take 8. F6
    // stays open with both, even after D4 has its 8, because the pass keeps to the needed numbers
    // of its opening survey and then looks only at rows and columns.
    const int first = grid[3][3];
    // Box 5's first and last cells are empty; the first cell's value is taken out of the last
    // cell's row and column too, so the last cell keeps two candidates.
    grid[3][3] = 0;
    grid[5][5] = 0;
    for (int j = 0; j < 9; ++j) {
        if (grid[5][j] == first) {
            grid[5][j] = 0;
        }
        if (grid[j][5] == first) {
            grid[j][5] = 0;
        }
    }
    TextCapture out;
    EXPECT_FALSE(applyTechniqueOne(out, grid, 4));
    EXPECT_EQ(grid[3][3], first);
    EXPECT_EQ(grid[5][5], 0);
}

TEST(TechniqueOne, TraceGivesZeroBasedRowAndColumn) {
    Grid grid{};
    // Row A lacks only 4, so A9 takes it although box 3 needs seven numbers. The pass still
    // answers false, as its last cell, C9, keeps several candidates.
    grid[0] = {1, 2, 3, 5, 6, 7, 8, 9, 0};
    TextCapture out;
    EXPECT_FALSE(applyTechniqueOne(out, grid, 2));
    EXPECT_EQ(grid[0][8], 4);
    EXPECT_EQ(out.str(), "\ttechnique 1\n" +
                             expected::survey(3, "8, 9, ", "1, 2, 3, 4, 5, 6, 7, ") +
                             "we found one... numbers[0][8] = 4\n");
}

TEST(TechniqueTwo, PlacesEachNumberWithOnePlaceAndReportsOnTheLastNumber) {
    // Box 1 holds every number but 2 and 6; its cells A1 and B2 are empty.
    struct Case {
        const char* what;
        std::initializer_list<sudoku::Cell> twos;  // cells outside the box holding 2
        std::initializer_list<sudoku::Cell> sixes; // cells outside the box holding 6
        int a1;                                    // A1 after the pass
        int b2;                                    // B2 after the pass
        bool placedLast;
    };
    // Needed numbers are tried in ascending order and a fill counts at once: in the second case 6
    // has two places until 2 takes A1, which leaves it B2. Nothing goes back, though: in the last
    // case 2 is tried while both cells are open and stays unplaced, even after 6 takes B2. The
    // answer tells of 6 alone, the last number tried.
    const Case cases[] = {
        {"2 with one place, 6 with none", {{1, 5}}, {{6, 1}}, 2, 0, false},
        {"2 with one place, then 6 with one", {{1, 5}}, {}, 2, 6, true},
        {"2 and 6 with two places each", {}, {}, 0, 0, false},
        {"2 with no place, 6 with two", {{0, 7}, {1, 8}}, {}, 0, 0, false},
        {"2 with two places, 6 with one", {}, {{0, 4}}, 0, 6, true},
    };
    for (const Case& c : cases) {
        Grid grid{};
        fillBox(grid, 0, {0, 1, 3, 4, 0, 5, 7, 8, 9});
        for (const sudoku::Cell cell : c.twos) {
            grid[cell.row][cell.column] = 2;
        }
        for (const sudoku::Cell cell : c.sixes) {
            grid[cell.row][cell.column] = 6;
        }
        TextCapture out;
        EXPECT_EQ(applyTechniqueTwo(out, grid, 0), c.placedLast) << c.what;
        EXPECT_EQ(grid[0][0], c.a1) << c.what;
        EXPECT_EQ(grid[1][1], c.b2) << c.what;
        // The survey shows the box before the fills, and unlike technique 1 this one adds no line
        // for a number it places.
        EXPECT_EQ(out.str(),
                  "\ttechnique 2\n" + expected::survey(1, "1, 3, 4, 5, 7, 8, 9, ", "2, 6, "))
            << c.what;
    }
}

TEST(Techniques, AFullBoxChangesNothingAndEndsTheRepeats) {
    struct Case {
        const char* title;
        // Both helpers share this signature, so one loop can run either technique.
        bool (*apply)(TextCapture&, Grid&, int);
    };
    const Case cases[] = {{"\ttechnique 1\n", applyTechniqueOne},
                          {"\ttechnique 2\n", applyTechniqueTwo}};
    for (const Case& c : cases) {
        Grid grid = gridOf(solution);
        const std::string survey = surveyAfresh(grid, 4).text;
        TextCapture out;
        // A caller repeats a technique while it answers true, so true for a box with nothing left
        // to fill would keep it going without end.
        EXPECT_FALSE(c.apply(out, grid, 4)) << c.title;
        EXPECT_EQ(grid, gridOf(solution)) << c.title;
        EXPECT_EQ(out.str(), c.title + survey);
    }
}

// The solve phase on a grid: its trace and its report.
struct Solve {
    std::string trace;
    sudoku::SolveReport report;
};

Solve solve(Grid& grid) {
    TextCapture out;
    const sudoku::SolveReport report = sudoku::solvePuzzle(out.text, grid);
    return {out.str(), report};
}

TEST(SolvePuzzle, CountsOnlyZerosAsEmptyCells) {
    // Nothing here can be filled; the values out of range count as filled.
    Grid grid{};
    grid[0][0] = -3;
    grid[4][4] = 12;
    grid[8][8] = 9;
    const Solve result = solve(grid);
    // 81 cells less the three filled ones. The second round finds 78 again, and that equal count
    // is what ends the solve.
    EXPECT_EQ(result.report.emptyCells, 78);
    EXPECT_EQ(result.report.rounds, 2);
    const std::string zeros = "zeros = 78\n\n";
    const std::size_t first = result.trace.find(zeros);
    ASSERT_NE(first, std::string::npos);
    // The second count has to be the very end of the trace, which rules out a third round or text
    // after it.
    EXPECT_EQ(result.trace.find(zeros, first + 1), result.trace.size() - zeros.size());
}

TEST(SolvePuzzle, AnEmptyGridStallsInTheSecondRound) {
    Grid grid{};
    const Solve run = solve(grid);
    // The solve returns its closing figures instead of writing them, so the report's text is added
    // before comparing with the full expected output.
    EXPECT_EQ(run.trace + expected::report(run.report.emptyCells, run.report.rounds),
              expected::emptyGridSolve());
    EXPECT_EQ(grid, Grid{});
}

TEST(SolvePuzzle, AFullGridTakesOneRound) {
    Grid grid = gridOf(solution);
    const Solve run = solve(grid);
    std::string trace = "\n\n";
    // With nothing to fill, each technique surveys each box once, and the zero count ends the
    // solve without a second round to confirm it.
    for (int box = 0; box < 9; ++box) {
        int numbers[9];
        for (int p = 0; p < 9; ++p) {
            numbers[p] = sudoku::valueAt(gridOf(solution), sudoku::cellOfBox(box, p));
        }
        const std::string lists = expected::survey(box + 1, listText(numbers), "");
        trace += "\ttechnique 1\n" + lists + "\ttechnique 2\n" + lists;
    }
    EXPECT_EQ(run.trace, trace + "zeros = 0\n\n");
    EXPECT_EQ(run.report.emptyCells, 0);
    EXPECT_EQ(run.report.rounds, 1);
    EXPECT_EQ(grid, gridOf(solution));
}

TEST(SolvePuzzle, AGridTheFirstRoundCompletesTakesOneRound) {
    std::string holes = solution;
    for (int i = 0; i < 81; i += 10) {
        holes[i] = '.'; // the main diagonal
    }
    // Stops before 80, which is I9 on the main diagonal. The two diagonals share the centre, so 17
    // cells are emptied: three in each corner box and five in box 5.
    for (int i = 8; i < 80; i += 8) {
        holes[i] = '.'; // and the other one
    }
    Grid grid = gridOf(holes);
    const Solve run = solve(grid);
    EXPECT_EQ(grid, gridOf(solution));
    EXPECT_TRUE(run.trace.ends_with("zeros = 0\n\n"));
    // The first and the last count are the same one, so the trace holds a single round.
    EXPECT_EQ(run.trace.find("zeros = "), run.trace.rfind("zeros = "));
    EXPECT_EQ(run.report.rounds, 1);
}

} // namespace
