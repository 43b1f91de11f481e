#pragma once

// Puzzles written as 81 characters, row by row, '.' for an empty cell: turned into a grid, or
// into what a user types in row mode.

#include "board/grid.hpp"

#include <fstream>
#include <string>
#include <vector>

inline sudoku::Grid gridOf(const std::string& cells) {
    sudoku::Grid grid{};
    for (int i = 0; i < 81; ++i) {
        grid[i / 9][i % 9] = cells[i] == '.' ? 0 : cells[i] - '0';
    }
    return grid;
}

// The grid as 81 characters, row by row, `empty` for an empty cell.
inline std::string lineOf(const sudoku::Grid& grid, char empty = '.') {
    std::string text;
    for (const auto& row : grid) {
        for (const int value : row) {
            text += value == 0 ? empty : static_cast<char>('0' + value);
        }
    }
    return text;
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

// A real puzzle of the fixture with its unique solution and its rating.
struct FixturePuzzle {
    std::string givens;   // 81 characters, '.' for an empty cell
    std::string solution; // 81 digits
    std::string level;
};

// Puzzles copied from the puzzle collection, by default the fixture: one puzzle, its solution
// and its rating a line.
inline std::vector<FixturePuzzle> loadFixture(const char* path = PUZZLE_FIXTURE) {
    std::ifstream file(path);
    std::vector<FixturePuzzle> puzzles;
    FixturePuzzle puzzle;
    while (file >> puzzle.givens >> puzzle.solution >> puzzle.level) {
        puzzles.push_back(puzzle);
    }
    return puzzles;
}
