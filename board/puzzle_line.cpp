/*
 * Converts between a grid and its line of 81 characters, cell i being row i / 9, column i % 9.
 */
#include "board/puzzle_line.hpp"

#include <algorithm>

namespace sudoku {

namespace {

bool isCellCharacter(char ch) {
    return (ch >= '0' && ch <= '9') || ch == '.';
}

} // namespace

bool holdsOnlyCellCharacters(std::string_view text) {
    return std::ranges::all_of(text, isCellCharacter);
}

// Checks nothing: the line must hold at least 81 characters, all digits or dots. Both '0' and '.'
// give 0.
void readPuzzleLine(std::string_view line, Grid& grid) {
    for (int i = 0; i < puzzleLineLength; ++i) {
        const char ch = line[static_cast<std::size_t>(i)];
        grid[i / boardSize][i % boardSize] = ch == '.' ? 0 : ch - '0';
    }
}

// Writes exactly 81 characters and no terminating null, so the caller provides the room.
char* putPuzzleLine(char* at, const Grid& grid) {
    for (const auto& row : grid) {
        for (const int value : row) {
            *at++ = value == 0                 ? '.'
                    : value >= 1 && value <= 9 ? static_cast<char>('0' + value)
                                               : '?';
        }
    }
    return at;
}

} // namespace sudoku
