#include "advice/ladder.hpp"

#include "advice/contradiction.hpp"
#include "advice/pencil.hpp"

#include <bit>
#include <cstring>

namespace sudoku {

namespace ladder {

namespace {

// --- Singles: the placements ---------------------------------------------------------------

// A number with one place in a unit (rows, then columns, then boxes; numbers ascending), else a
// cell with one candidate (in reading order).
bool findSingle(const Pencil& pencil, LadderStep& step) {
    for (int u = 0; u < unitCount; ++u) {
        int number = 1;
        while (number <= boardSize && !isSingle(pencil.places[u][number])) {
            ++number;
        }
        if (number > boardSize) {
            continue;
        }
        const int position = lowestMember(placesIn(pencil, u, number));
        startStep(step, Technique::hiddenSingle);
        step.number = number;
        step.units[0] = u;
        step.unitCount = 1;
        step.cells[0] = tables.unitCells[u][position];
        step.cellCount = 1;
        step.dependsOn = relianceInUnit(pencil, u, 1 << position, numberBit(number));
        return true;
    }
    for (int cell = 0; cell < cellCount; ++cell) {
        if (isSingle(pencil.candidates[cell])) {
            startStep(step, Technique::nakedSingle);
            step.number = lowestMember(pencil.candidates[cell]);
            step.cells[0] = cell;
            step.cellCount = 1;
            step.dependsOn = relianceOn(pencil, cell, allNumbers);
            return true;
        }
    }
    return false;
}

// --- Locked candidates ---------------------------------------------------------------------

// The line (a row or column unit) that holds every box position of `positions` in box `box`,
// or -1 when they span more than one row and more than one column.
int lineOfBoxPositions(int box, int positions) {
    int rows = 0;
    int columns = 0;
    for (int p = positions; p != 0; p &= p - 1) {
        const int k = lowestMember(p);
        rows |= 1 << (k / boxSize);
        columns |= 1 << (k % boxSize);
    }
    const Cell first = cellOfBox(box, 0);
    if (isSingle(rows)) {
        return first.row + lowestMember(rows);
    }
    if (isSingle(columns)) {
        return boardSize + first.column + lowestMember(columns);
    }
    return -1;
}

// The positions of a unit's cells that lie in another unit.
int positionsWithin(int walked, int crossed) {
    int positions = 0;
    for (int k = 0; k < boardSize; ++k) {
        const int cell = tables.unitCells[walked][k];
        for (const int u : tables.unitsOfCell[cell]) {
            positions |= static_cast<int>(u == crossed) << k;
        }
    }
    return positions;
}

// In unit `inside`, the number's places all lie in unit `along` too: it leaves the rest of
// `along`. Pointing (a box and a line) and claiming (a line and a box) are this.
bool tryLocked(const Pencil& pencil, LadderStep& step, Technique technique, int inside, int along,
               int number) {
    startStep(step, technique);
    if (!clearInUnit(pencil, step, along, positionsWithin(along, inside), numberBit(number))) {
        return false;
    }
    step.number = number;
    step.units[0] = inside;
    step.units[1] = along;
    step.unitCount = 2;
    step.dependsOn =
        relianceInUnit(pencil, inside, positionsWithin(inside, along), numberBit(number));
    return true;
}

// In a box, a number's places all lie in one line: it leaves the rest of that line.
bool findPointing(const Pencil& pencil, LadderStep& step) {
    for (int box = 0; box < boardSize; ++box) {
        const int boxUnit = 2 * boardSize + box;
        for (int number = 1; number <= boardSize; ++number) {
            const int places = placesIn(pencil, boxUnit, number);
            const int line = places == 0 ? -1 : lineOfBoxPositions(box, places);
            if (line >= 0 && tryLocked(pencil, step, Technique::pointing, boxUnit, line, number)) {
                return true;
            }
        }
    }
    return false;
}

// In a line, a number's places all lie in one box: it leaves the rest of that box.
bool findClaiming(const Pencil& pencil, LadderStep& step) {
    for (int line = 0; line < 2 * boardSize; ++line) {
        for (int number = 1; number <= boardSize; ++number) {
            const int places = placesIn(pencil, line, number);
            // The line's three boxes hold its positions 0-2, 3-5 and 6-8.
            const int thirds = static_cast<int>((places & 0x7) != 0) |
                               static_cast<int>((places & 0x38) != 0) << 1 |
                               static_cast<int>((places & 0x1C0) != 0) << 2;
            if (!isSingle(thirds)) {
                continue;
            }
            const int boxUnit = tables.unitsOfCell[tables.unitCells[line][lowestMember(places)]][2];
            if (tryLocked(pencil, step, Technique::claiming, line, boxUnit, number)) {
                return true;
            }
        }
    }
    return false;
}

// --- Naked and hidden subsets --------------------------------------------------------------

// Calls `visit(subset)` for each subset of two or three (`size`) members of `pool` (bit k for
// member k), in increasing order, until it returns true; returns whether one did.
template <typename Visit> bool forEachSubset(int pool, int size, Visit visit) {
    for (int a = pool; a != 0; a &= a - 1) {
        for (int b = a & (a - 1); b != 0; b &= b - 1) {
            const int pair = (a & -a) | (b & -b);
            if (size == 2) {
                if (visit(pair)) {
                    return true;
                }
                continue;
            }
            for (int c = b & (b - 1); c != 0; c &= c - 1) {
                if (visit(pair | (c & -c))) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The positions in unit `shared` of the cells at `positions` of unit `unit`.
int positionsIn(int shared, int unit, int positions) {
    int within = 0;
    for (int k = 0; k < boardSize; ++k) {
        const int cell = tables.unitCells[shared][k];
        for (int p = positions; p != 0; p &= p - 1) {
            within |= static_cast<int>(tables.unitCells[unit][lowestMember(p)] == cell) << k;
        }
    }
    return within;
}

// The cells at `positions` of unit `u`, if they can hold only as many numbers as there are of
// them: those numbers leave every unit the cells share (a line and a box, at times).
bool tryNakedSubset(const Pencil& pencil, LadderStep& step, int u, int positions, int size) {
    int numbers = 0;
    for (int p = positions; p != 0; p &= p - 1) {
        numbers |= pencil.candidates[tables.unitCells[u][lowestMember(p)]];
    }
    if (countOf(numbers) != size) {
        return false;
    }
    startStep(step, size == 2 ? Technique::nakedPair : Technique::nakedTriple);
    bool any = false;
    for (const int shared : tables.unitsOfCell[tables.unitCells[u][lowestMember(positions)]]) {
        const int within = positionsIn(shared, u, positions);
        if (countOf(within) == size) {
            any = clearInUnit(pencil, step, shared, within, numbers) || any;
        }
    }
    if (!any) {
        return false;
    }
    step.numbers = numbers;
    step.units[0] = u;
    step.unitCount = 1;
    for (int p = positions; p != 0; p &= p - 1) {
        const int cell = tables.unitCells[u][lowestMember(p)];
        step.cells[step.cellCount++] = cell;
        step.dependsOn |= relianceOn(pencil, cell, allNumbers & ~numbers);
    }
    return true;
}

// `size` cells of a unit that can hold only `size` numbers between them: no other cell of the
// units they share can hold those numbers.
bool findNakedSubset(const Pencil& pencil, LadderStep& step, int size) {
    for (int u = 0; u < unitCount; ++u) {
        int pool = 0; // positions of empty cells with at most `size` candidates
        for (int k = 0; k < boardSize; ++k) {
            const int count = countOf(pencil.candidates[tables.unitCells[u][k]]);
            pool |= static_cast<int>(count >= 2 && count <= size) << k;
        }
        if (forEachSubset(pool, size, [&](int positions) {
                return tryNakedSubset(pencil, step, u, positions, size);
            })) {
            return true;
        }
    }
    return false;
}

// `size` numbers of a unit that can go only in `size` of its cells: those cells can hold no
// other number.
bool findHiddenSubset(const Pencil& pencil, LadderStep& step, int size) {
    for (int u = 0; u < unitCount; ++u) {
        int pool = 0; // numbers with two to `size` places in the unit
        int placesOf[boardSize + 1] = {};
        for (int number = 1; number <= boardSize; ++number) {
            placesOf[number] = placesIn(pencil, u, number);
            const int count = countOf(placesOf[number]);
            pool |= static_cast<int>(count >= 2 && count <= size) << number;
        }
        const bool found = forEachSubset(pool, size, [&](int numbers) {
            int positions = 0;
            for (int n = numbers; n != 0; n &= n - 1) {
                positions |= placesOf[lowestMember(n)];
            }
            if (countOf(positions) != size) {
                return false;
            }
            startStep(step, size == 2 ? Technique::hiddenPair : Technique::hiddenTriple);
            for (int p = positions; p != 0; p &= p - 1) {
                const int cell = tables.unitCells[u][lowestMember(p)];
                step.cells[step.cellCount++] = cell;
                step.region.add(cell);
                step.removes = allNumbers & ~numbers;
                if ((pencil.candidates[cell] & ~numbers) != 0) {
                    step.cleared.add(cell);
                    step.removed |= pencil.candidates[cell] & ~numbers;
                }
            }
            if (step.cleared.empty()) {
                return false;
            }
            step.numbers = numbers;
            step.units[0] = u;
            step.unitCount = 1;
            step.dependsOn = relianceInUnit(pencil, u, positions, numbers);
            return true;
        });
        if (found) {
            return true;
        }
    }
    return false;
}

// --- Fish ----------------------------------------------------------------------------------

// The base lines `lines` (bit l for line first + l), if the number's places in them lie in as
// many cover lines: the number leaves the rest of the cover lines.
bool tryFish(const Pencil& pencil, LadderStep& step, int number, int first, int lines, int size) {
    const int coverFirst = boardSize - first;
    int covers = 0;
    for (int l = lines; l != 0; l &= l - 1) {
        covers |= placesIn(pencil, first + lowestMember(l), number);
    }
    if (countOf(covers) != size) {
        return false;
    }
    startStep(step, size == 2 ? Technique::xWing : Technique::swordfish);
    for (int c = covers; c != 0; c &= c - 1) {
        // A cover line's position k lies in base line k.
        clearInUnit(pencil, step, coverFirst + lowestMember(c), lines, numberBit(number));
    }
    if (step.cleared.empty()) {
        return false;
    }
    step.number = number;
    for (int l = lines; l != 0; l &= l - 1) {
        step.units[step.unitCount++] = first + lowestMember(l);
        step.dependsOn |=
            relianceInUnit(pencil, first + lowestMember(l), covers, numberBit(number));
    }
    int coverCount = 0;
    for (int c = covers; c != 0; c &= c - 1) {
        step.covers[coverCount++] = coverFirst + lowestMember(c);
    }
    return true;
}

// In `size` rows (or columns), a number can go only in the same `size` columns (or rows): it
// leaves the rest of those columns (or rows).
bool findFish(const Pencil& pencil, LadderStep& step, int size) {
    for (int number = 1; number <= boardSize; ++number) {
        for (const int first : {0, boardSize}) { // base lines: rows, then columns
            int pool = 0;
            for (int line = 0; line < boardSize; ++line) {
                const int count = countOf(placesIn(pencil, first + line, number));
                pool |= static_cast<int>(count >= 2 && count <= size) << line;
            }
            if (forEachSubset(pool, size, [&](int lines) {
                    return tryFish(pencil, step, number, first, lines, size);
                })) {
                return true;
            }
        }
    }
    return false;
}

// --- Wings ---------------------------------------------------------------------------------

// The pivot with these pincers, if they make a wing: z, the one number both pincers hold, leaves
// every cell that sees both pincers (XY-wing) or all three cells (XYZ-wing).
bool tryWing(const Pencil& pencil, LadderStep& step, int pivot, int first, int second,
             int pivotSize) {
    const int numbers = pencil.candidates[pivot];
    const int firstNumbers = pencil.candidates[first];
    const int secondNumbers = pencil.candidates[second];
    const int z = firstNumbers & secondNumbers;
    if (secondNumbers == firstNumbers || !isSingle(z)) {
        return false;
    }
    const bool shaped = pivotSize == 2
                            ? (z & numbers) == 0 && ((firstNumbers | secondNumbers) & ~z) == numbers
                            : (firstNumbers | secondNumbers) == numbers;
    if (!shaped) {
        return false;
    }
    startStep(step, pivotSize == 2 ? Technique::xyWing : Technique::xyzWing);
    for (const int cell : tables.peers[first]) {
        if (cell != pivot && cell != second && sees(cell, second) &&
            (pivotSize == 2 || sees(cell, pivot))) {
            step.region.add(cell);
            if ((pencil.candidates[cell] & z) != 0) {
                step.cleared.add(cell);
            }
        }
    }
    if (step.cleared.empty()) {
        return false;
    }
    step.removed = z;
    step.removes = z;
    step.number = lowestMember(z);
    const int cells[3] = {pivot, first, second};
    for (int i = 0; i < 3; ++i) {
        step.cells[i] = cells[i];
        step.cellNumbers[i] = pencil.candidates[cells[i]];
        step.dependsOn |= relianceOn(pencil, cells[i], allNumbers);
    }
    step.cellCount = 3;
    return true;
}

// A pivot and two pincers it sees, where either way the pivot goes one pincer holds z:
// XY-wing (a pivot of two numbers x and y, pincers of x and z and of y and z; z leaves the
// cells that see both pincers) and XYZ-wing (a pivot of x, y and z, the same pincers; z leaves
// the cells that see all three).
bool findWing(const Pencil& pencil, LadderStep& step, int pivotSize) {
    for (int pivot = 0; pivot < cellCount; ++pivot) {
        const int numbers = pencil.candidates[pivot];
        if (countOf(numbers) != pivotSize) {
            continue;
        }
        // The pincers: peers with two candidates, one of them the pivot's (XY-wing) or both
        // (XYZ-wing).
        int pincers[peerCount];
        int pincerCount = 0;
        for (const int peer : tables.peers[pivot]) {
            const int peerNumbers = pencil.candidates[peer];
            const bool fits =
                pivotSize == 2 ? isSingle(peerNumbers & numbers) : (peerNumbers & ~numbers) == 0;
            if (countOf(peerNumbers) == 2 && fits) {
                pincers[pincerCount++] = peer;
            }
        }
        for (int a = 0; a < pincerCount; ++a) {
            for (int b = a + 1; b < pincerCount; ++b) {
                if (tryWing(pencil, step, pivot, pincers[a], pincers[b], pivotSize)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// --- The ladder ----------------------------------------------------------------------------

// The simplest elimination the grid allows, if any.
bool findElimination(const Pencil& pencil, LadderStep& step, FoundContradictions& found) {
    return findPointing(pencil, step) || findClaiming(pencil, step) ||
           findNakedSubset(pencil, step, 2) || findNakedSubset(pencil, step, 3) ||
           findHiddenSubset(pencil, step, 2) || findHiddenSubset(pencil, step, 3) ||
           findFish(pencil, step, 2) || findFish(pencil, step, 3) || findWing(pencil, step, 2) ||
           findWing(pencil, step, 3) || findContradiction(pencil, step, found);
}

// Removes what the step clears, noting which step did.
void applyElimination(Pencil& pencil, const LadderStep& step, int index) {
    for (int cell = 0; cell < cellCount; ++cell) {
        if (!step.cleared.has(cell)) {
            continue;
        }
        for (int gone = pencil.candidates[cell] & step.removed; gone != 0; gone &= gone - 1) {
            pencil.removedBy[cell][lowestMember(gone)] = static_cast<unsigned char>(index);
        }
        removeCandidates(pencil, cell, step.removed);
    }
}

// Works out again what each step shown clears when only the steps shown have been taken, as
// the person who follows the hint sees the grid: a step the placement does not need may have
// cleared some of the same cells first. The reasoning of each step shown still holds, as it rests
// only on steps shown.
void settleShownSteps(Pencil& pencil, LadderRun& run) {
    for (int i = 0; i + 1 < run.stepCount; ++i) {
        if ((run.shown >> i & 1U) == 0) {
            continue;
        }
        LadderStep& step = run.steps[i];
        step.cleared = {};
        step.removed = 0;
        for (int cell = 0; cell < cellCount; ++cell) {
            if (step.region.has(cell) && (pencil.candidates[cell] & step.removes) != 0) {
                step.cleared.add(cell);
                step.removed |= pencil.candidates[cell] & step.removes;
            }
        }
        applyElimination(pencil, step, i);
    }
}

void startPencil(const Grid& grid, Pencil& pencil) {
    int rows[boardSize] = {};
    int columns[boardSize] = {};
    int boxes[boardSize] = {};
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            const int bit = numberBit(grid[r][c]);
            rows[r] |= bit;
            columns[c] |= bit;
            boxes[boxOf({r, c})] |= bit;
        }
    }
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            const int open = allNumbers & ~(rows[r] | columns[c] | boxes[boxOf({r, c})]);
            pencil.candidates[r * boardSize + c] = grid[r][c] == 0 ? open : 0;
        }
    }
    std::memset(pencil.places, 0, sizeof pencil.places);
    for (int cell = 0; cell < cellCount; ++cell) {
        for (int n = pencil.candidates[cell]; n != 0; n &= n - 1) {
            const int number = lowestMember(n);
            for (int k = 0; k < 3; ++k) {
                pencil.places[tables.unitsOfCell[cell][k]][number] |=
                    1 << tables.positionInUnit[cell][k];
            }
        }
    }
    std::memset(pencil.removedBy, noStep, sizeof pencil.removedBy);
}

// Settles the steps shown (see settleShownSteps) from the grid.
void showOnly(const Grid& grid, LadderRun& run) {
    if (run.shown == 0) {
        return;
    }
    Pencil pencil;
    startPencil(grid, pencil);
    settleShownSteps(pencil, run);
}

} // namespace

} // namespace ladder

void runLadder(const Grid& grid, LadderRun& run, const Grid* solution) {
    using namespace ladder;
    Pencil pencil;
    startPencil(grid, pencil);
    FoundContradictions found;
    found.solution = solution;
    run.stepCount = 0;
    run.placed = false;
    run.shown = 0;
    for (;;) {
        LadderStep& step = run.steps[run.stepCount];
        if (findSingle(pencil, step)) {
            ++run.stepCount;
            run.placed = true;
            break;
        }
        if (run.stepCount == LadderRun::maxEliminations || !findElimination(pencil, step, found)) {
            return;
        }
        applyElimination(pencil, step, run.stepCount);
        ++run.stepCount;
    }
    // The placement's eliminations, and theirs in turn: each depends only on earlier ones.
    std::uint64_t needed = run.steps[run.stepCount - 1].dependsOn;
    for (int i = run.stepCount - 2; i >= 0; --i) {
        if ((needed >> i & 1U) != 0) {
            needed |= run.steps[i].dependsOn;
        }
    }
    run.shown = needed;
    showOnly(grid, run);
}

} // namespace sudoku