#pragma once

// The 27 units as data, computed once: the nine rows, then the nine columns, then the nine
// boxes, each with its cells in order (a row left to right, a column top to bottom, a box by box
// position). Whatever walks every unit walks this table.

#include "board/grid.hpp"

#include <array>

namespace sudoku {

enum class UnitKind { row, column, box };

struct Unit {
    UnitKind kind;
    int index; // the row, column or box, 0..8
    std::array<Cell, boardSize> cells;
};

constexpr int unitCount = 3 * boardSize;

inline constexpr std::array<Unit, unitCount> units = [] {
    std::array<Unit, unitCount> all{};
    for (int i = 0; i < boardSize; ++i) {
        all[i] = {UnitKind::row, i, {}};
        all[boardSize + i] = {UnitKind::column, i, {}};
        all[2 * boardSize + i] = {UnitKind::box, i, {}};
        for (int k = 0; k < boardSize; ++k) {
            all[i].cells[k] = {i, k};
            all[boardSize + i].cells[k] = {k, i};
            all[2 * boardSize + i].cells[k] = cellOfBox(i, k);
        }
    }
    return all;
}();

// The units of a cell, as indices into `units`: its row, its column, its box.
constexpr std::array<int, 3> unitsOf(Cell cell) {
    return {cell.row, boardSize + cell.column, 2 * boardSize + boxOf(cell)};
}

// Whether two cells share a unit (a cell shares one with itself).
constexpr bool seesCell(Cell a, Cell b) {
    return a.row == b.row || a.column == b.column || boxOf(a) == boxOf(b);
}

} // namespace sudoku
