// The ladder's last rung: a candidate whose assumption leads, by singles alone, to a cell or a
// unit with nothing left cannot be. The assumption is followed on a copy of the pencil marks;
// the step keeps only the singles the dead end needs.
// Which one: the search follows every candidate's assumption up to 2 singles, then 4, 8 and 12,
// and stops at the first limit where one ends in a dead end; among those, the fewest singles
// its trace keeps, then the cell with fewer candidates, then reading order, then the lower
// number. The one taken then drops any single its dead end is reached without.

#include "advice/rungs.hpp"

#include <cstdint>
#include <cstring>

namespace sudoku::ladder {

namespace {

// The places of a number a unit holds, under the assumption or before it: two positions past the
// unit's nine, so that taking a place from them leaves neither no place nor one, and the unit is
// neither a dead end nor a single for it, without asking whether it holds the number.
constexpr int heldPlaces = 0x3 << boardSize;

// The pencil marks under an assumption, filled by singles alone, with which link of the chain
// removed each candidate that went, the cells that can hold each number, and the cells and units
// that may hold a new single. A unit's places for a number it holds are heldPlaces.
struct Assumption {
    static constexpr int maxLinks = maxChain + 1; // the assumption itself, then the singles
    static_assert(maxLinks <= 64, "the links a dead end needs are kept as the bits of 64");

