// The technique ladder on grids made from the input, held to the full grid they come from: a
// full valid grid the first byte picks, with cells emptied by the rest (so one solution or
// many). Every elimination the ladder makes must keep that grid's number in its cell, and a
// placement must be that grid's number: whatever else completes the givens, logic alone never
// rules out a grid that does.

#include "advice/ladder.hpp"
#include "board/grid.hpp"

#include "full_grids.hpp"

#include <cstddef>
#include <cstdint>

using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* full = fuzzing::fullGridFor(data, size);
    if (full == nullptr) {
        return 0;
    }
    sudoku::Grid givens{};
    int empty = 0;
    for (int i = 0; i < 81; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) + 1;
        // Each byte empties its cell or keeps it; a short input keeps the rest.
        const bool emptied = at < size && data[at] >= 128;
        givens[i / 9][i % 9] = emptied ? 0 : full[i] - '0';
        empty += emptied ? 1 : 0;
    }
    if (empty == 0) {
        return 0; // the ladder runs on a grid with an empty cell
    }
    static sudoku::LadderRun run;
    sudoku::runLadder(givens, run);
    for (int i = 0; i < run.stepCount; ++i) {
        const sudoku::LadderStep& step = run.steps[i];
        if (run.placed && i + 1 == run.stepCount) {
            require(full[step.cells[0]] - '0' == step.number);
            continue;
        }
        for (int cell = 0; cell < 81; ++cell) {
            if (step.cleared.has(cell)) {
                require((step.removed >> (full[cell] - '0') & 1) == 0);
            }
        }
    }
    return 0;
}
