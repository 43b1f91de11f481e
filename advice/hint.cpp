#include "advice/hint.hpp"

#include "board/number_sets.hpp"
#include "board/units.hpp"

#include <bit>

namespace sudoku {

namespace {

// Each cell's candidates: the numbers its row, column and box do not hold; none when filled.
struct Candidates {
    int ofCell[boardSize][boardSize];

    explicit Candidates(const Grid& grid) {
        int held[unitCount] = {};
        for (int r = 0; r < boardSize; ++r) {
            for (int c = 0; c < boardSize; ++c) {
                for (const int unit : unitsOf({r, c})) {
                    held[unit] |= numberBit(grid[r][c]);
                }
            }
        }
        for (int r = 0; r < boardSize; ++r) {
            for (int c = 0; c < boardSize; ++c) {
                int around = 0;
                for (const int unit : unitsOf({r, c})) {
                    around |= held[unit];
                }
                ofCell[r][c] = grid[r][c] == 0 ? allNumbers & ~around : 0;
            }
        }
    }

    [[nodiscard]] int of(Cell cell) const { return ofCell[cell.row][cell.column]; }
};

// The smallest number with exactly one place in the unit, and that place; false when there is
// none.
bool findSinglePlace(const Candidates& candidates, const Unit& unit, Hint& hint) {
    Tally<int> places;
    for (const Cell cell : unit.cells) {
        places.add(candidates.of(cell));
    }
    if (places.single() == 0) {
        return false;
    }
    hint.number = lowestMember(places.single());
    for (const Cell cell : unit.cells) {
        if ((candidates.of(cell) >> hint.number & 1) != 0) {
            hint.cell = cell;
            break;
        }
    }
    return true;
}

} // namespace

Hint findHint(const Grid& grid, const Grid& solution) {
    const Candidates candidates(grid);
    Hint hint{Hint::Kind::placeInRow, 0, {0, 0}};
    // Rows A to I first, then columns 1 to 9: the table's first eighteen units.
    for (int u = 0; u < 2 * boardSize; ++u) {
        const Unit& unit = units[static_cast<std::size_t>(u)];
        hint.kind = unit.kind == UnitKind::row ? Hint::Kind::placeInRow : Hint::Kind::placeInColumn;
        if (findSinglePlace(candidates, unit, hint)) {
            return hint;
        }
    }
    hint.kind = Hint::Kind::fromSolution;
    int fewest = boardSize + 1;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            const int count = std::popcount(static_cast<unsigned>(candidates.of({r, c})));
            if (grid[r][c] == 0 && count < fewest) {
                fewest = count;
                hint.cell = {r, c};
            }
        }
    }
    hint.number = valueAt(solution, hint.cell);
    return hint;
}

} // namespace sudoku
