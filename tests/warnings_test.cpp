/*
 * Checks what the dialogue says on the error channel: warnings when a grid breaks a rule or lacks
 * exactly one completion, then a reminder or a hint once the rounds stall. Tests of entry alone
 * fill a grid and hand it to enterPuzzle, while the others type a whole session into
 * runPuzzleLoop. Most keep the two channels in separate sinks and compare the error text whole, so
 * an extra or missing line fails. The tests of where a hint stands send both channels into one
 * sink and search the joined text by position.
 */
#include "board/board_picture.hpp"
#include "dialogue/puzzle_entry.hpp"
#include "expected_text.hpp"
#include "puzzle_text.hpp"
#include "run_dialogue.hpp"
#include "test_console.hpp"
#include "text_capture.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using sudoku::Grid;

namespace {

// Ends the expected text of every case that breaks a rule, once, after its last warning.
const std::string& hint = expected::correctionAdvice;

// Row and column count from 0, while the messages count from A and 1: {8, 8, 10} is the cell they
// call I9. The value may lie outside 1 to 9, since some cases need that.
struct Cell {
    int row, column, value;
};

// The cells go straight into the grid, so values are tested without the typing that would enter
// them. The expected order does not depend on the order of the cells: out-of-range cells first,
// then rows, columns and boxes, each ascending.
TEST(RuleWarnings, EachBrokenRuleIsNamedOnStandardErrorInOrder) {
    struct Case {
        const char* what;
        std::initializer_list<Cell> cells;
        std::string warnings;
    };
    // A grid that breaks no rule gets the warning of several solutions; one that breaks a rule
    // gets its warnings and the advice, and no word on solutions. In the case breaking all three,
    // C3 holds 5 and meets C7 in row C, G3 in column 3 and A1 in box 1, so one number gives three
    // warnings.
    const Case cases[] = {
        {"a valid partial grid",
         {{0, 0, 5}, {1, 3, 5}, {4, 4, 9}, {8, 8, 1}},
         expected::severalSolutions},
        {"only empty cells", {{3, 3, 0}}, expected::severalSolutions},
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
        // enterPuzzle takes the grid by reference, so this copy is what shows whether entry
        // changed it. The expected board is drawn from the copy too.
        const Grid before = grid;
        // x is neither r nor i, so no numbers are read and the filled grid goes on as it is; y
        // then confirms it. That is why the expected output runs from the mode question straight
        // to the entered board.
        TestConsole test("x y");
        sudoku::GridCheck check;
        ASSERT_TRUE(sudoku::enterPuzzle(test.console, grid, check)) << c.what;

        EXPECT_EQ(test.err.str(), c.warnings) << c.what;
        TextCapture board;
        sudoku::printGrid(board.text, before);
        EXPECT_EQ(test.out.str(), expected::modeQuestion + expected::enteredTitle + board.str() +
                                      expected::confirmQuestion)
            << c.what;
        EXPECT_EQ(grid, before) << c.what;
    }
}

// The first entry puts 7 in B1 and B9, 0 0 0 ends it, and n refuses the board. The second entry
// starts from the refused grid, so b 9 0 only has to empty B9 before 0 0 0 and y.
TEST(RuleWarnings, ACorrectedPuzzleIsNotWarnedAboutAgain) {
    // Two 7s in row B; answering n and emptying B9 mends it.
    const DialogueRun run = runDialogue("i n b 1 7 b 9 7 0 0 0 n i n b 9 0 0 0 0 y n n");
    // The rule warning appears once, from the first board. The mended grid holds a single 7, so it
    // gets the warning of several solutions instead, and the reminder follows when its rounds
    // stall.
    EXPECT_EQ(run.err, "warning: row B holds 7 more than once\n" + hint +
                           expected::severalSolutions + expected::severalSolutionsReminder);
    EXPECT_EQ(run.status, 0);

    // Index 9 is B1 and index 17 is B9; each string must come to 81 characters, here 9 + 9 + 63.
    const std::string twoSevens = std::string(9, '.') + "7.......7" + std::string(63, '.');
    const std::string oneSeven = std::string(9, '.') + "7" + std::string(71, '.');
    const std::string positionStart = expected::modeQuestion + expected::positionInstructions;
    // One prompt for each triple read, the closing 0 0 0 included: three here, two in the
    // correction.
    const std::string firstEntry = positionStart + expected::positionPrompt +
                                   expected::positionPrompt + expected::positionPrompt +
                                   expected::enteredTitle + expected::boardOf(twoSevens) +
                                   expected::confirmQuestion;
    const std::string correction = positionStart + expected::positionPrompt +
                                   expected::positionPrompt + expected::enteredTitle +
                                   expected::boardOf(oneSeven) + expected::confirmQuestion;
    const std::string shown = expected::start + expected::banner + firstEntry + correction;
    // Only the output up to the second confirm question is compared; the rounds and the report
    // that follow are left out.
    EXPECT_EQ(run.out.substr(0, shown.size()), shown);
}

} // namespace

