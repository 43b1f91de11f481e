#include "advice/pencil.hpp"

#include <cstring>

namespace sudoku::ladder {

void startPencil(const Grid& grid, Pencil& pencil) {
    int held[unitCount] = {};
    for (int cell = 0; cell < cellCount; ++cell) {
        for (const int u : tables.unitsOfCell[cell]) {
            held[u] |= numberBit(grid[cell / boardSize][cell % boardSize]);
        }
    }
    std::memset(pencil.places, 0, sizeof pencil.places);
    for (int cell = 0; cell < cellCount; ++cell) {
        const int* of = tables.unitsOfCell[cell];
        const int open = allNumbers & ~(held[of[0]] | held[of[1]] | held[of[2]]);
        pencil.candidates[cell] = grid[cell / boardSize][cell % boardSize] == 0 ? open : 0;
        for (int n = pencil.candidates[cell]; n != 0; n &= n - 1) {
            const int number = lowestMember(n);
            for (int k = 0; k < 3; ++k) {
                pencil.places[of[k]][number] |= 1 << tables.positionInUnit[cell][k];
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
