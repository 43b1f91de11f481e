#include "solver/solve_puzzle.hpp"

#include "solver/technique_one.hpp"
#include "solver/technique_two.hpp"
#include "solver/working_grid.hpp"

namespace sudoku {

namespace {

// Both techniques on one box, each repeated under its own rule (fixed rules, see
// docs/design.md): technique 1 while a pass fills the bottom-right cell, technique 2 while a
// pass places the highest needed number.
void solveBox(TextWriter& trace, WorkingGrid& work, int box) {
    while (applyTechniqueOne(trace, work, box)) {
    }
    while (applyTechniqueTwo(trace, work, box)) {
    }
}

} // namespace

SolveReport solvePuzzle(TextWriter& trace, Grid& grid) {
    trace << "\n\n";
    WorkingGrid work(grid);
    SolveReport report{0, 0};
    int previousCount = -1; // none before the first round, which is never judged stalled
    bool stalled = false;
    do {
        for (int box = 0; box < boardSize; ++box) {
            solveBox(trace, work, box);
        }
        report.emptyCells = work.emptyCells();
        trace << "zeros = " << report.emptyCells << "\n\n";
        stalled = report.emptyCells == previousCount;
        previousCount = report.emptyCells;
        ++report.rounds;
    } while (report.emptyCells > 0 && !stalled);
    return report;
}

} // namespace sudoku
