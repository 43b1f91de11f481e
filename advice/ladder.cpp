#include "advice/ladder.hpp"

#include "board/number_sets.hpp"
#include "board/units.hpp"

#include <array>
#include <bit>
#include <cstring>

namespace sudoku {

namespace {

constexpr int cellCount = boardSize * boardSize;
constexpr int peerCount = 20;
// What `removedBy` holds for a candidate no step removed.
constexpr unsigned char noStep = 0xFF;

// The units as cell indices, each cell's units, and each cell's peers (the cells that share a
// unit with it), computed once from the table of units.
struct Tables {
    int unitCells[unitCount][boardSize];
    int unitsOfCell[cellCount][3];
    int positionInUnit[cellCount][3]; // the cell's place in each of its units, 0..8
    int peers[cellCount][peerCount];
};

constexpr int indexOf(Cell cell) {
    return cell.row * boardSize + cell.column;
}

constexpr Tables tables = [] {
    Tables all{};
    for (int u = 0; u < unitCount; ++u) {
        for (int k = 0; k < boardSize; ++k) {
            all.unitCells[u][k] = indexOf(units[static_cast<std::size_t>(u)].cells[k]);
        }
    }
    for (int cell = 0; cell < cellCount; ++cell) {
        const Cell at{cell / boardSize, cell % boardSize};
        const auto ofCell = unitsOf(at);
        for (int k = 0; k < 3; ++k) {
            const int u = ofCell[static_cast<std::size_t>(k)];
            all.unitsOfCell[cell][k] = u;
            for (int p = 0; p < boardSize; ++p) {
                if (all.unitCells[u][p] == cell) {
                    all.positionInUnit[cell][k] = p;
                }
            }
        }
        int count = 0;
        for (int other = 0; other < cellCount; ++other) {
            if (other != cell && seesCell(at, {other / boardSize, other % boardSize})) {
                all.peers[cell][count++] = other;
            }
        }
    }
    return all;
}();

bool sees(int a, int b) {
    return seesCell({a / boardSize, a % boardSize}, {b / boardSize, b % boardSize});
}

// How many members each number set has: a table, since the release build may not assume a
// population-count instruction, and the ladder asks this of every cell many times a step.
constexpr auto memberCounts = [] {
    std::array<unsigned char, 1 << (boardSize + 1)> counts{};
    for (std::size_t set = 0; set < counts.size(); ++set) {
        counts[set] = static_cast<unsigned char>(std::popcount(set));
    }
    return counts;
}();

int countOf(int set) {
    return memberCounts[static_cast<std::size_t>(set)];
}

// The candidates of every cell, and which step of the ladder removed each candidate that is
// gone (noStep for those the givens rule out).
struct Pencil {
    int candidates[cellCount];
    // Where each number can go in each unit, bit k for the unit's k-th cell: every rung asks
    // this, so it is kept in step rather than gathered from nine cells each time.
    int places[unitCount][boardSize + 1];
    unsigned char removedBy[cellCount][boardSize + 1];
};

// Takes numbers from a cell's candidates, keeping the places in step.
void removeCandidates(Pencil& pencil, int cell, int numbers) {
    for (int gone = pencil.candidates[cell] & numbers; gone != 0; gone &= gone - 1) {
        const int number = lowestMember(gone);
        for (int k = 0; k < 3; ++k) {
            pencil.places[tables.unitsOfCell[cell][k]][number] &=
                ~(1 << tables.positionInUnit[cell][k]);
        }
    }
    pencil.candidates[cell] &= ~numbers;
}

// The earlier steps that removed any of `numbers` from the cell.
std::uint64_t relianceOn(const Pencil& pencil, int cell, int numbers) {
    std::uint64_t steps = 0;
    for (int gone = numbers & ~pencil.candidates[cell]; gone != 0; gone &= gone - 1) {
        const int by = pencil.removedBy[cell][lowestMember(gone)];
        if (by != noStep) {
            steps |= std::uint64_t{1} << by;
        }
    }
    return steps;
}

// The box positions (or line positions) of a unit where a number is a candidate, bit k for the
// unit's k-th cell.
int placesIn(const Pencil& pencil, int unit, int number) {
    return pencil.places[unit][number];
}

// Clears the numbers from every cell of the unit outside the positions kept, noting them in the
// step; returns whether any cell lost one.
bool clearInUnit(const Pencil& pencil, LadderStep& step, int unit, int keptPositions, int numbers) {
    bool any = false;
    step.removes = numbers;
    for (int k = 0; k < boardSize; ++k) {
        const int cell = tables.unitCells[unit][k];
        if ((keptPositions >> k & 1) != 0) {
            continue;
        }
        step.region.add(cell);
        if ((pencil.candidates[cell] & numbers) != 0) {
            step.cleared.add(cell);
            step.removed |= pencil.candidates[cell] & numbers;
            any = true;
        }
    }
    return any;
}

// The earlier steps a unit's pattern needs: those that removed `numbers` from the unit's cells
// outside the positions.
std::uint64_t relianceInUnit(const Pencil& pencil, int unit, int positions, int numbers) {
    std::uint64_t steps = 0;
    for (int k = 0; k < boardSize; ++k) {
        if ((positions >> k & 1) == 0) {
            steps |= relianceOn(pencil, tables.unitCells[unit][k], numbers);
        }
    }
    return steps;
}

void startStep(LadderStep& step, Technique technique) {
    step = LadderStep{};
    step.technique = technique;
}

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

// --- Contradiction -------------------------------------------------------------------------

// The grid under an assumption, filled by singles alone. It keeps, for each unit and number,
// how many places are left, so that each removal finds at once a dead end (a cell or unit with
// nothing left) or a new single, instead of a walk over the grid per link; and which link of the
// chain removed each candidate (noStep: gone before the assumption).
struct Assumption {
    static constexpr int maxLinks = LadderStep::maxChain + 1; // the assumption itself first

