#pragma once

// The line rules of entry at a terminal, where each line typed is one whole entry: in position
// entry a row letter, a column and a number; in row entry whole rows, or the whole puzzle as a
// puzzle line on the first line. A line that is not one is skipped whole, and the reason is
// named in a note. Pure: the entry dialogue reads the lines and writes the notes.

#include "board/grid.hpp"

#include <string_view>

namespace sudoku {

// Why a line is skipped.
enum class LineProblem {
    none,
    notANumber,     // `token` is not a number
    outOfIntRange,  // `token` is a number outside -2147483648 to 2147483647
    cellRange,      // a cell's number outside 0 to 9
    rowCount,       // row entry: `count` numbers, not nine for each row still to type
    puzzleLength,   // row entry: a puzzle line of `count` characters, not 81
    puzzleNotFirst, // row entry: a puzzle line typed for a row after A
    entryShape,     // position entry: not a row letter, a column and a number
    tooLong,        // longer than any entry
};

struct LineFault {
    LineProblem problem = LineProblem::none;
    std::string_view token = {};
    int count = 0;
    int row = 0; // rowCount: the row 0..8 the line was typed for
};

// Whether a row character ends position entry: the digit 0, or the letter o in either case (a
// fixed rule, see docs/design.md).
constexpr bool isTerminator(char rowCharacter) {
    return rowCharacter == '0' || rowCharacter == 'o' || rowCharacter == 'O';
}

// A line of position entry.
struct PositionLine {
    enum class Kind { entry, end, skipped };
    Kind kind = Kind::skipped;
    int row = -1;   // entry: 0..8, or -1 when the row character names no row
    int column = 0; // entry: as typed, 1..9 on the board
    int value = 0;  // entry: 0..9
    // end: what followed the terminator, its column and value, which nothing reads.
    std::string_view leftOver = {};
    LineFault fault = {}; // skipped: why
};

// Reads a line of position entry (`text` as TypedLine gives it: not empty, no blanks at either
// end). A terminator (0, o or O) on its own, or followed by its column and value, ends the
// entry.
PositionLine readPositionLine(std::string_view text, bool tooLong);

// A line of row entry.
struct RowsLine {
    enum class Kind { rows, puzzle, skipped };
    Kind kind = Kind::skipped;
    int rowCount = 0;                        // rows: how many rows it holds
    int numbers[boardSize * boardSize] = {}; // rows: their numbers, row by row
    LineFault fault = {};                    // skipped: why
};

// Reads a line of row entry typed for row `row` (0..8): nine numbers 0 to 9 for each of the
// rows from there that it fills, or, for row A, a puzzle line.
RowsLine readRowsLine(std::string_view text, bool tooLong, int row);

} // namespace sudoku
