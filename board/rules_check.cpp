#include "board/rules_check.hpp"

namespace sudoku {

namespace {

bool inRange(int value) {
    return value >= 1 && value <= boardSize;
}

// Bit v for a value v from 1 to 9, otherwise 0. Computed, not branched on: the check walks
// every cell, and which hold values follows no pattern.
int valueBit(int value) {
    return -static_cast<int>(inRange(value)) & (1 << (static_cast<unsigned>(value) & 31U));
}

void add(RuleProblems& problems, RuleBreak kind, int where, int value) {
    problems.list[problems.count++] = {kind, where, value};
}

// Cell (r, c) of unit `index` of a kind: row `index`, column `index` or box `index`,
// at position 0..8 within it.
int cellOfUnit(const Grid& grid, RuleBreak kind, int index, int position) {
    switch (kind) {
    case RuleBreak::repeatedInRow:
        return grid[index][position];
    case RuleBreak::repeatedInColumn:
        return grid[position][index];
    default: {
        const BoxBounds bounds = boxBounds(index);
        return grid[bounds.firstRow + position / boxSize][bounds.firstColumn + position % boxSize];
    }
    }
}

// Adds, for every unit of one kind, each value 1 to 9 that it holds more than once.
void findRepeats(const Grid& grid, RuleBreak kind, RuleProblems& problems) {
    for (int index = 0; index < boardSize; ++index) {
        // Bit v of each set stands for the value v: the values seen so far, and those seen again.
        int seen = 0;
        int repeated = 0;
        for (int position = 0; position < boardSize; ++position) {
            const int value = cellOfUnit(grid, kind, index, position);
            const int bit = valueBit(value);
            repeated |= seen & bit;
            seen |= bit;
        }
        for (int value = 1; repeated != 0; ++value) {
            if ((repeated & (1 << value)) != 0) {
                add(problems, kind, index, value);
                repeated &= ~(1 << value);
            }
        }
    }
}

} // namespace

RuleProblems checkRules(const Grid& grid) {
    RuleProblems problems;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            if (grid[r][c] != 0 && !inRange(grid[r][c])) {
                add(problems, RuleBreak::valueOutOfRange, r * boardSize + c, grid[r][c]);
            }
        }
    }
    findRepeats(grid, RuleBreak::repeatedInRow, problems);
    findRepeats(grid, RuleBreak::repeatedInColumn, problems);
    findRepeats(grid, RuleBreak::repeatedInBox, problems);
    return problems;
}

} // namespace sudoku
