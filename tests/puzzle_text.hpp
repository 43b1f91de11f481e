#pragma once

// Puzzles written as 81 characters, row by row, '.' for an empty cell: turned into a grid, or
// into what a user types in row mode.

#include "board/grid.hpp"

#include <string>

inline sudoku::Grid gridOf(const std::string& cells) {
    sudoku::Grid grid{};
    for (int i = 0; i < 81; ++i) {
        grid[i / 9][i % 9] = cells[i] == '.' ? 0 : cells[i] - '0';
    }
    return grid;
}

// The puzzle typed as row-mode numbers, `rowSeparator` after every ninth number.
inline std::string typedRows(const std::string& cells, const std::string& rowSeparator = "\n") {
    std::string typed;
    for (int i = 0; i < 81; ++i) {
        typed += cells[i] == '.' ? '0' : cells[i];
        typed += (i % 9 == 8) ? rowSeparator : " ";
    }
    return typed;
}
