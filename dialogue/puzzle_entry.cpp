#include "dialogue/puzzle_entry.hpp"

#include "advice/corrections.hpp"
#include "board/board_picture.hpp"
#include "board/rules_check.hpp"
#include "dialogue/questions.hpp"

#include <string_view>

namespace sudoku {

namespace {

constexpr std::string_view correctionAdvice =
    "warning: answer n to correct the puzzle; with these numbers the cells filled may be wrong\n";

void printModeQuestion(TextWriter& out) {
    out << "\n"
        << "How would you like to enter the numbers?\n"
        << "*If you want to enter the numbers a whole row at a time then enter an 'r'\n"
        << "*If you want to enter the numbers individually by giving the numbers with \n"
           " their positions then enter an 'i'\n\n"
        << "Enter an 'r' or an 'i': ";
}

void printRowInstructions(TextWriter& out) {
    out << "\n"
        << "\t\tInstructions\n"
        << "Enter each row (horizontal) of numbers with each number in the row followed \n"
           "by a space. "
        << "To help you out, the rows are given letters and there are numbers across the top. "
        << "Enter the numbers now.\n"
        << " 1_2_3_4_5_6_7_8_9\n";
}

void printPositionInstructions(TextWriter& out) {
    out << "\n"
        << "\t\tInstructions\n"
        << "Enter the numbers that you know in their positions.\n"
        << "To name the positions of numbers, think of the puzzle like it's a \n"
        << "battleship board, with the numbers 1-9 across the top naming the columns \n"
        << "and the letters across the side naming the rows.\n"
        << "\t*First type in the letter of the row that it is in followed by a space.\n"
        << "\t*Second type in the number of the column that the number is in followed by a "
           "space. \n"
        << "\t*Third type in the number.\n"
        << "For example, say there is a seven in box B3 (that is, row two column 3), \n"
        << "you would enter 'b 3 7'\n\n"
        << "If you need a visual enter 'v'. If you get it then enter anything but v. : ";
}

// Prints one warning line per broken rule, then the advice to correct the puzzle; nothing when
// the grid obeys the rules. Returns whether it obeys them.
bool printRuleWarnings(Console& console, const Grid& grid) {
    const RuleProblems problems = checkRules(grid);
    if (problems.count == 0) {
        return true;
    }
    Notice err(console);
    for (int i = 0; i < problems.count; ++i) {
        const RuleProblem& problem = problems.list[i];
        err << "warning: ";
        switch (problem.kind) {
        case RuleBreak::valueOutOfRange:
            err << "cell " << RowLetter[problem.where / boardSize] << problem.where % boardSize + 1
                << " holds " << problem.value << "; a cell holds 1 to 9, or 0 when empty\n";
            break;
        case RuleBreak::repeatedInRow:
            err << "row " << RowLetter[problem.where];
            break;
        case RuleBreak::repeatedInColumn:
            err << "column " << problem.where + 1;
            break;
        case RuleBreak::repeatedInBox:
            err << "box " << problem.where + 1;
            break;
        }
        if (problem.kind != RuleBreak::valueOutOfRange) {
            err << " holds " << problem.value << " more than once\n";
        }
    }
    err << correctionAdvice;
    return false;
}

// Names each change of one given that would leave exactly one completing grid.
void printCorrections(Notice& err, const Corrections& corrections) {
    for (int i = 0; i < corrections.count; ++i) {
        const Correction& change = corrections.list[i];
        err << "warning: with " << change.number << " in " << RowLetter[change.cell.row]
            << change.cell.column + 1 << " instead of " << change.typed
            << ", exactly one grid completes the numbers\n";
    }
}

// Prints a warning when no grid, or more than one, completes the numbers entered (naming the
// likely wrong given, when one change would do); nothing when exactly one does.
void printSolutionWarnings(Console& console, const Grid& grid, const Solutions& solutions) {
    if (solutions.count == SolutionCount::one) {
        return;
    }
    Notice err(console);
    if (solutions.count == SolutionCount::none) {
        err << "warning: no grid completes these numbers, so one of them is wrong\n";
        printCorrections(err, findCorrections(grid));
        err << correctionAdvice;
    } else {
        err << "warning: more than one grid completes these numbers, so the techniques cannot "
               "fill every cell; answer n to add a number\n";
    }
}

// Checks the grid shown back, warning about what is wrong with it, and returns its solutions.
// A grid that breaks the rules has none, and gets only the rule warnings.
Solutions checkEnteredGrid(Console& console, const Grid& grid) {
    if (!printRuleWarnings(console, grid)) {
        return {};
    }
    const Solutions solutions = countSolutions(grid);
    printSolutionWarnings(console, grid, solutions);
    return solutions;
}

// Whether a row character ends position entry: the digit 0, or the letter o in either case (a
// fixed rule, see docs/design.md).
bool isTerminator(char rowCharacter) {
    return rowCharacter == '0' || rowCharacter == 'o' || rowCharacter == 'O';
}

// What is left on the line once the grid is complete answers no question.
constexpr std::string_view alreadyComplete = "the puzzle was already complete";

// Reads one row's nine numbers into the grid. Skipped at a terminal when a typo costs the row.
NumberOutcome readRow(Console& console, Grid& grid, int r) {
    // Name the cell being read; the letter and digit are patched per cell.
    char awaited[] = "the value for row ?, column ?";
    char retype[] = "type row ? again";
    awaited[sizeof("the value for row ") - 1] = RowLetter[r];
    retype[sizeof("type row ") - 1] = RowLetter[r];
    const NumberRead purpose{
        {awaited, sizeof awaited - 1},
        {retype, sizeof retype - 1},
        "a cell holds one number from 0 to 9 (put a blank between the numbers of a row)"};
    if (takeSingleDigits(console, grid[r].data(), boardSize)) {
        return NumberOutcome::read;
    }
    for (int c = 0; c < boardSize; ++c) {
        awaited[sizeof awaited - 2] = static_cast<char>('1' + c);
        const NumberOutcome outcome = tryReadNumber(console, purpose, grid[r][c]);
        if (outcome != NumberOutcome::read) {
            return outcome;
        }
    }
    return NumberOutcome::read;
}

// Overwrites all 81 cells, row by row, nine numbers a row; at a terminal a typo drops its row,
// which is read again from its first column. False when the dialogue stopped.
bool enterByRows(Console& console, Grid& grid) {
    printRowInstructions(console.out);
    for (int r = 0; r < boardSize; ++r) {
        console.out << RowLetter[r];
        NumberOutcome outcome = NumberOutcome::skipped;
        // Every skip consumes input, so the row is read again only while input goes on.
        while (outcome == NumberOutcome::skipped) {
            outcome = readRow(console, grid, r);
        }
        if (outcome == NumberOutcome::stopped) {
            return false;
        }
    }
    skipRestOfLine(console, alreadyComplete);
    return true;
}

// Reads a position entry's column number; `row` is -1 when the row letter named none.
bool readColumn(Console& console, int row, int& column) {
    char retype[] = "type the column and the value for row ?";
    const std::string_view unknown = "type the column and the value of this position entry";
    retype[sizeof retype - 2] = row >= 0 ? RowLetter[row] : '?';
    const NumberRead purpose{"the column number of a position entry",
                             row >= 0 ? std::string_view(retype, sizeof retype - 1) : unknown,
                             {}};
    return readNumber(console, purpose, column);
}

// Reads a position entry's value, naming its cell when the row and column name one.
bool readValue(Console& console, int row, int column, int& value) {
    char awaited[] = "the value for cell ??";
    char retype[] = "type the value for cell ??";
    const bool known = row >= 0 && column >= 1 && column <= boardSize;
    for (char* name : {awaited + sizeof awaited - 3, retype + sizeof retype - 3}) {
        name[0] = known ? RowLetter[row] : '?';
        name[1] = known ? static_cast<char>('0' + column) : '?';
    }
    const NumberRead purpose{known ? std::string_view(awaited, sizeof awaited - 1)
                                   : "the value of a position entry",
                             known ? std::string_view(retype, sizeof retype - 1)
                                   : "type the value of this position entry",
                             "a cell holds one number from 0 to 9"};
    return readNumber(console, purpose, value);
}

// Stores values at named positions until a terminator entry. False when the dialogue stopped.
bool enterByPositions(Console& console, Grid& grid) {
    printPositionInstructions(console.out);
    const auto visual = readAnswer(console, questions::visual);
    if (!visual) {
        return false;
    }
    // v or V shows the board (each question's own rule, see docs/design.md).
    if (*visual == 'v' || *visual == 'V') {
        printBlankBoard(console.out);
    }
    for (;;) {
        console.out << "Enter your number with its position or enter 0 0 0 if you are done: ";
        const auto rowCharacter = readCharacter(console, "the row letter of a position entry");
        if (!rowCharacter) {
            return false;
        }
        // At a terminal, a terminator alone on its line ends the entry without its column and
        // value, which a person would not think to type.
        if (isTerminator(*rowCharacter) && lineEnded(console)) {
            return true;
        }
        const int row = rowOfLetter(*rowCharacter);
        int column = 0;
        int value = 0;
        if (!readColumn(console, row, column) || !readValue(console, row, column, value)) {
            return false;
        }
        if (isTerminator(*rowCharacter)) {
            skipRestOfLine(console, alreadyComplete);
            return true;
        }
        if (row < 0 || column < 1 || column > boardSize) {
            console.out
                << "That position is not on the board: rows are A to I and columns 1 to 9.\n";
            continue;
        }
        // Stored as typed, in range or not: any non-zero value is a filled cell (a fixed rule,
        // see docs/design.md).
        grid[row][column - 1] = value;
    }
}

} // namespace

bool enterPuzzle(Console& console, Grid& grid, Solutions& solutions) {
    for (;;) {
        printModeQuestion(console.out);
        const auto mode = readAnswer(console, questions::mode);
        if (!mode) {
            return false;
        }
        // r or R, i or I; any other answer (piped: a terminal waits for one of these) enters
        // nothing and shows the grid as it is (fixed rules, see docs/design.md).
        if (*mode == 'r' || *mode == 'R') {
            if (!enterByRows(console, grid)) {
                return false;
            }
        } else if (*mode == 'i' || *mode == 'I') {
            if (!enterByPositions(console, grid)) {
                return false;
            }
        }
        console.out << "\n\n"
                    << "\tThis is what you entered...\n";
        printGrid(console.out, grid);
        solutions = checkEnteredGrid(console, grid);
        console.out << "\n\n"
                    << "Is this correct? y/n: ";
        const auto confirmation = readAnswer(console, questions::correct);
        if (!confirmation) {
            return false;
        }
        // Only lower-case n goes back (each question's own rule, see docs/design.md).
        if (*confirmation != 'n') {
            return true;
        }
    }
}

} // namespace sudoku
