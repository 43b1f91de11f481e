// The technique ladder on grids made from the input, held to the full grid they come from: a
// full valid grid the first byte picks, with cells emptied by the rest (so one solution or
// many). Every elimination the ladder makes must keep that grid's number in its cell, and a
// placement must be that grid's number: whatever else completes the givens, logic alone never
// rules out a grid that does. When the givens have exactly one solution, the ladder also takes
// the steps that rest on it (BUG+1, unique rectangle), the steps shown must be enough on their
// own for the placement, and the hint's lines must be whole and at most 110 characters wide.
// The ladder takes the same steps when it searches every rung each time.

#include "advice/ladder.hpp"
#include "board/grid.hpp"
#include "dialogue/hint_lines.hpp"
#include "exact/exact_solver.hpp"

#include "../shown_steps.hpp"
#include "full_grids.hpp"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

using fuzzing::require;

namespace {

// The sink the hint's lines are kept in.
class KeptText : public sudoku::OutputSink {
  public:
    bool write(const char* text, std::size_t length) override {
        kept.append(text, length);
        return true;
    }
    std::string kept;
};

void checkLines(const sudoku::Grid& grid, const sudoku::Grid& solution) {
    std::istringstream in;
    KeptText out;
    KeptText err;
    {
        sudoku::Console console(in, out, err);
        sudoku::printHint(console, grid, solution);
    }
    require(!err.kept.empty() && err.kept.back() == '\n');
    std::size_t start = 0;
    for (std::size_t end = err.kept.find('\n'); end != std::string::npos;
         end = err.kept.find('\n', start)) {
        require(end - start <= 110 && err.kept.compare(start, 6, "hint: ") == 0);
        start = end + 1;
    }
}

} // namespace

void fuzzing::checkInput(Bytes input) {
    const auto grid = gridInputOf(input);
    if (!grid) {
        return;
    }
    sudoku::Grid givens{};
    int empty = 0;
    for (int i = 0; i < 81; ++i) {
        // Each byte empties its cell or keeps it; a short input keeps the rest.
        const bool emptied = grid->byteFor(i) >= 128;
        givens[i / 9][i % 9] = emptied ? 0 : grid->numberIn(i);
        empty += emptied ? 1 : 0;
    }
    if (empty == 0) {
        return; // the ladder runs on a grid with an empty cell
    }
    const sudoku::Solutions solutions = sudoku::countSolutions(givens);
    const bool unique = solutions.count == sudoku::SolutionCount::one;
    static sudoku::LadderRun run;
    static sudoku::LadderRun searched;
    sudoku::runLadder(givens, run, unique ? &solutions.solution : nullptr);
    // Skipping the rungs that found nothing while what they read is unchanged takes the same
    // steps as searching every rung each time.
    sudoku::runLadder(givens, searched, unique ? &solutions.solution : nullptr, false);
    require(run.stepCount == searched.stepCount && run.placed == searched.placed);
    for (int i = 0; i < run.stepCount; ++i) {
        const sudoku::LadderStep& a = run.steps[i];
        const sudoku::LadderStep& b = searched.steps[i];
        require(a.technique == b.technique && a.pattern == b.pattern &&
                a.rulingCount == b.rulingCount);
        for (int r = 0; r < a.rulingCount; ++r) {
            require(a.clears[r].numbers == b.clears[r].numbers &&
                    a.clears[r].cells.within(b.clears[r].cells) &&
                    b.clears[r].cells.within(a.clears[r].cells));
        }
    }
    for (int i = 0; i < run.stepCount; ++i) {
        const sudoku::LadderStep& step = run.steps[i];
        if (run.placed && i + 1 == run.stepCount) {
            const sudoku::Single& placed = sudoku::placementOf(step);
            require(grid->numberIn(placed.cell) == placed.number);
            continue;
        }
        sudoku::ladder::forEachCleared(step, [&](int cell, int numbers) {
            require((numbers >> grid->numberIn(cell) & 1) == 0);
        });
    }
    if (unique && run.placed) {
        require(shown::holdWithout(givens, run, -1));
        checkLines(givens, solutions.solution);
    }
}
