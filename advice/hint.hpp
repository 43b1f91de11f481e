#pragma once

// Where to go when the techniques stall: the next step a person can take, and why.

#include "advice/ladder.hpp"
#include "board/grid.hpp"

namespace sudoku {

// The most lines a hint should take, a page: a longer path of the ladder gives way to a shorter
// proof of a placement.
inline constexpr int pageLines = 40;

struct Hint {
    enum class Kind {
        ladder,       // the ladder found a placement: its steps to show, then the placement
        fromSolution, // the ladder found none: `number` in `cell`, from the only solution
    };
    Kind kind;
    LadderRun ladder;
    // The number the hint places, and where, whichever its kind.
    int number = 0;
    Cell cell{0, 0};
};

// The hint for a grid the techniques stalled on, given its only solution. The ladder's first
// rung is a number with one place in a row (rows A to I, numbers ascending), then in a column
// (columns 1 to 9), then in a box, then a cell with one candidate; without one, the ladder
// takes eliminations until one appears. When it finds none, the hint is the empty cell with the
// fewest candidates (the first in reading order among ties) with its number in the solution.
// The grid must have an empty cell: the rounds stop only at a full grid or a stall, and a stall
// leaves one.
void findHint(const Grid& grid, const Grid& solution, Hint& hint);

// The hint's lines: the shown steps, each in its rung's words, then the placement; or, in the
// answer form, the number the solution puts in the cell.
void sayHint(const Hint& hint, ladder::LineCollector& lines);

} // namespace sudoku
