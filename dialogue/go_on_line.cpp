/*
 * Formats the grid in a local buffer, then appends it to the notice.
 */
#include "dialogue/go_on_line.hpp"

#include "board/puzzle_line.hpp"

#include <string_view>

namespace sudoku {

void printGoOnLine(Notice& notice, const Grid& grid) {
    char line[puzzleLineLength];
    putPuzzleLine(line, grid);
    // The length is explicit because `line` has no room for a terminating null.
    notice << "r " << std::string_view(line, puzzleLineLength) << '\n';
}

} // namespace sudoku
