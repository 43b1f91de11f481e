#include "advice/hint.hpp"

#include "advice/pencil.hpp"
#include "advice/rungs.hpp"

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

// The lines of a ladder run that ends in a placement.
int linesOf(const LadderRun& run) {
    ladder::LineCounter counter;
    sayRun(run, counter);
    return counter.count();
}

} // namespace

void findHint(const Grid& grid, const Grid& solution, Hint& hint) {
    runLadder(grid, hint.ladder, &solution);
    // A hint longer than a page gives way to a placement proved at once, when that is shorter.
    const int lines = hint.ladder.placed && hint.ladder.stepCount > 1 ? linesOf(hint.ladder) : 1;
    if (lines > pageLines) {
        LadderRun proof;
        if (provePlacement(grid, proof, solution) && linesOf(proof) < lines) {
            hint.ladder = proof;
        }
    }
    if (hint.ladder.placed) {
        hint.kind = Hint::Kind::ladder;
        const Single& placement = placementOf(hint.ladder.steps[hint.ladder.stepCount - 1]);
        hint.cell = {placement.cell / boardSize, placement.cell % boardSize};
        hint.number = placement.number;
        return;
    }
    hint.kind = Hint::Kind::fromSolution;
    hint.cell = fewestCandidates(grid);
    hint.number = valueAt(solution, hint.cell);
}

void sayHint(const Hint& hint, ladder::LineCollector& lines) {
    if (hint.kind == Hint::Kind::fromSolution) {
        ladder::HintLine line;
        line << "no step this helper knows leads to a number here; the only solution puts "
             << hint.number << " in cell " << RowLetter[hint.cell.row] << hint.cell.column + 1;
        lines.take(line.text());
        return;
    }
    sayRun(hint.ladder, lines);
}

} // namespace sudoku
