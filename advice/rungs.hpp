#pragma once

// The rungs of the technique ladder, one pattern each, in the families their files hold, each
// with its words. A rung looks at the pencil marks and, when it finds its pattern and the
// pattern clears a candidate, fills the step and returns true; the first it finds in its own
// order, which its file states. Its words give the step's lines (words.hpp).

#include "advice/pencil.hpp"
#include "advice/step.hpp"
#include "advice/words.hpp"

namespace sudoku::ladder {

// Cells whose candidates changed, and their units (bit u for unit u).
struct Changed {
    CellSet cells;
    int units;
};

// singles.cpp: a number with one place in a unit, else a cell with one candidate; reads only the
// candidates, and only of the `changed` cells and units: when the search last found none, a new
// single can be only where candidates have gone since.
bool findSingle(const Pencil& pencil, LadderStep& step, const Changed& changed);
// "row F has one place for 9: cell F9", "cell F9 has one candidate: 5", after "then " when
// eliminations come before it.
void sayPlacement(const LadderStep& step, bool afterEliminations, LineCollector& lines);

// How a rung searches. The rungs of one number's places look only at `numbers` (a number set),
// and those of a unit's candidates only at `units` (bit u for unit u): the ladder leaves out
// what has not changed since the rung last found nothing there. `solution` is the grid's only
// solution, when the ladder is given it.
struct Search {
    int numbers;
    int units;
    const Grid* solution;
};

// Every rung that eliminates has this form, one row each of the ladder's table.
using Rung = bool (*)(const Pencil& pencil, LadderStep& step, const Search& search);

// locked_candidates.cpp: where a box meets a line, a number's places on one side all lie in the
// other (pointing from a box, claiming from a line).
bool findPointing(const Pencil& pencil, LadderStep& step, const Search& search);
bool findClaiming(const Pencil& pencil, LadderStep& step, const Search& search);
void sayLockedCandidates(const LadderStep& step, const StepWords& words);

// subsets.cpp: naked and hidden pairs and triples.
bool findNakedPair(const Pencil& pencil, LadderStep& step, const Search& search);
bool findNakedTriple(const Pencil& pencil, LadderStep& step, const Search& search);
bool findHiddenPair(const Pencil& pencil, LadderStep& step, const Search& search);
bool findHiddenTriple(const Pencil& pencil, LadderStep& step, const Search& search);
void sayNakedSubset(const LadderStep& step, const StepWords& words);
void sayHiddenSubset(const LadderStep& step, const StepWords& words);

// fish.cpp: X-wing and swordfish,
bool findXWing(const Pencil& pencil, LadderStep& step, const Search& search);
bool findSwordfish(const Pencil& pencil, LadderStep& step, const Search& search);
void sayFish(const LadderStep& step, const StepWords& words);
// and the finned X-wing and swordfish (sashimi among them): the same but for fins in one box.
bool findFinnedXWing(const Pencil& pencil, LadderStep& step, const Search& search);
bool findFinnedSwordfish(const Pencil& pencil, LadderStep& step, const Search& search);
void sayFinnedFish(const LadderStep& step, const StepWords& words);

// wings.cpp: XY-wing, XYZ-wing and W-wing.
bool findXyWing(const Pencil& pencil, LadderStep& step, const Search& search);
bool findXyzWing(const Pencil& pencil, LadderStep& step, const Search& search);
bool findWWing(const Pencil& pencil, LadderStep& step, const Search& search);
void sayWing(const LadderStep& step, const StepWords& words);
void sayWWing(const LadderStep& step, const StepWords& words);

// uniqueness.cpp: patterns that only a grid with one solution rules out.
bool findBug(const Pencil& pencil, LadderStep& step, const Search& search);
bool findUniqueRectangle(const Pencil& pencil, LadderStep& step, const Search& search);
void sayBug(const LadderStep& step, const StepWords& words);
void sayUniqueRectangle(const LadderStep& step, const StepWords& words);
bool findUniqueRectangle2(const Pencil& pencil, LadderStep& step, const Search& search);
bool findUniqueRectangle3(const Pencil& pencil, LadderStep& step, const Search& search);
void saySubsetRectangle(const LadderStep& step, const StepWords& words);
bool findUniqueRectangle4(const Pencil& pencil, LadderStep& step, const Search& search);
void sayRoofedRectangle(const LadderStep& step, const StepWords& words);
bool findHiddenRectangle(const Pencil& pencil, LadderStep& step, const Search& search);
void sayHiddenRectangle(const LadderStep& step, const StepWords& words);

// two_strings.cpp: skyscraper and 2-string kite.
bool findSkyscraper(const Pencil& pencil, LadderStep& step, const Search& search);
bool findKite(const Pencil& pencil, LadderStep& step, const Search& search);
void sayTwoStrings(const LadderStep& step, const StepWords& words);

// chains.cpp: XY-chain, the alternating inference chain and the grouped one.
bool findXyChain(const Pencil& pencil, LadderStep& step, const Search& search);
bool findAic(const Pencil& pencil, LadderStep& step, const Search& search);
bool findGroupedAic(const Pencil& pencil, LadderStep& step, const Search& search);
void sayChain(const LadderStep& step, const StepWords& words);

// almost_locked_sets.cpp: ALS-XZ.
bool findAlsXz(const Pencil& pencil, LadderStep& step, const Search& search);
void sayAlsXz(const LadderStep& step, const StepWords& words);
// and the ALS-XY-wing: a pivot set linked so to two others, which then share a number z.
bool findAlsXyWing(const Pencil& pencil, LadderStep& step, const Search& search);
void sayAlsXyWing(const LadderStep& step, const StepWords& words);

// sue_de_coq.cpp: where a box meets a line, cells that with a part of each hold as many numbers
// as they are.
bool findSueDeCoq(const Pencil& pencil, LadderStep& step, const Search& search);
void saySueDeCoq(const LadderStep& step, const StepWords& words);

// contradiction.cpp: an assumption that singles lead to a dead end. Given the grid's only
// solution, the candidates it holds are not followed, as they lead to none.
bool findContradiction(const Pencil& pencil, LadderStep& step, const Search& search);
// Whether the contradiction's singles, followed on these pencil marks, are each a single in
// turn and end in its dead end: what it rests on, read as someone following its lines would.
bool deadEndFollows(const Pencil& pencil, const Contradiction& contradiction);
// The contradiction of one assumption, the cell holding the number, if singles lead it to a dead
// end within as many as the search follows. Without `whole`, its trace keeps singles the dead
// end may do without, and it rests on nothing yet: enough to know what it rules out and about
// how long it is.
bool contradictionOf(const Pencil& pencil, int cell, int number, LadderStep& step, bool whole);
// For each candidate the solution does not hold, how many singles its assumption's trace keeps
// before its dead end (before any is dropped), or -1 for none within as many as are followed.
void measureDeadEnds(const Pencil& pencil, const Grid& solution,
                     int (&singles)[cellCount][boardSize + 1]);
void sayContradiction(const LadderStep& step, const StepWords& words);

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

} // namespace sudoku::ladder
