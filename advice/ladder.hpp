#pragma once

// The technique ladder: the usual solving techniques, simplest first, applied to the grid the
// rounds left, the way a person solves on paper. Candidates of a cell are the numbers its row,
// column and box do not hold. The ladder takes the simplest step that makes progress, again and
// again: an elimination (candidates that cannot be) or, at last, a placement (a cell that can be
// filled). It then knows which eliminations that placement depends on, so the hint can show only
// those.

#include "board/grid.hpp"

#include <cstdint>

namespace sudoku {

// The techniques, simplest first. Cells are indices 0..80 in reading order (row * 9 + column);
// units index the table of units (rows 0..8, columns 9..17, boxes 18..26).
enum class Technique {
    hiddenSingle, // `number` has one place in `units[0]`: `cells[0]`
    nakedSingle,  // `cells[0]` has one candidate: `number`
    pointing,     // in box `units[0]`, `number` can go only in line `units[1]`
    claiming,     // in line `units[0]`, `number` can go only in box `units[1]`
    nakedPair,    // `cells` (two) can hold only `numbers` (two), in unit `units[0]`
    nakedTriple,  // `cells` (three) can hold only `numbers` (three), in unit `units[0]`
    hiddenPair,   // in unit `units[0]`, `numbers` (two) can go only in `cells` (two)
    hiddenTriple, // in unit `units[0]`, `numbers` (three) can go only in `cells` (three)
    xWing,        // in lines `units` (two), `number` can go only in lines `covers` (two)
    swordfish,    // in lines `units` (three), `number` can go only in lines `covers` (three)
    xyWing,       // `cells[0]` holds x or y, `cells[1]` x or z, `cells[2]` y or z: z is `number`
    xyzWing,      // `cells[0]` holds x, y or z, `cells[1]` x or z, `cells[2]` y or z: z is `number`
    contradiction, // `cells[0]` holding `number` leads by singles to a cell or unit with nothing
};

// A set of cells, bit i for cell i.
struct CellSet {
    std::uint64_t low = 0;  // cells 0..63
    std::uint64_t high = 0; // cells 64..80

    void add(int cell) { (cell < 64 ? low : high) |= std::uint64_t{1} << (cell & 63); }
    [[nodiscard]] bool has(int cell) const {
        return (((cell < 64 ? low : high) >> (cell & 63)) & 1U) != 0;
    }
    [[nodiscard]] bool empty() const { return (low | high) == 0; }
};

// One single of a contradiction's chain: under the assumption, `cell` would hold `number`,
// as the one candidate of the cell (`unit` is -1) or the one place for it in `unit`.
struct ChainLink {
    int cell;
    int number;
    int unit;
};

// One step of the ladder. Its members are left uninitialized until the step is found (a run
// holds sixty-one of them, and most runs use one or two), and then all are set.
struct LadderStep {
    static constexpr int maxChain = 12;

    Technique technique;
    int number;   // the one number of the pattern, where it has one
    int numbers;  // the pattern's numbers, as a number set, where it has several
    int units[3]; // see Technique
    int covers[3];
    int unitCount;
    int cells[3];
    int cellNumbers[3]; // a wing's cells' candidates, as number sets
    int cellCount;
    // What the step's reasoning rules out: no cell of `region` can hold `removes`.
    CellSet region;
    int removes;
    // What that clears: these cells lose these numbers (a number set).
    CellSet cleared;
    int removed;
    // A contradiction's chain, in order, and where it ends: `deadCell` with no candidate left,
    // or `deadUnit` with no place for `deadNumber` (the other is -1).
    ChainLink chain[maxChain];
    int chainLength;
    int deadCell;
    int deadUnit;
    int deadNumber;
    // The earlier steps of the ladder whose eliminations this step needs (bit i for step i).
    std::uint64_t dependsOn;
};

// The ladder's run on one grid: every step it took, the placement that ended it (the last step,
// a single), and which of the eliminations that placement depends on.
struct LadderRun {
    // The most eliminations the ladder takes looking for a placement.
    static constexpr int maxEliminations = 60;

    LadderStep steps[maxEliminations + 1];
    int stepCount = 0;
    bool placed = false; // whether a placement ended the run (the last step)
    // The eliminations the placement depends on, directly or through other eliminations.
    std::uint64_t shown = 0;
};

// Runs the ladder on a grid with an empty cell whose filled cells obey the rules. Given the
// grid's only solution, it looks for contradictions only where they can be; the steps it finds
// are the same, as the solution's numbers never lead to one.
void runLadder(const Grid& grid, LadderRun& run, const Grid* solution = nullptr);

} // namespace sudoku