    int candidates[cellCount];
    int held[unitCount];
    std::int16_t places[unitCount][boardSize + 1];
    unsigned char removedBy[cellCount][boardSize + 1];
    CellSet nakedSingles;         // cells that may have one candidate left
    int hiddenSingles[unitCount]; // numbers that may have one place left in each unit
    ChainLink links[maxLinks];
    int linkCount = 0;
    bool dead = false;
    int deadCell = -1;
    int deadUnit = -1;
    int deadNumber = 0;
};

// The counts of places of each number in each unit, and the numbers each unit holds, of the
// grid before any assumption.
struct PlaceCounts {
    int held[unitCount];
    std::int16_t places[unitCount][boardSize + 1];
};

void countPlaces(const Pencil& pencil, PlaceCounts& counts) {
    for (int u = 0; u < unitCount; ++u) {
        int open = 0;
        for (int number = 1; number <= boardSize; ++number) {
            counts.places[u][number] = 0;
        }
        for (const int cell : tables.unitCells[u]) {
            open |= pencil.candidates[cell];
            for (int n = pencil.candidates[cell]; n != 0; n &= n - 1) {
                ++counts.places[u][lowestMember(n)];
            }
        }
        // A grid with one solution has a place for every number its unit does not hold.
        counts.held[u] = allNumbers & ~open;
        counts.places[u][0] = 0;
    }
}

// Removes a candidate under the assumption, noting the dead end or the single it makes.
void removeAssumed(Assumption& world, int cell, int number, int link) {
    world.candidates[cell] &= ~numberBit(number);
    world.removedBy[cell][number] = static_cast<unsigned char>(link);
    for (const int u : tables.unitsOfCell[cell]) {
        const int left = --world.places[u][number];
        if ((world.held[u] >> number & 1) != 0) {
            continue;
        }
        if (left == 0 && !world.dead) {
            world.dead = true;
            world.deadUnit = u;
            world.deadNumber = number;
        }
        world.hiddenSingles[u] |= static_cast<int>(left == 1) << number;
    }
}

// Fills a cell under the assumption, as the chain's next link.
void fillAssumed(Assumption& world, int cell, int number, int unit) {
    const int link = world.linkCount++;
    world.links[link] = {cell, number, unit};
    for (const int u : tables.unitsOfCell[cell]) {
        world.held[u] |= numberBit(number);
    }
    for (int other = world.candidates[cell]; other != 0; other &= other - 1) {
        const int gone = lowestMember(other);
        if (gone != number) {
            removeAssumed(world, cell, gone, link);
        } else {
            for (const int u : tables.unitsOfCell[cell]) {
                --world.places[u][gone];
            }
        }
    }
    world.candidates[cell] = 0;
    for (const int peer : tables.peers[cell]) {
        if ((world.candidates[peer] >> number & 1) == 0) {
            continue;
        }
        removeAssumed(world, peer, number, link);
        if (world.candidates[peer] == 0 && !world.dead) {
            world.dead = true;
            world.deadCell = peer;
        }
        if (isSingle(world.candidates[peer])) {
            world.nakedSingles.add(peer);
        }
    }
}

// Fills the next single under the assumption (cells with one candidate first); false when there
// is none.
bool fillNextSingle(Assumption& world) {
    while (!world.nakedSingles.empty()) {
        const int cell = world.nakedSingles.low != 0
                             ? std::countr_zero(world.nakedSingles.low)
                             : 64 + std::countr_zero(world.nakedSingles.high);
        (cell < 64 ? world.nakedSingles.low : world.nakedSingles.high) &=
            ~(std::uint64_t{1} << (cell & 63));
        if (isSingle(world.candidates[cell])) {
            fillAssumed(world, cell, lowestMember(world.candidates[cell]), -1);
            return true;
        }
    }
    for (int u = 0; u < unitCount; ++u) {
        while (world.hiddenSingles[u] != 0) {
            const int number = lowestMember(world.hiddenSingles[u]);
            world.hiddenSingles[u] &= ~numberBit(number);
            if ((world.held[u] >> number & 1) != 0 || world.places[u][number] != 1) {
                continue;
            }
            for (const int cell : tables.unitCells[u]) {
                if ((world.candidates[cell] >> number & 1) != 0) {
                    fillAssumed(world, cell, number, u);
                    return true;
                }
            }
        }
    }
    return false;
}

// The links (bit i for link i) and the earlier ladder steps that the absence of `numbers` from
// a cell under the assumption rests on.
void traceAbsence(const Assumption& world, const Pencil& pencil, int cell, int numbers,
                  unsigned& links, std::uint64_t& steps) {
    for (int gone = numbers & ~world.candidates[cell]; gone != 0; gone &= gone - 1) {
        const int number = lowestMember(gone);
        const int by = world.removedBy[cell][number];
        if (by != noStep) {
            links |= 1U << by;
        } else {
            steps |= relianceOn(pencil, cell, numberBit(number));
        }
    }
}

// Assumes the cell holds the number and fills singles until a dead end, within the longest
// chain allowed. On a dead end, puts the short chain that leads there into the step (only the
// links it needs) and returns true.
bool assumeAndFollow(const Pencil& pencil, const PlaceCounts& counts, int cell, int number,
                     int longest, LadderStep& step) {
    Assumption world;
    std::memcpy(world.candidates, pencil.candidates, sizeof world.candidates);
    std::memcpy(world.held, counts.held, sizeof world.held);
    std::memcpy(world.places, counts.places, sizeof world.places);
    std::memset(world.removedBy, noStep, sizeof world.removedBy);
    std::memset(world.hiddenSingles, 0, sizeof world.hiddenSingles);
    fillAssumed(world, cell, number, -1);
    while (!world.dead) {
        if (world.linkCount > longest || !fillNextSingle(world)) {
            return false;
        }
    }
    // Back from the dead end to the links it rests on.
    unsigned needed = 1; // the assumption itself
    std::uint64_t steps = 0;
    if (world.deadCell >= 0) {
        traceAbsence(world, pencil, world.deadCell, allNumbers, needed, steps);
    } else {
        for (const int c : tables.unitCells[world.deadUnit]) {
            traceAbsence(world, pencil, c, numberBit(world.deadNumber), needed, steps);
        }
    }
    for (int link = world.linkCount - 1; link > 0; --link) {
        if ((needed >> link & 1) == 0) {
            continue;
        }
        const ChainLink& single = world.links[link];
        if (single.unit < 0) {
            traceAbsence(world, pencil, single.cell, allNumbers & ~numberBit(single.number), needed,
                         steps);
        } else {
            for (const int c : tables.unitCells[single.unit]) {
                if (c != single.cell) {
                    traceAbsence(world, pencil, c, numberBit(single.number), needed, steps);
                }
            }
        }
    }
    startStep(step, Technique::contradiction);
    step.number = number;
    step.cells[0] = cell;
    step.cellCount = 1;
    step.cleared.add(cell);
    step.removed = numberBit(number);
    step.region.add(cell);
    step.removes = numberBit(number);
    for (int link = 1; link < world.linkCount; ++link) {
        if ((needed >> link & 1) != 0) {
            step.chain[step.chainLength++] = world.links[link];
        }
    }
    step.deadCell = world.deadCell;
    step.deadUnit = world.deadUnit;
    step.deadNumber = world.deadNumber;
    step.dependsOn = steps | relianceOn(pencil, cell, allNumbers & ~numberBit(number));
    return true;
}

// The contradictions one search found beyond the one it took. Each stays a contradiction while
// its candidate is left, as fewer candidates only bring the dead end sooner, so the ladder takes
// them one by one before it searches again: a search follows every candidate's assumption,
// which costs far more than following one again.
struct FoundContradictions {
    // The grid's only solution, when known: a candidate it holds never leads to a dead end, so
    // only the others need following.
    const Grid* solution = nullptr;

