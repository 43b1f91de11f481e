#include "board/board_picture.hpp"

#include "board/text_writer.hpp"

#include <ostream>

namespace sudoku {

void printGrid(std::ostream& out, const Grid& grid) {
    TextWriter text(out);
    text << " _1_2_3_4_5_6_7_8_9_\n";
    for (int r = 0; r < boardSize; ++r) {
        text << RowLetter[r] << '|';
        for (const int value : grid[r]) {
            if (value != 0) {
                text << value << '|';
            } else {
                text << "_|";
            }
        }
        text << '\n';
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
