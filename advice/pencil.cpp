#include "advice/pencil.hpp"

namespace sudoku::ladder {

void startPencil(const Grid& grid, Pencil& pencil) {
    int held[unitCount] = {};
    for (int cell = 0; cell < cellCount; ++cell) {
        const int bit = numberBit(grid[cell / boardSize][cell % boardSize]);
        const int* of = tables.unitsOfCell[cell];
        held[of[0]] |= bit;
        held[of[1]] |= bit;
        held[of[2]] |= bit;
    }
    for (int cell = 0; cell < cellCount; ++cell) {
        const int* of = tables.unitsOfCell[cell];
        const int open = allNumbers & ~(held[of[0]] | held[of[1]] | held[of[2]]);
        pencil.candidates[cell] = grid[cell / boardSize][cell % boardSize] == 0 ? open : 0;
    }
    for (int u = 0; u < unitCount; ++u) {
        int* places = pencil.places[u];
        for (int n = 0; n <= boardSize; ++n) {
            places[n] = 0;
        }
        for (int k = 0; k < boardSize; ++k) {
            for (int n = pencil.candidates[cellOf(u, k)]; n != 0; n &= n - 1) {
                places[lowestMember(n)] |= 1 << k;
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