    Pencil pencil;
    // Written when a candidate goes, and read only for those the pencil marks had before the
    // assumption, so it is not cleared for each assumption.
    unsigned char removedBy[cellCount][boardSize + 1];
    // The cells that can hold each number, so that filling a cell visits only the peers that lose
    // its number instead of all twenty.
    CellSet holders[boardSize + 1];
    CellSet nakedSingles;         // cells that may have one candidate left
    int hiddenSingles[unitCount]; // numbers that may have one place left in each unit
    Link links[maxLinks];
    int linkCount = 0;
    bool dead = false;
    int deadCell = -1;
    int deadUnit = -1;
    int deadNumber = 0;
    int filling = -1; // the cell being filled
};

// Takes a candidate from the cell, its places and its holders, noting which link took it and the
// dead end or the single it makes; the cell being filled is no dead end.
void removeAssumed(Assumption& world, int cell, int number, int link) {
    const int left = world.pencil.candidates[cell] &= ~numberBit(number);
    world.holders[number].remove(cell);
    world.removedBy[cell][number] = static_cast<unsigned char>(link);
    if (left == 0 && !world.dead && cell != world.filling) {
        world.dead = true;
        world.deadCell = cell;
    }
    if (isSingle(left)) {
        world.nakedSingles.add(cell);
    }
    for (int k = 0; k < 3; ++k) {
        const int u = tables.unitsOfCell[cell][k];
        const int places = world.pencil.places[u][number] &= ~(1 << tables.positionInUnit[cell][k]);
        if (places == 0 && !world.dead) {
            world.dead = true;
            world.deadUnit = u;
            world.deadNumber = number;
        }
        world.hiddenSingles[u] |= static_cast<int>(isSingle(places)) << number;
    }
}

// Fills a cell under the assumption, as the chain's next link.
void fillAssumed(Assumption& world, int cell, int number, int unit) {
    const int link = world.linkCount++;
    world.links[link] = {cell, number, unit};
    world.filling = cell;
    for (const int u : tables.unitsOfCell[cell]) {
        world.pencil.places[u][number] = heldPlaces;
    }
    for (int other = world.pencil.candidates[cell] & ~numberBit(number); other != 0;
         other &= other - 1) {
        removeAssumed(world, cell, lowestMember(other), link);
    }
    // Its units hold the number now, so only the cell itself loses it.
    world.pencil.candidates[cell] = 0;
    world.holders[number].remove(cell);
    world.removedBy[cell][number] = static_cast<unsigned char>(link);
    // The peers in reading order, as the rest of the search takes cells.
    forEachCell(peerSets[static_cast<std::size_t>(cell)] & world.holders[number],
                [&](int peer) { removeAssumed(world, peer, number, link); });
}

// Fills the next single under the assumption (cells with one candidate first); false when there
// is none.
bool fillNextSingle(Assumption& world) {
    while (!world.nakedSingles.empty()) {
        const bool inLow = world.nakedSingles.low != 0;
        const int cell = inLow ? std::countr_zero(world.nakedSingles.low)
                               : 64 + std::countr_zero(world.nakedSingles.high);
        (inLow ? world.nakedSingles.low : world.nakedSingles.high) &=
            ~(std::uint64_t{1} << (cell & 63));
        if (isSingle(world.pencil.candidates[cell])) {
            fillAssumed(world, cell, lowestMember(world.pencil.candidates[cell]), -1);
            return true;
        }
    }
    for (int u = 0; u < unitCount; ++u) {
        while (world.hiddenSingles[u] != 0) {
            const int number = lowestMember(world.hiddenSingles[u]);
            world.hiddenSingles[u] &= ~numberBit(number);
            const int places = placesIn(world.pencil, u, number);
            if (isSingle(places)) {
                fillAssumed(world, cellOf(u, lowestMember(places)), number, u);
                return true;
            }
        }
    }
    return false;
}

// Whether filling the link's cell takes the candidate: another number of its cell, or its
// number in a cell that sees it.
bool takes(const Link& link, int cell, int number) {
    return cell == link.cell ? number != link.number
                             : number == link.number && sees(cell, link.cell);
}

// The links (bit i for link i) that the absence of `numbers` from a cell, used at link `usedAt`
// (or at the dead end), rests on, given the links already `needed`: a link already needed that
// comes before and takes the candidate accounts for it; else the link that took it (none for an
// absence from before the assumption).
std::uint64_t traceAbsence(const Pencil& before, const Assumption& world, int cell, int numbers,
                           int usedAt, std::uint64_t needed) {
    std::uint64_t links = 0;
    const std::uint64_t earlier = needed & ((std::uint64_t{1} << usedAt) - 1);
    // Only a candidate of the pencil marks can have been taken by a link.
    for (int gone = numbers & ~world.pencil.candidates[cell] & before.candidates[cell]; gone != 0;
         gone &= gone - 1) {
        const int number = lowestMember(gone);
        bool takenByNeeded = false;
        for (std::uint64_t l = earlier; l != 0 && !takenByNeeded; l &= l - 1) {
            takenByNeeded = takes(world.links[std::countr_zero(l)], cell, number);
        }
        if (!takenByNeeded) {
            links |= std::uint64_t{1} << world.removedBy[cell][number];
        }
    }
    return links;
}

// The most singles an assumption is followed for.
constexpr int longestFollow = 40;

// How far the search looked when it found a dead end `singles` singles after the assumption:
// it looks up to 2, then 4, 8, 12 and 40 singles, and stops at the first limit that finds one.
int limitFor(int singles) {
    for (const int limit : {2, 4, 8, 12}) {
        if (singles <= limit) {
            return limit;
        }
    }
    return longestFollow;
}

// Assumes the cell holds the number and fills singles until a dead end, within longestFollow
// singles. On a dead end, puts the singles it needs into the step, sets how far the search
// looked to find it, and returns true.
// `marked` is the pencil marks with heldPlaces for the numbers a unit has no place for.
bool assumeAndFollow(const Pencil& pencil, const Pencil& marked, const Holders& holders, int cell,
                     int number, int furthest, LadderStep& step, int& limit) {
    Assumption world;
    world.pencil = marked;
    std::memcpy(world.holders, holders.of, sizeof world.holders);
    std::memset(world.hiddenSingles, 0, sizeof world.hiddenSingles);
    fillAssumed(world, cell, number, -1);
    while (!world.dead) {
        if (world.linkCount > furthest || !fillNextSingle(world)) {
            return false;
        }
    }
    startStep(step, Technique::contradiction);
    limit = limitFor(world.linkCount - 1);
    // Back from the dead end to the links it rests on.
    std::uint64_t needed = 1; // the assumption itself; a link a bit (maxLinks fits)
    const int end = world.linkCount;
    if (world.deadCell >= 0) {
        // The dead cell's candidates were all gone: those its own filling took do not count.
        needed |= traceAbsence(pencil, world, world.deadCell, allNumbers, end, needed);
    } else {
        for (const int c : tables.unitCells[world.deadUnit]) {
            needed |= traceAbsence(pencil, world, c, numberBit(world.deadNumber), end, needed);
        }
    }
    for (int link = world.linkCount - 1; link > 0; --link) {
        if ((needed >> link & 1) == 0) {
            continue;
        }
        const Link& single = world.links[link];
        if (single.unit < 0) {
            needed |= traceAbsence(pencil, world, single.cell,
                                   allNumbers & ~numberBit(single.number), link, needed);
        } else {
            for (const int c : tables.unitCells[single.unit]) {
                if (c != single.cell) {
                    needed |=
                        traceAbsence(pencil, world, c, numberBit(single.number), link, needed);
                }
            }
        }
    }
    CellSet assumed;
    assumed.add(cell);
    ruleOut(pencil, step, assumed, numberBit(number));
    Contradiction& found = step.pattern.emplace<Contradiction>();
    found.cell = cell;
    found.number = number;
    for (int link = 1; link < world.linkCount; ++link) {
        if ((needed >> link & 1) != 0) {
            found.singles[found.length++] = world.links[link];
        }
    }
    found.deadCell = world.deadCell;
    found.deadUnit = world.deadUnit;
    found.deadNumber = world.deadNumber;
    return true;
}

// Whether a contradiction found is better than the best so far (see the top of the file).
bool better(const Pencil& pencil, const LadderStep& trialStep, int trialLimit,
            const LadderStep& bestStep, int bestLimit) {
    if (trialLimit != bestLimit) {
        return trialLimit < bestLimit;
    }
    const auto& trial = std::get<Contradiction>(trialStep.pattern);
    const auto& best = std::get<Contradiction>(bestStep.pattern);
    if (trial.length != best.length) {
        return trial.length < best.length;
    }
    const int trialCount = countOf(pencil.candidates[trial.cell]);
    const int bestCount = countOf(pencil.candidates[best.cell]);
    if (trialCount != bestCount) {
        return trialCount < bestCount;
    }
    return trial.cell != best.cell ? trial.cell < best.cell : trial.number < best.number;
}

} // namespace

namespace {

// The cells with candidates, fewer candidates first, reading order among equals: their dead ends
// tend to come sooner, which bounds how far the rest are followed.
int cellsBySize(const Pencil& pencil, int (&order)[cellCount]) {
    int ordered = 0;
    for (int size = 2; size <= boardSize; ++size) {
        for (int cell = 0; cell < cellCount; ++cell) {
            if (countOf(pencil.candidates[cell]) == size) {
                order[ordered++] = cell;
            }
        }
    }
    return ordered;
}

} // namespace

namespace {

// Drops each single the dead end is reached without, until none is left to drop: a single the
// trace kept may be done without once a later one is kept.
void dropUnneededSingles(const Pencil& pencil, Contradiction& contradiction) {
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (int k = contradiction.length - 1; k >= 0; --k) {
            Contradiction without = contradiction;
            for (int i = k; i + 1 < without.length; ++i) {
                without.singles[i] = without.singles[i + 1];
            }
            --without.length;
            if (deadEndFollows(pencil, without)) {
                contradiction = without;
                dropped = true;
            }
        }
    }
}

// What a contradiction rests on: the absences its singles and its dead end need that neither
// the assumption nor a single before them takes, so that they are gone before the assumption.
void restOnSingles(LadderStep& step, const Contradiction& contradiction) {
    const Link assumed{contradiction.cell, contradiction.number, -1};
    const auto restOnAbsence = [&](int cell, int numbers, int singlesBefore) {
        for (int n = numbers; n != 0; n &= n - 1) {
            const int number = lowestMember(n);
            bool taken = takes(assumed, cell, number);
            for (int i = 0; i < singlesBefore && !taken; ++i) {
                taken = takes(contradiction.singles[i], cell, number);
            }
            if (!taken) {
                restOn(step, cell, numberBit(number));
            }
        }
    };
    for (int i = 0; i < contradiction.length; ++i) {
        const Link& single = contradiction.singles[i];
        if (single.unit < 0) {
            restOnAbsence(single.cell, allNumbers & ~numberBit(single.number), i);
            continue;
        }
        for (const int cell : tables.unitCells[single.unit]) {
            if (cell != single.cell) {
                restOnAbsence(cell, numberBit(single.number), i);
            }
        }
    }
    if (contradiction.deadCell >= 0) {
        restOnAbsence(contradiction.deadCell, allNumbers, contradiction.length);
        return;
    }
    for (const int cell : tables.unitCells[contradiction.deadUnit]) {
        restOnAbsence(cell, numberBit(contradiction.deadNumber), contradiction.length);
    }
}

} // namespace

