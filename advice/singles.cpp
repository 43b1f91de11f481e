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
            step.pattern = Single{cellOf(u, lowestMember(places)), number, u};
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
            step.pattern = Single{cell, lowestMember(pencil.candidates[cell]), -1};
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

void sayPlacement(const LadderStep& step, bool afterEliminations, LineCollector& lines) {
    const Single& single = placementOf(step);
    HintLine line;
    line << (afterEliminations ? "then " : "");
    if (single.unit < 0) {
        line << "cell ";
        printCell(line, single.cell);
        line << " has one candidate: " << single.number;
    } else {
        printUnit(line, single.unit);
        line << " has one place for " << single.number << ": cell ";
        printCell(line, single.cell);
    }
    lines.take(line.text());
}

} // namespace sudoku::ladder