namespace {

// A full grid is its own single completion, so it serves as a case itself and as the base for
// twoCompletions.
const std::string solution =
    "791238645235469817846715239163847952587921364924356781452693178618572493379184526";

// The solution with B1, B7, C1 and C7 emptied: they hold 2 and 8 crosswise, and swapping them
// gives a second grid that obeys the rules.
std::string twoCompletions() {
    std::string cells = solution;
    // The index is row * 9 + column, counted from 0, so 9 and 15 are B1 and B7, 18 and 24 are C1
    // and C7. B1 and C1 share column 1 and box 1, B7 and C7 share column 7 and box 3, so after the
    // swap every unit still holds the same numbers.
    for (const int i : {9, 15, 18, 24}) {
        cells[static_cast<std::size_t>(i)] = '.';
    }
    return cells;
}

// Row A holds 1 to 8 after A1 and column 1 holds 9 lower down: no number is left for A1,
// though no unit holds a number twice.
std::string noCompletion() {
    // The 9 falls at index 27, which is D1: in the column of A1 but outside its box. The lengths
    // add up to 81: 9 + 18 + 1 + 53.
    return ".12345678" + std::string(18, '.') + "9" + std::string(53, '.');
}

// No case here holds a number twice in a unit, so whatever is warned about comes from counting
// completions and not from the rule checks.
TEST(SolutionWarnings, TheBoardShownBackIsCheckedForExactlyOneCompletion) {
    struct Case {
        const char* what;
        std::string cells;
        std::string warnings;
        sudoku::SolutionCount count;
    };
    const Case cases[] = {
        {"a puzzle with one solution",
         "...2.....2..4.9............16.8..9.258.9...6.....5..8..5.6..1."
         ".61...24933....4.26",
         "", sudoku::SolutionCount::one},
        {"a full grid that obeys the rules", solution, "", sudoku::SolutionCount::one},
        {"two completions", twoCompletions(), expected::severalSolutions,
         sudoku::SolutionCount::several},
        {"an empty board", std::string(81, '.'), expected::severalSolutions,
         sudoku::SolutionCount::several},
        {"no completion", noCompletion(), expected::noSolution, sudoku::SolutionCount::none},
    };
    for (const Case& c : cases) {
        Grid grid = gridOf(c.cells);
        TestConsole test("x y");
        sudoku::GridCheck check;
        ASSERT_TRUE(sudoku::enterPuzzle(test.console, grid, check)) << c.what;
        EXPECT_EQ(test.err.str(), c.warnings) << c.what;
        EXPECT_EQ(test.out.str(), expected::modeQuestion + expected::enteredTitle +
                                      expected::boardOf(c.cells) + expected::confirmQuestion)
            << c.what;
        // A grid with one solution leaves the error channel empty, so the text alone would not
        // show that the count was made; the value passed back in check does.
        EXPECT_EQ(check.solutions.count, c.count) << c.what;
    }
}

// In the first case the givens rule out every other empty cell of row H for 6: H2 and H3 share box
// 7 with I3, H6 shares column 6 with A6, and H7 shares column 7 with F7.
TEST(Hints, AStallOnAPuzzleWithOneSolutionPointsAtTheNextCell) {
    struct Case {
        const char* what;
        std::string cells;
        std::string err;
    };
    // In the hidden pair, A2 and B3 keep 1 and 5 out of C1 to C3, D5 and H5 keep them out of C5,
    // and E8 and I8 out of C8, which leaves C4 and C6. A grid without exactly one solution gets
    // its entry warning and a reminder, and no hint.
    const Case cases[] = {
        {"a number with one place in a row",
         "..3..6.2..1....7....5.2...9.....5........9...2...7863.8.....9..9..73..8.1.6......",
         "hint: row H has one place for 6: cell H9\n"},
        {"a number with one place in a column",
         ".18..2..97.4..9.51.5..8.7.2....6.........8.9..9.4.7..6.....51.....7.....5..8.1..7",
         "hint: column 1 has one place for 2: cell G1\n"},
        {"no single place or candidate until a hidden pair clears two cells",
         ".1........75.3...4......8.9....5.....5.....17.63..85..9.........8..1.3....6.9..5.",
         "hint: in row C, 1 and 5 can go only in C4 and C6, so C4 and C6 cannot hold 2, 4, 6 "
         "or 7 (hidden pair)\n"
         "hint: then row C has one place for 7: cell C8\n"},
        {"a puzzle the techniques finish",
         "...2.....2..4.9............16.8..9.258.9...6.....5..8..5.6..1..61...24933....4.26", ""},
        {"a stall on a grid with two completions", twoCompletions(),
         expected::severalSolutions + expected::severalSolutionsReminder},
        {"a stall on a grid with none", noCompletion(),
         expected::noSolution + expected::noSolutionReminder},
    };
    for (const Case& c : cases) {
        const DialogueRun run = runDialogue("r " + typedRows(c.cells) + "y n n");
        EXPECT_EQ(run.err, c.err) << c.what;
        EXPECT_EQ(run.status, 0) << c.what;
        // The hint sits between the report and the board question on the other channel; the
        // dialogue itself is as without it.
        EXPECT_TRUE(run.out.ends_with("\n\nsee grid? (y/n): " + expected::anotherQuestion))
            << c.what;
    }
}

TEST(Hints, TheHintComesBetweenTheReportAndTheBoardQuestion) {
    // Both channels into one stream, as when standard error follows standard output.
    std::istringstream in(
        "r " +
        typedRows(
            "..3..6.2..1....7....5.2...9.....5........9...2...7863.8.....9..9..73..8.1.6......") +
        "y n n");
    StringSink both;
    std::string text;
    {
        // One sink serves as both channels, and channelsMeet tells the console so. The text is
        // read after the console's scope ends, so the test counts on everything having gone out by
        // then.
        sudoku::Console console(in, both, both, {.channelsMeet = true});
        EXPECT_EQ(sudoku::runPuzzleLoop(console), 0);
    }
    text = both.written;
    const std::string hintLine = "hint: row H has one place for 6: cell H9\n";
    const std::size_t at = text.find(hintLine);
    ASSERT_NE(at, std::string::npos);
    const std::size_t roundsLine = text.rfind("\n\trounds = ", at);
    ASSERT_NE(roundsLine, std::string::npos);
    // The newline at - 2 ends the rounds line and the one at - 1 makes the blank line, so nothing
    // can stand between the report and the hint.
    EXPECT_EQ(text.find('\n', roundsLine + 1), at - 2) << "the hint follows the rounds line";
    EXPECT_EQ(text.substr(at - 2, 2), "\n\n");
    EXPECT_EQ(text.substr(at + hintLine.size(), 17), "see grid? (y/n): ");
}

TEST(Hints, AtATerminalTheHintComesBelowTheBoardWithItsGoOnLine) {
    const std::string stalling =
        "..3..6.2..1....7....5.2...9.....5........9...2...7863.8.....9..9..73..8.1.6......";
    const std::string hintLine = "hint: row H has one place for 6: cell H9\n";
    const std::string goOnLine =
        "hint: to go on, answer y and type this line at the first question:\n";
    for (const bool seeGrid : {true, false}) {
        // The puzzle is typed here as one unbroken line of 81 characters, the same form as the
        // line the hint offers for going on.
        std::istringstream in("r " + stalling + "\ny\n" + (seeGrid ? "y" : "n") + "\nn\n");
        StringSink both;
        {
            sudoku::Console console(in, both, both, {.atTerminal = true, .channelsMeet = true});
            EXPECT_EQ(sudoku::runPuzzleLoop(console), 0);
        }
        const std::string& text = both.written;
        const std::size_t at = text.find(hintLine);
        ASSERT_NE(at, std::string::npos) << seeGrid;
        // Below the board when it was asked for, else just after the question.
        const std::size_t lineBefore = text.rfind('\n', at - 2) + 1;
        // With the board shown, this is its last row including the newline, which the search from
        // at - 2 steps over. With n, the typed answer is not in the sink, so the hint directly
        // follows the question's text.
        const std::string before = text.substr(lineBefore, at - lineBefore);
        EXPECT_TRUE(seeGrid ? before.starts_with("I|") : before == "see grid? (y/n): ") << before;
        const std::size_t goOn = at + hintLine.size();
        EXPECT_EQ(text.substr(goOn, goOnLine.size()), goOnLine) << seeGrid;
        // 84 is "r " plus 81 cells plus the newline.
        const std::string line = text.substr(goOn + goOnLine.size(), 84);
        EXPECT_TRUE(line.starts_with("r ") && line.ends_with("\n")) << line;
        // The search starts after "r " and must first fail at index 83, the newline, so all 81
        // characters between are digits 1 to 9 or dots.
        EXPECT_EQ(line.find_first_not_of(".123456789", 2), 83U) << line;
        // Comparing everything that is left shows that nothing else is printed before the last
        // question.
        EXPECT_EQ(text.substr(goOn + goOnLine.size() + 84),
                  "\n\ndo you want to enter another puzzle? (y/n): ");
    }
}

// The same puzzle is run twice, since the note depends on the setting: a terminal gets it, while a
// run with the default settings keeps the error channel empty.
TEST(Notes, AtATerminalAPuzzleTheRoundsFinishIsSaidToBeSolved) {
    const std::string solved = "sudoku-helper: solved: every cell is filled and every row, column "
                               "and box holds 1 to 9\n";
    const std::string finished =
        "...2.....2..4.9............16.8..9.258.9...6.....5..8..5.6..1..61...24933....4.26";
    EXPECT_EQ(runDialogue("r " + finished + "\ny\nn\nn\n", {.atTerminal = true}).err, solved);
    EXPECT_EQ(runDialogue("r " + typedRows(finished) + "y n n").err, "") << "piped, as documented";
}

} // namespace

