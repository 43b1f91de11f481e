#pragma once

// Whether a grid obeys the rules of sudoku: every cell empty or 1 to 9, and no value twice in
// a row, a column or a box. Givens that break them make the techniques' results unreliable.

#include "board/grid.hpp"

namespace sudoku {

enum class RuleBreak {
    valueOutOfRange,  // where = row * 9 + column of the cell
    repeatedInRow,    // where = row 0..8
    repeatedInColumn, // where = column 0..8
    repeatedInBox,    // where = box 0..8
};

struct RuleProblem {
    RuleBreak kind;
    int where;
    int value;
};

// Every problem of a grid: cells out of range in row-major order, then repeated values in
// rows, columns and boxes, each unit in order and its values ascending.
struct RuleProblems {
    // Out-of-range cells cannot also repeat, and a unit repeats at most four values.
    static constexpr int capacity = boardSize * boardSize + 3 * boardSize * 4;
    RuleProblem list[capacity];
    int count = 0;
};

// Finds every way the grid breaks the rules; an empty list when it obeys them.
RuleProblems checkRules(const Grid& grid);

} // namespace sudoku
