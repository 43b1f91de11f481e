#include "advice/ladder.hpp"

#include "advice/rungs.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace sudoku {

namespace ladder {

namespace {

// What a rung's patterns are made of. A pattern that cleared nothing clears nothing later, as
// candidates only go within one run; so a rung that found nothing finds nothing again until what
// its patterns are made of changes, and the ladder does not search it again till then.
enum class Reads {
    numberPlaces,   // one number's places at a time
    unitCandidates, // one unit's candidates at a time
    fewCandidates,  // cells with at most `RungRow::most` candidates
    // Strong links (a cell's two candidates, a number's two places in a unit) and the links
    // between them. Each candidate of such a pattern has a strong link, which goes only with a
    // single (and the run ends there), so a new pattern needs a new strong link.
    strongLinks,
    everything, // searched each time: every step changes something it reads
};

// A row of the ladder's table: a technique, what its patterns are made of, whether it rests on
// the grid having only one solution, its name as the hint ends a step with it, its search and
// its words. The singles have no search or words here: they are the placements, looked for
// before any rung and worded by sayPlacement.
struct RungRow {
    Technique technique;
    Reads reads;
    int most;              // for fewCandidates
    bool needsOneSolution; // rests on the grid having only one solution
    // Given the grid's solution, the ladder proves a placement at once instead (provePlacement).
    bool givesWayToProof;
    std::string_view name;
    Rung find;
    Words say;
};

// The techniques, simplest first, a row each in the order of Technique. ALS-XZ's sets are of
// one to four cells with one more candidate than cells between them.
constexpr RungRow rungs[] = {
    {Technique::hiddenSingle, Reads::everything, 0, false, false, "single", nullptr, nullptr},
    {Technique::nakedSingle, Reads::everything, 0, false, false, "single", nullptr, nullptr},
    {Technique::pointing, Reads::numberPlaces, 0, false, false, "pointing", findPointing,
     sayLockedCandidates},
    {Technique::claiming, Reads::numberPlaces, 0, false, false, "claiming", findClaiming,
     sayLockedCandidates},
    {Technique::nakedPair, Reads::unitCandidates, 0, false, false, "naked pair", findNakedPair,
     sayNakedSubset},
    {Technique::nakedTriple, Reads::unitCandidates, 0, false, false, "naked triple",
     findNakedTriple, sayNakedSubset},
    {Technique::hiddenPair, Reads::unitCandidates, 0, false, false, "hidden pair", findHiddenPair,
     sayHiddenSubset},
    {Technique::hiddenTriple, Reads::unitCandidates, 0, false, false, "hidden triple",
     findHiddenTriple, sayHiddenSubset},
    {Technique::xWing, Reads::numberPlaces, 0, false, false, "X-wing", findXWing, sayFish},
    {Technique::swordfish, Reads::numberPlaces, 0, false, false, "swordfish", findSwordfish,
     sayFish},
    {Technique::xyWing, Reads::fewCandidates, 2, false, false, "XY-wing", findXyWing, sayWing},
    {Technique::xyzWing, Reads::fewCandidates, 3, false, false, "XYZ-wing", findXyzWing, sayWing},
    {Technique::bug, Reads::everything, 0, true, false, "BUG+1", findBug, sayBug},
    {Technique::skyscraper, Reads::numberPlaces, 0, false, false, "skyscraper", findSkyscraper,
     sayTwoStrings},
    {Technique::kite, Reads::numberPlaces, 0, false, false, "2-string kite", findKite,
     sayTwoStrings},
    {Technique::wWing, Reads::strongLinks, 0, false, false, "W-wing", findWWing, sayWWing},
    {Technique::finnedXWing, Reads::numberPlaces, 0, false, false, "finned X-wing", findFinnedXWing,
     sayFinnedFish},
    {Technique::finnedSwordfish, Reads::numberPlaces, 0, false, false, "finned swordfish",
     findFinnedSwordfish, sayFinnedFish},
    {Technique::uniqueRectangle, Reads::fewCandidates, 2, true, false, "unique rectangle",
     findUniqueRectangle, sayUniqueRectangle},
    {Technique::uniqueRectangle2, Reads::everything, 0, true, false, "unique rectangle type 2",
     findUniqueRectangle2, sayRoofedRectangle},
    {Technique::uniqueRectangle3, Reads::everything, 0, true, false, "unique rectangle type 3",
     findUniqueRectangle3, saySubsetRectangle},
    {Technique::uniqueRectangle4, Reads::everything, 0, true, false, "unique rectangle type 4",
     findUniqueRectangle4, sayRoofedRectangle},
    {Technique::hiddenRectangle, Reads::everything, 0, true, false, "hidden rectangle",
     findHiddenRectangle, sayHiddenRectangle},
    {Technique::xyChain, Reads::fewCandidates, 2, false, false, "XY-chain", findXyChain, sayChain},
    {Technique::aic, Reads::strongLinks, 0, false, false, "AIC", findAic, sayChain},
    // A group's places shrink and its links change with any candidate of its number.
    {Technique::groupedAic, Reads::everything, 0, false, false, "grouped AIC", findGroupedAic,
     sayChain},
    {Technique::sueDeCoq, Reads::unitCandidates, 0, false, false, "sue de coq", findSueDeCoq,
     saySueDeCoq},
    {Technique::alsXz, Reads::fewCandidates, 5, false, false, "ALS-XZ", findAlsXz, sayAlsXz},
    {Technique::alsXyWing, Reads::fewCandidates, 5, false, false, "ALS-XY-wing", findAlsXyWing,
     sayAlsXyWing},
    {Technique::contradiction, Reads::everything, 0, false, true, "contradiction",
     findContradiction, sayContradiction},
};
constexpr int rungCount = sizeof rungs / sizeof rungs[0];

constexpr bool inTechniqueOrder() {
    for (int r = 0; r < rungCount; ++r) {
        if (static_cast<int>(rungs[r].technique) != r) {
            return false;
        }
    }
    return rungCount == static_cast<int>(Technique::contradiction) + 1;
}
static_assert(inTechniqueOrder(), "a row per technique, in the order of Technique");

constexpr const RungRow& rungOf(Technique technique) {
    return rungs[static_cast<int>(technique)];
}

// The most candidates a cell of a fewCandidates rung's pattern has.
constexpr int mostFewCandidates = 5;

// How often what each kind of rung reads has changed during the run.
struct Changes {
    int ofNumber[boardSize + 1] = {};
    int ofUnit[unitCount] = {};
    int ofCellsWithAtMost[mostFewCandidates + 1] = {}; // a cell left with at most k candidates
    int ofStrongLinks = 0; // a cell left with two candidates, or a number with two places in a unit
};

// What the ladder knows of each rung's last search: whether it found nothing, and what had
// changed by then.
struct RungRecords {
    bool foundNothing[rungCount] = {};
    Changes seen[rungCount];
    Changes now;
};

// Notes what the removal of `gone` from a cell changes.
void noteRemoval(Changes& changes, const Pencil& pencil, int cell, int gone) {
    const int left = pencil.candidates[cell];
    for (int n = gone; n != 0; n &= n - 1) {
        const int number = lowestMember(n);
        ++changes.ofNumber[number];
        for (const int u : tables.unitsOfCell[cell]) {
            changes.ofStrongLinks += static_cast<int>(countOf(placesIn(pencil, u, number)) == 2);
        }
    }
    for (const int u : tables.unitsOfCell[cell]) {
        ++changes.ofUnit[u];
    }
    changes.ofStrongLinks += static_cast<int>(countOf(left) == 2);
    for (int most = countOf(left); most <= mostFewCandidates; ++most) {
        ++changes.ofCellsWithAtMost[most];
    }
}

constexpr int allUnits = (1 << unitCount) - 1;

// Where the rung has to look: what changed since it last found nothing (everything when it
// has not); nothing at all (no numbers, no units) when it would find nothing again.
Search searchFor(const RungRecords& records, int r, const Grid* solution) {
    const RungRow& rung = rungs[r];
    Search everywhere{allNumbers, allUnits, solution};
    if (!records.foundNothing[r]) {
        return everywhere;
    }
    const Changes& seen = records.seen[r];
    const Changes& now = records.now;
    Search nowhere{0, 0, solution};
    switch (rung.reads) {
    case Reads::numberPlaces:
        for (int n = 1; n <= boardSize; ++n) {
            everywhere.numbers &= ~(static_cast<int>(seen.ofNumber[n] == now.ofNumber[n]) << n);
        }
        return everywhere.numbers != 0 ? everywhere : nowhere;
    case Reads::unitCandidates:
        for (int u = 0; u < unitCount; ++u) {
            everywhere.units &= ~(static_cast<int>(seen.ofUnit[u] == now.ofUnit[u]) << u);
        }
        return everywhere.units != 0 ? everywhere : nowhere;
    case Reads::fewCandidates:
        return seen.ofCellsWithAtMost[rung.most] != now.ofCellsWithAtMost[rung.most] ? everywhere
                                                                                     : nowhere;
    case Reads::strongLinks:
        return seen.ofStrongLinks != now.ofStrongLinks ? everywhere : nowhere;
    case Reads::everything:
        return everywhere;
    }
    return everywhere;
}

// The simplest elimination the grid allows, if any: the rungs in order, each searched where
// something it reads has changed since it last found nothing (with `keepWork`; else everywhere).
bool findElimination(const Pencil& pencil, LadderStep& step, const Grid* solution,
                     RungRecords& records, bool keepWork) {
    for (int r = 0; r < rungCount; ++r) {
        if (rungs[r].find == nullptr || (rungs[r].needsOneSolution && solution == nullptr) ||
            (rungs[r].givesWayToProof && solution != nullptr)) {
            continue;
        }
        const Search search =
            keepWork ? searchFor(records, r, solution) : Search{allNumbers, allUnits, solution};
        if (search.numbers == 0 || search.units == 0) {
            continue;
        }
        if (rungs[r].find(pencil, step, search)) {
            return true;
        }
        records.foundNothing[r] = true;
        records.seen[r] = records.now;
    }
    return false;
}

// Which step first removed each candidate that is gone (noStep: the grid rules it out).
struct Removals {
    static constexpr std::int16_t noStep = -1;
    std::int16_t by[cellCount][boardSize + 1];

