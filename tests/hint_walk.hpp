#pragma once

// Following every hint of a puzzle to the end, as a person would: the rounds, then the number
// the hint gives typed in, then the rounds again, until the grid is full.

#include "advice/hint.hpp"
#include "board/grid.hpp"
#include "console/text_writer.hpp"
#include "solver/solve_puzzle.hpp"

namespace walk {

// Drops the trace.
class NullSink : public sudoku::OutputSink {
  public:
    bool write(const char* /*text*/, std::size_t /*length*/) override { return true; }
};

// Runs the walk from the givens; calls `onHint(grid, hint)` at every stall, before the hint's
// number is typed in. Returns the number of hints.
template <typename OnHint>
int followHints(sudoku::Grid grid, const sudoku::Grid& solution, OnHint onHint) {
    NullSink sink;
    sudoku::TextWriter trace(sink);
    sudoku::Hint hint;
    int hints = 0;
    for (;;) {
        if (sudoku::solvePuzzle(trace, grid).emptyCells == 0 || hints == 81) {
            return hints;
        }
        sudoku::findHint(grid, solution, hint);
        onHint(grid, hint);
        grid[hint.cell.row][hint.cell.column] = hint.number;
        ++hints;
    }
}

} // namespace walk
