#pragma once

// The ladder's last rung: a candidate whose assumption leads, by singles alone, to a cell or a
// unit with nothing left is removed, and its step keeps the short chain of singles that ends
// there.

#include "advice/pencil.hpp"
#include "board/grid.hpp"

namespace sudoku::ladder {

// The contradictions one search found beyond the one it took. Each stays a contradiction while
// its candidate is left, as fewer candidates only bring the dead end sooner, so the ladder takes
// them one by one before it searches again: a search follows every candidate's assumption,
// which costs far more than following one again.
struct FoundContradictions {
    // The grid's only solution, when known: a candidate it holds never leads to a dead end, so
    // only the others need following.
    const Grid* solution = nullptr;

    struct Found {
        int cell;
        int number;
        int chainLength;
    };
    Found list[cellCount * boardSize];
    int count = 0;
};

// A candidate whose assumption leads by singles to a cell or unit with nothing left: the one
// with the shortest chain, cells with two candidates first. The others found are kept in
// `found` for the ladder's next turns, and taken from there first.
bool findContradiction(const Pencil& pencil, LadderStep& step, FoundContradictions& found);

} // namespace sudoku::ladder
