#include "advice/pencil.hpp"

namespace sudoku::ladder {

void startCandidates(const Grid& grid, Pencil& pencil) {
    // The units by row and column, which the loop below walks directly: the table of a cell's
    // units costs a lookup per cell.
    constexpr int columnUnit = boardSize;
    constexpr int boxUnit = 2 * boardSize;
    int held[unitCount] = {};
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            const int bit = numberBit(grid[r][c]);
            held[r] |= bit;
            held[columnUnit + c] |= bit;
            held[boxUnit + boxOf({r, c})] |= bit;
        }
    }
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            const int open =
                allNumbers & ~(held[r] | held[columnUnit + c] | held[boxUnit + boxOf({r, c})]);
            pencil.candidates[r * boardSize + c] = grid[r][c] == 0 ? open : 0;
        }
    }
}

void startPlaces(Pencil& pencil) {
    constexpr int columnUnit = boardSize;
    constexpr int boxUnit = 2 * boardSize;
    for (auto& unit : pencil.places) {
        for (int& places : unit) {
            places = 0;
        }
    }
    // One walk over the candidates puts each in its three units' places at once, which costs
    // less than a walk per unit over its cells' candidates.
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            const int box = boxOf({r, c});
            const int inBox = 1 << (r % boxSize * boxSize + c % boxSize);
            for (int n = pencil.candidates[r * boardSize + c]; n != 0; n &= n - 1) {
                const int number = lowestMember(n);
                pencil.places[r][number] |= 1 << c;
                pencil.places[columnUnit + c][number] |= 1 << r;
                pencil.places[boxUnit + box][number] |= inBox;
            }
        }
    }
}

void removeCandidates(Pencil& pencil, int cell, int numbers) {
    for (int gone = pencil.candidates[cell] & numbers; gone != 0; gone &= gone - 1) {
        const int number = lowestMember(gone);
        for (int k = 0; k < 3; ++k) {
            pencil.places[tables.unitsOfCell[cell][k]][number] &=
                ~(1 << tables.positionInUnit[cell][k]);
        }
    }
    pencil.candidates[cell] &= ~numbers;
}

} // namespace sudoku::ladder
