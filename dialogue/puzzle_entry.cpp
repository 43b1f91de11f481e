#include "dialogue/puzzle_entry.hpp"

#include "board/board_picture.hpp"
#include "board/puzzle_line.hpp"
#include "board/rules_check.hpp"
#include "dialogue/entry_lines.hpp"
#include "dialogue/go_on_line.hpp"
#include "dialogue/questions.hpp"
#include "exact/corrections.hpp"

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

} // namespace

void printCorrections(Notice& err, const Corrections& corrections) {
    for (int i = 0; i < corrections.count; ++i) {
        const Correction& change = corrections.list[i];
        err << "warning: with " << change.number << " in " << RowLetter[change.cell.row]
            << change.cell.column + 1 << " instead of " << change.typed
            << ", exactly one grid completes the numbers\n";
    }
}

namespace {

// Prints a warning when no grid, or more than one, completes the numbers entered (naming the
// likely wrong given, when one change would do); nothing when exactly one does.
void printSolutionWarnings(Console& console, const Solutions& solutions,
                           const Corrections& corrections) {
    if (solutions.count == SolutionCount::one) {
        return;
    }
    Notice err(console);
    if (solutions.count == SolutionCount::none) {
        err << "warning: no grid completes these numbers, so one of them is wrong\n";
        printCorrections(err, corrections);
        err << correctionAdvice;
    } else {
        err << "warning: more than one grid completes these numbers, so the techniques cannot "
               "fill every cell; answer n to add a number\n";
    }
}

// Checks the grid shown back, warning about what is wrong with it, and returns what it found.
// A grid that breaks the rules has no solution, and gets only the rule warnings.
GridCheck checkEnteredGrid(Console& console, const Grid& grid) {
    GridCheck check;
    if (!printRuleWarnings(console, grid)) {
        return check;
    }
    check.solutions = countSolutions(grid);
    if (check.solutions.count == SolutionCount::none) {
        check.corrections = findCorrections(grid);
    }
    printSolutionWarnings(console, check.solutions, check.corrections);
    return check;
}

// What is left on the line once the grid is complete answers no question.
constexpr std::string_view alreadyComplete = "the puzzle was already complete";

// Writes why a line typed at a terminal was skipped.
void printLineFault(Notice& notice, const LineFault& fault, std::string_view cellRange) {
    switch (fault.problem) {
    case LineProblem::none:
        return;
    case LineProblem::notANumber:
        notice << "\"" << Quoted{fault.token} << "\" is not a number";
        return;
    case LineProblem::outOfIntRange:
        notice << "\"" << Quoted{fault.token}
               << "\" is not a number from -2147483648 to 2147483647";
        return;
    case LineProblem::cellRange:
        notice << cellRange;
        return;
    case LineProblem::rowCount:
        notice << "row " << RowLetter[fault.row] << " needs 9 numbers and this line has "
               << fault.count;
        return;
    case LineProblem::puzzleLength:
        notice << "a puzzle line holds 81 characters, each 1 to 9, or 0 or . for an empty cell, "
                  "and this one has "
               << fault.count;
        return;
    case LineProblem::puzzleNotFirst:
        notice << "a puzzle line of 81 characters enters the whole grid, at row A only";
        return;
    case LineProblem::entryShape:
        notice << "an entry is a row letter, a column and a number";
        return;
    case LineProblem::tooLong:
        notice << "the line is longer than " << TypedLine::capacity << " characters";
        return;
    }
}

// The note on a line skipped whole: what it was, why, and what to type instead.
void noteSkippedLine(Console& console, const TypedLine& line, const LineFault& fault,
                     std::string_view cellRange, std::string_view retype) {
    Notice notice(console);
    notice << "sudoku-helper: skipped \"" << Quoted{line.text()} << "\": ";
    printLineFault(notice, fault, cellRange);
    notice << "; " << retype << '\n';
}

// At a terminal: takes a line of row entry typed for row `row` into the grid and returns how
// many rows it filled; 0 when it was skipped, with a note.
int takeRowsLine(Console& console, Grid& grid, const TypedLine& typed, int row) {
    const RowsLine line = readRowsLine(typed.text(), typed.tooLong(), row);
    switch (line.kind) {
    case RowsLine::Kind::puzzle:
        readPuzzleLine(typed.text(), grid);
        return boardSize;
    case RowsLine::Kind::rows:
        for (int i = 0; i < line.rowCount * boardSize; ++i) {
            grid[row + i / boardSize][i % boardSize] = line.numbers[i];
        }
        return line.rowCount;
    case RowsLine::Kind::skipped:
        break;
    }
    char retype[] = "type row ? again";
    retype[sizeof("type row ") - 1] = RowLetter[row];
    noteSkippedLine(
        console, typed, line.fault,
        "a cell holds one number from 0 to 9 (put a blank between the numbers of a row)",
        {retype, sizeof retype - 1});
    return 0;
}

// At a terminal, a line holds whole rows, or the whole puzzle as a puzzle line for row A; any
// other line is skipped whole, and its row read again. What followed r on the mode question's
// line is the first line, taken before the instructions so that a note on it comes before them
// too. False when the dialogue stopped.
bool enterRowLines(Console& console, Grid& grid) {
    char awaited[] = "the numbers of row ?";
    TypedLine line;
    int rowsTaken = 0;
    if (!lineEnded(console)) {
        awaited[sizeof awaited - 2] = RowLetter[0];
        if (!readLine(console, awaited, line)) {
            return false;
        }
        rowsTaken = takeRowsLine(console, grid, line, 0);
    }
    printRowInstructions(console.out);
    // Each row letter is written before its row is taken, as when the rows are read one by one.
    for (int r = 0; r < rowsTaken; ++r) {
        console.out << RowLetter[r];
    }
    while (rowsTaken < boardSize) {
        console.out << RowLetter[rowsTaken];
        awaited[sizeof awaited - 2] = RowLetter[rowsTaken];
        int taken = 0;
        while (taken == 0) {
            if (!readLine(console, awaited, line)) {
                return false;
            }
            taken = takeRowsLine(console, grid, line, rowsTaken);
        }
        for (int r = rowsTaken + 1; r < rowsTaken + taken; ++r) {
            console.out << RowLetter[r];
        }
        rowsTaken += taken;
    }
    return true;
}

// Reads one row's nine numbers into the grid, from piped input. False when the dialogue
// stopped.
bool readRow(Console& console, Grid& grid, int r) {
    if (takeSingleDigits(console, grid[r].data(), boardSize)) {
        return true;
    }
    // Name the cell being read; the letter and digit are patched per cell.
    char awaited[] = "the value for row ?, column ?";
    awaited[sizeof("the value for row ") - 1] = RowLetter[r];
    for (int c = 0; c < boardSize; ++c) {
        awaited[sizeof awaited - 2] = static_cast<char>('1' + c);
        if (!readNumber(console, {awaited, sizeof awaited - 1}, grid[r][c])) {
            return false;
        }
    }
    return true;
}

// Overwrites all 81 cells, row by row, nine numbers a row. False when the dialogue stopped.
bool enterByRows(Console& console, Grid& grid) {
    if (console.atTerminal) {
        return enterRowLines(console, grid);
    }
    printRowInstructions(console.out);
    for (int r = 0; r < boardSize; ++r) {
        console.out << RowLetter[r];
        if (!readRow(console, grid, r)) {
            return false;
        }
    }
    return true;
}

// Reads a position entry's value, from piped input, naming its cell when the row and column
// name one.
bool readValue(Console& console, int row, int column, int& value) {
    char awaited[] = "the value for cell ??";
    const bool known = row >= 0 && column >= 1 && column <= boardSize;
    awaited[sizeof awaited - 3] = known ? RowLetter[row] : '?';
    awaited[sizeof awaited - 2] = known ? static_cast<char>('0' + column) : '?';
    return readNumber(console,
                      known ? std::string_view(awaited, sizeof awaited - 1)
                            : "the value of a position entry",
                      value);
}

// What to type after a position entry was skipped.
constexpr std::string_view retypeEntry = "type the whole entry again, as b 3 7";

// Whether a line of position entry names a cell on the board.
bool onBoard(const PositionLine& entry) {
    return entry.kind == PositionLine::Kind::entry && entry.row >= 0 && entry.column >= 1 &&
           entry.column <= boardSize;
}

// At a terminal, the visual question's line: v or V draws the blank board; a whole entry that
// names a cell is kept as the first one; anything else goes on without the board. False when
// the dialogue stopped.
bool answerVisualLine(Console& console, Grid& grid) {
    TypedLine line;
    if (!readLine(console, questions::visual.awaited, line)) {
        return false;
    }
    const std::string_view text = line.text();
    const bool visual = text[0] == 'v' || text[0] == 'V';
    const PositionLine entry = readPositionLine(text, line.tooLong());
    if (!visual && onBoard(entry)) {
        grid[entry.row][entry.column - 1] = entry.value;
        Notice(console) << "sudoku-helper: took \"" << Quoted{text} << "\" as the first entry\n";
        return true;
    }
    if (text.size() > 1) {
        noteTakenAnswer(console, text);
    }
    // v or V shows the board (each question's own rule, see docs/design.md).
    if (visual) {
        printBlankBoard(console.out);
    }
    return true;
}

// At a terminal, each line is one whole entry: a row letter, a column and a number ("b 3 7",
// "B3 7", "b37"), or a terminator; any other line is skipped whole with a note, and the next
// line is read as a whole entry again. False when the dialogue stopped.
bool enterPositionLines(Console& console, Grid& grid) {
    printPositionInstructions(console.out);
    if (!answerVisualLine(console, grid)) {
        return false;
    }
    TypedLine line;
    for (;;) {
        console.out << "Enter your number with its position or enter 0 0 0 if you are done: ";
        PositionLine entry;
        while (entry.kind == PositionLine::Kind::skipped) {
            if (!readLine(console, "a position entry", line)) {
                return false;
            }
            entry = readPositionLine(line.text(), line.tooLong());
            if (entry.kind == PositionLine::Kind::skipped) {
                noteSkippedLine(console, line, entry.fault, "a cell holds one number from 0 to 9",
                                retypeEntry);
            }
        }
        if (entry.kind == PositionLine::Kind::end) {
            if (!entry.leftOver.empty()) {
                Notice(console) << "sudoku-helper: skipped \"" << Quoted{entry.leftOver}
                                << "\": " << alreadyComplete << '\n';
            }
            return true;
        }
        if (!onBoard(entry)) {
            console.out
                << "That position is not on the board: rows are A to I and columns 1 to 9.\n";
            continue;
        }
        grid[entry.row][entry.column - 1] = entry.value;
    }
}

// Stores values at named positions until a terminator entry. False when the dialogue stopped.
bool enterByPositions(Console& console, Grid& grid) {
    if (console.atTerminal) {
        return enterPositionLines(console, grid);
    }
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
        const int row = rowOfLetter(*rowCharacter);
        int column = 0;
        int value = 0;
        if (!readNumber(console, "the column number of a position entry", column) ||
            !readValue(console, row, column, value)) {
            return false;
        }
        if (isTerminator(*rowCharacter)) {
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

// At a terminal, when entry stops with cells filled: the line that enters them again at the
// first question, so that nothing typed is lost.
void printResumeLine(Console& console, const Grid& grid) {
    if (!console.atTerminal || isEmpty(grid)) {
        return;
    }
    Notice notice(console);
    notice << "sudoku-helper: to go on later, type this line at the first question:\n";
    printGoOnLine(notice, grid);
}

bool enterUntilAccepted(Console& console, Grid& grid, GridCheck& check) {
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
        check = checkEnteredGrid(console, grid);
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

} // namespace

bool enterPuzzle(Console& console, Grid& grid, GridCheck& check) {
    if (enterUntilAccepted(console, grid, check)) {
        return true;
    }
    printResumeLine(console, grid);
    return false;
}

} // namespace sudoku
