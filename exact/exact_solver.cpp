#include "exact/exact_solver.hpp"

#include "board/number_sets.hpp"
#include "board/units.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

namespace sudoku {

namespace {

// The grid is kept as bit sets of cells, one word per band (three rows, 27 cells): bit
// (row % 3) * 9 + column of band row / 3. For each number, one set says where it may still go
// and another where it stands. Filling a cell then takes a few word operations instead of a
// walk over its 20 peers, and a unit's places for a number are a mask away.
//
// Numbers are kept here as digits 0..8, the digit d standing for the number d + 1, so that they
// index the per-number sets directly.
constexpr int bandCount = 3;
constexpr int bandCells = 27;
constexpr int digitCount = boardSize;
constexpr unsigned wholeBand = (1U << bandCells) - 1;
constexpr unsigned rowBits = 0x1FF;

// A cell as its band and its bit in the band's word.
struct BandCell {
    int band;
    int bit;
};

constexpr BandCell bandCellOf(Cell cell) {
    return {cell.row / boxSize, cell.row % boxSize * boardSize + cell.column};
}

// The cells of each band that share a unit with a cell (band, bit), and the cell itself.
struct Peers {
    unsigned ofCell[bandCount][bandCells][bandCount];
};

constexpr Peers peers = [] {
    Peers all{};
    for (const Unit& unit : units) {
        for (const Cell cell : unit.cells) {
            const BandCell at = bandCellOf(cell);
            for (const Cell other : unit.cells) {
                const BandCell peer = bandCellOf(other);
                all.ofCell[at.band][at.bit][peer.band] |= 1U << peer.bit;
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

// A column's cells in a band's word, from the column's bit in a row.
constexpr unsigned columnOfBand(unsigned column) {
    return column | column << boardSize | column << (2 * boardSize);
}

// A search state, copied at every branch of the search.
struct SearchState {
    unsigned possible[digitCount][bandCount]; // where each digit may still go
    unsigned placed[digitCount][bandCount];   // where each digit stands
    unsigned open[bandCount];                 // the empty cells
    // Where each digit could go when a search of its single places last found none (or no
    // cell at all, before the first): while that is unchanged, neither is the outcome. The
    // search of single places is most of the propagation, and most digits are unchanged
    // between two of them: this saves a sixth of a count's instructions on the shared puzzles
    // and a quarter on the 17-given ones.
    unsigned sweptAt[digitCount][bandCount];
    // The same for the locked candidates, which depend on the digit's own places alone.
    unsigned lockedAt[digitCount][bandCount];
};

// A value that no digit's places take: the places lie within a band's 27 bits.
constexpr unsigned neverSwept = ~0U;

// Whether a digit's places in the three bands are as they were.
bool samePlaces(const unsigned (&places)[bandCount], const unsigned (&before)[bandCount]) {
    return places[0] == before[0] && places[1] == before[1] && places[2] == before[2];
}

// What one step of propagation found.
enum class Propagation { stuck, progressed, contradiction };

// Whether no cell is empty.
bool isFull(const SearchState& state) {
    return (state.open[0] | state.open[1] | state.open[2]) == 0;
}

// Puts a digit in an empty cell: no other digit may go there, and the digit may no longer go
// anywhere else in the cell's units.
void place(SearchState& state, int digit, BandCell at) {
    const unsigned cell = 1U << at.bit;
    for (auto& places : state.possible) {
        places[at.band] &= ~cell;
    }
    state.placed[digit][at.band] |= cell;
    state.open[at.band] &= ~cell;
    const unsigned(&seen)[bandCount] = peers.ofCell[at.band][at.bit];
    for (int b = 0; b < bandCount; ++b) {
        state.possible[digit][b] &= ~seen[b];
    }
}

// Fills every empty cell that has a single candidate.
Propagation fillSingleCandidates(SearchState& state) {
    Propagation step = Propagation::stuck;
    for (int band = 0; band < bandCount; ++band) {
        Tally<unsigned> digits; // cells where some digit may go, and where two or more may
        for (const auto& places : state.possible) {
            digits.add(places[band]);
        }
        if ((state.open[band] & ~digits.once) != 0) {
            return Propagation::contradiction;
        }
        for (unsigned singles = digits.single(); singles != 0; singles &= singles - 1) {
            const int bit = std::countr_zero(singles);
            int digit = 0;
            while (digit < digitCount && (state.possible[digit][band] >> bit & 1U) == 0) {
                ++digit;
            }
            if (digit == digitCount) {
                return Propagation::contradiction; // a neighbour just took its only candidate
            }
            place(state, digit, {band, bit});
            step = Propagation::progressed;
        }
    }
    return step;
}

// Fills the single place of a digit in a unit, given the unit's places and where the digit
// stands in it, as masks of one band's word.
Propagation fillSinglePlace(SearchState& state, int digit, int band, unsigned places,
                            unsigned standing) {
    if (standing != 0) {
        return Propagation::stuck;
    }
    if (places == 0) {
        return Propagation::contradiction;
    }
    if (!isSingle(static_cast<int>(places))) {
        return Propagation::stuck;
    }
    place(state, digit, {band, std::countr_zero(places)});
    return Propagation::progressed;
}

// Fills the digit's single places in the rows and boxes of every band.
Propagation fillSinglePlacesInBands(SearchState& state, int digit) {
    // References, not copies: filling one unit's place changes the next unit's.
    const unsigned(&possible)[bandCount] = state.possible[digit];
    const unsigned(&placed)[bandCount] = state.placed[digit];
    bool progressed = false;
    for (int band = 0; band < bandCount; ++band) {
        for (int k = 0; k < boxSize; ++k) {
            for (const unsigned unit : {rowBits << (boardSize * k), boxOfBand(k)}) {
                const Propagation step =
                    fillSinglePlace(state, digit, band, possible[band] & unit, placed[band] & unit);
                if (step == Propagation::contradiction) {
                    return step;
                }
                progressed |= step == Propagation::progressed;
            }
        }
    }
    return progressed ? Propagation::progressed : Propagation::stuck;
}

// Fills the digit's single places in the columns, which run across the bands: the nine rows'
// places are folded onto the nine columns.
Propagation fillSinglePlacesInColumns(SearchState& state, int digit) {
    const unsigned(&possible)[bandCount] = state.possible[digit];
    Tally<unsigned> rows; // columns where some row has a place, and where two or more do
    unsigned standing = 0;
    for (int band = 0; band < bandCount; ++band) {
        for (int k = 0; k < boxSize; ++k) {
            rows.add(possible[band] >> (boardSize * k) & rowBits);
            standing |= state.placed[digit][band] >> (boardSize * k) & rowBits;
        }
    }
    if ((rows.once | standing) != rowBits) {
        return Propagation::contradiction;
    }
    Propagation step = Propagation::stuck;
    for (unsigned singles = rows.single() & ~standing; singles != 0; singles &= singles - 1) {
        const unsigned column = 1U << std::countr_zero(singles);
        const unsigned spread = columnOfBand(column);
        for (int band = 0; band < bandCount; ++band) {
            if (const unsigned cell = possible[band] & spread; cell != 0) {
                place(state, digit, {band, std::countr_zero(cell)});
                step = Propagation::progressed;
                break;
            }
        }
    }
    return step;
}

// Fills every digit that has a single place in a row, a box or a column.
Propagation fillSinglePlaces(SearchState& state) {
    bool progressed = false;
    for (int digit = 0; digit < digitCount; ++digit) {
        unsigned(&sweptAt)[bandCount] = state.sweptAt[digit];
        const unsigned(&possible)[bandCount] = state.possible[digit];
        if (samePlaces(possible, sweptAt)) {
            continue;
        }
        const Propagation inBands = fillSinglePlacesInBands(state, digit);
        if (inBands == Propagation::contradiction) {
            return inBands;
        }
        const Propagation inColumns = fillSinglePlacesInColumns(state, digit);
        if (inColumns == Propagation::contradiction) {
            return inColumns;
        }
        if (inBands == Propagation::stuck && inColumns == Propagation::stuck) {
            for (int band = 0; band < bandCount; ++band) {
                sweptAt[band] = possible[band];
            }
        } else {
            progressed = true;
        }
    }
    return progressed ? Propagation::progressed : Propagation::stuck;
}

// Locked candidates work on a 3 x 3 matrix of segments, bit 3 * r + c for row r and column c:
// in a band, its rows against its boxes (a row's third in a box); across a stack, the bands
// against the stack's columns. A segment is set where the digit may still go. Where a column of
// the matrix has one segment left, the digit must be there, so the segment's row loses its other
// segments; where a row has one left, its column does. (In a band: a box's places in one row
// clear the row's other boxes, a row's places in one box clear the box's other rows; across a
// stack the same for a box and a column.) The table gives the segments left once neither rule
// takes more, for each matrix.
constexpr auto lockedSegments = [] {
    std::array<unsigned short, 1U << boardSize> left{};
    for (unsigned matrix = 0; matrix < left.size(); ++matrix) {
        unsigned segments = matrix;
        for (unsigned before = ~0U; before != segments;) {
            before = segments;
            for (unsigned line = 0; line < boxSize; ++line) {
                const unsigned column = segments & 0x49U << line;
                if (std::has_single_bit(column)) {
                    segments &=
                        ~(0x7U << (boxSize * (std::countr_zero(column) / boxSize))) | column;
                }
                const unsigned row = segments & 0x7U << (boxSize * line);
                if (std::has_single_bit(row)) {
                    segments &= ~(0x49U << (std::countr_zero(row) % boxSize)) | row;
                }
            }
        }
        left[matrix] = static_cast<unsigned short>(segments);
    }
    return left;
}();

// The thirds of a 9-bit line (bits 0-2, 3-5, 6-8) that hold some of it, as bits 0..2: for a
// row, the boxes it may go in.
constexpr auto thirdsOfLine = [] {
    std::array<unsigned char, 1U << boardSize> thirds{};
    for (unsigned line = 0; line < thirds.size(); ++line) {
        for (unsigned third = 0; third < boxSize; ++third) {
            const unsigned held = (line >> (boxSize * third) & 0x7U) != 0 ? 1U : 0U;
            thirds[line] |= static_cast<unsigned char>(held << third);
        }
    }
    return thirds;
}();

// The cells of a band's word in the segments of a band matrix.
constexpr auto bandCellsOf = [] {
    std::array<unsigned, 1U << boardSize> cells{};
    for (unsigned matrix = 0; matrix < cells.size(); ++matrix) {
        for (unsigned segment = 0; segment < boardSize; ++segment) {
            if ((matrix >> segment & 1U) != 0) {
                cells[matrix] |=
                    0x7U << (boardSize * (segment / boxSize) + boxSize * (segment % boxSize));
            }
        }
    }
    return cells;
}();

// Locked candidates of a digit in one band.
unsigned lockInBand(unsigned possible) {
    const unsigned matrix = thirdsOfLine[possible & rowBits] |
                            thirdsOfLine[possible >> boardSize & rowBits] << boxSize |
                            thirdsOfLine[possible >> (2 * boardSize)] << (2 * boxSize);
    return possible & bandCellsOf[lockedSegments[matrix]];
}

// Locked candidates of a digit across the bands, stack by stack.
void lockInStacks(unsigned (&possible)[bandCount]) {
    unsigned columns[bandCount]; // the columns where the digit may go in each band
    for (int b = 0; b < bandCount; ++b) {
        columns[b] =
            (possible[b] | possible[b] >> boardSize | possible[b] >> (2 * boardSize)) & rowBits;
    }
    for (int stack = 0; stack < boxSize; ++stack) {
        const int shift = boxSize * stack;
        const unsigned matrix = (columns[0] >> shift & 0x7U) |
                                (columns[1] >> shift & 0x7U) << boxSize |
                                (columns[2] >> shift & 0x7U) << (2 * boxSize);
        const unsigned gone = matrix & ~lockedSegments[matrix];
        for (int b = 0; b < bandCount; ++b) {
            possible[b] &= ~columnOfBand((gone >> (boxSize * b) & 0x7U) << shift);
        }
    }
}

// Takes out every digit's locked candidates, in the bands and across them.
Propagation lockCandidates(SearchState& state) {
    bool progressed = false;
    for (int digit = 0; digit < digitCount; ++digit) {
        unsigned(&possible)[bandCount] = state.possible[digit];
        unsigned(&lockedAt)[bandCount] = state.lockedAt[digit];
        if (samePlaces(possible, lockedAt)) {
            continue;
        }
        const unsigned before[bandCount] = {possible[0], possible[1], possible[2]};
        for (unsigned& places : possible) {
            places = lockInBand(places);
        }
        lockInStacks(possible);
        if (!samePlaces(possible, before)) {
            progressed = true;
        } else {
            for (int band = 0; band < bandCount; ++band) {
                lockedAt[band] = possible[band];
            }
        }
    }
    return progressed ? Propagation::progressed : Propagation::stuck;
}

// Fills single candidates and single places, and takes out locked candidates when neither is
// left, until nothing changes. False on a contradiction. The locked candidates cost a little at
// each branch point and spare most of them: on the 500 puzzles of 17 givens a count guesses 388
// times in all instead of 2,368, and takes a third fewer instructions.
bool propagate(SearchState& state) {
    for (;;) {
        if (isFull(state)) {
            return true;
        }
        Propagation step = fillSingleCandidates(state);
        if (step == Propagation::stuck) {
            step = fillSinglePlaces(state);
        }
        if (step == Propagation::stuck) {
            step = lockCandidates(state);
        }
        if (step != Propagation::progressed) {
            return step == Propagation::stuck;
        }
    }
}

// An empty cell to branch on, and how many candidates it has.
struct CellChoice {
    BandCell cell;
    int candidates;
};

// The empty cell to branch on: one with two candidates when there is one, otherwise the first
// empty cell with the fewest.
CellChoice chooseCell(const SearchState& state) {
    CellChoice chosen{{0, 0}, digitCount + 1};
    for (int b = 0; b < bandCount; ++b) {
        Tally<unsigned> digits;
        unsigned more = 0; // cells where three or more digits may go
        for (const auto& places : state.possible) {
            more |= digits.twice & places[b];
            digits.add(places[b]);
        }
        if (const unsigned pairs = digits.twice & ~more; pairs != 0) {
            return {{b, std::countr_zero(pairs)}, 2};
        }
        for (unsigned open = state.open[b]; open != 0; open &= open - 1) {
            const int at = std::countr_zero(open);
            int count = 0;
            for (const auto& places : state.possible) {
                count += static_cast<int>(places[b] >> at & 1U);
            }
            if (count < chosen.candidates) {
                chosen = {{b, at}, count};
            }
        }
    }
    return chosen;
}

// A digit's places in a row, column or box that lacks it: one of them must take it, so they
// are the branches of a search as much as a cell's candidates are.
struct UnitPlaces {
    int digit = 0;
    unsigned cells[bandCount] = {};
    int count = digitCount + 1;
};

// Keeps a unit's places of a digit when they are fewer than the best so far. Units that hold
// the digit have none left (and after the propagation no other unit has fewer than two).
void keepFewer(UnitPlaces& best, int digit, unsigned inBand0, unsigned inBand1, unsigned inBand2) {
    const int count = std::popcount(inBand0) + std::popcount(inBand1) + std::popcount(inBand2);
    if (count >= 2 && count < best.count) {
        best = {digit, {inBand0, inBand1, inBand2}, count};
    }
}

// The digit and unit with the fewest places, two as soon as one is found.
UnitPlaces fewestPlaces(const SearchState& state) {
    UnitPlaces best;
    for (int digit = 0; digit < digitCount && best.count > 2; ++digit) {
        const unsigned(&possible)[bandCount] = state.possible[digit];
        for (int k = 0; k < boxSize; ++k) {
            for (const unsigned unit : {rowBits << (boardSize * k), boxOfBand(k)}) {
                keepFewer(best, digit, possible[0] & unit, 0, 0);
                keepFewer(best, digit, 0, possible[1] & unit, 0);
                keepFewer(best, digit, 0, 0, possible[2] & unit);
            }
        }
        for (unsigned column = 1; column <= (1U << (boardSize - 1)); column <<= 1) {
            const unsigned spread = columnOfBand(column);
            keepFewer(best, digit, possible[0] & spread, possible[1] & spread,
                      possible[2] & spread);
        }
    }
    return best;
}

// Writes a full state into a grid.
void copySolution(const SearchState& state, Grid& grid) {
    for (int digit = 0; digit < digitCount; ++digit) {
        for (int band = 0; band < bandCount; ++band) {
            for (unsigned cells = state.placed[digit][band]; cells != 0; cells &= cells - 1) {
                const int bit = std::countr_zero(cells);
                grid[band * boxSize + bit / boardSize][bit % boardSize] = digit + 1;
            }
        }
    }
}

// What the search has found so far.
struct Completions {
    int count = 0; // stops at two
    int branchPoints = 0;
    int branchLimit; // the search gives up past this many branch points
    int firstDigit;  // a branch tries the digits from this one on, round to it
    bool byPlaces;   // a branch may be a digit's places in a unit as well as a cell's candidates
    Grid& first;
};

// Searches the state's completions, adding to the count and keeping the first one found.
void search(SearchState& state, Completions& found) {
    if (!propagate(state)) {
        return;
    }
    if (isFull(state)) {
        if (found.count++ == 0) {
            copySolution(state, found.first);
        }
        return;
    }
    if (++found.branchPoints > found.branchLimit) {
        return;
    }
    // Branch on the fewest choices: a cell's candidates, or, in a search by places, a digit's
    // places in a unit when they are as few.
    const CellChoice choice = chooseCell(state);
    if (found.byPlaces) {
        if (const UnitPlaces unit = fewestPlaces(state); unit.count <= choice.candidates) {
            for (int band = 0; band < bandCount; ++band) {
                for (unsigned cells = unit.cells[band]; cells != 0 && found.count < 2;
                     cells &= cells - 1) {
                    SearchState branch = state;
                    place(branch, unit.digit, {band, std::countr_zero(cells)});
                    search(branch, found);
                }
            }
            return;
        }
    }
    const BandCell at = choice.cell;
    for (int tried = 0, digit = found.firstDigit; tried < digitCount && found.count < 2;
         ++tried, digit = digit + 1 < digitCount ? digit + 1 : 0) {
        if ((state.possible[digit][at.band] >> at.bit & 1U) != 0) {
            SearchState branch = state;
            place(branch, digit, at);
            search(branch, found);
        }
    }
}

// The state of the givens; false when the givens break the rules.
bool startState(const Grid& givens, SearchState& state) {
    for (int digit = 0; digit < digitCount; ++digit) {
        for (int band = 0; band < bandCount; ++band) {
            state.possible[digit][band] = wholeBand;
            state.placed[digit][band] = 0;
            state.sweptAt[digit][band] = neverSwept;
            state.lockedAt[digit][band] = neverSwept;
        }
    }
    for (unsigned& open : state.open) {
        open = wholeBand;
    }
    for (int r = 0; r < boardSize; ++r) {
        for (int c = 0; c < boardSize; ++c) {
            const int value = givens[r][c];
            if (value == 0) {
                continue;
            }
            const BandCell at = bandCellOf({r, c});
            // A given must be a number 1 to 9 that its units have left to the cell: this is
            // what finds a number given twice in a unit, even on a full grid.
            if (numberBit(value) == 0 || (state.possible[value - 1][at.band] >> at.bit & 1U) == 0) {
                return false;
            }
            place(state, value - 1, at);
        }
    }
    return true;
}

// The branch points of a search's first order, and how far each new order turns the digits.
constexpr int firstShare = 1024;
constexpr int orderStep = 4;

} // namespace

Solutions countSolutions(const Grid& givens) {
    return countSolutionsWithin(givens, std::numeric_limits<int>::max());
}

Solutions countSolutionsWithin(const Grid& givens, int branchLimit) {
    Solutions solutions;
    SearchState state;
    if (!startState(givens, state)) {
        return solutions;
    }
    // A search in one order of the digits can spend long below a first choice that no grid
    // completes, where another order finds two completions at once (a sparse grid took 6.7
    // million branch points in one order, 26 in another). So a search not finished within its
    // share starts again with the digits in another order, each share four times the last. The
    // first share is far above what real puzzles take (42 at most on the shared ones), so they,
    // and any search within a limit below it, are searched once, as they always were.
    // Every search after the first branches by places as well, a digit's places in a unit
    // taken before a cell's candidates when they are as few: a sparse grid that no grid
    // completes keeps four or five candidates in its cells where a digit has two places, and
    // took 15 million branch points by cells alone, 2,756 so; over 55 such grids the fuzzer
    // found, places taken only when fewer than a cell's candidates took six times as many.
    long long share = firstShare;
    long long spent = 0; // a sum of searches, each within an int
    for (int attempt = 0;; ++attempt) {
        const int limit = static_cast<int>(std::min(share, branchLimit - spent));
        if (attempt > 0) {
            startState(givens, state); // the last search left it changed
        }
        Completions found{
            0, 0, limit, attempt * orderStep % digitCount, attempt > 0, solutions.solution};
        search(state, found);
        const bool finished = found.count == 2 || found.branchPoints <= limit;
        spent += found.branchPoints;
        if (finished || spent >= branchLimit) {
            solutions.count = found.count == 0   ? SolutionCount::none
                              : found.count == 1 ? SolutionCount::one
                                                 : SolutionCount::several;
            solutions.branchPoints =
                static_cast<int>(std::min<long long>(spent, std::numeric_limits<int>::max()));
            solutions.finished = finished;
            return solutions;
        }
        share *= 4;
    }
}

} // namespace sudoku
