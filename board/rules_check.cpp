#include "board/rules_check.hpp"

namespace sudoku {

namespace {

bool inRange(int value) {
    return value >= 1 && value <= boardSize;
}

void add(RuleProblems& problems, RuleBreak kind, int where, int value) {
    problems.list[problems.count++] = {kind, where, value};
}

// The values that each unit of one kind (the nine rows, columns or boxes) holds, and those it
// holds more than once, as sets: bit v stands for the value v.
struct UnitValues {
    int seen[boardSize] = {};
    int repeated[boardSize] = {};

    void add(int unit, int bit) {
        repeated[unit] |= seen[unit] & bit;
        seen[unit] |= bit;
    }
};

// Adds, for every unit of one kind, each value 1 to 9 that it holds more than once.
void addRepeats(const UnitValues& units, RuleBreak kind, RuleProblems& problems) {
    for (int index = 0; index < boardSize; ++index) {
        int repeated = units.repeated[index];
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
    // One walk over the cells notes every unit's values; the problems are then listed in order.
    RuleProblems problems;
    UnitValues rows;
    UnitValues columns;
    UnitValues boxes;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            const int value = grid[r][c];
            if (value != 0 && !inRange(value)) {
                add(problems, RuleBreak::valueOutOfRange, r * boardSize + c, value);
            }
            const int bit = numberBit(value);
            rows.add(r, bit);
            columns.add(c, bit);
            boxes.add(boxOf({r, c}), bit);
        }
    }
    addRepeats(rows, RuleBreak::repeatedInRow, problems);
    addRepeats(columns, RuleBreak::repeatedInColumn, problems);
    addRepeats(boxes, RuleBreak::repeatedInBox, problems);
    return problems;
}

} // namespace sudoku
