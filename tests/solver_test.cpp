#include "dialogue/console.hpp"
#include "expected_text.hpp"
#include "puzzle_text.hpp"
#include "solver/box_survey.hpp"
#include "solver/solve_puzzle.hpp"
#include "solver/technique_one.hpp"
#include "solver/technique_two.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

using sudoku::Grid;

namespace {

const std::string solution =
    "791238645235469817846715239163847952587921364924356781452693178618572493379184526";

// Puts nine values into a box, in box position order.
void fillBox(Grid& grid, int box, const int (&values)[9]) {
    const int firstRow = box / 3 * 3;
    const int firstColumn = box % 3 * 3;
    for (int p = 0; p < 9; ++p) {
        grid[firstRow + p / 3][firstColumn + p % 3] = values[p];
    }
}

// A list as the survey writes it: every entry followed by ", ".
std::string listText(const int (&list)[9]) {
    std::string text;
    for (const int entry : list) {
        if (entry != 0) {
            text += std::to_string(entry) + ", ";
        }
    }
    return text;
}

TEST(BoxSurvey, ListsTheNumbersHeldAndTheNumbersNeeded) {
    struct Case {
        const char* what;
        int box;
        int cells[9];
        int numbers[9];
        int needed[9];
    };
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
    };
    for (const Case& c : cases) {
        Grid grid{};
        fillBox(grid, c.box, c.cells);
        sudoku::BoxSurvey survey;
        // Leftovers from an earlier survey of another box must not survive.
        survey.numbersInBox[(c.box + 1) % 9][0] = 4;
        survey.neededNumbers[(c.box + 1) % 9][0] = 4;
        std::ostringstream out;
        {
            sudoku::TextWriter trace(out);
            sudoku::surveyBox(trace, grid, c.box, survey);
        }

        EXPECT_EQ(out.str(), expected::survey(c.box + 1, listText(c.numbers), listText(c.needed)))
            << c.what;
        for (int box = 0; box < 9; ++box) {
            for (int slot = 0; slot < 9; ++slot) {
                EXPECT_EQ(survey.numbersInBox[box][slot], box == c.box ? c.numbers[slot] : 0)
                    << c.what << ", box " << box << ", slot " << slot;
                EXPECT_EQ(survey.neededNumbers[box][slot], box == c.box ? c.needed[slot] : 0)
                    << c.what << ", box " << box << ", slot " << slot;
            }
        }
    }
}

// A survey made afresh: its text and lists.
struct FreshSurvey {
    std::string text;
    sudoku::BoxSurvey survey;
};

FreshSurvey surveyAfresh(const Grid& grid, int box) {
    FreshSurvey fresh{};
    std::ostringstream out;
    {
        sudoku::TextWriter trace(out);
        sudoku::surveyBox(trace, grid, box, fresh.survey);
    }
    fresh.text = out.str();
    return fresh;
}

TEST(BoxSurvey, ASurveyFromTheRecordsMatchesAFreshOneWhateverChanged) {
    // Each step changes one cell (or none), then surveys a box through the solver's records.
    struct Step {
        const char* what;
        int row;
        int column;
        int value;
        int box;
    };
    const Step steps[] = {
        {"a first survey", 0, 0, 5, 0},
        {"the same box unchanged", -1, 0, 0, 0},
        {"another box", -1, 0, 0, 4},
        {"the first box again, unchanged", -1, 0, 0, 0},
        {"a cell filled", 2, 2, 9, 0},
        {"a filled cell given another value", 2, 2, 7, 0},
        {"a cell emptied", 0, 0, 0, 0},
        {"a value out of range", 1, 1, 12, 0},
        {"a change in another box only", 4, 4, 3, 0},
        {"that other box", -1, 0, 0, 4},
        {"the most negative int", 8, 8, -2147483647 - 1, 8},
        {"the same again", -1, 0, 0, 8},
    };
    Grid grid{};
    sudoku::Surveys surveys{};
    for (const Step& step : steps) {
        if (step.row >= 0) {
            grid[step.row][step.column] = step.value;
        }
        std::ostringstream out;
        const sudoku::BoxSurvey* survey = nullptr;
        {
            sudoku::TextWriter trace(out);
            survey = &sudoku::resurveyBox(trace, grid, step.box, surveys);
        }
        const FreshSurvey fresh = surveyAfresh(grid, step.box);
        EXPECT_EQ(out.str(), fresh.text) << step.what;
        EXPECT_EQ(std::memcmp(survey, &fresh.survey, sizeof fresh.survey), 0)
            << step.what << ": the lists differ from a fresh survey's";
    }
}

// The survey text of box 5 (index 4) in the solution with some cells emptied.
std::string box5Survey(const Grid& grid) {
    return surveyAfresh(grid, 4).text;
}

