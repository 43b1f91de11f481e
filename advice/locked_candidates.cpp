// Locked candidates, where a box meets a line (54 meetings): when a number's places in one of
// the two all lie in the meeting, the number leaves the rest of the other. From a box it is
// pointing (boxes 1 to 9, numbers ascending, the box's rows then its columns); from a line,
// claiming (rows, then columns; numbers ascending).

#include "advice/rungs.hpp"

namespace sudoku::ladder {

namespace {

// In unit `inside`, the number's places all lie in unit `along`: it leaves the rest of `along`.
bool tryMeeting(const Pencil& pencil, LadderStep& step, Technique technique, int inside, int along,
                int number) {
    const int places = placesIn(pencil, inside, number);
    const int meeting = positionsWithin(inside, along);
    const int kept = positionsWithin(along, inside);
    if (places == 0 || (places & ~meeting) != 0 || (placesIn(pencil, along, number) & ~kept) == 0) {
        return false;
    }
    startStep(step, technique);
    CellSet rest;
    for (int k = 0; k < boardSize; ++k) {
        if ((kept >> k & 1) == 0) {
            rest.add(cellOf(along, k));
        }
    }
    if (!ruleOut(pencil, step, rest, numberBit(number))) {
        return false;
    }
    step.number = number;
    step.units[step.unitCount++] = inside;
    step.units[step.unitCount++] = along;
    restOnUnit(step, inside, meeting, numberBit(number));
    return true;
}

// The line through a box's cells at position 0 + 3k (rows, k 0..2) or position k (columns).
int lineOfBox(int box, int k) {
    const Cell first = cellOfBox(box, 0);
    return k < boxSize ? first.row + k : boardSize + first.column + k - boxSize;
}

} // namespace

bool findPointing(const Pencil& pencil, LadderStep& step) {
    for (int box = 0; box < boardSize; ++box) {
        const int boxUnit = 2 * boardSize + box;
        for (int number = 1; number <= boardSize; ++number) {
            for (int k = 0; k < 2 * boxSize; ++k) {
                if (tryMeeting(pencil, step, Technique::pointing, boxUnit, lineOfBox(box, k),
                               number)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool findClaiming(const Pencil& pencil, LadderStep& step) {
    for (int line = 0; line < 2 * boardSize; ++line) {
        for (int number = 1; number <= boardSize; ++number) {
            for (int third = 0; third < boxSize; ++third) {
                const int boxUnit = tables.unitsOfCell[cellOf(line, third * boxSize)][2];
                if (tryMeeting(pencil, step, Technique::claiming, line, boxUnit, number)) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace sudoku::ladder
