#include "advice/ladder.hpp"

#include "advice/rungs.hpp"

#include <algorithm>
#include <cstdint>

namespace sudoku {

namespace ladder {

namespace {

// The simplest elimination the grid allows, if any: the rungs in order.
bool findElimination(const Pencil& pencil, LadderStep& step, const Grid* solution) {
    const bool oneSolution = solution != nullptr;
    return findPointing(pencil, step) || findClaiming(pencil, step) ||
           findNakedSubset(pencil, step, 2) || findNakedSubset(pencil, step, 3) ||
           findHiddenSubset(pencil, step, 2) || findHiddenSubset(pencil, step, 3) ||
           findFish(pencil, step, 2) || findFish(pencil, step, 3) || findWing(pencil, step, 2) ||
           findWing(pencil, step, 3) || (oneSolution && findBug(pencil, step)) ||
           findSkyscraper(pencil, step) || findKite(pencil, step) || findWWing(pencil, step) ||
           (oneSolution && findUniqueRectangle(pencil, step)) || findXyChain(pencil, step) ||
           findAic(pencil, step) || findAlsXz(pencil, step) ||
           findContradiction(pencil, step, solution);
}

// Which step first removed each candidate that is gone (noStep: the grid rules it out).
struct Removals {
    static constexpr std::int16_t noStep = -1;
    std::int16_t by[cellCount][boardSize + 1];
};

// Removes what the step clears, noting which step did.
void applyStep(Pencil& pencil, const LadderStep& step, int index, Removals& removals) {
    forEachCell(step.cleared, [&](int cell) {
        for (int gone = pencil.candidates[cell] & step.removed; gone != 0; gone &= gone - 1) {
            removals.by[cell][lowestMember(gone)] = static_cast<std::int16_t>(index);
        }
        removeCandidates(pencil, cell, step.removed);
    });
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
        for (int cell = 0; cell < cellCount && !used; ++cell) {
            for (int n = needed[cell] & step.removed; n != 0 && step.cleared.has(cell);
                 n &= n - 1) {
                used = used || removals.by[cell][lowestMember(n)] == i;
            }
        }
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
        forEachCell(step.region, [&](int cell) { removeCandidates(pencil, cell, step.removes); });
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

} // namespace

} // namespace ladder

void runLadder(const Grid& grid, LadderRun& run, const Grid* solution) {
    using namespace ladder;
    Pencil start;
    startPencil(grid, start);
    Pencil pencil = start;
    Removals removals;
    std::fill(&removals.by[0][0],
              &removals.by[0][0] + sizeof removals.by / sizeof removals.by[0][0], Removals::noStep);
    run.stepCount = 0;
    run.placed = false;
    for (;;) {
        LadderStep& step = run.steps[run.stepCount];
        if (findSingle(pencil, step)) {
            ++run.stepCount;
            run.placed = true;
            break;
        }
        if (run.stepCount == LadderRun::maxEliminations ||
            !findElimination(pencil, step, solution)) {
            return;
        }
        applyStep(pencil, step, run.stepCount, removals);
        ++run.stepCount;
    }
    markNeeded(removals, run);
    dropUnneeded(start, run);
    followShown(start, run, true);
}

} // namespace sudoku
