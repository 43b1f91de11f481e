/*
 * Feeds scripted keystrokes to the puzzle dialogue and compares what it prints, warns and stores
 * with expected text. The tests work at two levels: enter runs enterPuzzle alone on a grid the
 * caller supplies and can inspect afterwards, while runDialogue goes through the banner, entry,
 * solve and closing question and also yields an exit status. Input is consumed strictly in order,
 * so each script must hold exactly the answers its path asks for; one too many or too few shifts
 * every later answer to the wrong question. The expected output is joined in the same order as the
 * prompts appear.
 */
#include "dialogue/puzzle_entry.hpp"
#include "expected_text.hpp"
#include "puzzle_text.hpp"
#include "run_dialogue.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

#include <string>

using sudoku::Grid;

namespace {

// 81 characters in reading order, with '.' for an empty cell, so the index is row * 9 + column
// counted from zero: puzzle[3], the first 2, is A4.
const std::string puzzle =
    "...2.....2..4.9............16.8..9.258.9...6.....5..8..5.6..1..61...24933....4.26";

// Runs the entry dialogue alone on a grid.
struct Entry {
    std::string out;
    std::string err;
    // What enterPuzzle returned, as opposed to what it printed; the tests expect true once the
    // shown board is confirmed.
    bool accepted;
};

// The grid is both input and result: its starting contents are the test's precondition, and the
// entered values are read back from it. The check that enterPuzzle fills is dropped here, so its
// effect is seen only through the text on the two channels.
Entry enter(const std::string& typed, Grid& grid) {
    TestConsole test(typed);
    sudoku::GridCheck check;
    // Must run before the return statement: a braced list is evaluated left to right, so calling
    // enterPuzzle inside it would copy both streams while they were still empty.
    const bool accepted = sudoku::enterPuzzle(test.console, grid, check);
    return {test.out.str(), test.err.str(), accepted};
}

// The text that closes each pass through entry. It appears once per pass, so a script that answers
// n once needs it twice in the expected output.
std::string shownBack(const std::string& board) {
    return expected::enteredTitle + board + expected::confirmQuestion;
}

TEST(RowEntry, FillsEveryCellWhetherRowsShareALineOrAreSplit) {
    // Spaces, single newlines and runs of mixed whitespace must all separate values equally, and
    // the mode letter works in either case. The output is the same for all three because it
    // depends on the values read, not on how the lines were split.
    const std::string layouts[] = {
        std::string("r ").append(typedRows(puzzle, " ")).append(" y"),
        std::string("r\n").append(typedRows(puzzle, "\n")).append("y\n"),
        std::string("R ").append(typedRows(puzzle, "\n\n \t")).append("y"),
    };
    for (const std::string& typed : layouts) {
        Grid grid{};
        const Entry entry = enter(typed, grid);
        EXPECT_TRUE(entry.accepted);
        EXPECT_EQ(grid, gridOf(puzzle));
        EXPECT_EQ(entry.out, expected::modeQuestion + expected::rowInstructions +
                                 expected::rowLetters + shownBack(expected::boardOf(puzzle)));
        // This puzzle has exactly one completion, so showing it back raises no warning.
        EXPECT_EQ(entry.err, "");
    }
}

// Starts from a filled grid so that a typed 0 has to clear a cell rather than leave it alone. 12
// and -3 lie outside 1 to 9 and must still be stored and shown unchanged.
TEST(RowEntry, OverwritesEveryCellAndStoresValuesAsTyped) {
    Grid grid = gridOf(puzzle);
    std::string typed = "r 12 -3";
    // Two values are already typed, so 79 zeros bring the total to 81. With fewer, the closing y
    // would be read where a number is due.
    for (int i = 2; i < 81; ++i) {
        typed += " 0";
    }
    const Entry entry = enter(typed + " y", grid);
    Grid expectedGrid{};
    expectedGrid[0][0] = 12;
    expectedGrid[0][1] = -3;
    EXPECT_EQ(grid, expectedGrid);
    // Only the tail is compared, since the prompts before it are covered by the previous test.
    EXPECT_TRUE(entry.out.ends_with(shownBack(expected::board({
        "12|-3|_|_|_|_|_|_|_|",
        "_|_|_|_|_|_|_|_|_|",
        "_|_|_|_|_|_|_|_|_|",
        "_|_|_|_|_|_|_|_|_|",
        "_|_|_|_|_|_|_|_|_|",
        "_|_|_|_|_|_|_|_|_|",
        "_|_|_|_|_|_|_|_|_|",
        "_|_|_|_|_|_|_|_|_|",
        "_|_|_|_|_|_|_|_|_|",
    }))));
}

TEST(PositionEntry, StoresEachNamedCellAndEndsAtAnyTerminator) {
    // Zero and the letter o in either case end the entry, whatever two numbers follow. Those
    // numbers are still consumed: if 99 and -1 were left over, they would answer the confirmation
    // instead of y.
    const char* terminators[] = {"0 0 0", "o 5 5", "O 99 -1"};
    for (const char* terminator : terminators) {
        Grid grid{};
        const Entry entry = enter(std::string("i v b 3 7 I 9 1 ") + terminator + " y", grid);
        // Letters and numbers count from one and the grid from zero, so b 3 becomes [1][2] and I 9
        // becomes [8][8]. In the board text these are indexes 11 and 80, hence 11 dots, the 7, 68
        // dots and the 1. The third prompt is the one the terminator answers.
        Grid expectedGrid{};
        expectedGrid[1][2] = 7;
        expectedGrid[8][8] = 1;
        EXPECT_EQ(grid, expectedGrid) << terminator;
        EXPECT_EQ(entry.out, expected::modeQuestion + expected::positionInstructions +
                                 expected::blankBoard + expected::positionPrompt +
                                 expected::positionPrompt + expected::positionPrompt +
                                 shownBack(expected::boardOf(std::string(11, '.') + "7" +
                                                             std::string(68, '.') + "1")))
            << terminator;
    }
}

TEST(PositionEntry, OnlyTheTerminatorShowsAnEmptyBoardAndNoVisualUnlessAsked) {
    Grid grid{};
    const Entry entry = enter("I x 0 0 0 y", grid);
    EXPECT_EQ(grid, Grid{});
    EXPECT_EQ(entry.out, expected::modeQuestion + expected::positionInstructions +
                             expected::positionPrompt + shownBack(expected::blankBoard));
}

// Covers both sides of each limit: a letter past I, the character just before A, columns 0 and 10,
// a negative column and the largest int. The 7 is still read as the entry's value, after which the
// message and a new prompt follow. Starting from a filled grid would expose a write to a wrong
// cell.
TEST(PositionEntry, PositionsOffTheBoardChangeNothing) {
    const char* entries[] = {"j 3 7",  "J 3 7",  "@ 3 7",         "a 0 7",
                             "i 10 7", "c -1 7", "e 2147483647 7"};
    for (const char* offBoard : entries) {
        Grid grid = gridOf(puzzle);
        const Entry entry = enter(std::string("i n ") + offBoard + " 0 0 0 y", grid);
        EXPECT_EQ(grid, gridOf(puzzle)) << offBoard;
        EXPECT_EQ(entry.out, expected::modeQuestion + expected::positionInstructions +
                                 expected::positionPrompt + expected::offBoard +
                                 expected::positionPrompt + shownBack(expected::boardOf(puzzle)))
            << offBoard;
    }
}

TEST(Confirmation, AnswerNGoesBackAndKeepsEveryOtherCell) {
    Grid grid{};
    // A wrong 9 in A1 is corrected to 0 and a 5 added in I9; everything else stays.
    std::string corrected = puzzle;
    corrected[0] = '.';
    // I9 already holds a 6 in the typed puzzle, so this also checks that a position entry replaces
    // an existing value.
    corrected[80] = '5';
    std::string typedPuzzle = puzzle;
    typedPuzzle[0] = '9';
    // After n the mode question returns, so the second pass can use single cells although the
    // first used rows. The x declines the visual, a 1 0 clears A1, and i 9 5 sets I9.
    const Entry entry = enter(
        std::string("r ").append(typedRows(typedPuzzle, "\n")).append("n i x a 1 0 i 9 5 0 0 0 y"),
        grid);
    EXPECT_EQ(grid, gridOf(corrected));
    EXPECT_EQ(entry.out, expected::modeQuestion + expected::rowInstructions + expected::rowLetters +
                             shownBack(expected::boardOf(typedPuzzle)) + expected::modeQuestion +
                             expected::positionInstructions + expected::positionPrompt +
                             expected::positionPrompt + expected::positionPrompt +
                             shownBack(expected::boardOf(corrected)));
}

// Any answer other than n counts as acceptance, including N. The x at the mode question enters
// nothing, which leaves the grid blank and the scripts short.
TEST(Confirmation, OnlyLowerCaseNGoesBack) {
    const char* accepting[] = {"y", "N", "Y", "x", "0"};
    for (const char* answer : accepting) {
        Grid grid{};
        const Entry entry = enter(std::string("x ") + answer, grid);
        EXPECT_TRUE(entry.accepted) << answer;
        EXPECT_EQ(entry.out, expected::modeQuestion + shownBack(expected::blankBoard)) << answer;
    }
}

// The loop around the entry: banner, closing question, more puzzles.
const std::string emptyPuzzleShown =
    expected::banner + expected::modeQuestion + shownBack(expected::blankBoard);

// The solve of a grid holding only a 7 in B3, which helps neither technique: two idle rounds
// with 80 cells empty.
std::string loneSevenSolve() {
    std::string numbers[9];
    std::string needed[9];
    for (std::string& list : needed) {
        list = expected::allNumbers;
    }
    // Index 0 can only be the top-left block here, because B3 lies in the second row and the third
    // column. The other eight blocks still need all nine numbers.
    numbers[0] = "7, ";
    needed[0] = "1, 2, 3, 4, 5, 6, 8, 9, ";
    return "\n\n" + expected::idleRound(numbers, needed, 80) +
           expected::idleRound(numbers, needed, 80) + expected::report(80, 2);
}

TEST(PuzzleLoop, AnswersLeadThroughOnePuzzleOrMore) {
    struct Case {
        const char* what;
        std::string typed;
        std::string out;
        std::string err; // a line for each board shown back that several grids complete, and a
                         // reminder after each solve
    };
    const std::string& several = expected::severalSolutions;
    const std::string& reminder = expected::severalSolutionsReminder;
    const std::string loneSeven = std::string(11, '.') + "7" + std::string(69, '.');
    const Case cases[] = {
        {"a word's letters feed the following questions: x enters nothing, n goes back, o "
         "enters nothing, y accepts, e does not ask for the board, s declines",
         "xno\nyes",
         expected::start + emptyPuzzleShown + expected::modeQuestion +
             shownBack(expected::blankBoard) + expected::emptyGridSolve() +
             expected::anotherQuestion,
         several + several + reminder},
        {"two ys accept the grid and ask for the board", "x yy n",
         expected::start + emptyPuzzleShown + expected::emptyGridSolve() + expected::solvedTitle +
             expected::blankBoard + expected::anotherQuestion,
         several + reminder},
        {"only lower-case y shows the board", "x y Y n",
         expected::start + emptyPuzzleShown + expected::emptyGridSolve() +
             expected::anotherQuestion,
         several + reminder},
        {"upper-case Y starts another puzzle on an empty grid", "i n b 3 7 0 0 0 y n Y x y n n",
         expected::start + expected::banner + expected::modeQuestion +
             expected::positionInstructions + expected::positionPrompt + expected::positionPrompt +
             shownBack(expected::boardOf(loneSeven)) + loneSevenSolve() +
             expected::anotherQuestion + emptyPuzzleShown + expected::emptyGridSolve() +
             expected::anotherQuestion,
         several + reminder + several + reminder},
        {"input ending at the closing question ends the line like declining", "x y n ",
         expected::start + emptyPuzzleShown + expected::emptyGridSolve() +
             expected::anotherQuestion + "\n",
         several + reminder},
    };
    // The channels are compared separately, so the warnings' place relative to the prompts is not
    // checked. Status 0 is expected even when input runs out, provided that happens at the closing
    // question.
    for (const Case& c : cases) {
        const DialogueRun run = runDialogue(c.typed);
        EXPECT_EQ(run.out, c.out) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
        EXPECT_EQ(run.status, 0) << c.what;
    }
}

TEST(PuzzleLoop, AtATerminalEachQuestionWaitsForAnAnswerItNames) {
    // Piped, x would enter nothing, Y accept, N decline the board and q end the run; at a
    // terminal each is skipped and its question waits. R and the rows share a line.
    const std::string zeros = typedRows(std::string(81, '.'), " ");
    // Unlike in piped input, a lone 0 ends the position entry without two more numbers. The first
    // puzzle takes x to q, with Y restarting; the second types rows, goes back with n, ends
    // single-cell entry at once, and shows its board. The final N is accepted because the closing
    // question takes either case.
    const DialogueRun run =
        runDialogue("x\ni\nn\n0\nY\ny\nN\nn\nq\nY\nR " + zeros + "\nn\ni\nn\n0\ny\ny\nN\n",
                    {.atTerminal = true});
    const std::string positionShown = expected::modeQuestion + expected::positionInstructions +
                                      expected::positionPrompt + shownBack(expected::blankBoard);
    EXPECT_EQ(run.out, expected::start + expected::banner + positionShown +
                           expected::emptyGridSolve() + expected::anotherQuestion +
                           expected::banner + expected::modeQuestion + expected::rowInstructions +
                           expected::rowLetters + shownBack(expected::blankBoard) + positionShown +
                           expected::emptyGridSolve() + expected::solvedTitle +
                           expected::blankBoard + expected::anotherQuestion);
    const std::string& several = expected::severalSolutions;
    const std::string& reminder = expected::severalSolutionsReminder;
    // Three boards are shown back and two solves run, giving three warnings and two reminders.
    // Each skip message sits where its question was waiting: Y after the first board's warning, N
    // and q after the first reminder.
    EXPECT_EQ(
        run.err,
        "sudoku-helper: skipped \"x\": answer r to type the rows or i to type single cells\n" +
            several + "sudoku-helper: skipped \"Y\": answer y or n (lower case)\n" + reminder +
            "sudoku-helper: skipped \"N\": answer y or n (lower case)\n" +
            "sudoku-helper: skipped \"q\": answer y or n\n" + several + several + reminder);
    EXPECT_EQ(run.status, 0);
}

// Ends the input at successive points of the dialogue, or supplies a word that is no number or one
// too large for an int. The report must name the exact item awaited: b 3 gives cell B3, while z 3
// names no cell because z is not a row. Row letters are printed as each row begins, so stopping in
// row C leaves ABC.
TEST(PuzzleLoop, InputThatEndsOrCannotBeReadStopsWithStatus1) {
    struct Case {
        std::string typed;
        std::string outBeforeStop;
        std::string report;
        std::string warnings = {}; // on the error channel before the report
    };
    const std::string start = expected::start + expected::banner + expected::modeQuestion;
    const Case cases[] = {
        {"", start, "input ended while waiting for the answer to \"Enter an 'r' or an 'i'\""},
        {"r 1 2 3\n", start + expected::rowInstructions + "A",
         "input ended while waiting for the value for row A, column 4"},
        {std::string("r").append(typedRows(puzzle, "\n").substr(0, 40)),
         start + expected::rowInstructions + "ABC",
         "input ended while waiting for the value for row C, column 3"},
        {"i", start + expected::positionInstructions,
         "input ended while waiting for the answer to \"If you need a visual enter 'v'\""},
        {"i v b",
         start + expected::positionInstructions + expected::blankBoard + expected::positionPrompt,
         "input ended while waiting for the column number of a position entry"},
        {"i n b 3 ", start + expected::positionInstructions + expected::positionPrompt,
         "input ended while waiting for the value for cell B3"},
        {"i n z 3 ", start + expected::positionInstructions + expected::positionPrompt,
         "input ended while waiting for the value of a position entry"},
        {"x", start + shownBack(expected::blankBoard),
         "input ended while waiting for the answer to \"Is this correct? y/n\"",
         expected::severalSolutions},
        {"x y", start + shownBack(expected::blankBoard) + expected::emptyGridSolve(),
         "input ended while waiting for the answer to \"see grid? (y/n)\"",
         expected::severalSolutions + expected::severalSolutionsReminder},
        {"i n b three", start + expected::positionInstructions + expected::positionPrompt,
         "could not read \"three\" as a number while waiting for the column number of a "
         "position entry"},
        {"r 1 2 99999999999 4", start + expected::rowInstructions + "A",
         "could not read \"99999999999\" as a number from -2147483648 to 2147483647 while "
         "waiting for the value for row A, column 3"},
    };
    for (const Case& c : cases) {
        const DialogueRun run = runDialogue(c.typed);
        EXPECT_EQ(run.status, 1) << c.typed;
        // The extra newline closes the line the pending question left open, so the report on the
        // error channel starts on a fresh one.
        EXPECT_EQ(run.out, c.outBeforeStop + "\n") << c.typed;
        EXPECT_EQ(run.err, c.warnings + "sudoku-helper: " + c.report + "\n") << c.typed;
    }
}

} // namespace