    Removals() { std::fill(&by[0][0], &by[0][0] + sizeof by / sizeof by[0][0], noStep); }
};

// Removes what the step clears, noting which step did, and what that changes for the rungs.
// Returns the cells that lost a candidate, and their units.
Changed applyStep(Pencil& pencil, const LadderStep& step, int index, Removals& removals,
                  Changes& changes) {
    Changed changed{{}, 0};
    forEachCleared(step, [&](int cell, int numbers) {
        const int gone = pencil.candidates[cell] & numbers;
        for (int n = gone; n != 0; n &= n - 1) {
            removals.by[cell][lowestMember(n)] = static_cast<std::int16_t>(index);
        }
        removeCandidates(pencil, cell, numbers);
        if (gone != 0) {
            noteRemoval(changes, pencil, cell, gone);
            changed.cells.add(cell);
            changed.units |= unitBits[static_cast<std::size_t>(cell)];
        }
    });
    return changed;
}

// The eliminations whose removals the placement rests on, and the removals those rest on in
// turn, each candidate traced to the step that removed it first.
void markNeeded(const Removals& removals, LadderRun& run) {
    int needed[cellCount] = {}; // absences something shown rests on
    const auto restsOn = [&](const LadderStep& step) {
        for (int i = 0; i < step.premiseCount; ++i) {
            needed[step.premise[i].cell] |= step.premise[i].numbers;
        }
    };
    restsOn(run.steps[run.stepCount - 1]);
    for (int i = run.stepCount - 2; i >= 0; --i) {
        const LadderStep& step = run.steps[i];
        bool used = false;
        forEachCleared(step, [&](int cell, int numbers) {
            for (int n = needed[cell] & numbers; n != 0; n &= n - 1) {
                used = used || removals.by[cell][lowestMember(n)] == i;
            }
        });
        run.shown[i] = used;
        if (used) {
            restsOn(step);
        }
    }
}

// Takes the shown steps on the grid's pencil marks, as a person following the hint would:
// whether each one's premise holds when its turn comes, and the placement's at the end. With
// `settleSteps`, works out again what each clears there.
bool followShown(const Pencil& start, LadderRun& run, bool settleSteps) {
    Pencil pencil = start;
    for (int i = 0; i + 1 < run.stepCount; ++i) {
        if (!run.shown[i]) {
            continue;
        }
        LadderStep& step = run.steps[i];
        if (!premiseHolds(pencil, step)) {
            return false;
        }
        if (settleSteps) {
            settle(pencil, step);
        }
        for (int r = 0; r < step.rulingCount; ++r) {
            forEachCell(step.rulesOut[r].cells, [&](int cell) {
                removeCandidates(pencil, cell, step.rulesOut[r].numbers);
            });
        }
    }
    return premiseHolds(pencil, run.steps[run.stepCount - 1]);
}

// Drops every shown step the others do without, the latest first: a candidate traced to the
// step that removed it first may be removed again by a later step shown.
void dropUnneeded(const Pencil& start, LadderRun& run) {
    for (int i = run.stepCount - 2; i >= 0; --i) {
        if (run.shown[i]) {
            run.shown[i] = false;
            run.shown[i] = !followShown(start, run, false);
        }
    }
}

// The steps taken, what they removed and the changes they made, from the start of a run.
struct RunTrack {
    Removals removals;
    Changes changes;
};

// A cell and one of its candidates.
struct Candidate {
    int cell;
    int number;
};

// The candidates a proof of a placement assumes away, in order: the cell's other candidates
// (ascending), or the number's other places in the unit (in the unit's order).
int wrongAssumptions(const Pencil& pencil, const Grid& solution, int cell, int unit, int number,
                     Candidate (&wrong)[boardSize]) {
    int count = 0;
    const auto solutionAt = [&](int c) { return solution[c / boardSize][c % boardSize]; };
    if (unit < 0) {
        for (int n = pencil.candidates[cell]; n != 0; n &= n - 1) {
            if (lowestMember(n) != solutionAt(cell)) {
                wrong[count++] = {cell, lowestMember(n)};
            }
        }
        return count;
    }
    for (int p = placesIn(pencil, unit, number); p != 0; p &= p - 1) {
        const int at = cellOf(unit, lowestMember(p));
        if (solutionAt(at) != number) {
            wrong[count++] = {at, number};
        }
    }
    return count;
}

// What a proof of a placement assumes away: a cell's other candidates, or a number's other
// places in a unit; and the lines its contradictions take, each followed alone.
struct ProofTarget {
    static constexpr int none = 1 << 20;
    static constexpr int triedMost = 4; // the most proved to find the shortest
    int cell;
    int unit;
    int number;
    int estimate;
    int order; // cells first, then units and numbers
};

// The target's contradictions, one after another on what the ones before left, added to the
// run until a single follows; about how many lines they take (each contradiction's assumption,
// the singles of its trace, its dead end and ending), or -1 when one has no dead end. Only
// `whole` contradictions drop the singles their dead ends do without and say what they rest on.
int proveTarget(Pencil& pencil, const Grid& solution, const ProofTarget& target, LadderRun& run,
                Removals& removals, Changes& changes, bool whole) {
    Candidate wrong[boardSize];
    const int count =
        wrongAssumptions(pencil, solution, target.cell, target.unit, target.number, wrong);
    int lines = 0;
    for (int i = 0; i < count && !run.placed; ++i) {
        LadderStep& step = run.steps[run.stepCount];
        if (run.stepCount == LadderRun::maxEliminations ||
            !contradictionOf(pencil, wrong[i].cell, wrong[i].number, step, whole)) {
            return -1;
        }
        lines += std::get<Contradiction>(step.pattern).length + 3;
        const Changed changed = applyStep(pencil, step, run.stepCount, removals, changes);
        ++run.stepCount;
        if (findSingle(pencil, run.steps[run.stepCount], changed)) {
            ++run.stepCount;
            run.placed = true;
        }
    }
    return run.placed ? lines : -1;
}

// Proves a placement at once from where the run is: the target whose contradictions take the
// fewest lines, of the few that look shortest (see provePlacement).
// Every cell, and every unit and number, whose wrong candidates all end in a contradiction,
// with about how many lines those take, each followed alone on these pencil marks (its
// assumption, singles, dead end and ending; some singles may be dropped), in order: cells, then
// units and numbers. Returns how many.
int listTargets(const Pencil& pencil, const Grid& solution,
                ProofTarget (&targets)[cellCount + unitCount * boardSize]) {
    int lines[cellCount][boardSize + 1];
    measureDeadEnds(pencil, solution, lines);
    for (auto& cell : lines) {
        for (int& taken : cell) {
            taken = taken < 0 ? ProofTarget::none : taken + 3;
        }
    }
    int targetCount = 0;
    Candidate wrong[boardSize];
    const auto consider = [&](int cell, int unit, int number) {
        const int count = wrongAssumptions(pencil, solution, cell, unit, number, wrong);
        int estimate = 0;
        for (int i = 0; i < count; ++i) {
            estimate =
                std::min(+ProofTarget::none, estimate + lines[wrong[i].cell][wrong[i].number]);
        }
        if (estimate < ProofTarget::none) {
            targets[targetCount] = {cell, unit, number, estimate, targetCount};
            ++targetCount;
        }
    };
    for (int c = 0; c < cellCount; ++c) {
        if (countOf(pencil.candidates[c]) >= 2) {
            consider(c, -1, 0);
        }
    }
    for (int u = 0; u < unitCount; ++u) {
        for (int n = 1; n <= boardSize; ++n) {
            if (countOf(placesIn(pencil, u, n)) >= 2) {
                consider(-1, u, n);
            }
        }
    }
    return targetCount;
}

bool proveFrom(Pencil& pencil, const Grid& solution, LadderRun& run, Removals& removals,
               Changes& changes) {
    ProofTarget targets[cellCount + unitCount * boardSize];
    const int targetCount = listTargets(pencil, solution, targets);
    // The few that look shortest are each proved, and the shortest proof kept (the first among
    // equals): taken one after another, a contradiction may rest on one before it and be
    // shorter than it looked.
    std::sort(targets, targets + targetCount, [](const ProofTarget& a, const ProofTarget& b) {
        return a.estimate != b.estimate ? a.estimate < b.estimate : a.order < b.order;
    });
    const Pencil before = pencil;
    const Removals removedBefore = removals;
    const Changes changesBefore = changes;
    const int stepsBefore = run.stepCount;
    const auto restore = [&] {
        pencil = before;
        removals = removedBefore;
        changes = changesBefore;
        run.stepCount = stepsBefore;
        run.placed = false;
    };
    int best = -1;
    int bestLines = ProofTarget::none;
    for (int t = 0; t < std::min(targetCount, ProofTarget::triedMost); ++t) {
        const int taken = proveTarget(pencil, solution, targets[t], run, removals, changes, false);
        if (taken >= 0 && taken < bestLines) {
            best = t;
            bestLines = taken;
        }
        restore();
    }
    return best >= 0 &&
           proveTarget(pencil, solution, targets[best], run, removals, changes, true) >= 0;
}

} // namespace

bool premiseHolds(const Pencil& pencil, const LadderStep& step) {
    // A contradiction rests on its singles leading to its dead end, which may hold without some
    // of the absences it was found with: the assumption may take them itself.
    if (const auto* contradiction = std::get_if<Contradiction>(&step.pattern)) {
        return deadEndFollows(pencil, *contradiction);
    }
    return absencesHold(pencil, step);
}

} // namespace ladder