    struct Found {
        int cell;
        int number;
        int chainLength;
    };
    Found list[cellCount * boardSize];
    int count = 0;
};

// The found contradiction with the shortest chain whose candidate is left, taken off the list;
// false when none is left.
bool takeFound(const Pencil& pencil, FoundContradictions& found, LadderStep& step) {
    PlaceCounts counts;
    bool counted = false;
    for (;;) {
        int best = -1;
        for (int i = 0; i < found.count; ++i) {
            const auto& f = found.list[i];
            if ((pencil.candidates[f.cell] >> f.number & 1) != 0 &&
                (best < 0 || f.chainLength < found.list[best].chainLength)) {
                best = i;
            }
        }
        if (best < 0) {
            found.count = 0;
            return false;
        }
        const auto taken = found.list[best];
        found.list[best] = found.list[--found.count];
        if (!counted) {
            countPlaces(pencil, counts);
            counted = true;
        }
        if (assumeAndFollow(pencil, counts, taken.cell, taken.number, LadderStep::maxChain, step)) {
            return true;
        }
    }
}

// Takes the trial as the step if it is the first or its chain is shorter; the one not taken is
// kept among those found.
void keepShorter(LadderStep& step, const LadderStep& trial, bool any, FoundContradictions& found) {
    const bool shorter = !any || trial.chainLength < step.chainLength;
    const LadderStep& kept = shorter ? step : trial;
    if (any || !shorter) {
        found.list[found.count++] = {kept.cells[0], kept.number, kept.chainLength};
    }
    if (shorter) {
        step = trial;
    }
}

// Follows every candidate's assumption within a chain of `limit` links, cells with fewer
// candidates first; puts the one with the shortest chain into the step and keeps the others.
bool searchContradictions(const Pencil& pencil, const PlaceCounts& counts, int sizes, int limit,
                          LadderStep& step, FoundContradictions& found) {
    LadderStep trial;
    bool any = false;
    for (int size = 2; size <= sizes; ++size) {
        for (int cell = 0; cell < cellCount; ++cell) {
            if (countOf(pencil.candidates[cell]) != size) {
                continue;
            }
            int numbers = pencil.candidates[cell];
            if (found.solution != nullptr) {
                numbers &= ~numberBit((*found.solution)[cell / boardSize][cell % boardSize]);
            }
            for (int n = numbers; n != 0; n &= n - 1) {
                const int number = lowestMember(n);
                if (!assumeAndFollow(pencil, counts, cell, number, limit, trial)) {
                    continue;
                }
                keepShorter(step, trial, any, found);
                any = true;
            }
        }
    }
    return any;
}

// A candidate whose assumption leads by singles to a cell or unit with nothing left: the one
// with the shortest chain, cells with fewer candidates first among equals. Short chains are
// looked for first, as most contradictions have one and every assumption followed costs a walk
// per link; the others found are kept for the ladder's next turns.
bool findContradiction(const Pencil& pencil, LadderStep& step, FoundContradictions& found) {
    if (takeFound(pencil, found, step)) {
        return true;
    }
    PlaceCounts counts;
    countPlaces(pencil, counts);
    // A cell with two candidates first: its contradiction leaves it one, a placement at once.
    constexpr int shortChain = 4;
    return searchContradictions(pencil, counts, 2, shortChain, step, found) ||
           searchContradictions(pencil, counts, 2, LadderStep::maxChain, step, found) ||
           searchContradictions(pencil, counts, boardSize, shortChain, step, found) ||
           searchContradictions(pencil, counts, boardSize, LadderStep::maxChain, step, found);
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

void runLadder(const Grid& grid, LadderRun& run, const Grid* solution) {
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
