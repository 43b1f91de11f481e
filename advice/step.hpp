#pragma once

// A step of the technique ladder as a data record: the pattern a rung found (its technique and
// the cells, units and numbers that name it), what the pattern rules out (no cell of a region can
// hold some numbers), what that clears on the pencil marks, and what the pattern rests on (the
// candidates that must be gone for it to hold). The hint's wording reads the pattern; the ladder
// reads the rest.

#include "advice/pencil.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace sudoku {

// The techniques, simplest first: the ladder's rungs in the order it tries them.
enum class Technique {
    hiddenSingle,    // `number` has one place in `units[0]`: `cells[0]`
    nakedSingle,     // `cells[0]` has one candidate: `number`
    pointing,        // in box `units[0]`, `number` can go only in line `units[1]`
    claiming,        // in line `units[0]`, `number` can go only in box `units[1]`
    nakedPair,       // `cells` (two) can hold only `numbers` (two)
    nakedTriple,     // `cells` (three) can hold only `numbers` (three)
    hiddenPair,      // in unit `units[0]`, `numbers` (two) can go only in `cells` (two)
    hiddenTriple,    // in unit `units[0]`, `numbers` (three) can go only in `cells` (three)
    xWing,           // in lines `units` (two), `number` can go only in lines `covers` (two)
    swordfish,       // in lines `units` (three), `number` can go only in lines `covers` (three)
    xyWing,          // pivot `cells[0]` of x or y, pincers `cells[1]` of x or z, `cells[2]` of
                     // y or z: z is `number`; `cellNumbers` their candidates
    xyzWing,         // the same with a pivot of x, y or z
    bug,             // BUG+1: every empty cell but `cells[0]` has two candidates; it has three,
                     // `number` with three places in row `units[0]`
    skyscraper,      // in parallel lines `units[0]` and `units[1]`, `number` can go only in
                     // `cells[0]`, `cells[1]` and `cells[2]`, `cells[3]`; `cells[1]` and
                     // `cells[3]` share line `units[2]`
    kite,            // 2-string kite: in row `units[0]`, `number` can go only in `cells[0]` and
                     // `cells[1]`, in column `units[1]` only in `cells[2]` and `cells[3]`;
                     // `cells[1]` and `cells[2]` share box `units[2]`
    wWing,           // `cells[0]` and `cells[1]` can hold only `numbers`; in unit `units[0]`,
                     // `number` (one of them) can go only in `cells[2]` (which sees `cells[0]`)
                     // and `cells[3]` (which sees `cells[1]`)
    uniqueRectangle, // type 1: `cells[0..2]` can hold only `numbers`; `cells[3]` is the fourth
                     // corner of their rectangle in two boxes
    xyChain,         // `chain`: a chain of cells with two candidates
    aic,             // `chain`: an alternating inference chain
    alsXz,           // two almost locked sets `sets` of `setNumbers`, which cannot both hold
                     // `restricted`: either way one of them holds `number`
    contradiction,   // `cells[0]` holding `number` leads by singles (`chain`) to a dead end
};

// Each technique's name, as the hint ends a step with it, indexed by Technique; both singles are
// a single.
inline constexpr std::string_view techniqueNames[] = {
    "single",        "single",           "pointing",      "claiming",   "naked pair",
    "naked triple",  "hidden pair",      "hidden triple", "X-wing",     "swordfish",
    "XY-wing",       "XYZ-wing",         "BUG+1",         "skyscraper", "2-string kite",
    "W-wing",        "unique rectangle", "XY-chain",      "AIC",        "ALS-XZ",
    "contradiction",
};
static_assert(std::size(techniqueNames) == static_cast<std::size_t>(Technique::contradiction) + 1);

inline std::string_view nameOf(Technique technique) {
    return techniqueNames[static_cast<std::size_t>(technique)];
}

// Cells that cannot hold any of some numbers (a number set).
struct Elimination {
    CellSet cells;
    int numbers;
};

// One candidate of a chain, and how the chain reached it: by its cell (`unit` is -1: the
// cell's only other candidate, or another candidate of the same cell) or along a unit (the only
// other place for the number in `unit`, or, for a link that denies, a cell that sees the last).
// In a contradiction's chain each link is a single under the assumption: the cell's only
// candidate (`unit` -1) or the only place for the number in `unit`.
struct Link {
    int cell;
    int number;
    int unit;
};

