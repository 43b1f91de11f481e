#include "advice/hint.hpp"

#include "advice/pencil.hpp"

namespace sudoku {

namespace {

// The empty cell with the fewest candidates, the first in reading order among ties.
Cell fewestCandidates(const Grid& grid) {
    ladder::Pencil pencil;
    ladder::startPencil(grid, pencil);
    int chosen = 0;
    int fewest = boardSize + 1;
    for (int cell = 0; cell < ladder::cellCount; ++cell) {
        const int count = ladder::countOf(pencil.candidates[cell]);
        if (grid[cell / boardSize][cell % boardSize] == 0 && count < fewest) {
            fewest = count;
            chosen = cell;
        }
    }
    return {chosen / boardSize, chosen % boardSize};
}

} // namespace

void findHint(const Grid& grid, const Grid& solution, Hint& hint) {
    runLadder(grid, hint.ladder, &solution);
    if (hint.ladder.placed) {
        hint.kind = Hint::Kind::ladder;
        const LadderStep& placement = hint.ladder.steps[hint.ladder.stepCount - 1];
        hint.cell = {placement.cells[0] / boardSize, placement.cells[0] % boardSize};
        hint.number = placement.number;
        return;
    }
    hint.kind = Hint::Kind::fromSolution;
    hint.cell = fewestCandidates(grid);
    hint.number = valueAt(solution, hint.cell);
}

} // namespace sudoku
