#include "solver/exact_solver.hpp"

#include "solver/number_sets.hpp"

#include <bit>

namespace sudoku {

namespace {

// The board is kept as bit sets of cells, one word per band (three rows, 27 cells): bit
// (row % 3) * 9 + column of band row / 3. For each number, one set says where it may still go
// and another where it stands. Filling a cell then takes a few word operations instead of a
// walk over its 20 peers, and a unit's places for a number are a mask away.
constexpr int bandCount = 3;
constexpr int bandCells = 27;
constexpr unsigned wholeBand = (1U << bandCells) - 1;
constexpr unsigned rowBits = 0x1FF;

// The cells of each band that share a row, a column or a box with a cell (band, bit), and the
// cell itself.
struct Peers {
    unsigned ofCell[bandCount][bandCells][bandCount];
};

constexpr Peers peers = [] {
    Peers all{};
    for (int cell = 0; cell < boardSize * boardSize; ++cell) {
        const int row = cell / boardSize;
        const int column = cell % boardSize;
        for (int other = 0; other < boardSize * boardSize; ++other) {
            const int otherRow = other / boardSize;
            const int otherColumn = other % boardSize;
            if (otherRow == row || otherColumn == column ||
                boxOf({otherRow, otherColumn}) == boxOf({row, column})) {
                all.ofCell[row / boxSize][row % boxSize * boardSize + column][otherRow / boxSize] |=
                    1U << (otherRow % boxSize * boardSize + otherColumn);
            }
        }
    }
    return all;
}();

// The cells of box 0..2 of a band (the box's third of the band's three rows).
constexpr unsigned boxOfBand(int box) {
    const unsigned rowPart = 0x7U << (3 * box);
    return rowPart | rowPart << boardSize | rowPart << (2 * boardSize);
}

// A search state, copied at every branch of the search. Numbers are 0..8 here (value - 1).
struct Board {
    unsigned possible[boardSize][bandCount]; // where each number may still go
    unsigned placed[boardSize][bandCount];   // where each number stands
    unsigned open[bandCount];                // the empty cells
};

// The cell (band, bit) as a cell index in reading order.
int cellIndex(int band, int bit) {
    return (band * boxSize + bit / boardSize) * boardSize + bit % boardSize;
}

// Whether no cell is empty.
bool isFull(const Board& board) {
    return (board.open[0] | board.open[1] | board.open[2]) == 0;
}

// Puts a number in an empty cell (band, bit): no other number may go there, and the number may
// no longer go anywhere else in the cell's units.
void place(Board& board, int number, int band, int bit) {
    const unsigned cell = 1U << bit;
    for (auto& places : board.possible) {
        places[band] &= ~cell;
    }
    board.placed[number][band] |= cell;
    board.open[band] &= ~cell;
    const unsigned(&units)[bandCount] = peers.ofCell[band][bit];
    for (int b = 0; b < bandCount; ++b) {
        board.possible[number][b] &= ~units[b];
    }
}

// Fills every empty cell that has a single candidate. False when an empty cell has none; sets
// `progress` when it filled any.
bool fillSingleCandidates(Board& board, bool& progress) {
    for (int band = 0; band < bandCount; ++band) {
        unsigned once = 0;  // cells where some number may go
        unsigned twice = 0; // cells where two or more may
        for (const auto& places : board.possible) {
            twice |= once & places[band];
            once |= places[band];
        }
        if ((board.open[band] & ~once) != 0) {
            return false;
        }
        for (unsigned singles = once & ~twice; singles != 0; singles &= singles - 1) {
            const int bit = std::countr_zero(singles);
            int number = 0;
            while (number < boardSize && (board.possible[number][band] >> bit & 1U) == 0) {
                ++number;
            }
            if (number == boardSize) {
                return false; // a neighbour just took its only candidate
            }
            place(board, number, band, bit);
            progress = true;
        }
    }
    return true;
}

// Fills the single place of a number in a unit, given the unit's places and where the number
// stands in it, as masks of one band's word. False when the unit lacks the number and has no
// place for it.
bool fillSinglePlace(Board& board, int number, int band, unsigned places, unsigned standing,
                     bool& progress) {
    if (standing != 0) {
        return true;
    }
    if (places == 0) {
        return false;
    }
    if (isSingle(static_cast<int>(places))) {
        place(board, number, band, std::countr_zero(places));
        progress = true;
    }
    return true;
}

// Fills the number's single places in the rows and boxes of every band. False when one of them
// lacks the number and has no place for it.
bool fillSinglePlacesInBands(Board& board, int number, bool& progress) {
    // References, not copies: filling one unit's place changes the next unit's.
    const unsigned(&possible)[bandCount] = board.possible[number];
    const unsigned(&placed)[bandCount] = board.placed[number];
    for (int band = 0; band < bandCount; ++band) {
        for (int k = 0; k < boxSize; ++k) {
            const unsigned row = rowBits << (boardSize * k);
            const unsigned box = boxOfBand(k);
            if (!fillSinglePlace(board, number, band, possible[band] & row, placed[band] & row,
                                 progress) ||
                !fillSinglePlace(board, number, band, possible[band] & box, placed[band] & box,
                                 progress)) {
                return false;
            }
        }
    }
    return true;
}

// Fills the number's single places in the columns, which run across the bands: the nine rows'
// places are folded onto the nine columns. False when a column lacks the number and has no
// place for it.
bool fillSinglePlacesInColumns(Board& board, int number, bool& progress) {
    const unsigned(&possible)[bandCount] = board.possible[number];
    unsigned once = 0;
    unsigned twice = 0;
    unsigned standing = 0;
    for (int band = 0; band < bandCount; ++band) {
        for (int k = 0; k < boxSize; ++k) {
            const unsigned row = possible[band] >> (boardSize * k) & rowBits;
            twice |= once & row;
            once |= row;
            standing |= board.placed[number][band] >> (boardSize * k) & rowBits;
        }
    }
    if ((once | standing) != rowBits) {
        return false;
    }
    for (unsigned singles = once & ~twice & ~standing; singles != 0; singles &= singles - 1) {
        const unsigned column = 1U << std::countr_zero(singles);
        const unsigned spread = column | column << boardSize | column << (2 * boardSize);
        for (int band = 0; band < bandCount; ++band) {
            if (const unsigned cell = possible[band] & spread; cell != 0) {
                place(board, number, band, std::countr_zero(cell));
                progress = true;
                break;
            }
        }
    }
    return true;
}

// Fills every number that has a single place in a row, a box or a column. False when a unit
// lacks a number and has no place for it; sets `progress` when it filled any.
bool fillSinglePlaces(Board& board, bool& progress) {
    for (int number = 0; number < boardSize; ++number) {
        if (!fillSinglePlacesInBands(board, number, progress) ||
            !fillSinglePlacesInColumns(board, number, progress)) {
            return false;
        }
    }
    return true;
}

// Fills single candidates and single places until there are none. False on a contradiction.
bool propagate(Board& board) {
    for (;;) {
        if (isFull(board)) {
            return true;
        }
        bool progress = false;
        if (!fillSingleCandidates(board, progress)) {
            return false;
        }
        if (progress) {
            continue;
        }
        if (!fillSinglePlaces(board, progress)) {
            return false;
        }
        if (!progress) {
            return true;
        }
    }
}

// The empty cell to branch on, as band and bit: one with two candidates when there is one,
// otherwise the first empty cell with the fewest.
void chooseCell(const Board& board, int& band, int& bit) {
    int fewest = boardSize + 1;
    for (int b = 0; b < bandCount; ++b) {
        unsigned once = 0;
        unsigned twice = 0;
        unsigned more = 0;
        for (const auto& places : board.possible) {
            more |= twice & places[b];
            twice |= once & places[b];
            once |= places[b];
        }
        if (const unsigned pairs = twice & ~more; pairs != 0) {
            band = b;
            bit = std::countr_zero(pairs);
            return;
        }
        for (unsigned open = board.open[b]; open != 0; open &= open - 1) {
            const int at = std::countr_zero(open);
            int count = 0;
            for (const auto& places : board.possible) {
                count += static_cast<int>(places[b] >> at & 1U);
            }
            if (count < fewest) {
                fewest = count;
                band = b;
                bit = at;
            }
        }
    }
}

// Writes a full board into a grid.
void copySolution(const Board& board, Grid& grid) {
    for (int number = 0; number < boardSize; ++number) {
        for (int band = 0; band < bandCount; ++band) {
            for (unsigned cells = board.placed[number][band]; cells != 0; cells &= cells - 1) {
                const int cell = cellIndex(band, std::countr_zero(cells));
                grid[cell / boardSize][cell % boardSize] = number + 1;
            }
        }
    }
}

// Searches the board's completions, adding to the count (which stops at two) and keeping the
// first one found.
void search(Board& board, int& found, Grid& first) {
    if (!propagate(board)) {
        return;
    }
    if (isFull(board)) {
        if (found++ == 0) {
            copySolution(board, first);
        }
        return;
    }
    int band = 0;
    int bit = 0;
    chooseCell(board, band, bit);
    for (int number = 0; number < boardSize && found < 2; ++number) {
        if ((board.possible[number][band] >> bit & 1U) != 0) {
            Board branch = board;
            place(branch, number, band, bit);
            search(branch, found, first);
        }
    }
}

// The board of the givens; false when the givens break the rules.
bool startBoard(const Grid& givens, Board& board) {
    for (int number = 0; number < boardSize; ++number) {
        for (int band = 0; band < bandCount; ++band) {
            board.possible[number][band] = wholeBand;
            board.placed[number][band] = 0;
        }
    }
    for (unsigned& open : board.open) {
        open = wholeBand;
    }
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            const int value = givens[r][c];
            if (value == 0) {
                continue;
            }
            const int band = r / boxSize;
            const int bit = r % boxSize * boardSize + c;
            // A given must be a number 1 to 9 that its units have left to the cell.
            if (value < 1 || value > boardSize ||
                (board.possible[value - 1][band] >> bit & 1U) == 0) {
                return false;
            }
            place(board, value - 1, band, bit);
        }
    }
    return true;
}

} // namespace

Solutions countSolutions(const Grid& givens) {
    Solutions solutions;
    Board board;
    if (!startBoard(givens, board)) {
        return solutions;
    }
    int found = 0;
    search(board, found, solutions.solution);
    solutions.count = found == 0   ? SolutionCount::none
                      : found == 1 ? SolutionCount::one
                                   : SolutionCount::several;
    return solutions;
}

} // namespace sudoku