std::string_view nameOf(Technique technique) {
    return ladder::rungOf(technique).name;
}

void sayRun(const LadderRun& run, ladder::LineCollector& lines) {
    bool anyShown = false;
    for (int i = 0; i + 1 < run.stepCount; ++i) {
        if (run.shown[i]) {
            sayElimination(run.steps[i], lines);
            anyShown = true;
        }
    }
    ladder::sayPlacement(run.steps[run.stepCount - 1], anyShown, lines);
}

void sayElimination(const LadderStep& step, ladder::LineCollector& lines) {
    const ladder::RungRow& row = ladder::rungOf(step.technique);
    row.say(step, {lines, row.name});
}

void runLadder(const Grid& grid, LadderRun& run, const Grid* solution, bool keepWork) {
    using namespace ladder;
    run.stepCount = 0;
    run.placed = false;
    Pencil start;
    startCandidates(grid, start);
    // Most stalls have a single at once, which needs no more than the candidates.
    if (findSingle(start, run.steps[0], {allCells, allUnits})) {
        run.stepCount = 1;
        run.placed = true;
        return;
    }
    startPlaces(start);
    Pencil pencil = start;
    Removals removals;
    RungRecords records;
    for (;;) {
        LadderStep& step = run.steps[run.stepCount];
        if (run.stepCount == LadderRun::maxEliminations) {
            return;
        }
        if (!findElimination(pencil, step, solution, records, keepWork)) {
            // Past every rung, given the solution, a placement proved at once.
            if (solution == nullptr || !proveFrom(pencil, *solution, run, removals, records.now)) {
                return;
            }
            break;
        }
        const Changed changed = applyStep(pencil, step, run.stepCount, removals, records.now);
        ++run.stepCount;
        if (findSingle(pencil, run.steps[run.stepCount],
                       keepWork ? changed : Changed{allCells, allUnits})) {
            ++run.stepCount;
            run.placed = true;
            break;
        }
    }
    markNeeded(removals, run);
    dropUnneeded(start, run);
    followShown(start, run, true);
}

bool provePlacement(const Grid& grid, LadderRun& run, const Grid& solution) {
    using namespace ladder;
    Pencil start;
    startPencil(grid, start);
    run.stepCount = 0;
    run.placed = false;
    Pencil pencil = start;
    RunTrack track;
    if (!proveFrom(pencil, solution, run, track.removals, track.changes)) {
        return false;
    }
    markNeeded(track.removals, run);
    dropUnneeded(start, run);
    followShown(start, run, true);
    return true;
}

} // namespace sudoku
