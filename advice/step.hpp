#pragma once

// A step of the technique ladder as a data record: its technique and the pattern it found (the
// cells, units and numbers that name it, in a shape of the technique's family), what the
// pattern rules out (no cell of a region can hold some numbers), what that clears on the pencil
// marks, and what the pattern rests on (the candidates that must be gone for it to hold). The
// rung's words read the pattern; the ladder reads the rest.

#include "advice/pencil.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <variant>

namespace sudoku {

// The techniques, simplest first: the ladder's rungs in the order it tries them. Each has one
// row in the ladder's table (`advice/ladder.cpp`): its name, what it reads, its search and its
// words.
enum class Technique {
    hiddenSingle,
    nakedSingle,
    pointing,
    claiming,
    nakedPair,
    nakedTriple,
    hiddenPair,
    hiddenTriple,
    xWing,
    swordfish,
    xyWing,
    xyzWing,
    bug,
    skyscraper,
    kite,
    wWing,
    finnedXWing,
    finnedSwordfish,
    uniqueRectangle,
    uniqueRectangle2,
    uniqueRectangle3,
    uniqueRectangle4,
    hiddenRectangle,
    xyChain,
    aic,
    groupedAic,
    sueDeCoq,
    alsXz,
    alsXyWing,
    contradiction,
};

// Cells that cannot hold any of some numbers (a number set).
struct Elimination {
    CellSet cells;
    int numbers;

    bool operator==(const Elimination&) const = default;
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

    bool operator==(const Link&) const = default;
};

// Part of what a pattern rests on: these numbers must be gone from the cell (a number set).
struct Absence {
    std::uint8_t cell;
    std::uint16_t numbers;
};

// The patterns the rungs find, one shape per family; what names each pattern in the hint's
// words. Number sets are ints, bit n for n; cells and units are indices (see pencil.hpp).

// `number` has one place in `unit`, `cell` (hidden single); or `cell` has one candidate,
// `number`, and `unit` is -1 (naked single).
struct Single {
    int cell;
    int number;
    int unit;

    bool operator==(const Single&) const = default;
};

// In unit `inside`, `number` can go only where it meets unit `along` (pointing from a box,
// claiming from a line).
struct LockedCandidates {
    int number;
    int inside;
    int along;

    bool operator==(const LockedCandidates&) const = default;
};

// Naked: `cells` can hold only `numbers`. Hidden: in `unit`, `numbers` can go only in `cells`.
// A pair or a triple (`size`).
struct Subset {
    int unit;
    int numbers;
    int size;
    int cells[3];

    bool operator==(const Subset&) const = default;
};

// In lines `bases`, `number` can go only in lines `covers`; an X-wing or a swordfish (`size`).
struct Fish {
    int number;
    int size;
    int bases[3];
    int covers[3];

    bool operator==(const Fish&) const = default;
};

// A finned fish: a fish's base lines but for `fins`, places of its number in one box outside
// its cover lines. Either a fin holds the number, or the fish does.
struct FinnedFish {
    Fish fish;
    CellSet fins;
    int box;

    bool operator==(const FinnedFish&) const = default;
};

// A pivot and two pincers, each with its candidates (`candidates`, in that order): either way
// one of the pincers (XY-wing), or one of the three (XYZ-wing), holds `number`.
struct Wing {
    int pivot;
    int pincers[2];
    int candidates[3];
    int number;

    bool operator==(const Wing&) const = default;
};

// BUG+1: every empty cell but `cell` has two candidates; it has `candidates`, with `number`
// three times in `row`.
struct Bug {
    int cell;
    int candidates;
    int number;
    int row;

    bool operator==(const Bug&) const = default;
};

// Skyscraper or 2-string kite: in each of `lines`, `number` can go only in its two `places`;
// `near` (one place of each) share unit `shared`, so either way one of `ends`, the other two,
// holds it.
struct TwoStrings {
    int number;
    int lines[2];
    int places[2][2];
    int near[2];
    int shared;
    int ends[2];

    bool operator==(const TwoStrings&) const = default;
};

// W-wing: `cells` can hold only `numbers`; in `unit`, `link` (one of them) can go only in
// `linkPlaces`, the first seeing `cells[0]`, the second `cells[1]`; so either way one of the
// cells holds the other number.
struct WWing {
    int cells[2];
    int numbers;
    int link;
    int unit;
    int linkPlaces[2];

    bool operator==(const WWing&) const = default;
};

// Unique rectangle, type 1: `corners` can hold only `numbers`; `fourth` is the fourth corner of
// their rectangle in two boxes.
struct Rectangle {
    int corners[3];
    int fourth;
    int numbers;

