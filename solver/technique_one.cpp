#include "solver/technique_one.hpp"

#include "board/text_writer.hpp"
#include "solver/box_survey.hpp"

namespace sudoku {

bool applyTechniqueOne(TextWriter& trace, Grid& grid, LineSets& lines, Surveys& surveys, int box) {
    trace << "\ttechnique 1\n";
    const BoxSurvey& survey = resurveyBox(trace, grid, box, surveys);
    // Fixed for the pass: cells filled during it do not shrink the list.
    const int needed = numberSetOf(survey.neededNumbers[box]);
    if (needed == 0) {
        return false; // a full box: nothing to fill, its bottom-right cell included
    }

    // Only the last cell's outcome survives the loop: it reports on the bottom-right cell.
    bool filled = false;
    const BoxBounds bounds = boxBounds(box);
    for (int r = bounds.firstRow; r <= bounds.lastRow; ++r) {
        for (int c = bounds.firstColumn; c <= bounds.lastColumn; ++c) {
            // The candidates: needed numbers that neither the cell's row nor its column holds.
            const int candidates = openNumbers(grid, lines, needed, r, c);
            filled = isSingle(candidates);
            if (filled) {
                fillCell(grid, lines, r, c, singleMember(candidates));
                trace << "we found one... numbers[" << r << "][" << c << "] = " << grid[r][c]
                      << "\n";
            }
        }
    }
    return filled;
}

} // namespace sudoku
