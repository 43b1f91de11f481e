// The line rules of entry at a terminal: what each line typed is taken for, and why one that is
// no whole entry is skipped.

#include "dialogue/entry_lines.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using sudoku::LineProblem;
using sudoku::PositionLine;
using sudoku::RowsLine;
using Kind = PositionLine::Kind;

// Rows come back counted from 0, while the column and value stay as typed, so "b 3 7" gives row 1,
// column 3, value 7.
TEST(PositionLine, ALetterAColumnAndANumberWithOrWithoutBlanks) {
    struct Case {
        const char* typed;
        int row;
        int column;
        int value;
    };
    // Two digits run together after the letter split into column and value: "a 37" gives 3 and 7.
    // In "b 12 7" a value follows, so 12 stays whole as the column. A first character that names
    // no row gives row -1, even a digit, as in "3 7 5".
    const Case cases[] = {
        {"b 3 7", 1, 3, 7},
        {"B3 7", 1, 3, 7},
        {"b37", 1, 3, 7},
        {"i 9\t0", 8, 9, 0},
        {"a 37", 0, 3, 7},
        {"c +5 +2", 2, 5, 2},
        // Off the board, but whole: the dialogue says the position is not on the board.
        {"x 3 7", -1, 3, 7},
        {"b 12 7", 1, 12, 7},
        {"3 7 5", -1, 7, 5},
        {"b -3 7", 1, -3, 7},
    };
    for (const Case& c : cases) {
        const PositionLine line = sudoku::readPositionLine(c.typed, false);
        // Streaming the typed text names the failing table entry, since EXPECT lets the loop run
        // on.
        EXPECT_EQ(line.kind, Kind::entry) << c.typed;
        EXPECT_EQ(line.row, c.row) << c.typed;
        EXPECT_EQ(line.column, c.column) << c.typed;
        EXPECT_EQ(line.value, c.value) << c.typed;
    }
}

// A lone 0, o or O in the row's place ends entry. The next two items are dropped only if they are
// numbers: "0 0 0 5" leaves "5", but "0 x" leaves "x".
TEST(PositionLine, ATerminatorEndsTheEntryAndWhatFollowsItsColumnAndValueIsLeftOver) {
    struct Case {
        const char* typed;
        std::string leftOver;
    };
    const Case cases[] = {
        {"0", ""},   {"o", ""},        {"O", ""},    {"0 0 0", ""},      {"o 3 7", ""},
        {"0 0", ""}, {"0 0 0 5", "5"}, {"0 x", "x"}, {"O 1 x y", "x y"},
    };
    for (const Case& c : cases) {
        const PositionLine line = sudoku::readPositionLine(c.typed, false);
        EXPECT_EQ(line.kind, Kind::end) << c.typed;
        EXPECT_EQ(line.leftOver, c.leftOver) << c.typed;
    }
}

// A bad number is reported ahead of a missing one: "b -" is notANumber although the value is
// absent too. "00" is no terminator.
TEST(PositionLine, ALineThatIsNoWholeEntryIsSkippedWithItsReason) {
    struct Case {
        const char* typed;
        LineProblem problem;
        // The piece of the line at fault, exactly as typed; empty when the shape of the whole line
        // is wrong.
        std::string token;
    };
    const Case cases[] = {
        {"b 3 12", LineProblem::cellRange, "12"},
        {"b 3 -1", LineProblem::cellRange, "-1"},
        {"b 3 99999999999", LineProblem::outOfIntRange, "99999999999"},
        {"b 3 x", LineProblem::notANumber, "x"},
        {"b x 7", LineProblem::notANumber, "x"},
        {"b 3 7.5", LineProblem::notANumber, "7.5"},
        {"b -", LineProblem::notANumber, "-"},
        {"b 3 +-3", LineProblem::notANumber, "+-3"},
        {"b 3", LineProblem::entryShape, ""},
        {"b3", LineProblem::entryShape, ""},
        {"b", LineProblem::entryShape, ""},
        {"b 377", LineProblem::entryShape, ""},
        {"b 3 7 5", LineProblem::entryShape, ""},
        {"b 3 7 c 4 2", LineProblem::entryShape, ""},
        {"1 2 3 4 5 6 7 8 9", LineProblem::entryShape, ""},
        {"rows", LineProblem::entryShape, ""},
        {"00", LineProblem::entryShape, ""},
    };
    for (const Case& c : cases) {
        const PositionLine line = sudoku::readPositionLine(c.typed, false);
        EXPECT_EQ(line.kind, Kind::skipped) << c.typed;
        EXPECT_EQ(line.fault.problem, c.problem) << c.typed;
        EXPECT_EQ(line.fault.token, c.token) << c.typed;
    }
    // The same text is a whole entry when the flag is false, so the flag alone decides here.
    EXPECT_EQ(sudoku::readPositionLine("b 3 7", true).fault.problem, LineProblem::tooLong);
}

