#include "solver/box_survey.hpp"

#include <ostream>

namespace sudoku {

namespace {

// Writes every entry of a list, each followed by ", ", then a blank line.
void writeList(std::ostream& out, const int (&list)[boardSize]) {
    for (const int entry : list) {
        if (entry != 0) {
            out << entry << ", ";
        }
    }
    out << "\n\n";
}

bool listHolds(const int (&list)[boardSize], int number) {
    for (const int entry : list) {
        if (entry == 0) {
            return false;
        }
        if (entry == number) {
            return true;
        }
    }
    return false;
}

} // namespace

void surveyBox(std::ostream& out, const Grid& grid, int box, BoxSurvey& survey) {
    survey = BoxSurvey{};
    int(&numbers)[boardSize] = survey.numbersInBox[box];
    int(&needed)[boardSize] = survey.neededNumbers[box];

    const BoxBounds bounds = boxBounds(box);
    int count = 0;
    for (int r = bounds.firstRow; r <= bounds.lastRow; ++r) {
        for (int c = bounds.firstColumn; c <= bounds.lastColumn; ++c) {
            if (grid[r][c] != 0) {
                numbers[count++] = grid[r][c];
            }
        }
    }
    out << "     numbers in box " << box + 1 << "\n";
    writeList(out, numbers);

    count = 0;
    for (int number = 1; number <= boardSize; ++number) {
        if (!listHolds(numbers, number)) {
            needed[count++] = number;
        }
    }
    out << "    needed numbers for box " << box + 1 << "\n";
    writeList(out, needed);
}

} // namespace sudoku
