// Locked candidates, where a box meets a line (54 meetings): when a number's places in one of
// the two all lie in the meeting, the number leaves the rest of the other. From a box it is
// pointing (boxes 1 to 9, numbers ascending, a row before a column); from a line,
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
    step.pattern = LockedCandidates{number, inside, along};
    restOnUnit(step, inside, meeting, numberBit(number));
    return true;
}

} // namespace

bool findPointing(const Pencil& pencil, LadderStep& step, const Search& search) {
    for (int box = 0; box < boardSize; ++box) {
        const int boxUnit = 2 * boardSize + box;
        const Cell first = cellOfBox(box, 0);
        for (int n = search.numbers; n != 0; n &= n - 1) {
            const int number = lowestMember(n);
            // A box's positions lie a row to a third, so its places lie in one row when they lie
            // in one third, and in one column when each third holds them at the same place.
            const int places = placesIn(pencil, boxUnit, number);
            const int row = thirdOf(places);
            const int column = columnOfBox(places);
            if ((row >= 0 &&
                 tryMeeting(pencil, step, Technique::pointing, boxUnit, first.row + row, number)) ||
                (column >= 0 && tryMeeting(pencil, step, Technique::pointing, boxUnit,
                                           boardSize + first.column + column, number))) {
                return true;
            }
        }
    }
    return false;
}

bool findClaiming(const Pencil& pencil, LadderStep& step, const Search& search) {
    for (int line = 0; line < 2 * boardSize; ++line) {
        for (int n = search.numbers; n != 0; n &= n - 1) {
            const int number = lowestMember(n);
            // A line's three boxes hold its positions 0-2, 3-5 and 6-8.
            const int third = thirdOf(placesIn(pencil, line, number));
            if (third >= 0 && tryMeeting(pencil, step, Technique::claiming, line,
                                         boxUnitOf(cellOf(line, third * boxSize)), number)) {
                return true;
            }
        }
    }
    return false;
}

// "in box 1, 3 can go only in column 1, so F1 cannot hold 3 (pointing)".
void sayLockedCandidates(const LadderStep& step, const StepWords& words) {
    const auto& locked = std::get<LockedCandidates>(step.pattern);
    HintLine reason;
    reason << "in ";
    printUnit(reason, locked.inside);
    reason << ", " << locked.number << " can go only in ";
    printUnit(reason, locked.along);
    sayReasoned(words, reason, step);
}

} // namespace sudoku::ladder
