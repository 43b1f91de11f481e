// Singles, the placements: a number with one place in a unit (rows, then columns, then boxes;
// numbers ascending), else a cell with one candidate (in reading order). Both read only the
// candidates.

#include "advice/rungs.hpp"

namespace sudoku::ladder {

namespace {

// Hidden single: a number with one place in a unit, the numbers one cell of the unit can hold
// and no other; found from the candidates alone, as the ladder's start looks for one before the
// places are in step.
bool findHiddenSingle(const Pencil& pencil, LadderStep& step, int units) {
    for (int us = units; us != 0; us &= us - 1) {
        const int u = lowestMember(us);
        Tally<int> numbers;
        for (const int cell : tables.unitCells[u]) {
            numbers.add(pencil.candidates[cell]);
        }
        if (numbers.single() == 0) {
            continue;
        }
        const int number = lowestMember(numbers.single());
        int position = 0;
        while (!holds(pencil, cellOf(u, position), number)) {
            ++position;
        }
        startStep(step, Technique::hiddenSingle);
        step.pattern = Single{cellOf(u, position), number, u};
        restOnUnit(step, u, 1 << position, numberBit(number));
        return true;
    }
    return false;
}

// Naked single: a cell with one candidate.
bool findNakedSingle(const Pencil& pencil, LadderStep& step, const CellSet& cells) {
    int single = -1;
    forEachCell(cells, [&](int cell) {
        if (single < 0 && isSingle(pencil.candidates[cell])) {
            single = cell;
        }
    });
    if (single < 0) {
        return false;
    }
    startStep(step, Technique::nakedSingle);
    step.pattern = Single{single, lowestMember(pencil.candidates[single]), -1};
    restOnCell(pencil, step, single);
    return true;
}

} // namespace

bool findSingle(const Pencil& pencil, LadderStep& step, const Changed& changed) {
    return findHiddenSingle(pencil, step, changed.units) ||
           findNakedSingle(pencil, step, changed.cells);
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
