#include "solver/technique_two.hpp"

#include "solver/box_lines.hpp"
#include "solver/box_survey.hpp"

#include <ostream>

namespace sudoku {

TechniqueTwoResult applyTechniqueTwo(std::ostream& out, Grid& grid, int box) {
    out << "\ttechnique 2\n";
    BoxSurvey survey;
    surveyBox(out, grid, box, survey);
    const int(&needed)[boardSize] = survey.neededNumbers[box];

    BoxLines lines(grid, box);
    TechniqueTwoResult result{false, needed[0] == 0};
    const BoxBounds bounds = boxBounds(box);
    for (int k = 0; k < boardSize && needed[k] != 0; ++k) {
        const int number = needed[k];
        // possible[p]: the cell at box position p can take the number.
        int possible[boardSize];
        int spotRow = 0;
        int spotColumn = 0;
        int p = 0;
        for (int r = bounds.firstRow; r <= bounds.lastRow; ++r) {
            for (int c = bounds.firstColumn; c <= bounds.lastColumn; ++c, ++p) {
                possible[p] = grid[r][c] == 0 && !lines.rowOrColumnHolds(r, c, number) ? 1 : 0;
                if (possible[p] == 1) {
                    spotRow = r;
                    spotColumn = c;
                }
            }
        }
        int places = 0;
        for (const int flag : possible) {
            places += flag;
        }
        // Only the last number's outcome survives the loop.
        result.placed = places == 1;
        if (result.placed) {
            grid[spotRow][spotColumn] = number;
            lines.noteFilled(spotRow, spotColumn, number);
        }
    }
    return result;
}

} // namespace sudoku
