#include "solver/box_survey.hpp"

#include "board/text_writer.hpp"
#include "solver/box_lines.hpp"

#include <ostream>

namespace sudoku {

namespace {

// Writes every entry of a list, each followed by ", ", then a blank line.
void writeList(TextWriter& text, const int (&list)[boardSize]) {
    for (const int entry : list) {
        if (entry != 0) {
            text << entry << ", ";
        }
    }
    text << "\n\n";
}

} // namespace

void surveyBox(std::ostream& out, const Grid& grid, int box, BoxSurvey& survey) {
    survey = BoxSurvey{};
    int(&numbers)[boardSize] = survey.numbersInBox[box];
    int(&needed)[boardSize] = survey.neededNumbers[box];

    const BoxBounds bounds = boxBounds(box);
    int count = 0;
    int held = 0; // bit n set: n is among the numbers in the box
    for (int r = bounds.firstRow; r <= bounds.lastRow; ++r) {
        for (int c = bounds.firstColumn; c <= bounds.lastColumn; ++c) {
            if (grid[r][c] != 0) {
                numbers[count++] = grid[r][c];
                held |= numberBit(grid[r][c]);
            }
        }
    }
    TextWriter text(out);
    text << "     numbers in box " << box + 1 << "\n";
    writeList(text, numbers);

    count = 0;
    for (int number = 1; number <= boardSize; ++number) {
        if ((held & numberBit(number)) == 0) {
            needed[count++] = number;
        }
    }
    text << "    needed numbers for box " << box + 1 << "\n";
    writeList(text, needed);
}

} // namespace sudoku
