#pragma once

// The technique ladder: the usual solving techniques, simplest first, applied to the grid the
// rounds left, the way a person solves on paper. The ladder takes the simplest step that makes
// progress, again and again: an elimination (candidates that cannot be) or, at last, a
// placement (a cell that can be filled). It then keeps only the eliminations that placement
// needs, so the hint can show those.

#include "advice/step.hpp"
#include "advice/words.hpp"
#include "board/grid.hpp"

#include <string_view>

namespace sudoku {

// The ladder's run on one grid: every step it took, the placement that ended it (the last step,
// a single), and which of the eliminations that placement needs.
struct LadderRun {
    // The most eliminations the ladder takes looking for a placement; past them it gives up, and
    // the hint gives the solution's number. Each elimination clears a candidate, and the
    // hardest of the shared puzzles need fewer than half this many.
    static constexpr int maxEliminations = 80;

    LadderStep steps[maxEliminations + 1];
    int stepCount = 0;
    bool placed = false; // whether a placement ended the run (the last step)
    // The eliminations the placement needs: dropping any one of them would make a later step's
    // premise, or the placement, false. What each clears is worked out on the pencil marks of
    // someone who took only these.
    bool shown[maxEliminations] = {};
};

// Runs the ladder on a grid with an empty cell whose filled cells obey the rules. Given the
// grid's only solution, it also takes the steps that rest on the solution being the only one
// (BUG+1, unique rectangle), and past every other rung proves a placement at once (as
// provePlacement does, from where it is) instead of taking one contradiction at a time.
// A rung that found nothing is searched again only where what it reads has changed, and the
// singles, after an elimination, only where candidates went; without `keepWork` (for the test
// that this changes no step) every rung and the singles search everything each time.
void runLadder(const Grid& grid, LadderRun& run, const Grid* solution = nullptr,
               bool keepWork = true);

// A placement proved at once, for when the ladder's path to one is long: every other candidate
// of one cell, or every other place of a number in one unit, ends in a contradiction, taken one
// after another until a single is left. The cell, or unit and number, is the one whose
// contradictions, each followed alone on the grid's pencil marks, take the fewest lines; among
// equals cells before units, cells in reading order, units in order (rows, columns, boxes) and
// numbers ascending. False when there is none.
bool provePlacement(const Grid& grid, LadderRun& run, const Grid& solution);

// The technique's name, as the hint ends a step with it ("pointing", "X-wing"); both singles are
// a single.
std::string_view nameOf(Technique technique);

// The lines of a run that ends in a placement: its shown steps, each in its rung's words, then
// the placement.
void sayRun(const LadderRun& run, ladder::LineCollector& lines);

// The lines of an elimination step, in its rung's words.
void sayElimination(const LadderStep& step, ladder::LineCollector& lines);

namespace ladder {

// Whether the step's premise holds on these pencil marks: every candidate it rests on is gone,
// or, for a contradiction, its singles followed there lead to its dead end.
bool premiseHolds(const Pencil& pencil, const LadderStep& step);

} // namespace ladder

} // namespace sudoku
