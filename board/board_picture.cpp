/*
 * Draws the board as labelled text into a TextWriter, either from a grid's values or as a fixed
 * empty picture. The two functions share no state, and each spells out the column header, so a
 * change of layout has to be made in both.
 */
#include "board/board_picture.hpp"

#include <cstring>
#include <string_view>

namespace sudoku {

void printGrid(TextWriter& text, const Grid& grid) {
    // The usual cells, 0 to 9, each as one copy from here: "_|" for 0, then digit and bar.
    constexpr std::string_view smallCells = "_|1|2|3|4|5|6|7|8|9|";
    // The longest row: letter and bar, nine numbers of the greatest length with a bar each, and
    // the newline.
    constexpr int rowRoom = 2 + boardSize * (maxDecimalLength + 1) + 1;
    text << " _1_2_3_4_5_6_7_8_9_\n";
    for (int r = 0; r < boardSize; ++r) {
        char* end = text.reserve<rowRoom>();
        *end++ = RowLetter[r];
        *end++ = '|';
        for (const int value : grid[r]) {
            // The cast makes negative values huge, so one test covers both bounds. A 3 copies "3|"
            // from offset 6, while -1 goes to formatDecimal.
            if (static_cast<unsigned>(value) <= 9U) {
                std::memcpy(end, &smallCells[2 * static_cast<std::size_t>(value)], 2);
                end += 2;
            } else {
                end = formatDecimal(end, value);
                *end++ = '|';
            }
        }
        *end++ = '\n';
        text.commit(end);
    }
}

void printBlankBoard(TextWriter& text) {
    text << " _1_2_3_4_5_6_7_8_9_\n"
         << "A|_|_|_|_|_|_|_|_|_|\n"
         << "B|_|_|_|_|_|_|_|_|_|\n"
         << "C|_|_|_|_|_|_|_|_|_|\n"
         << "D|_|_|_|_|_|_|_|_|_|\n"
         << "E|_|_|_|_|_|_|_|_|_|\n"
         << "F|_|_|_|_|_|_|_|_|_|\n"
         << "G|_|_|_|_|_|_|_|_|_|\n"
         << "H|_|_|_|_|_|_|_|_|_|\n"
         << "I|_|_|_|_|_|_|_|_|_|\n";
}

} // namespace sudoku
