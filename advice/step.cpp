#include "advice/step.hpp"

namespace sudoku::ladder {

void startStep(LadderStep& step, Technique technique) {
    step.technique = technique;
    step.number = 0;
    step.numbers = 0;
    step.unitCount = 0;
    step.cellCount = 0;
    step.chainLength = 0;
    step.deadCell = -1;
    step.deadUnit = -1;
    step.deadNumber = 0;
    step.rulesOut = {};
    step.clears = {};
    step.premiseCount = 0;
}

void restOn(LadderStep& step, int cell, int numbers) {
    if (numbers == 0) {
        return;
    }
    for (int i = 0; i < step.premiseCount; ++i) {
        if (step.premise[i].cell == cell) {
            step.premise[i].numbers = static_cast<std::uint16_t>(step.premise[i].numbers | numbers);
            return;
        }
    }
    step.premise[step.premiseCount++] = {static_cast<std::uint8_t>(cell),
                                         static_cast<std::uint16_t>(numbers)};
}

void restOnUnit(LadderStep& step, int unit, int kept, int numbers) {
    for (int k = 0; k < boardSize; ++k) {
        if ((kept >> k & 1) == 0) {
            restOn(step, cellOf(unit, k), numbers);
        }
    }
}

bool ruleOut(const Pencil& pencil, LadderStep& step, const CellSet& region, int numbers) {
    step.rulesOut = {region, numbers};
    settle(pencil, step);
    return !step.clears.cells.empty();
}

void settle(const Pencil& pencil, LadderStep& step) {
    step.clears = {};
    forEachCell(step.rulesOut.cells, [&](int cell) {
        const int gone = pencil.candidates[cell] & step.rulesOut.numbers;
        if (gone != 0) {
            step.clears.cells.add(cell);
            step.clears.numbers |= gone;
        }
    });
}

bool premiseHolds(const Pencil& pencil, const LadderStep& step) {
    for (int i = 0; i < step.premiseCount; ++i) {
        if ((pencil.candidates[step.premise[i].cell] & step.premise[i].numbers) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace sudoku::ladder
