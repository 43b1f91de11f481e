// Singles, the placements: a number with one place in a unit (rows, then columns, then boxes;
// numbers ascending), else a cell with one candidate (in reading order).

#include "advice/rungs.hpp"

namespace sudoku::ladder {

namespace {

// Hidden single: a number with one place in a unit.
bool findHiddenSingle(const Pencil& pencil, LadderStep& step) {
    for (int u = 0; u < unitCount; ++u) {
        for (int number = 1; number <= boardSize; ++number) {
            const int places = placesIn(pencil, u, number);
            if (!isSingle(places)) {
                continue;
            }
            startStep(step, Technique::hiddenSingle);
            step.number = number;
            step.units[step.unitCount++] = u;
            step.cells[step.cellCount++] = cellOf(u, lowestMember(places));
            restOnUnit(step, u, places, numberBit(number));
            return true;
        }
    }
    return false;
}

// Naked single: a cell with one candidate.
bool findNakedSingle(const Pencil& pencil, LadderStep& step) {
    for (int cell = 0; cell < cellCount; ++cell) {
        if (isSingle(pencil.candidates[cell])) {
            startStep(step, Technique::nakedSingle);
            step.number = lowestMember(pencil.candidates[cell]);
            step.cells[step.cellCount++] = cell;
            restOnCell(pencil, step, cell);
            return true;
        }
    }
    return false;
}

} // namespace

bool findSingle(const Pencil& pencil, LadderStep& step) {
    return findHiddenSingle(pencil, step) || findNakedSingle(pencil, step);
}

} // namespace sudoku::ladder
