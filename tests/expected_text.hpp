#pragma once

// The program's fixed texts, written out once for the transcript tests so that each
// expected transcript reads as the sequence of texts the user sees.

#include <string>

namespace expected {

inline const std::string start = "\n\n";
inline const std::string banner = "\t\t\t Sudoku Program \n\n"
                                  "\t\tThis program figures out a sudoku puzzle.\n\n";
inline const std::string modeQuestion =
    "\nHow would you like to enter the numbers?\n"
    "*If you want to enter the numbers a whole row at a time then enter an 'r'\n"
    "*If you want to enter the numbers individually by giving the numbers with \n"
    " their positions then enter an 'i'\n\n"
    "Enter an 'r' or an 'i': ";
inline const std::string rowInstructions =
    "\n\t\tInstructions\n"
    "Enter each row (horizontal) of numbers with each number in the row followed \n"
    "by a space. To help you out, the rows are given letters and there are numbers across "
    "the top. Enter the numbers now.\n"
    " 1_2_3_4_5_6_7_8_9\n";
inline const std::string rowLetters = "ABCDEFGHI";
inline const std::string positionInstructions =
    "\n\t\tInstructions\n"
    "Enter the numbers that you know in their positions.\n"
    "To name the positions of numbers, think of the puzzle like it's a \n"
    "battleship board, with the numbers 1-9 across the top naming the columns \n"
    "and the letters across the side naming the rows.\n"
    "\t*First type in the letter of the row that it is in followed by a space.\n"
    "\t*Second type in the number of the column that the number is in followed by a space. \n"
    "\t*Third type in the number.\n"
    "For example, say there is a seven in box B3 (that is, row two column 3), \n"
    "you would enter 'b 3 7'\n\n"
    "If you need a visual enter 'v'. If you get it then enter anything but v. : ";
inline const std::string positionPrompt =
    "Enter your number with its position or enter 0 0 0 if you are done: ";
inline const std::string offBoard =
    "That position is not on the board: rows are A to I and columns 1 to 9.\n";
inline const std::string blankBoard = " _1_2_3_4_5_6_7_8_9_\n"
                                      "A|_|_|_|_|_|_|_|_|_|\n"
                                      "B|_|_|_|_|_|_|_|_|_|\n"
                                      "C|_|_|_|_|_|_|_|_|_|\n"
                                      "D|_|_|_|_|_|_|_|_|_|\n"
                                      "E|_|_|_|_|_|_|_|_|_|\n"
                                      "F|_|_|_|_|_|_|_|_|_|\n"
                                      "G|_|_|_|_|_|_|_|_|_|\n"
                                      "H|_|_|_|_|_|_|_|_|_|\n"
                                      "I|_|_|_|_|_|_|_|_|_|\n";
inline const std::string enteredTitle = "\n\n\tThis is what you entered...\n";
inline const std::string confirmQuestion = "\n\nIs this correct? y/n: ";
inline const std::string anotherQuestion = "\n\ndo you want to enter another puzzle? (y/n): ";

// The board as the user sees it: board[r] is row r's line after its letter and first bar,
// given here with '_' for an empty cell and each value followed by '|'.
inline std::string board(const char* const (&rows)[9]) {
    std::string text = " _1_2_3_4_5_6_7_8_9_\n";
    for (int r = 0; r < 9; ++r) {
        text += rowLetters[r];
        text += '|';
        text += rows[r];
        text += '\n';
    }
    return text;
}

} // namespace expected

namespace expected {

// The board for a puzzle written as 81 characters, '.' or '0' for an empty cell.
inline std::string boardOf(const std::string& cells) {
    std::string text = " _1_2_3_4_5_6_7_8_9_\n";
    for (int r = 0; r < 9; ++r) {
        text += rowLetters[r];
        text += '|';
        for (int c = 0; c < 9; ++c) {
            const char cell = cells[r * 9 + c];
            text += (cell == '.' || cell == '0') ? '_' : cell;
            text += '|';
        }
        text += '\n';
    }
    return text;
}

} // namespace expected

namespace expected {

inline const std::string allNumbers = "1, 2, 3, 4, 5, 6, 7, 8, 9, ";

// The two survey lines of box 1..9, each list already written as "n, n, ".
inline std::string survey(int boxNumber, const std::string& numbers, const std::string& needed) {
    return "     numbers in box " + std::to_string(boxNumber) + "\n" + numbers + "\n\n" +
           "    needed numbers for box " + std::to_string(boxNumber) + "\n" + needed + "\n\n";
}

// A round in which no box changes: one pass of each technique per box, then the count.
inline std::string idleRound(const std::string (&numbers)[9], const std::string (&needed)[9],
                             int zeros) {
    std::string text;
    for (int box = 0; box < 9; ++box) {
        const std::string lists = survey(box + 1, numbers[box], needed[box]);
        text += "\ttechnique 1\n" + lists + "\ttechnique 2\n" + lists;
    }
    return text + "zeros = " + std::to_string(zeros) + "\n\n";
}

// The report after the last round, up to the see-grid question.
inline std::string report(int repeat, int rounds) {
    return "repeat = " + std::to_string(repeat) + "\n\n" + "\trounds = " + std::to_string(rounds) +
           "\n\n" + "see grid? (y/n): ";
}

inline const std::string solvedTitle = "\n\n\tThis is what was figured out... \n";

// The whole solve phase of an empty grid up to the see-grid question: two idle rounds.
inline std::string emptyGridSolve() {
    std::string numbers[9];
    std::string needed[9];
    for (std::string& list : needed) {
        list = allNumbers;
    }
    return "\n\n" + idleRound(numbers, needed, 81) + idleRound(numbers, needed, 81) + report(81, 2);
}

} // namespace expected

namespace expected {

// The notices on standard error about the grid shown back, and the hints.
inline const std::string correctionAdvice =
    "warning: answer n to correct the puzzle; with these numbers the cells filled may be wrong\n";
inline const std::string noSolution =
    "warning: no grid completes these numbers, so one of them is wrong\n" + correctionAdvice;
inline const std::string severalSolutions =
    "warning: more than one grid completes these numbers, so the techniques cannot fill every "
    "cell; answer n to add a number\n";
// The reminders after the rounds line, for the grid accepted.
inline const std::string noSolutionReminder =
    "warning: no grid completes the numbers entered, so the cells filled may be wrong\n";
inline const std::string severalSolutionsReminder =
    "warning: more than one grid completes the numbers entered, so the techniques could not "
    "fill every cell\n";

} // namespace expected
