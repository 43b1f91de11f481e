#include "advice/hint.hpp"

#include "board/number_sets.hpp"
#include "board/units.hpp"

#include <bit>

namespace sudoku {

namespace {

// The empty cell with the fewest candidates, the first in reading order among ties.
Cell fewestCandidates(const Grid& grid) {
    int held[unitCount] = {};
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            for (const int unit : unitsOf({r, c})) {
                held[unit] |= numberBit(grid[r][c]);
            }
        }
    }
    Cell chosen{0, 0};
    int fewest = boardSize + 1;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            int around = 0;
            for (const int unit : unitsOf({r, c})) {
                around |= held[unit];
            }
            const int count = std::popcount(static_cast<unsigned>(allNumbers & ~around));
            if (grid[r][c] == 0 && count < fewest) {
                fewest = count;
                chosen = {r, c};
            }
        }
    }
    return chosen;
}

} // namespace

void findHint(const Grid& grid, const Grid& solution, Hint& hint) {
    runLadder(grid, hint.ladder, &solution);
    if (hint.ladder.placed) {
        hint.kind = Hint::Kind::ladder;
        return;
    }
    hint.kind = Hint::Kind::fromSolution;
    hint.cell = fewestCandidates(grid);
    hint.number = valueAt(solution, hint.cell);
}

} // namespace sudoku