    bool operator==(const Rectangle&) const = default;
};

// Hidden rectangle: `corner` can hold only `numbers`; with `others` (the one across from it
// last) it makes a rectangle in two boxes, and along the last corner's row and column `number`
// can go only in the rectangle: the last corner cannot hold the other of the two.
struct HiddenRectangle {
    int corner;
    int others[3];
    int numbers;
    int number;

    bool operator==(const HiddenRectangle&) const = default;
};

// Unique rectangle, types 2 and 4: `floor`, two corners in one line, can hold only `numbers`;
// `roof`, the other two, hold them and more. Type 2: each roof corner's one more is `number`.
// Type 4: `number`, one of the two, can go only in the roof corners in `unit`.
struct RoofedRectangle {
    int floor[2];
    int roof[2];
    int numbers;
    int number;
    int unit;

    bool operator==(const RoofedRectangle&) const = default;
};

// Unique rectangle, type 3: `floor` can hold only `numbers`; the roof corners hold them and
// `more`, and one of them holds one of `more`. With `cells` (`size` of them) in `unit`, which
// the roof shares, those make `subset`: as many numbers as the cells and the roof's one, which
// must go there, and nowhere else in the unit.
struct SubsetRectangle {
    int floor[2];
    int roof[2];
    int numbers;
    int more;
    int cells[3];
    int size;
    int subset;
    int unit;

    bool operator==(const SubsetRectangle&) const = default;
};

// The most candidates a chain shows, and the most singles a contradiction shows.
inline constexpr int maxChain = 40;

// An alternating chain's candidates, in order: the first denied, then true and false by turns
// (XY-chain, AIC, grouped AIC). In a grouped AIC a link may be a number's two or three places in
// one box along one line (true: one of them holds it; denied: none does): `boxPlaces` has their
// positions in the box, and the link's `cell` is the first of them; 0 for a link of one cell.
struct Chain {
    Link links[maxChain];
    int boxPlaces[maxChain] = {};
    int length;

    bool operator==(const Chain&) const = default;
};

// ALS-XZ: two almost locked sets `sets` of `setNumbers`, which cannot both hold `restricted`:
// either way one of them holds `number`.
struct AlsPair {
    CellSet sets[2];
    int setNumbers[2];
    int restricted;
    int number;

    bool operator==(const AlsPair&) const = default;
};

// ALS-XY-wing: three almost locked sets `sets` of `setNumbers`, the first (the pivot) linked to
// the second by `restricted[0]` and to the third by `restricted[1]`, numbers neither can share
// with it: either way the second or the third holds `number`.
struct AlsWing {
    CellSet sets[3];
    int setNumbers[3];
    int restricted[2];
    int number;

    bool operator==(const AlsWing&) const = default;
};

// Sue de coq: where `box` meets `line`, `core` can hold only `coreNumbers`; with `lineCells` of
// the line (only `lineNumbers`) and `boxCells` of the box (only `boxNumbers`, none of the line
// part's), they have as many cells as numbers.
struct SueDeCoq {
    CellSet core;
    CellSet lineCells;
    CellSet boxCells;
    int line;
    int box;
    int coreNumbers;
    int lineNumbers;
    int boxNumbers;

    bool operator==(const SueDeCoq&) const = default;
};

// `cell` holding `number` leads by the singles `singles` to a dead end: `deadCell` with no
// candidate left, or `deadUnit` with no place for `deadNumber` (the other is -1).
struct Contradiction {
    int cell;
    int number;
    Link singles[maxChain];
    int length;
    int deadCell;
    int deadUnit;
    int deadNumber;

    bool operator==(const Contradiction&) const = default;
};

using Pattern = std::variant<Single, LockedCandidates, Subset, Fish, FinnedFish, Wing, Bug,
                             TwoStrings, WWing, Rectangle, RoofedRectangle, SubsetRectangle,
                             HiddenRectangle, Chain, AlsPair, AlsWing, SueDeCoq, Contradiction>;

// A step of the ladder: which technique, the pattern it found, what that rules out and clears,
// and what it rests on.
struct LadderStep {
    Technique technique;
    Pattern pattern;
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

// The placement a single found: its cell and number.
inline const Single& placementOf(const LadderStep& step) {
    return std::get<Single>(step.pattern);
}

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

// Whether every candidate the step rests on is gone from these pencil marks.
bool absencesHold(const Pencil& pencil, const LadderStep& step);

} // namespace ladder

} // namespace sudoku
