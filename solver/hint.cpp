#include "solver/hint.hpp"

#include "solver/number_sets.hpp"

#include <bit>

namespace sudoku {

namespace {

// The number sets of every row, column and box, and each cell's candidates.
struct Candidates {
    int ofCell[boardSize][boardSize];

    explicit Candidates(const Grid& grid) {
        int rows[boardSize] = {};
        int columns[boardSize] = {};
        int boxes[boardSize] = {};
        for (int r = 0; r < boardSize; ++r) {
            for (int c = 0; c < boardSize; ++c) {
                const int bit = numberBit(grid[r][c]);
                rows[r] |= bit;
                columns[c] |= bit;
                boxes[boxOf({r, c})] |= bit;
            }
        }
        for (int r = 0; r < boardSize; ++r) {
            for (int c = 0; c < boardSize; ++c) {
                const int held = rows[r] | columns[c] | boxes[boxOf({r, c})];
                ofCell[r][c] = grid[r][c] == 0 ? allNumbers & ~held : 0;
            }
        }
    }
};

// The cell at index 0..8 of row or column `line`.
Cell cellOfLine(bool isRow, int line, int k) {
    return isRow ? Cell{line, k} : Cell{k, line};
}

// The first number, ascending, with exactly one place in a row or a column, and that place;
// false when there is none.
bool findSinglePlace(const Candidates& candidates, bool isRow, int line, int& number, Cell& place) {
    int once = 0;
    int twice = 0;
    for (int k = 0; k < boardSize; ++k) {
        const Cell cell = cellOfLine(isRow, line, k);
        const int numbers = candidates.ofCell[cell.row][cell.column];
        twice |= once & numbers;
        once |= numbers;
    }
    const int single = once & ~twice;
    if (single == 0) {
        return false;
    }
    number = lowestMember(single);
    for (int k = 0; k < boardSize; ++k) {
        place = cellOfLine(isRow, line, k);
        if ((candidates.ofCell[place.row][place.column] >> number & 1) != 0) {
            break;
        }
    }
    return true;
}

} // namespace

Hint findHint(const Grid& grid, const Grid& solution) {
    const Candidates candidates(grid);
    Hint hint{Hint::Kind::placeInRow, 0, {0, 0}};
    // Rows A to I first, then columns 1 to 9.
    for (const bool isRow : {true, false}) {
        hint.kind = isRow ? Hint::Kind::placeInRow : Hint::Kind::placeInColumn;
        for (int line = 0; line < boardSize; ++line) {
            if (findSinglePlace(candidates, isRow, line, hint.number, hint.cell)) {
                return hint;
            }
        }
    }
    hint.kind = Hint::Kind::fromSolution;
    int fewest = boardSize + 1;
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            const int count = std::popcount(static_cast<unsigned>(candidates.ofCell[r][c]));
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