// Turns compact cells into a typed line: "1.3" becomes "1 0 3".
std::string typedRow(const char* row) {
    std::string typed;
    for (const char* ch = row; *ch != '\0'; ++ch) {
        // The blank goes before each character but the first, so the line has no trailing blank.
        typed += typed.empty() ? "" : " ";
        typed += *ch == '.' ? '0' : *ch;
    }
    return typed;
}

// The last argument is the row the line starts at, counted from 0.
TEST(RowsLine, WholeRowsOrThePuzzleLineAtRowA) {
    const std::string puzzle =
        "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";
    const RowsLine nine = sudoku::readRowsLine(typedRow("1.3.5.7.9"), false, 2);
    EXPECT_EQ(nine.kind, RowsLine::Kind::rows);
    EXPECT_EQ(nine.rowCount, 1);
    const int meant[] = {1, 0, 3, 0, 5, 0, 7, 0, 9};
    EXPECT_TRUE(std::equal(meant, meant + 9, nine.numbers));

    // Two rows starting at row 7 just fill the board, since 7 + 2 = 9; the tab between them
    // separates numbers as a blank does.
    const std::string two = typedRow("123456789") + "\t" + typedRow("9.......1");
    const RowsLine pasted = sudoku::readRowsLine(two, false, 7);
    EXPECT_EQ(pasted.kind, RowsLine::Kind::rows);
    EXPECT_EQ(pasted.rowCount, 2);
    // Cells lie row after row, so index 17 = 1 * 9 + 8 is the last cell of the second row.
    EXPECT_EQ(pasted.numbers[17], 1);

    EXPECT_EQ(sudoku::readRowsLine(puzzle, false, 0).kind, RowsLine::Kind::puzzle);
    // With zeros for the dots the line is one run of 81 digits, and it must still count as a
    // puzzle, not as a number too large for an int.
    std::string zeros = puzzle;
    std::replace(zeros.begin(), zeros.end(), '.', '0');
    EXPECT_EQ(sudoku::readRowsLine(zeros, false, 0).kind, RowsLine::Kind::puzzle);
}

// Eighteen numbers make two rows, yet at row 8 they are refused, because only one row is left.
// Nine digits without blanks are read as a single number, hence cellRange.
TEST(RowsLine, AnyOtherLineIsSkippedWholeWithItsReason) {
    struct Case {
        std::string typed;
        int row;
        LineProblem problem;
        std::string token;
        // How many numbers were typed for rowCount, how many characters for puzzleLength, and 0
        // for the other problems listed.
        int count;
    };
    const std::string puzzle =
        "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......";
    const Case cases[] = {
        {"3 0 0 0 0 0 0 0", 2, LineProblem::rowCount, "", 8},
        {"3 0 0 0 0 4 0 2 6 0", 8, LineProblem::rowCount, "", 10},
        {typedRow("123456789") + " " + typedRow("123456789"), 8, LineProblem::rowCount, "", 18},
        {"2 0 0 o 0 9 0 0 0", 1, LineProblem::notANumber, "o", 0},
        {"2 0 0 4 0 9 0 0 x", 1, LineProblem::notANumber, "x", 0},
        {"160800902", 3, LineProblem::cellRange, "160800902", 0},
        {"1 2 3 4 5 6 7 8 12", 0, LineProblem::cellRange, "12", 0},
        {"1 2 3 4 5 6 7 8 -3", 0, LineProblem::cellRange, "-3", 0},
        {"1 2 3 4 5 6 7 8 99999999999", 0, LineProblem::outOfIntRange, "99999999999", 0},
        {puzzle.substr(0, 80), 0, LineProblem::puzzleLength, puzzle.substr(0, 80), 80},
        {"..3.2.6..", 0, LineProblem::puzzleLength, "..3.2.6..", 9},
        {puzzle, 2, LineProblem::puzzleNotFirst, "", 0},
        {"r " + puzzle, 0, LineProblem::notANumber, "r", 0},
    };
    for (const Case& c : cases) {
        const RowsLine line = sudoku::readRowsLine(c.typed, false, c.row);
        EXPECT_EQ(line.kind, RowsLine::Kind::skipped) << c.typed;
        EXPECT_EQ(line.fault.problem, c.problem) << c.typed;
        EXPECT_EQ(line.fault.token, c.token) << c.typed;
        EXPECT_EQ(line.fault.count, c.count) << c.typed;
        // The fault's row is checked for rowCount alone; this test leaves its value open for the
        // other problems.
        if (c.problem == LineProblem::rowCount) {
            EXPECT_EQ(line.fault.row, c.row) << c.typed;
        }
    }
    // Nine good numbers are still refused once the line is flagged as too long.
    EXPECT_EQ(sudoku::readRowsLine("1 2 3 4 5 6 7 8 9", true, 0).fault.problem,
              LineProblem::tooLong);
}

} // namespace