// Whether line sets agree with the grid they were kept for.
bool inStep(const sudoku::LineSets& lines, const Grid& grid) {
    const sudoku::LineSets fresh = sudoku::lineSetsOf(grid);
    return std::memcmp(&lines, &fresh, sizeof(lines)) == 0;
}

// One pass of a technique on a grid, with the grid's line sets made for it as the solver does.
bool applyTechniqueOne(std::ostream& out, Grid& grid, int box) {
    sudoku::LineSets lines = sudoku::lineSetsOf(grid);
    sudoku::Surveys surveys{};
    sudoku::TextWriter trace(out);
    const bool filledLast = sudoku::applyTechniqueOne(trace, grid, lines, surveys, box);
    EXPECT_TRUE(inStep(lines, grid)) << "line sets out of step with the grid";
    return filledLast;
}

sudoku::TechniqueTwoResult applyTechniqueTwo(std::ostream& out, Grid& grid, int box) {
    sudoku::LineSets lines = sudoku::lineSetsOf(grid);
    sudoku::Surveys surveys{};
    sudoku::TextWriter trace(out);
    const sudoku::TechniqueTwoResult result =
        sudoku::applyTechniqueTwo(trace, grid, lines, surveys, box);
    EXPECT_TRUE(inStep(lines, grid)) << "line sets out of step with the grid";
    return result;
}

TEST(TechniqueOne, FillsALoneEmptyCellAndReportsOnTheBottomRightCell) {
    struct Case {
        int row, column;
        bool reported;
    };
    // The centre of box 5 is not its last cell; (5, 5) is.
    const Case cases[] = {{4, 4, false}, {5, 5, true}, {3, 3, false}};
    for (const Case& c : cases) {
        Grid grid = gridOf(solution);
        const int value = grid[c.row][c.column];
        grid[c.row][c.column] = 0;
        const std::string survey = box5Survey(grid);
        std::ostringstream out;

        EXPECT_EQ(applyTechniqueOne(out, grid, 4), c.reported);
        EXPECT_EQ(grid, gridOf(solution));
        EXPECT_EQ(out.str(), "\ttechnique 1\n" + survey + "we found one... numbers[" +
                                 std::to_string(c.row) + "][" + std::to_string(c.column) +
                                 "] = " + std::to_string(value) + "\n");
    }
}

TEST(TechniqueOne, APassThatLeavesTheBottomRightCellOpenReportsFalse) {
    Grid grid = gridOf(solution);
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
    std::ostringstream out;
    EXPECT_FALSE(applyTechniqueOne(out, grid, 4));
    EXPECT_EQ(grid[3][3], first);
    EXPECT_EQ(grid[5][5], 0);
}

TEST(TechniqueOne, AFullBoxChangesNothing) {
    Grid grid = gridOf(solution);
    const std::string survey = box5Survey(grid);
    std::ostringstream out;
    EXPECT_FALSE(applyTechniqueOne(out, grid, 4));
    EXPECT_EQ(grid, gridOf(solution));
    EXPECT_EQ(out.str(), "\ttechnique 1\n" + survey);
}

TEST(TechniqueOne, TraceGivesZeroBasedRowAndColumn) {
    Grid grid{};
    grid[0] = {1, 2, 3, 5, 6, 7, 8, 9, 0};
    std::ostringstream out;
    EXPECT_FALSE(applyTechniqueOne(out, grid, 2));
    EXPECT_EQ(grid[0][8], 4);
    EXPECT_EQ(out.str(), "\ttechnique 1\n" +
                             expected::survey(3, "8, 9, ", "1, 2, 3, 4, 5, 6, 7, ") +
                             "we found one... numbers[0][8] = 4\n");
}

// Box 1 holding every number but 2 and 6, with its cells (0, 0) and (1, 1) empty.
Grid boxNeedingTwoAndSix() {
    Grid grid{};
    fillBox(grid, 0, {0, 1, 3, 4, 0, 5, 7, 8, 9});
    return grid;
}

TEST(TechniqueTwo, PlacesEachNumberWithOnePlaceAndReportsOnTheLastNumber) {
    struct Case {
        const char* what;
        bool blockSix;
        bool placed;
        int cellForSix;
    };
    const Case cases[] = {
        {"6 then has no open cell", true, false, 0},
        {"6 then has one open cell", false, true, 6},
    };
    for (const Case& c : cases) {
        Grid grid = boxNeedingTwoAndSix();
        grid[1][5] = 2; // 2 cannot go in row 1, so only (0, 0) takes it
        if (c.blockSix) {
            grid[6][1] = 6; // nor can 6 go in column 1: (1, 1) is closed to it
        }
        std::ostringstream out;
        const std::string survey = expected::survey(1, "1, 3, 4, 5, 7, 8, 9, ", "2, 6, ");

        const sudoku::TechniqueTwoResult result = applyTechniqueTwo(out, grid, 0);
        EXPECT_EQ(result.placed, c.placed) << c.what;
        EXPECT_FALSE(result.full) << c.what;
        EXPECT_EQ(grid[0][0], 2) << c.what;
        EXPECT_EQ(grid[1][1], c.cellForSix) << c.what;
        EXPECT_EQ(out.str(), "\ttechnique 2\n" + survey) << c.what;
    }
}

