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

// The number a hint gives, and where.
inline void hintedNumber(const sudoku::Hint& hint, int& cell, int& number) {
    if (hint.kind == sudoku::Hint::Kind::fromSolution) {
        cell = hint.cell.row * 9 + hint.cell.column;
        number = hint.number;
        return;
    }
    const sudoku::LadderStep& placement = hint.ladder.steps[hint.ladder.stepCount - 1];
    cell = placement.cells[0];
    number = placement.number;
}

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
        int cell = 0;
        int number = 0;
        hintedNumber(hint, cell, number);
        grid[cell / 9][cell % 9] = number;
        ++hints;
    }
}

} // namespace walk
