#pragma once

// The two text pictures of the board: a grid's contents, and the blank board shown as a
// visual aid for position entry.

#include "board/grid.hpp"
#include "console/text_writer.hpp"

namespace sudoku {

// Prints the labelled board: the column header, then one line per row, "_|" for an empty cell.
void printGrid(TextWriter& text, const Grid& grid);

// Prints the labelled board with every cell empty.
void printBlankBoard(TextWriter& text);

} // namespace sudoku
