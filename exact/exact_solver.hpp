#pragma once

// The exact solver: how many grids complete a set of givens (none, one, or more than one), and
// the one when there is exactly one. It is independent of the two techniques, which fill only
// what their rules allow; this one searches, and tells whether the puzzle as typed can be
// finished at all, and how.

#include "board/grid.hpp"

namespace sudoku {

enum class SolutionCount { none, one, several };

struct Solutions {
    SolutionCount count = SolutionCount::none;
    Grid solution{};     // the only solution, when count is one; otherwise unspecified
    int branchPoints{0}; // how many times the search had to guess (a figure for the benchmark)
    bool finished{true}; // false when a search within a limit gave up: the count is a floor
};

// Counts the grids that complete `givens` and obey the rules, up to two. Givens that break the
// rules (a value outside 0 to 9, a value twice in a unit) have none.
Solutions countSolutions(const Grid& givens);

// The same, giving up past `branchLimit` branch points (the count is then a floor, and
// `finished` false): for searches that must stay quick whatever the grid.
Solutions countSolutionsWithin(const Grid& givens, int branchLimit);

} // namespace sudoku