TEST(TechniqueTwo, NumbersWithNoPlaceOrTwoPlacesAreNotPlaced) {
    Grid twoPlaces = boxNeedingTwoAndSix();
    Grid noPlace = boxNeedingTwoAndSix();
    noPlace[0][7] = 2;
    noPlace[1][8] = 2;
    for (Grid* grid : {&twoPlaces, &noPlace}) {
        const Grid before = *grid;
        std::ostringstream out;
        const sudoku::TechniqueTwoResult result = applyTechniqueTwo(out, *grid, 0);
        EXPECT_FALSE(result.placed);
        EXPECT_FALSE(result.full);
        EXPECT_EQ(*grid, before);
    }
}

TEST(TechniqueTwo, AFullBoxIsReportedFull) {
    Grid grid = gridOf(solution);
    const std::string survey = box5Survey(grid);
    std::ostringstream out;
    const sudoku::TechniqueTwoResult result = applyTechniqueTwo(out, grid, 4);
    EXPECT_FALSE(result.placed);
    EXPECT_TRUE(result.full);
    EXPECT_EQ(grid, gridOf(solution));
    EXPECT_EQ(out.str(), "\ttechnique 2\n" + survey);
}

TEST(CountZeros, CountsOnlyEmptyCells) {
    Grid grid{};
    EXPECT_EQ(sudoku::countZeros(grid), 81);
    grid[0][0] = -3;
    grid[4][4] = 12;
    grid[8][8] = 9;
    EXPECT_EQ(sudoku::countZeros(grid), 78);
    EXPECT_EQ(sudoku::countZeros(gridOf(solution)), 0);
}

// Runs the solve phase on a grid with the given answer to "see grid? (y/n): ".
struct Solve {
    std::string out;
    std::string err;
    bool finished;
};

Solve solve(Grid& grid, const std::string& typed) {
    std::istringstream in(typed);
    std::ostringstream out;
    std::ostringstream err;
    sudoku::Console console{in, out, err};
    const bool finished = sudoku::solvePuzzle(console, grid);
    return {out.str(), err.str(), finished};
}

TEST(SolvePuzzle, AnEmptyGridStallsInTheSecondRound) {
    Grid grid{};
    const Solve run = solve(grid, "n");
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.out, expected::emptyGridSolve());
    EXPECT_EQ(grid, Grid{});
}

TEST(SolvePuzzle, AFullGridTakesOneRoundAndShowsTheBoardOnY) {
    Grid grid = gridOf(solution);
    const Solve run = solve(grid, "y");
    std::string trace = "\n\n";
    for (int box = 0; box < 9; ++box) {
        int numbers[9];
        for (int p = 0; p < 9; ++p) {
            numbers[p] = solution[(box / 3 * 3 + p / 3) * 9 + box % 3 * 3 + p % 3] - '0';
        }
        const std::string lists = expected::survey(box + 1, listText(numbers), "");
        trace += "\ttechnique 1\n" + lists + "\ttechnique 2\n" + lists;
    }
    EXPECT_EQ(run.out, trace + "zeros = 0\n\n" + expected::report(0, 1) + expected::solvedTitle +
                           expected::boardOf(solution));
    EXPECT_EQ(grid, gridOf(solution));
}

TEST(SolvePuzzle, AGridTheFirstRoundCompletesTakesOneRound) {
    std::string holes = solution;
    for (int i = 0; i < 81; i += 10) {
        holes[i] = '.'; // the main diagonal
    }
    for (int i = 8; i < 80; i += 8) {
        holes[i] = '.'; // and the other one
    }
    Grid grid = gridOf(holes);
    const Solve run = solve(grid, "n");
    EXPECT_EQ(grid, gridOf(solution));
    EXPECT_TRUE(run.out.ends_with("zeros = 0\n\n" + expected::report(0, 1)));
    EXPECT_EQ(run.out.find("zeros = "), run.out.rfind("zeros = "));
}

TEST(SolvePuzzle, OnlyLowerCaseYShowsTheBoard) {
    for (const char* answer : {"Y", "n", "x"}) {
        Grid grid = gridOf(solution);
        const Solve run = solve(grid, answer);
        EXPECT_TRUE(run.out.ends_with(expected::report(0, 1))) << answer;
    }
}

TEST(SolvePuzzle, EndOfInputAtTheBoardQuestionStops) {
    Grid grid{};
    const Solve run = solve(grid, " \n");
    EXPECT_FALSE(run.finished);
    EXPECT_EQ(run.out, expected::emptyGridSolve() + "\n");
    EXPECT_EQ(run.err,
              "sudoku-helper: input ended while waiting for the answer to \"see grid? (y/n)\"\n");
}

} // namespace
