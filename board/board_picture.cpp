#include "board/board_picture.hpp"

#include "board/text_writer.hpp"

#include <ostream>

namespace sudoku {

void printGrid(std::ostream& out, const Grid& grid) {
    TextWriter text(out);
    text << " _1_2_3_4_5_6_7_8_9_\n";
    for (int r = 0; r < boardSize; ++r) {
        // A row is put together locally and appended in one piece.
        char line[2 + boardSize * (maxDecimalLength + 1) + 1];
        char* end = line;
        *end++ = RowLetter[r];
        *end++ = '|';
        for (const int value : grid[r]) {
            if (value != 0) {
                end = formatDecimal(end, value);
            } else {
                *end++ = '_';
            }
            *end++ = '|';
        }
        *end++ = '\n';
        text << std::string_view(line, static_cast<std::size_t>(end - line));
    }
}

void printBlankBoard(std::ostream& out) {
    out << " _1_2_3_4_5_6_7_8_9_\n"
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