namespace {

// Only the warnings and the exit status are compared, no time is measured, so a slower solver
// shows as a longer run of this test.
TEST(SolutionWarnings, TheExactSolversSlowestGridsAreWarnedAboutInAWholeDialogue) {
    // Typed as puzzles, accepted, the rounds run and the board declined: the grids that took the
    // exact solver longest, seconds once (the fifth 17,675 branch points; the sixth the slowest of
    // a climb against the solver, the seventh a sparse one, the eighth the fuzzer's slowest with
    // numbers given nowhere, the next the slowest of a climb from those, the last the slowest of a
    // climb from every grid before it), get the same warnings as any other grid.
    struct Case {
        const char* givens;
        std::string warnings;
    };
    // Both expected texts have two parts: the warning given when the board is shown back, and the
    // reminder given after the rounds stall.
    const std::string none = expected::noSolution + expected::noSolutionReminder;
    const std::string several = expected::severalSolutions + expected::severalSolutionsReminder;
    // A grid with a solution that gives two numbers nowhere has a second one, with those two
    // swapped throughout. The seventh grid gives only 1, 2, 3, 5 and 8, so it belongs with the
    // several.
    const Case cases[] = {
        {".....7...9....2....8...91...........85...3................5....5........23....795", none},
        {".....7...91...2....8...92........418.....3................5....5........23....795", none},
        {".....7..1.....2....8...92........4.8.....3.........5......5....5.....8..23....795", none},
        {".6....47.......5...........7..46.38....7..6..6...1...........649...48.5...6.7...8", none},
        {".....7...91...2....8...92.......5418.5...3.........5....................23....795", none},
        {"...........29.......5..8.........48..891.452..5...........591..........45.8...29.",
         several},
        {"1..5.....3.......2.................................8.......5.....................",
         several},
        {".....86......69...............81.....8.9.....9...52....52.......1................",
         several},
        {"..2..7.919....4...78...9........5.18.57..3...4.......5....5....5.......32....6.4.", none},
        {".....7..19....4.75.8...9..........18.57..3...4.....53.........65.......32....645.", none},
    };
    for (const Case& c : cases) {
        // The answers accept the puzzle, ask to see the grid and decline another one.
        const DialogueRun run = runDialogue("r\n" + typedRows(c.givens) + "y\ny\nn\n");
        EXPECT_EQ(run.err, c.warnings) << c.givens;
        EXPECT_EQ(run.status, 0) << c.givens;
    }
}

} // namespace
