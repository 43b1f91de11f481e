#include "advice/contradiction.hpp"

#include <bit>
#include <cstring>

namespace sudoku::ladder {

namespace {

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

} // namespace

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

} // namespace sudoku::ladder
