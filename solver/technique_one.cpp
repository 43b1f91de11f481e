#include "solver/technique_one.hpp"

#include "board/text_writer.hpp"
#include "solver/box_lines.hpp"
#include "solver/box_survey.hpp"

#include <ostream>

namespace sudoku {

bool applyTechniqueOne(std::ostream& out, Grid& grid, int box) {
    out << "\ttechnique 1\n";
    BoxSurvey survey;
    surveyBox(out, grid, box, survey);
    // Fixed for the pass: cells filled during it do not shrink the list.
    const int(&needed)[boardSize] = survey.neededNumbers[box];
    BoxLines lines(grid, box);

    // Only the last cell's outcome survives the loop: it reports on the bottom-right cell.
    bool filled = false;
    const BoxBounds bounds = boxBounds(box);
    for (int r = bounds.firstRow; r <= bounds.lastRow; ++r) {
        for (int c = bounds.firstColumn; c <= bounds.lastColumn; ++c) {
            int candidates = 0;
            int candidateSlot = 0;
            if (grid[r][c] == 0) {
                // A count of 2 means "two or more": the search need not go on.
                for (int slot = 0; slot < boardSize && needed[slot] != 0 && candidates <= 1;
                     ++slot) {
                    if (!lines.rowOrColumnHolds(r, c, needed[slot])) {
                        ++candidates;
                        candidateSlot = slot;
                    }
                }
            }
            filled = candidates == 1;
            if (filled) {
                grid[r][c] = needed[candidateSlot];
                lines.noteFilled(r, c, grid[r][c]);
                TextWriter(out) << "we found one... numbers[" << r << "][" << c
                                << "] = " << grid[r][c] << "\n";
            }
        }
    }
    return filled;
}

} // namespace sudoku
