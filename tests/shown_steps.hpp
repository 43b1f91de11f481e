#pragma once

// The steps a hint shows, taken as a person following it would: on the grid's own candidates,
// each in turn, checking that its premise holds when its turn comes.

#include "advice/ladder.hpp"
#include "advice/pencil.hpp"
#include "board/grid.hpp"

namespace shown {

// Whether, taking the shown steps but `left` (-1 for none) on the grid's candidates, every step
// after `left` finds its premise true, and the placement too.
inline bool holdWithout(const sudoku::Grid& grid, const sudoku::LadderRun& run, int left) {
    sudoku::ladder::Pencil pencil;
    sudoku::ladder::startPencil(grid, pencil);
    for (int i = 0; i + 1 < run.stepCount; ++i) {
        if (!run.shown[i] || i == left) {
            continue;
        }
        const sudoku::LadderStep& step = run.steps[i];
        if (i > left && !sudoku::ladder::premiseHolds(pencil, step)) {
            return false;
        }
        sudoku::ladder::forEachCleared(step, [&](int cell, int numbers) {
            sudoku::ladder::removeCandidates(pencil, cell, numbers);
        });
    }
    return sudoku::ladder::premiseHolds(pencil, run.steps[run.stepCount - 1]);
}

} // namespace shown
