/*
 * Fills in a ladder step and tests it against pencil marks. Starting a step empties its rulings
 * and premises, which a rung then adds. Rulings and premises stay as stated, while the clearings
 * are derived from them, so one step can be settled again on other marks.
 */
#include "advice/step.hpp"

namespace sudoku::ladder {

// Resets only the counts; the pattern and old array entries stay until overwritten.
void startStep(LadderStep& step, Technique technique) {
    step.technique = technique;
    step.rulingCount = 0;
    step.premiseCount = 0;
}

void restOn(LadderStep& step, int cell, int numbers) {
    if (numbers == 0) {
        return;
    }
    // Merging keeps one entry per cell, which the premise array's size relies on: 3, then 8, for
    // one cell become {3, 8}.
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
        // `kept` holds positions in the unit, not cell indices: 5 (bits 0 and 2) spares positions
        // 0 and 2.
        if ((kept >> k & 1) == 0) {
            restOn(step, cellOf(unit, k), numbers);
        }
    }
}

bool ruleOut(const Pencil& pencil, LadderStep& step, const CellSet& region, int numbers) {
    step.rulingCount = 0;
    return alsoRuleOut(pencil, step, region, numbers);
}

bool alsoRuleOut(const Pencil& pencil, LadderStep& step, const CellSet& region, int numbers) {
    step.rulesOut[step.rulingCount++] = {region, numbers};
    settle(pencil, step);
    return clearsAny(step);
}

bool clearsAny(const LadderStep& step) {
    for (int i = 0; i < step.rulingCount; ++i) {
        if (!step.clears[i].cells.empty()) {
            return true;
        }
    }
    return false;
}

void settle(const Pencil& pencil, LadderStep& step) {
    for (int i = 0; i < step.rulingCount; ++i) {
        const Elimination& ruling = step.rulesOut[i];
        Elimination& clears = step.clears[i];
        clears = {};
        forEachCell(ruling.cells, [&](int cell) {
            const int gone = pencil.candidates[cell] & ruling.numbers;
            if (gone != 0) {
                clears.cells.add(cell);
                // A union over the cells: ruling out {3, 8} where cells hold {3, 5} and {8, 9}
                // gives {3, 8}, though each loses one.
                clears.numbers |= gone;
            }
        });
    }
}

bool absencesHold(const Pencil& pencil, const LadderStep& step) {
    for (int i = 0; i < step.premiseCount; ++i) {
        if ((pencil.candidates[step.premise[i].cell] & step.premise[i].numbers) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace sudoku::ladder
