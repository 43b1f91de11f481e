/*
 * Checks that a puzzle breaking the rules draws its warnings on the error channel at entry,
 * without changing the grid or the dialogue's own text. The first test hands ready-made grids
 * straight to enterPuzzle and compares both channels with exact text. The second takes a typed
 * puzzle through the whole dialogue, where it is entered, turned down and mended, so it also
 * relies on the grid being kept between the two entries.
 */
#include "board/board_picture.hpp"
#include "dialogue/puzzle_entry.hpp"
#include "expected_text.hpp"
#include "run_dialogue.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using sudoku::Grid;

namespace {

// Comes once, after the last warning, however many there are; a grid with no problem gets neither.
const std::string hint =
    "warning: answer n to correct the puzzle; with these numbers the cells filled may be wrong\n";

// Rows and columns count from 0 here, while a warning names rows by letter and columns from 1: {1,
// 2, 12} is reported as cell B3.
struct Cell {
    int row, column, value;
};

TEST(RuleWarnings, EachBrokenRuleIsNamedOnStandardErrorInOrder) {
    struct Case {
        const char* what;
        // Case has to stay a plain aggregate: brace initialization then keeps the array behind the
        // list alive as long as `cases`. A constructor taking the list would leave it dangling
        // before the loop runs.
        std::initializer_list<Cell> cells;
        std::string warnings;
    };
    // The expected texts fix the order: values out of range first, then repeats by row, by column
    // and by box, each group ascending. In the last case the 3 in E5 meets E6 in row E and in box
    // 5, and A5 in column 5, so it has a part in three lines.
    const Case cases[] = {
        {"a valid partial grid", {{0, 0, 5}, {1, 3, 5}, {4, 4, 9}, {8, 8, 1}}, ""},
        {"only empty cells", {{3, 3, 0}}, ""},
        {"a value twice in a row",
         {{1, 0, 7}, {1, 8, 7}},
         "warning: row B holds 7 more than once\n" + hint},
        {"a value twice in a column",
         {{0, 2, 5}, {8, 2, 5}},
         "warning: column 3 holds 5 more than once\n" + hint},
        {"a value twice in a box",
         {{3, 0, 2}, {5, 2, 2}},
         "warning: box 4 holds 2 more than once\n" + hint},
        {"one cell breaking all three",
         {{2, 2, 5}, {2, 6, 5}, {6, 2, 5}, {0, 0, 5}},
         "warning: row C holds 5 more than once\n"
         "warning: column 3 holds 5 more than once\n"
         "warning: box 1 holds 5 more than once\n" +
             hint},
        {"a value of 12",
         {{1, 2, 12}},
         "warning: cell B3 holds 12; a cell holds 1 to 9, or 0 when empty\n" + hint},
        {"a value of -3",
         {{8, 0, -3}},
         "warning: cell I1 holds -3; a cell holds 1 to 9, or 0 when empty\n" + hint},
        {"out-of-range values are not counted as repeats",
         {{0, 0, 12}, {0, 1, 12}},
         "warning: cell A1 holds 12; a cell holds 1 to 9, or 0 when empty\n"
         "warning: cell A2 holds 12; a cell holds 1 to 9, or 0 when empty\n" +
             hint},
        {"several problems",
         {{4, 4, 3},
          {4, 5, 3},
          {0, 0, 9},
          {2, 0, 9},
          {8, 8, 10},
          {7, 7, 1},
          {7, 8, 1},
          {0, 8, 3},
          {0, 4, 3}},
         "warning: cell I9 holds 10; a cell holds 1 to 9, or 0 when empty\n"
         "warning: row A holds 3 more than once\n"
         "warning: row E holds 3 more than once\n"
         "warning: row H holds 1 more than once\n"
         "warning: column 1 holds 9 more than once\n"
         "warning: column 5 holds 3 more than once\n"
         "warning: box 1 holds 9 more than once\n"
         "warning: box 5 holds 3 more than once\n"
         "warning: box 9 holds 1 more than once\n" +
             hint},
    };
    for (const Case& c : cases) {
        Grid grid{};
        for (const Cell& cell : c.cells) {
            grid[cell.row][cell.column] = cell.value;
        }
        const Grid before = grid;
        // The x picks neither way of typing a puzzle, so the grid reaches the check as it was
        // built, and y accepts it in spite of the warnings.
        TestConsole test("x y");
        ASSERT_TRUE(sudoku::enterPuzzle(test.console, grid)) << c.what;

        EXPECT_EQ(test.err.str(), c.warnings) << c.what;
        std::ostringstream board;
        {
            // The writer's scope ends before board.str() is read, since it may hold text back
            // until then.
            sudoku::TextWriter text(board);
            sudoku::printGrid(text, before);
        }
        EXPECT_EQ(test.out.str(), expected::modeQuestion + expected::enteredTitle + board.str() +
                                      expected::confirmQuestion)
            << c.what;
        EXPECT_EQ(grid, before) << c.what;
    }
}

TEST(RuleWarnings, ACorrectedPuzzleIsNotWarnedAboutAgain) {
    // Two 7s in row B; answering n and emptying B9 mends it.
    const DialogueRun run = runDialogue("i n b 1 7 b 9 7 0 0 0 n i n b 9 0 0 0 0 y n n");
    EXPECT_EQ(run.err, "warning: row B holds 7 more than once\n" + hint);
    EXPECT_EQ(run.status, 0);

    const std::string twoSevens = std::string(9, '.') + "7.......7" + std::string(63, '.');
    // B1 keeps its 7: answering n goes back to entry with the grid as it stands, not with an empty
    // one.
    const std::string oneSeven = std::string(9, '.') + "7" + std::string(71, '.');
    const std::string positionStart = expected::modeQuestion + expected::positionInstructions;
    // One prompt for each 7 and one answered by 0 0 0, which ends the entry; the correction needs
    // only two.
    const std::string firstEntry = positionStart + expected::positionPrompt +
                                   expected::positionPrompt + expected::positionPrompt +
                                   expected::enteredTitle + expected::boardOf(twoSevens) +
                                   expected::confirmQuestion;
    const std::string correction = positionStart + expected::positionPrompt +
                                   expected::positionPrompt + expected::enteredTitle +
                                   expected::boardOf(oneSeven) + expected::confirmQuestion;
    const std::string shown = expected::start + expected::banner + firstEntry + correction;
    // Compares the output up to the second confirmation and leaves out the solve after it. Output
    // that is too short fails here without an exception.
    EXPECT_EQ(run.out.substr(0, shown.size()), shown);
}

} // namespace
