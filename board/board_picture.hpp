#pragma once

// The two text pictures of the board: a grid's contents, and the blank board shown as a
// visual aid for position entry.

#include "board/grid.hpp"
#include "board/text_writer.hpp"

#include <iosfwd>

namespace sudoku {

// Writes the labelled board: the column header, then one line per row, "_|" for an empty cell.
void printGrid(TextWriter& text, const Grid& grid);
void printGrid(std::ostream& out, const Grid& grid);

// Writes the labelled board with every cell empty.
void printBlankBoard(std::ostream& out);

} // namespace sudoku