// Part of what a pattern rests on: these numbers must be gone from the cell (a number set).
struct Absence {
    std::uint8_t cell;
    std::uint16_t numbers;
};

struct LadderStep {
    static constexpr int maxChain = 40;

    Technique technique;
    int number;  // the one number of the pattern, where it has one
    int numbers; // the pattern's numbers, as a number set, where it has several
    int units[3];
    int unitCount;
    int covers[3];
    int cells[4];
    int cellNumbers[4]; // the candidates of the pattern's cells, as number sets, where shown
    int cellCount;
    // The two cells of which one holds `number`, either way (wings, skyscraper, kite); for the
    // W-wing, the one of `numbers` that is not `number` (which links them).
    int ends[2];
    // Two almost locked sets (ALS-XZ): their cells, their numbers, and the number they cannot
    // both hold.
    CellSet sets[2];
    int setNumbers[2];
    int restricted;
    // A chain, in order: an alternating chain's candidates (the first denied, then true and
    // false by turns), or a contradiction's singles after its assumption.
    Link chain[maxChain];
    int chainLength;
    // Where a contradiction ends: `deadCell` with no candidate left, or `deadUnit` with no place
    // for `deadNumber` (the other is -1).
    int deadCell;
    int deadUnit;
    int deadNumber;
    // What the reasoning rules out: for each ruling, no cell of `rulesOut[i].cells` can hold
    // `rulesOut[i].numbers`. One ruling, but for an AIC whose ends are different numbers in
    // cells that see each other, where each end's cell loses the other end's number.
    static constexpr int maxRulings = 2;
    Elimination rulesOut[maxRulings];
    // What each ruling clears on the pencil marks now: these cells lose these numbers, the part
    // of it that the cells still hold.
    Elimination clears[maxRulings];
    int rulingCount;
    // What the pattern rests on: candidates that must be gone, at most one entry per cell.
    Absence premise[ladder::cellCount];
    int premiseCount;
};

namespace ladder {

// The cells of the pencil marks that can hold each number.
struct Holders {
    CellSet of[boardSize + 1];

    explicit Holders(const Pencil& pencil) {
        for (int cell = 0; cell < cellCount; ++cell) {
            for (int n = pencil.candidates[cell]; n != 0; n &= n - 1) {
                of[lowestMember(n)].add(cell);
            }
        }
    }
};

// Starts a step of the technique: nothing named, ruled out or rested on yet.
void startStep(LadderStep& step, Technique technique);

// The step rests on the numbers being gone from the cell.
void restOn(LadderStep& step, int cell, int numbers);

// The step rests on the cell holding only the candidates it has now.
inline void restOnCell(const Pencil& pencil, LadderStep& step, int cell) {
    restOn(step, cell, allNumbers & ~pencil.candidates[cell]);
}

// The step rests on the numbers being gone from every cell of the unit outside `kept`.
void restOnUnit(LadderStep& step, int unit, int kept, int numbers);

// What a rung found rules out: no cell of the region can hold the numbers (the step's one
// ruling). Sets what that clears on the pencil marks; returns whether it clears anything
// (whether the step is worth taking).
bool ruleOut(const Pencil& pencil, LadderStep& step, const CellSet& region, int numbers);

// The same as a second ruling of the step; returns whether the step, both rulings, clears
// anything.
bool alsoRuleOut(const Pencil& pencil, LadderStep& step, const CellSet& region, int numbers);

// Whether the step clears any candidate.
bool clearsAny(const LadderStep& step);

// Calls `visit(cell, numbers)` for each cell the step clears, with the numbers it clears there
// (some of them may be gone already; a cell two rulings clear is visited for each).
template <typename Visit> void forEachCleared(const LadderStep& step, Visit visit) {
    for (int i = 0; i < step.rulingCount; ++i) {
        forEachCell(step.clears[i].cells, [&](int cell) { visit(cell, step.clears[i].numbers); });
    }
}

// Works out again what the step clears, on other pencil marks (those a person following the
// hint has).
void settle(const Pencil& pencil, LadderStep& step);

// Whether the pattern's premise holds on these pencil marks.
bool premiseHolds(const Pencil& pencil, const LadderStep& step);

} // namespace ladder

} // namespace sudoku
