// The ladder's last rung: a candidate whose assumption leads, by singles alone, to a cell or a
// unit with nothing left cannot be. The assumption is followed wave by wave (every single there
// is, then those they made), on a copy of the candidates and of the cells that can hold each
// number (a unit's places are read from those, as a fill takes a number from all its peers at
// once); the step keeps only the singles the dead end needs.
// Which one: the search follows every candidate's assumption up to 2 singles, then 4, 8 and 12,
// and stops at the first limit where one ends in a dead end; among those, the fewest singles
// its trace keeps, then the cell with fewer candidates, then reading order, then the lower
// number. The one taken then drops any single its dead end is reached without.

#include "advice/rungs.hpp"

#include <cstdint>
#include <cstring>

namespace sudoku::ladder {

namespace {

// The candidates under an assumption, filled by singles alone, with which link of the chain
// removed each candidate that went, the numbers each unit holds, the cells that can hold each
// number (a unit's places for a number are its cells among them), and the cells and units that
// may hold a new single.
struct Assumption {
    static constexpr int maxLinks = maxChain + 1; // the assumption itself, then the singles
    static_assert(maxLinks <= 64, "the links a dead end needs are kept as the bits of 64");

    int candidates[cellCount];
    int held[unitCount];
    CellSet holders[boardSize + 1];
    // Written when a candidate goes, and read only for those the pencil marks had before the
    // assumption, so it is not cleared for each assumption.
    unsigned char removedBy[cellCount][boardSize + 1];
    CellSet nakedSingles;          // cells that may have one candidate left
    int hiddenSingles[unitCount];  // numbers that may have one place left in each unit
    unsigned unitsWithSingles = 0; // the units whose hiddenSingles is not empty
    Link links[maxLinks];
    int linkCount = 0;
    bool dead = false;
    int deadCell = -1;
    int deadUnit = -1;
    int deadNumber = 0;
    // The singles of the wave being filled: a cell that may have one candidate left (unit -1),
    // or a unit and number that may have one place left (cell -1).
    Link wave[cellCount + unitCount * boardSize];
    int waveCount = 0;
    int waveNext = 0;
};

// Notes a single the unit's places for a number may make.
void notePlaceSingle(Assumption& world, int unit, int number, const CellSet& places) {
    if (places.isSingle()) {
        world.hiddenSingles[unit] |= numberBit(number);
        world.unitsWithSingles |= 1U << unit;
    }
}

// Notes what a unit's places for a number, once some have gone, make: a dead end when none is
// left (the first one found is the one kept), a single when one is.
void notePlaces(Assumption& world, int unit, int number) {
    if ((world.held[unit] >> number & 1) != 0) {
        return;
    }
    const CellSet places = world.holders[number] & unitSets[static_cast<std::size_t>(unit)];
    if (places.empty()) {
        if (!world.dead) {
            world.dead = true;
            world.deadUnit = unit;
            world.deadNumber = number;
        }
        return;
    }
    notePlaceSingle(world, unit, number, places);
}

// The first dead end that taking the number from the `removed` cells makes, in the order they
// lost it (reading order), each cell before its units (row, column, box): a unit is left with no
// place when the last of its places goes.
void noteFirstDeadEnd(Assumption& world, const CellSet& removed, int number) {
    forEachCell(removed, [&](int cell) {
        if (world.dead) {
            return;
        }
        if (world.candidates[cell] == 0) {
            world.dead = true;
            world.deadCell = cell;
            return;
        }
        for (const int u : tables.unitsOfCell[cell]) {
            const CellSet inUnit = removed & unitSets[static_cast<std::size_t>(u)];
            const bool lastToGo = inUnit.high != 0 ? cell == 127 - std::countl_zero(inUnit.high)
                                                   : cell == 63 - std::countl_zero(inUnit.low);
            if (!world.dead && (world.held[u] >> number & 1) == 0 && lastToGo &&
                (world.holders[number] & unitSets[static_cast<std::size_t>(u)]).empty()) {
                world.dead = true;
                world.deadUnit = u;
                world.deadNumber = number;
            }
        }
    });
}

// Fills a cell under the assumption, as the chain's next link: its other numbers go from it,
// then its number from its peers, a set at a time.
void fillAssumed(Assumption& world, int cell, int number, int unit) {
    const int link = world.linkCount++;
    world.links[link] = {cell, number, unit};
    for (int others = world.candidates[cell] & ~numberBit(number); others != 0;
         others &= others - 1) {
        const int other = lowestMember(others);
        world.holders[other].remove(cell);
        world.removedBy[cell][other] = static_cast<unsigned char>(link);
        for (const int u : tables.unitsOfCell[cell]) {
            notePlaces(world, u, other);
        }
    }
    world.candidates[cell] = 0;
    world.holders[number].remove(cell);
    world.removedBy[cell][number] = static_cast<unsigned char>(link);
    for (const int u : tables.unitsOfCell[cell]) {
        world.held[u] |= numberBit(number);
    }
    const CellSet removed = peerSets[static_cast<std::size_t>(cell)] & world.holders[number];
    world.holders[number] = world.holders[number].without(removed);
    int touched = 0;
    bool deadCell = false;
    forEachCell(removed, [&](int peer) {
        const int left = world.candidates[peer] &= ~numberBit(number);
        world.removedBy[peer][number] = static_cast<unsigned char>(link);
        deadCell = deadCell || left == 0;
        if (isSingle(left)) {
            world.nakedSingles.add(peer);
        }
        touched |= unitBits[static_cast<std::size_t>(peer)];
    });
    bool deadUnit = false;
    // The filled cell's units hold the number now; no other unit a peer that lost it lies in
    // holds it, as that would have taken it from the peer.
    for (int us = touched & ~unitBits[static_cast<std::size_t>(cell)]; us != 0; us &= us - 1) {
        const int u = std::countr_zero(static_cast<unsigned>(us));
        const CellSet places = world.holders[number] & unitSets[static_cast<std::size_t>(u)];
        deadUnit = deadUnit || places.empty();
        notePlaceSingle(world, u, number, places);
    }
    if ((deadCell || deadUnit) && !world.dead) {
        noteFirstDeadEnd(world, removed, number);
    }
}

// Starts the next wave: every single there may be now, cells with one candidate first.
void startWave(Assumption& world) {
    world.waveCount = 0;
    world.waveNext = 0;
    forEachCell(world.nakedSingles, [&](int cell) {
        world.wave[world.waveCount++] = {cell, 0, -1};
    });
    world.nakedSingles = CellSet{};
    for (unsigned units = world.unitsWithSingles; units != 0; units &= units - 1) {
        const int u = std::countr_zero(units);
        for (int numbers = world.hiddenSingles[u]; numbers != 0; numbers &= numbers - 1) {
            world.wave[world.waveCount++] = {-1, lowestMember(numbers), u};
        }
        world.hiddenSingles[u] = 0;
    }
    world.unitsWithSingles = 0;
}

// Fills the next single under the assumption, wave by wave: the singles of a wave (those still
// singles) before any they make. The first dead end is then met in the fewest waves from the
// assumption, and rests on few singles: taking each new single first wanders (on the walks over
// the shared puzzles, a contradiction's singles shown were 10.0 on average that way, 7.2 wave
// by wave). False when there is no single left.
bool fillNextSingle(Assumption& world) {
    for (;;) {
        if (world.waveNext == world.waveCount) {
            startWave(world);
            if (world.waveCount == 0) {
                return false;
            }
        }
        const Link single = world.wave[world.waveNext++];
        if (single.unit < 0) {
            if (isSingle(world.candidates[single.cell])) {
                fillAssumed(world, single.cell, lowestMember(world.candidates[single.cell]), -1);
                return true;
            }
            continue;
        }
        const CellSet places =
            world.holders[single.number] & unitSets[static_cast<std::size_t>(single.unit)];
        if ((world.held[single.unit] >> single.number & 1) == 0 && places.isSingle()) {
            fillAssumed(world, places.first(), single.number, single.unit);
            return true;
        }
    }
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
    for (int gone = numbers & ~world.candidates[cell] & before.candidates[cell]; gone != 0;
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

// How following an assumption ended.
enum class FollowEnd { deadEnd, cutShort, stalled };

// Assumes the cell holds the number and fills singles until a dead end, within `furthest`
// singles. On a dead end, puts the singles it needs into the step and sets how far the search
// looked to find it. An assumption that runs out of singles (stalled) would do so again
// however far it were followed.
FollowEnd assumeAndFollow(const Pencil& pencil, const int (&held)[unitCount],
                          const Holders& holders, int cell, int number, int furthest,
                          LadderStep& step, int& limit) {
    Assumption world;
    std::memcpy(world.candidates, pencil.candidates, sizeof world.candidates);
    std::memcpy(world.held, held, sizeof world.held);
    std::memcpy(world.holders, holders.of, sizeof world.holders);
    std::memset(world.hiddenSingles, 0, sizeof world.hiddenSingles);
    fillAssumed(world, cell, number, -1);
    while (!world.dead) {
        if (world.linkCount > furthest) {
            return FollowEnd::cutShort;
        }
        if (!fillNextSingle(world)) {
            return FollowEnd::stalled;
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
    return FollowEnd::deadEnd;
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

namespace {

// The numbers each unit holds: those none of its cells can hold (a grid with one solution has a
// place for the rest).
void findHeld(const Pencil& pencil, int (&held)[unitCount]) {
    for (int u = 0; u < unitCount; ++u) {
        int open = 0;
        for (const int cell : tables.unitCells[u]) {
            open |= pencil.candidates[cell];
        }
        held[u] = allNumbers & ~open;
    }
}

} // namespace

bool contradictionOf(const Pencil& pencil, int cell, int number, LadderStep& step, bool whole) {
    int held[unitCount];
    findHeld(pencil, held);
    const Holders holders(pencil);
    int limit = 0;
    if (assumeAndFollow(pencil, held, holders, cell, number, longestFollow, step, limit) !=
        FollowEnd::deadEnd) {
        return false;
    }
    if (whole) {
        auto& contradiction = std::get<Contradiction>(step.pattern);
        dropUnneededSingles(pencil, contradiction);
        restOnSingles(step, contradiction);
    }
    return true;
}

void measureDeadEnds(const Pencil& pencil, const Grid& solution,
                     int (&singles)[cellCount][boardSize + 1]) {
    int held[unitCount];
    findHeld(pencil, held);
    const Holders holders(pencil);
    LadderStep step;
    for (int cell = 0; cell < cellCount; ++cell) {
        for (int n = 0; n <= boardSize; ++n) {
            singles[cell][n] = -1;
        }
        const int numbers =
            pencil.candidates[cell] & ~numberBit(solution[cell / boardSize][cell % boardSize]);
        for (int n = numbers; n != 0; n &= n - 1) {
            int limit = 0;
            if (assumeAndFollow(pencil, held, holders, cell, lowestMember(n), longestFollow, step,
                                limit) == FollowEnd::deadEnd) {
                singles[cell][lowestMember(n)] = std::get<Contradiction>(step.pattern).length;
            }
        }
    }
}

bool findContradiction(const Pencil& pencil, LadderStep& step, const Search& search) {
    const Grid* const solution = search.solution;
    int held[unitCount];
    findHeld(pencil, held);
    const Holders holders(pencil);
    int order[cellCount];
    const int ordered = cellsBySize(pencil, order);
    // Each assumption is followed up to 12 singles, and only when none ends in a dead end, again
    // up to 40: a search at a shorter limit would find the same dead end, as singles are filled
    // in the same order, and most dead ends come within 12. Once one is found, the others are
    // followed only as far as its limit, as one found further would not be taken; so the one
    // taken does not depend on the order they are tried in.
    // An assumption that ran out of singles within 12 is not followed again.
    int stalled[cellCount] = {};
    LadderStep trial;
    int bestLimit = 0;
    bool found = false;
    for (const int furthest : {12, longestFollow}) {
        for (int i = 0; i < ordered; ++i) {
            const int cell = order[i];
            int numbers = pencil.candidates[cell] & ~stalled[cell];
            if (solution != nullptr) {
                numbers &= ~numberBit((*solution)[cell / boardSize][cell % boardSize]);
            }
            for (int n = numbers; n != 0; n &= n - 1) {
                int limit = 0;
                const int number = lowestMember(n);
                const int within = found ? bestLimit : furthest;
                const FollowEnd end =
                    assumeAndFollow(pencil, held, holders, cell, number, within, trial, limit);
                stalled[cell] |= static_cast<int>(end == FollowEnd::stalled) << number;
                if (end == FollowEnd::deadEnd &&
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