bool findContradiction(const Pencil& pencil, LadderStep& step, const Search& search) {
    const Grid* const solution = search.solution;
    // A grid with one solution has a place in each unit for each number no cell of it holds, so
    // a unit without one holds it.
    Pencil marked = pencil;
    for (auto& unit : marked.places) {
        for (int number = 1; number <= boardSize; ++number) {
            unit[number] = unit[number] == 0 ? heldPlaces : unit[number];
        }
    }
    const Holders holders(pencil);
    int order[cellCount];
    const int ordered = cellsBySize(pencil, order);
    // Each assumption is followed up to 12 singles, and only when none ends in a dead end, again
    // up to 40: a search at a shorter limit would find the same dead end, as singles are filled
    // in the same order, and most dead ends come within 12. Once one is found, the others are
    // followed only as far as its limit, as one found further would not be taken; so the one
    // taken does not depend on the order they are tried in.
    LadderStep trial;
    int bestLimit = 0;
    bool found = false;
    for (const int furthest : {12, longestFollow}) {
        for (int i = 0; i < ordered; ++i) {
            const int cell = order[i];
            int numbers = pencil.candidates[cell];
            if (solution != nullptr) {
                numbers &= ~numberBit((*solution)[cell / boardSize][cell % boardSize]);
            }
            for (int n = numbers; n != 0; n &= n - 1) {
                int limit = 0;
                const int within = found ? bestLimit : furthest;
                if (assumeAndFollow(pencil, marked, holders, cell, lowestMember(n), within, trial,
                                    limit) &&
                    (!found || better(pencil, trial, limit, step, bestLimit))) {
                    step = trial;
                    bestLimit = limit;
                    found = true;
                }
            }
        }
        if (found) {
            auto& contradiction = std::get<Contradiction>(step.pattern);
            dropUnneededSingles(pencil, contradiction);
            restOnSingles(step, contradiction);
            return true;
        }
    }
    return false;
}

