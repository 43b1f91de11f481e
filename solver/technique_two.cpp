#include "solver/technique_two.hpp"

#include "board/text_writer.hpp"
#include "solver/box_survey.hpp"

namespace sudoku {

TechniqueTwoResult applyTechniqueTwo(TextWriter& trace, Grid& grid, LineSets& lines,
                                     Surveys& surveys, int box) {
    trace << "\ttechnique 2\n";
    const BoxSurvey& survey = resurveyBox(trace, grid, box, surveys);
    const int(&needed)[boardSize] = survey.neededNumbers[box];

    int emptyCells = emptyCellsOf(grid, box);
    const BoxBounds bounds = boxBounds(box);
    TechniqueTwoResult result{false, needed[0] == 0};
    for (int k = 0; k < boardSize && needed[k] != 0; ++k) {
        const int number = needed[k];
        // The cells that can take the number: empty, with neither row nor column holding it.
        const int possible = emptyCells & ~cellsBlockedFor(lines, bounds, number);
        // Only the last number's outcome survives the loop.
        result.placed = isSingle(possible);
        if (result.placed) {
            const int spot = singleMember(possible);
            fillCell(grid, lines, bounds.firstRow + spot / boxSize,
                     bounds.firstColumn + spot % boxSize, number);
            emptyCells &= ~(1 << spot);
        }
    }
    return result;
}

} // namespace sudoku
