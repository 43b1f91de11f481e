#pragma once

// The puzzle line: a whole grid as one line of 81 characters in reading order, a number 1 to 9
// for a filled cell and 0 or . for an empty one, the form puzzle collections and web pages use.

#include "board/grid.hpp"

#include <string_view>

namespace sudoku {

constexpr int puzzleLineLength = boardSize * boardSize;

// Whether every character can stand for a cell of a puzzle line (a digit or a dot), whatever
// the length.
bool holdsOnlyCellCharacters(std::string_view text);

// Fills every cell from a puzzle line.
void readPuzzleLine(std::string_view line, Grid& grid);

// Puts the grid at `at` as a puzzle line, a dot for an empty cell, and returns the end. For a
// grid of values 0 to 9; another value is put as ?, which no puzzle line holds.
char* putPuzzleLine(char* at, const Grid& grid);

} // namespace sudoku