namespace {

// The pencil marks of someone following a contradiction's lines: the cells filled under the
// assumption, and the numbers each unit holds then.
struct Followed {
    Pencil pencil;
    CellSet filled;
    int held[unitCount] = {}; // by the cells filled under the assumption
};

void fillFollowed(Followed& world, int cell, int number) {
    removeCandidates(world.pencil, cell, allNumbers);
    forEachCell(peerSets[static_cast<std::size_t>(cell)],
                [&](int peer) { removeCandidates(world.pencil, peer, numberBit(number)); });
    world.filled.add(cell);
    for (const int u : tables.unitsOfCell[cell]) {
        world.held[u] |= numberBit(number);
    }
}

} // namespace

bool deadEndFollows(const Pencil& pencil, const Contradiction& contradiction) {
    Followed world{pencil, {}};
    if (!holds(pencil, contradiction.cell, contradiction.number)) {
        return false;
    }
    fillFollowed(world, contradiction.cell, contradiction.number);
    for (int i = 0; i < contradiction.length; ++i) {
        const Link& single = contradiction.singles[i];
        const bool isSingleNow =
            single.unit < 0 ? world.pencil.candidates[single.cell] == numberBit(single.number)
                            : holds(world.pencil, single.cell, single.number) &&
                                  isSingle(placesIn(world.pencil, single.unit, single.number));
        if (!isSingleNow) {
            return false;
        }
        fillFollowed(world, single.cell, single.number);
    }
    if (contradiction.deadCell >= 0) {
        return !world.filled.has(contradiction.deadCell) &&
               world.pencil.candidates[contradiction.deadCell] == 0;
    }
    // A unit left with no place for a number it had places for, and that no cell filled under
    // the assumption holds.
    const int unit = contradiction.deadUnit;
    const int number = contradiction.deadNumber;
    return placesIn(pencil, unit, number) != 0 && (world.held[unit] & numberBit(number)) == 0 &&
           placesIn(world.pencil, unit, number) == 0;
}

// "suppose H1 held 3:", a line for each single it forces, where it ends, and what that rules
// out.
void sayContradiction(const LadderStep& step, const StepWords& words) {
    const auto& found = std::get<Contradiction>(step.pattern);
    HintLine first;
    first << "suppose ";
    printCell(first, found.cell);
    first << " held " << found.number << ':';
    words.lines.take(first.text());
    for (int i = 0; i < found.length; ++i) {
        const Link& link = found.singles[i];
        HintLine line;
        line << "  then ";
        printCell(line, link.cell);
        line << " would hold " << link.number;
        if (link.unit < 0) {
            line << " (its only candidate),";
        } else {
            line << " (the only place for " << link.number << " in ";
            printUnit(line, link.unit);
            line << "),";
        }
        words.lines.take(line.text());
    }
    HintLine dead;
    dead << "  then ";
    if (found.deadCell >= 0) {
        printCell(dead, found.deadCell);
        dead << " could hold nothing,";
    } else {
        printUnit(dead, found.deadUnit);
        dead << " would have no place for " << found.deadNumber << ',';
    }
    words.lines.take(dead.text());
    sayEnding(words, HintLine{}, step);
}

} // namespace sudoku::ladder
