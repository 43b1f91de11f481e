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

constexpr Cell cellOf(BandCell at) {
    return {at.band * boxSize + at.bit / boardSize, at.bit % boardSize};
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

// The columns that hold some of a band's cells, as a row's nine bits.
constexpr unsigned columnsOf(unsigned cells) {
    return (cells | cells >> boardSize | cells >> (2 * boardSize)) & rowBits;
}

// Where propagation met a contradiction, for the search's weights (below): the units that could
// not be filled (a cell's three units when the cell had no candidate left), and the digit that had
// no place, when one had none.
struct Conflict {
    int units[3];
    int unitCount = 0;
    int digit = -1;
};

// A unit's index in the board's `units`: rows 0-8, columns 9-17, boxes 18-26.
constexpr int rowUnit(int row) {
    return row;
}
constexpr int columnUnit(int column) {
    return boardSize + column;
}
constexpr int boxUnit(int band, int stack) {
    return 2 * boardSize + band * boxSize + stack;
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
    Conflict conflict; // set with a contradiction
};

// What one step of propagation found.
enum class Propagation { stuck, progressed, contradiction };

// Records a contradiction in a unit, about a digit or none (-1).
Propagation conflictIn(SearchState& state, int unit, int digit) {
    state.conflict = {{unit}, 1, digit};
    return Propagation::contradiction;
}

// Records a contradiction at a cell that has no candidate left.
Propagation conflictAt(SearchState& state, BandCell at) {
    const std::array<int, 3> cellUnits = unitsOf(cellOf(at));
    state.conflict = {{cellUnits[0], cellUnits[1], cellUnits[2]}, 3, -1};
    return Propagation::contradiction;
}

// A value that no digit's places take: the places lie within a band's 27 bits.
constexpr unsigned neverSwept = ~0U;

// Whether a digit's places in the three bands are as they were.
bool samePlaces(const unsigned (&places)[bandCount], const unsigned (&before)[bandCount]) {
    return places[0] == before[0] && places[1] == before[1] && places[2] == before[2];
}

// Whether no cell is empty.
bool isFull(const SearchState& state) {
    return (state.open[0] | state.open[1] | state.open[2]) == 0;
}

// Puts a digit in an empty cell that no other digit may go in any more: the digit may no longer
// go anywhere else in the cell's units (the cell among them).
void placeOnlyCandidate(SearchState& state, int digit, BandCell at) {
    const unsigned cell = 1U << at.bit;
    state.placed[digit][at.band] |= cell;
    state.open[at.band] &= ~cell;
    const unsigned(&seen)[bandCount] = peers.ofCell[at.band][at.bit];
    for (int b = 0; b < bandCount; ++b) {
        state.possible[digit][b] &= ~seen[b];
    }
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

// Fills every empty cell that has a single candidate, band by band. A band is searched again as
// long as it had some: a cell filled takes its number from fourteen cells of its band and from
// only six of the others, so that is where new singles are most often found (on the shared
// puzzles, a count takes 3% fewer instructions than with each band searched once a pass).
Propagation fillSingleCandidates(SearchState& state) {
    Propagation step = Propagation::stuck;
    for (int band = 0; band < bandCount;) {
        if (state.open[band] == 0) {
            ++band;
            continue;
        }
        Tally<unsigned> digits; // cells where some digit may go, and where two or more may
        for (const auto& places : state.possible) {
            digits.add(places[band]);
        }
        if (const unsigned none = state.open[band] & ~digits.once; none != 0) {
            return conflictAt(state, {band, std::countr_zero(none)});
        }
        const unsigned found = digits.single();
        for (unsigned singles = found; singles != 0; singles &= singles - 1) {
            const int bit = std::countr_zero(singles);
            int digit = 0;
            while (digit < digitCount && (state.possible[digit][band] >> bit & 1U) == 0) {
                ++digit;
            }
            if (digit == digitCount) {
                return conflictAt(state, {band, bit}); // a neighbour just took its only candidate
            }
            placeOnlyCandidate(state, digit, {band, bit});
            step = Propagation::progressed;
        }
        band += found == 0 ? 1 : 0;
    }
    return step;
}

// A unit within one band: its cells in the band's word, and its number among the 27.
struct BandUnit {
    unsigned cells;
    int unit;
};

// Fills the single place of a digit in a unit of a band.
Propagation fillSinglePlace(SearchState& state, int digit, int band, BandUnit unit) {
    const unsigned places = state.possible[digit][band] & unit.cells;
    if (places == 0) {
        return (state.placed[digit][band] & unit.cells) != 0 ? Propagation::stuck
                                                             : conflictIn(state, unit.unit, digit);
    }
    if (!isSingle(static_cast<int>(places))) {
        return Propagation::stuck;
    }
    place(state, digit, {band, std::countr_zero(places)});
    return Propagation::progressed;
}

// Fills the digit's single places in the rows and boxes of every band.
Propagation fillSinglePlacesInBands(SearchState& state, int digit) {
    bool progressed = false;
    for (int band = 0; band < bandCount; ++band) {
        if (state.possible[digit][band] == state.sweptAt[digit][band]) {
            continue; // as it was when its single places were last searched, and none found
        }
        const unsigned standing = state.placed[digit][band];
        if ((standing & rowBits) != 0 && (standing & rowBits << boardSize) != 0 &&
            (standing >> (2 * boardSize)) != 0) {
            continue; // the digit stands in each row and box of the band
        }
        for (int k = 0; k < boxSize; ++k) {
            const BandUnit row{rowBits << (boardSize * k), rowUnit(band * boxSize + k)};
            const BandUnit box{boxOfBand(k), boxUnit(band, k)};
            for (const BandUnit unit : {row, box}) {
                // Each call reads the places afresh: filling one unit's place changes the next's.
                const Propagation step = fillSinglePlace(state, digit, band, unit);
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
    for (const unsigned places : possible) {
        for (int k = 0; k < boxSize; ++k) {
            rows.add(places >> (boardSize * k) & rowBits);
        }
    }
    const unsigned(&placed)[bandCount] = state.placed[digit];
    const unsigned standing = columnsOf(placed[0] | placed[1] | placed[2]);
    if (const unsigned none = rowBits & ~(rows.once | standing); none != 0) {
        return conflictIn(state, columnUnit(std::countr_zero(none)), digit);
    }
    Propagation step = Propagation::stuck;
    // A column where the digit stands has no place left for it: its singles are places.
    for (unsigned singles = rows.single(); singles != 0; singles &= singles - 1) {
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

// Fills every digit that has a single place in a row, a box or a column. A digit filled in a row
// or a box has its columns searched on the next pass, once the singles its places freed are in:
// the columns cost more (their places are folded from nine rows) and hold fewer single places.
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
        if (inBands == Propagation::progressed) {
            progressed = true;
            continue;
        }
        const Propagation inColumns = fillSinglePlacesInColumns(state, digit);
        if (inColumns == Propagation::contradiction) {
            return inColumns;
        }
        if (inColumns == Propagation::stuck) { // and the bands were: neither found any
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
        columns[b] = columnsOf(possible[b]);
    }
    for (int stack = 0; stack < boxSize; ++stack) {
        const int shift = boxSize * stack;
        const unsigned matrix = (columns[0] >> shift & 0x7U) |
                                (columns[1] >> shift & 0x7U) << boxSize |
                                (columns[2] >> shift & 0x7U) << (2 * boxSize);
        const unsigned gone = matrix & ~lockedSegments[matrix];
        if (gone == 0) {
            continue; // most often
        }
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

// The members of a set of nine bits or fewer (digits, or a row's cells), from a table: the
// portable build has no population-count instruction, and the library's stand-in is a call.
constexpr auto membersOfNine = [] {
    std::array<unsigned char, 1U << boardSize> members{};
    for (unsigned set = 0; set < members.size(); ++set) {
        members[set] = static_cast<unsigned char>(std::popcount(set));
    }
    return members;
}();

int countMembers(unsigned nineBits) {
    return membersOfNine[nineBits];
}

// A segment is a row's third in a box (a minirow) or a column's third in a box (a minicolumn):
// three cells in one row or column, so they hold as many different digits as they have empty
// cells. Where just that many digits may go in a segment, each of them goes there and nowhere
// else in the segment's row, column or box; where just that many must go there, no other digit
// may. A digit must go in a segment of a segment matrix when the segment is the only one left in
// its row or its column of the matrix. The table gives those segments, for each matrix.
constexpr auto forcedSegments = [] {
    std::array<unsigned short, 1U << boardSize> forced{};
    for (unsigned matrix = 0; matrix < forced.size(); ++matrix) {
        for (unsigned line = 0; line < boxSize; ++line) {
            const unsigned column = matrix & 0x49U << line;
            const unsigned row = matrix & 0x7U << (boxSize * line);
            forced[matrix] |=
                (std::has_single_bit(column) ? column : 0U) | (std::has_single_bit(row) ? row : 0U);
        }
    }
    return forced;
}();

// How many of a group of segment matrices hold each segment, as bit slices: a count of 0 to 3
// in `ones` and `twos`, and `many` where it is four or more. Nine digits' matrices are counted in
// a few word operations; the digits themselves are looked up only for the segments the rule acts
// on, which are few.
struct SegmentCounts {
    unsigned ones = 0;
    unsigned twos = 0;
    unsigned many = 0;

    void add(unsigned matrix) {
        const unsigned carry = ones & matrix;
        ones ^= matrix;
        many |= twos & carry;
        twos ^= carry;
    }

    // The segments whose count is that of `other`, and those whose count is below it.
    [[nodiscard]] unsigned same(const SegmentCounts& other) const {
        return ~(ones ^ other.ones) & ~(twos ^ other.twos) & ~(many ^ other.many);
    }
    [[nodiscard]] unsigned fewer(const SegmentCounts& other) const {
        const unsigned twosFewer = ~twos & other.twos;
        const unsigned onesFewer = ~(twos ^ other.twos) & ~ones & other.ones;
        return ~many & (other.many | twosFewer | onesFewer);
    }
};

// A group of segment matrices, one a digit: where each digit may go, where it must, and the
// segments' empty cells. Finds the segments the rule acts on.
struct SegmentDigits {
    unsigned may[digitCount] = {};
    SegmentCounts mayCount;
    SegmentCounts mustCount;

    void add(int digit, unsigned matrix) {
        if (matrix == 0) {
            return; // the digit stands in every line of the group: it counts nowhere
        }
        may[digit] = matrix;
        mayCount.add(matrix);
        mustCount.add(forcedSegments[matrix]);
    }

    // The segments where as many digits may go as there are empty cells, or as many must: a
    // contradiction when some segment has fewer digits that may go than empty cells, or more
    // that must. A segment ruled on has a digit that may go there and elsewhere in its lines or
    // box, and the rule takes one place or the other from it: progress.
    Propagation segmentsToRule(const SegmentCounts& empty, unsigned& ruled) const {
        if (((mayCount.fewer(empty) | empty.fewer(mustCount)) & 0x1FFU) != 0) {
            return Propagation::contradiction;
        }
        const unsigned moreMay = ~mustCount.same(mayCount);
        ruled = (mayCount.same(empty) | mustCount.same(empty)) & moreMay &
                (empty.ones | empty.twos) & 0x1FFU;
        return ruled != 0 ? Propagation::progressed : Propagation::stuck;
    }

    // What the rule leaves a segment with `empty` empty cells: the digits to keep out of the rest
    // of its lines and box (they must go there), and those to keep out of the segment itself.
    void ruleOf(int segment, int empty, unsigned& confined, unsigned& excluded) const {
        unsigned mayHere = 0;
        unsigned mustHere = 0;
        for (int digit = 0; digit < digitCount; ++digit) {
            mayHere |= (may[digit] >> segment & 1U) << digit;
            mustHere |= (forcedSegments[may[digit]] >> segment & 1U) << digit;
        }
        const unsigned undecided = mayHere & ~mustHere;
        confined = countMembers(mayHere) == empty ? undecided : 0U;
        excluded = countMembers(mustHere) == empty ? undecided : 0U;
    }
};

// The cells of a band's word in one segment of its band matrix (row r, box k: bit 3r + k).
constexpr unsigned minirowCells(int segment) {
    return 0x7U << (boardSize * (segment / boxSize) + boxSize * (segment % boxSize));
}

// How many cells of each third of a 9-bit line are set, as bit slices: bits 0 to 2 the ones of the
// three thirds' counts, bits 3 to 5 the twos.
constexpr auto thirdCounts = [] {
    std::array<unsigned char, 1U << boardSize> counts{};
    for (unsigned line = 0; line < counts.size(); ++line) {
        for (unsigned third = 0; third < boxSize; ++third) {
            const auto count =
                static_cast<unsigned>(std::popcount(line >> (boxSize * third) & 0x7U));
            counts[line] |= static_cast<unsigned char>((count & 1U) << third |
                                                       (count >> 1) << (boxSize + third));
        }
    }
    return counts;
}();

// Each minirow's empty cells in a band, counted: the band's empty cells by thirds of its rows.
SegmentCounts emptyInMinirows(unsigned open) {
    const unsigned rows[boxSize] = {thirdCounts[open & rowBits],
                                    thirdCounts[open >> boardSize & rowBits],
                                    thirdCounts[open >> (2 * boardSize)]};
    SegmentCounts empty;
    for (int row = 0; row < boxSize; ++row) {
        empty.ones |= (rows[row] & 0x7U) << (boxSize * row);
        empty.twos |= (rows[row] >> boxSize) << (boxSize * row);
    }
    return empty;
}

// Each minicolumn's empty cells in a stack, counted: in each band, the stack's three columns'
// empty cells added over the band's rows.
SegmentCounts emptyInMinicolumns(const unsigned (&open)[bandCount], int shift) {
    SegmentCounts empty;
    for (int b = 0; b < bandCount; ++b) {
        const unsigned first = open[b] >> shift & 0x7U;
        const unsigned second = open[b] >> (boardSize + shift) & 0x7U;
        const unsigned third = open[b] >> (2 * boardSize + shift) & 0x7U;
        empty.ones |= (first ^ second ^ third) << (boxSize * b);
        empty.twos |= ((first & second) | (third & (first | second))) << (boxSize * b);
    }
    return empty;
}

// The segment rule on a band's minirows.
Propagation fillMinirows(SearchState& state, int band) {
    SegmentDigits digits;
    for (int digit = 0; digit < digitCount; ++digit) {
        const unsigned places = state.possible[digit][band];
        digits.add(digit, thirdsOfLine[places & rowBits] |
                              thirdsOfLine[places >> boardSize & rowBits] << boxSize |
                              thirdsOfLine[places >> (2 * boardSize)] << (2 * boxSize));
    }
    const unsigned open = state.open[band];
    const SegmentCounts empty = emptyInMinirows(open);
    unsigned ruled = 0;
    const Propagation step = digits.segmentsToRule(empty, ruled);
    if (step == Propagation::contradiction) {
        return step;
    }
    for (; ruled != 0; ruled &= ruled - 1) {
        const int segment = std::countr_zero(ruled);
        const unsigned cells = minirowCells(segment);
        unsigned confined = 0;
        unsigned excluded = 0;
        digits.ruleOf(segment, countMembers((open & cells) >> std::countr_zero(cells)), confined,
                      excluded);
        const unsigned around =
            (rowBits << (boardSize * (segment / boxSize)) | boxOfBand(segment % boxSize)) & ~cells;
        for (; confined != 0; confined &= confined - 1) {
            state.possible[std::countr_zero(confined)][band] &= ~around;
        }
        for (; excluded != 0; excluded &= excluded - 1) {
            state.possible[std::countr_zero(excluded)][band] &= ~cells;
        }
    }
    return step;
}

// How many rows of a band a set of cells in one column takes.
int cellsInRows(unsigned cells) {
    return static_cast<int>((cells & rowBits) != 0) +
           static_cast<int>((cells & rowBits << boardSize) != 0) +
           static_cast<int>((cells & rowBits << (2 * boardSize)) != 0);
}

// The columns where each digit may go in each band, as a row's nine bits.
struct ColumnsByBand {
    unsigned of[digitCount][bandCount];

    explicit ColumnsByBand(const SearchState& state) {
        for (int digit = 0; digit < digitCount; ++digit) {
            for (int b = 0; b < bandCount; ++b) {
                const unsigned places = state.possible[digit][b];
                of[digit][b] = columnsOf(places);
            }
        }
    }
};

// The segment rule on a stack's minicolumns: the matrix's rows are the bands, its columns the
// stack's columns. The rule on one stack changes no other stack's columns.
Propagation fillMinicolumns(SearchState& state, int stack, const ColumnsByBand& columns) {
    const int shift = boxSize * stack;
    SegmentDigits digits;
    for (int digit = 0; digit < digitCount; ++digit) {
        const unsigned(&inBands)[bandCount] = columns.of[digit];
        digits.add(digit, (inBands[0] >> shift & 0x7U) | (inBands[1] >> shift & 0x7U) << boxSize |
                              (inBands[2] >> shift & 0x7U) << (2 * boxSize));
    }
    const SegmentCounts empty = emptyInMinicolumns(state.open, shift);
    unsigned ruled = 0;
    const Propagation step = digits.segmentsToRule(empty, ruled);
    if (step == Propagation::contradiction) {
        return step;
    }
    for (; ruled != 0; ruled &= ruled - 1) {
        const int segment = std::countr_zero(ruled);
        const int band = segment / boxSize;
        const unsigned column = columnOfBand(1U << (shift + segment % boxSize));
        unsigned confined = 0;
        unsigned excluded = 0;
        digits.ruleOf(segment, cellsInRows(state.open[band] & column), confined, excluded);
        for (; confined != 0; confined &= confined - 1) {
            unsigned(&places)[bandCount] = state.possible[std::countr_zero(confined)];
            for (int b = 0; b < bandCount; ++b) {
                places[b] &= ~(b == band ? boxOfBand(stack) & ~column : column);
            }
        }
        for (; excluded != 0; excluded &= excluded - 1) {
            state.possible[std::countr_zero(excluded)][band] &= ~column;
        }
    }
    return step;
}

// The segment rule on every minirow, then, when it changed none, on every minicolumn: the
// minicolumns cost more (their columns are folded from the bands), and what the minirows change
// goes back to the singles first. Its contradictions name no unit for the weights: a segment lies
// in two.
Propagation fillSegments(SearchState& state) {
    bool progressed = false;
    for (int band = 0; band < bandCount; ++band) {
        const Propagation step = fillMinirows(state, band);
        if (step == Propagation::contradiction) {
            state.conflict = {};
            return step;
        }
        progressed |= step == Propagation::progressed;
    }
    if (progressed) {
        return Propagation::progressed;
    }
    const ColumnsByBand columns(state);
    for (int stack = 0; stack < boxSize; ++stack) {
        const Propagation step = fillMinicolumns(state, stack, columns);
        if (step == Propagation::contradiction) {
            state.conflict = {};
            return step;
        }
        progressed |= step == Propagation::progressed;
    }
    return progressed ? Propagation::progressed : Propagation::stuck;
}

// The row (0..2) and column of each bit of a band's word.
constexpr auto cellOfBit = [] {
    std::array<Cell, bandCells> cells{};
    for (int bit = 0; bit < bandCells; ++bit) {
        cells[static_cast<std::size_t>(bit)] = cellOf({0, bit});
    }
    return cells;
}();

// Where each digit may go in one unit, as bits 0..8 of the unit's cells (a row's from left to
// right, a box's row by row, a column's from top to bottom). A digit that stands in the unit has
// no place in it.
struct UnitPlaces {
    unsigned of[digitCount];
};

// Digits of a unit matched to cells of their own, one at a time.
struct Matching {
    int holder[boardSize] = {-1, -1, -1, -1, -1, -1, -1, -1, -1}; // each cell's digit, or -1
    unsigned held = 0;                                            // the cells that have one

    // Finds a cell for `digit`: a place no digit holds when it has one (most often), otherwise a
    // place not yet `visited` whose digit can move to another of its own places, and so on: an
    // augmenting path.
    bool findCell(const UnitPlaces& unit, int digit, unsigned& visited) {
        if (const unsigned free = unit.of[digit] & ~held; free != 0) {
            const int at = std::countr_zero(free);
            holder[at] = digit;
            held |= 1U << at;
            return true;
        }
        for (unsigned taken = unit.of[digit] & ~visited; taken != 0; taken &= taken - 1) {
            const int at = std::countr_zero(taken);
            visited |= 1U << at;
            if (findCell(unit, holder[at], visited)) {
                holder[at] = digit;
                return true;
            }
        }
        return false;
    }
};

// Whether every digit missing from the unit can still have a cell of its own there. Singles,
// locked candidates and the segment rule miss it when some k of the missing digits have fewer
// than k cells between them (or k cells hold fewer than k digits), which no single cell or place
// shows.
bool fitsEveryDigit(const UnitPlaces& unit) {
    Matching matching;
    for (int digit = 0; digit < digitCount; ++digit) {
        unsigned visited = 0;
        if (unit.of[digit] != 0 && !matching.findCell(unit, digit, visited)) {
            return false;
        }
    }
    return true;
}

// The digits' places in row `row` (0..2) of a band.
UnitPlaces rowPlaces(const SearchState& state, int band, int row) {
    UnitPlaces unit{};
    for (int digit = 0; digit < digitCount; ++digit) {
        unit.of[digit] = state.possible[digit][band] >> (boardSize * row) & rowBits;
    }
    return unit;
}

// The digits' places in box `box` (0..2) of a band.
UnitPlaces boxPlaces(const SearchState& state, int band, int box) {
    UnitPlaces unit{};
    for (int digit = 0; digit < digitCount; ++digit) {
        const unsigned places = state.possible[digit][band] >> (boxSize * box);
        unit.of[digit] = (places & 0x7U) | (places >> 6 & 0x38U) | (places >> 12 & 0x1C0U);
    }
    return unit;
}

// The digits' places in every column, place by place: one pass over the digits' places instead of
// one for each column (on the benchmark's slowest grids, 6% fewer instructions a count).
void columnPlaces(const SearchState& state, UnitPlaces (&columns)[boardSize]) {
    std::fill(std::begin(columns), std::end(columns), UnitPlaces{});
    for (int digit = 0; digit < digitCount; ++digit) {
        for (int band = 0; band < bandCount; ++band) {
            for (unsigned places = state.possible[digit][band]; places != 0; places &= places - 1) {
                const Cell at = cellOfBit[static_cast<std::size_t>(std::countr_zero(places))];
                columns[at.column].of[digit] |= 1U << (boxSize * band + at.row);
            }
        }
    }
}

// Whether every unit can still take each of its missing digits in a cell of its own; when one
// cannot, the state records it.
bool everyUnitFits(SearchState& state) {
    for (int band = 0; band < bandCount; ++band) {
        for (int k = 0; k < boxSize; ++k) {
            if (!fitsEveryDigit(rowPlaces(state, band, k))) {
                conflictIn(state, rowUnit(band * boxSize + k), -1);
                return false;
            }
            if (!fitsEveryDigit(boxPlaces(state, band, k))) {
                conflictIn(state, boxUnit(band, k), -1);
                return false;
            }
        }
    }
    UnitPlaces columns[boardSize];
    columnPlaces(state, columns);
    for (int column = 0; column < boardSize; ++column) {
        if (!fitsEveryDigit(columns[column])) {
            conflictIn(state, columnUnit(column), -1);
            return false;
        }
    }
    return true;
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
        if (step == Propagation::stuck) {
            step = fillSegments(state);
        }
        if (step != Propagation::progressed) {
            return step == Propagation::stuck;
        }
    }
}

// The units of each cell of each band, looked up at every empty cell of a branch point.
constexpr auto unitsOfBandCell = [] {
    std::array<std::array<std::array<int, 3>, bandCells>, bandCount> all{};
    for (int band = 0; band < bandCount; ++band) {
        for (int bit = 0; bit < bandCells; ++bit) {
            all[static_cast<std::size_t>(band)][static_cast<std::size_t>(bit)] =
                unitsOf(cellOf({band, bit}));
        }
    }
    return all;
}();

// How often each unit, and each digit in each band and stack, has been where a contradiction was
// met in this count. A branch point guesses where the choices are fewest for their weight: a grid
// whose contradiction lies in a few units of an otherwise open grid is then searched there,
// instead of on the open part, where each guess would only prove the same contradiction again
// (some such grids took thousands of branch points, and a few dozen with the weights). All start
// at one.
struct Weights {
    int ofUnit[unitCount];
    int ofLayouts[digitCount][2 * boxSize]; // a digit's in each band, then in each stack
    bool even = true; // all still one: no choice beats two ways, so the first such ends a search
    int heaviestLayouts = 1; // the largest of ofLayouts

    Weights() {
        std::fill(std::begin(ofUnit), std::end(ofUnit), 1);
        for (auto& lines : ofLayouts) {
            std::fill(std::begin(lines), std::end(lines), 1);
        }
    }

    // Adds a contradiction: to its units and, when a digit had no place, to the digit's layouts
    // in the band and stack of each unit.
    void learn(const Conflict& conflict) {
        even = even && conflict.unitCount == 0;
        for (int i = 0; i < conflict.unitCount; ++i) {
            const int unit = conflict.units[i];
            ++ofUnit[unit];
            if (conflict.digit < 0) {
                continue;
            }
            int(&lines)[2 * boxSize] = ofLayouts[conflict.digit];
            const Unit& where = units[static_cast<std::size_t>(unit)];
            if (where.kind != UnitKind::column) { // a row's band, a box's band
                heaviestLayouts = std::max(heaviestLayouts, ++lines[where.index / boxSize]);
            }
            if (where.kind != UnitKind::row) { // a column's stack, a box's stack
                const int stack =
                    where.kind == UnitKind::column ? where.index / boxSize : where.index % boxSize;
                heaviestLayouts = std::max(heaviestLayouts, ++lines[boxSize + stack]);
            }
        }
    }

    [[nodiscard]] int ofCell(BandCell at) const {
        int sum = 0;
        for (const int unit : unitsOfBandCell[at.band][at.bit]) {
            sum += ofUnit[unit];
        }
        return sum;
    }
};

// A choice at a branch point: how many ways it leaves, and its weight. One choice is better than
// another when it leaves fewer ways for its weight.
struct Choice {
    int ways;
    int weight;

    [[nodiscard]] bool betterThan(Choice other) const {
        return ways * other.weight < other.ways * weight;
    }
};

// An empty cell to branch on. Its weight is the mean of its three units': as a choice, its
// candidates three times over, for their weights' sum.
constexpr int unitsOfCell = 3;
struct CellChoice {
    BandCell cell;
    Choice choice;
};

// Whether a digit stands in no cell.
bool standsNowhere(const SearchState& state, int digit) {
    const unsigned(&placed)[bandCount] = state.placed[digit];
    return (placed[0] | placed[1] | placed[2]) == 0;
}

// Two digits that stand nowhere and may go in the same cells are twins: swapping them turns any
// completion of the state into another. So when two digits are given nowhere, the completions
// come in pairs and the search stops at the first; and a branch point need try only the first of
// twins in a cell, as the others could only complete the grid where it does. Returns every twin
// but the first of its kind.
unsigned laterTwins(const SearchState& state) {
    unsigned later = 0;
    unsigned firsts = 0;
    for (int digit = 0; digit < digitCount; ++digit) {
        if (!standsNowhere(state, digit)) {
            continue;
        }
        bool twin = false;
        for (unsigned each = firsts; each != 0 && !twin; each &= each - 1) {
            twin = samePlaces(state.possible[digit], state.possible[std::countr_zero(each)]);
        }
        (twin ? later : firsts) |= 1U << digit;
    }
    return later;
}

// How many digits may go in each cell of a band, as bit slices: bit k of a cell's count is the
// cell's bit in `bits[k]`.
struct CandidateCounts {
    unsigned bits[4] = {};

    explicit CandidateCounts(const SearchState& state, int band, unsigned skipped) {
        for (int digit = 0; digit < digitCount; ++digit) {
            unsigned carry = (skipped >> digit & 1U) != 0 ? 0 : state.possible[digit][band];
            for (unsigned& bit : bits) {
                const unsigned next = bit & carry;
                bit ^= carry;
                carry = next;
            }
        }
    }

    [[nodiscard]] int at(int bit) const {
        return static_cast<int>((bits[0] >> bit & 1U) | (bits[1] >> bit & 1U) << 1U |
                                (bits[2] >> bit & 1U) << 2U | (bits[3] >> bit & 1U) << 3U);
    }
};

// The empty cell to branch on: the first with the fewest candidates for its units' weight
// (before any contradiction, simply the fewest), the `skipped` digits aside.
CellChoice chooseCell(const SearchState& state, const Weights& weights, unsigned skipped) {
    CellChoice chosen{{0, 0}, {unitsOfCell * (digitCount + 1), unitsOfCell}}; // worse than any
    for (int b = 0; b < bandCount; ++b) {
        const CandidateCounts counts(state, b, skipped);
        for (unsigned open = state.open[b]; open != 0; open &= open - 1) {
            const BandCell at{b, std::countr_zero(open)};
            const Choice choice{unitsOfCell * counts.at(at.bit), weights.ofCell(at)};
            if (choice.betterThan(chosen.choice)) {
                chosen = {at, choice};
                if (weights.even && choice.ways == unitsOfCell * 2) {
                    return chosen;
                }
            }
        }
    }
    return chosen;
}

// The ways a digit can lie in a band: one segment in each of its rows and boxes, six in all; the
// same for a stack, one segment in each band and column. As bits of a segment matrix.
constexpr auto layouts = [] {
    std::array<unsigned, 6> all{};
    int count = 0;
    for (unsigned first = 0; first < boxSize; ++first) {
        for (unsigned second = 0; second < boxSize; ++second) {
            if (second != first) {
                const unsigned third = boxSize - first - second;
                all[count++] = 1U << first | 1U << (boxSize + second) | 1U << (2 * boxSize + third);
            }
        }
    }
    return all;
}();

// A digit's layouts left in a band or a stack, to branch on: which segments of the matrix hold
// the digit. Each layout places the digit's three segments at once, and with the segment rule
// that proves at a few branch points what a cell's candidates take millions for.
struct LayoutChoice {
    int digit = 0;
    int line = 0; // the band, or 3 + the stack
    unsigned matrix = 0;
    Choice choice{7, 1}; // a placeholder worse than any digit's layouts
};

// The digit's segment matrices, its places and where it stands: in each band (rows against
// boxes), then in each stack (bands against columns).
void segmentMatrices(const SearchState& state, int digit, unsigned (&matrices)[2 * boxSize]) {
    unsigned columns[bandCount];
    for (int b = 0; b < bandCount; ++b) {
        const unsigned places = state.possible[digit][b] | state.placed[digit][b];
        matrices[b] = thirdsOfLine[places & rowBits] |
                      thirdsOfLine[places >> boardSize & rowBits] << boxSize |
                      thirdsOfLine[places >> (2 * boardSize)] << (2 * boxSize);
        columns[b] = columnsOf(places);
    }
    for (int stack = 0; stack < boxSize; ++stack) {
        const int shift = boxSize * stack;
        matrices[boxSize + stack] = (columns[0] >> shift & 0x7U) |
                                    (columns[1] >> shift & 0x7U) << boxSize |
                                    (columns[2] >> shift & 0x7U) << (2 * boxSize);
    }
}

// How many layouts each segment matrix leaves.
constexpr auto layoutsLeft = [] {
    std::array<unsigned char, 1U << boardSize> left{};
    for (unsigned matrix = 0; matrix < left.size(); ++matrix) {
        for (const unsigned layout : layouts) {
            left[matrix] += (layout & ~matrix) == 0 ? 1 : 0;
        }
    }
    return left;
}();

// The first digit's layouts in a band or stack that leave the fewest for their weight (two at
// least: one left is no choice).
LayoutChoice chooseLayouts(const SearchState& state, const Weights& weights) {
    LayoutChoice best;
    for (int digit = 0; digit < digitCount; ++digit) {
        unsigned matrices[2 * boxSize];
        segmentMatrices(state, digit, matrices);
        for (int line = 0; line < 2 * boxSize; ++line) {
            const unsigned matrix = matrices[line];
            const Choice choice{layoutsLeft[matrix], weights.ofLayouts[digit][line]};
            if (choice.ways >= 2 && choice.betterThan(best.choice)) {
                best = {digit, line, matrix, choice};
                if (weights.even && choice.ways == 2) {
                    return best;
                }
            }
        }
    }
    return best;
}

// Keeps a digit to one layout of a band or a stack.
void keepLayout(SearchState& state, int digit, int line, unsigned layout) {
    unsigned(&possible)[bandCount] = state.possible[digit];
    if (line < boxSize) {
        unsigned cells = 0;
        for (unsigned segments = layout; segments != 0; segments &= segments - 1) {
            cells |= minirowCells(std::countr_zero(segments));
        }
        possible[line] &= cells;
        return;
    }
    const int stack = line - boxSize;
    for (int b = 0; b < bandCount; ++b) {
        const unsigned column = layout >> (boxSize * b) & 0x7U;
        possible[b] &= ~boxOfBand(stack) | columnOfBand(column << (boxSize * stack));
    }
}

// Writes a full state into a grid that holds the givens: the cells that were empty.
void copySolution(const SearchState& state, const unsigned (&empty)[bandCount], Grid& grid) {
    for (int band = 0; band < bandCount; ++band) {
        for (int digit = 0; digit < digitCount; ++digit) {
            for (unsigned cells = state.placed[digit][band] & empty[band]; cells != 0;
                 cells &= cells - 1) {
                const Cell at = cellOfBit[static_cast<std::size_t>(std::countr_zero(cells))];
                grid[band * boxSize + at.row][at.column] = digit + 1;
            }
        }
    }
}

// The branch point from which the search checks that every unit fits before it branches. A check
// costs about as much as a branch point, and a search that ends within a few (nearly every real
// puzzle's) gains nothing from it; one that goes on gains the most.
constexpr int checkUnitsFrom = 8;

// What the search has found so far.
struct Completions {
    int count = 0;  // stops at `wanted`
    int wanted = 2; // one when the completions come in pairs (below)
    int branchPoints = 0;
    int branchLimit;           // the search gives up past this many branch points
    Grid& first;               // holds the givens until the first completion is found
    unsigned empty[bandCount]; // the cells the givens leave empty
    Weights weights;
};

// Searches the state's completions, adding to the count and keeping the first one found.
void search(SearchState& state, Completions& found) {
    if (!propagate(state)) {
        found.weights.learn(state.conflict);
        return;
    }
    if (isFull(state)) {
        if (found.count++ == 0) {
            copySolution(state, found.empty, found.first);
        }
        return;
    }
    if (found.branchPoints >= checkUnitsFrom && !everyUnitFits(state)) {
        found.weights.learn(state.conflict);
        return;
    }
    if (++found.branchPoints > found.branchLimit) {
        return;
    }
    // Branch on the fewest choices for their weight: a cell's candidates, or a digit's layouts in
    // a band or a stack when they are fewer.
    const unsigned skipped = found.wanted == 1 ? laterTwins(state) : 0;
    const CellChoice cell = chooseCell(state, found.weights, skipped);
    // No digit's layouts beat the cell when two ways at the heaviest layouts' weight do not.
    const bool fewest = !Choice{2, found.weights.heaviestLayouts}.betterThan(cell.choice);
    if (const LayoutChoice layout = fewest ? LayoutChoice{} : chooseLayouts(state, found.weights);
        layout.choice.betterThan(cell.choice)) {
        for (const unsigned each : layouts) {
            if ((each & ~layout.matrix) == 0 && found.count < found.wanted) {
                SearchState branch = state;
                keepLayout(branch, layout.digit, layout.line, each);
                search(branch, found);
            }
        }
        return;
    }
    const BandCell at = cell.cell;
    for (int digit = 0; digit < digitCount && found.count < found.wanted; ++digit) {
        if ((state.possible[digit][at.band] >> at.bit & 1U) != 0 && (skipped >> digit & 1U) == 0) {
            SearchState branch = state;
            place(branch, digit, at);
            search(branch, found);
        }
    }
}

// The state of the givens; false when the givens break the rules.
bool startState(const Grid& givens, SearchState& state) {
    unsigned seen[digitCount][bandCount] = {}; // the cells that share a unit with a given digit
    for (unsigned& open : state.open) {
        open = wholeBand;
    }
    for (auto& placed : state.placed) {
        std::fill(std::begin(placed), std::end(placed), 0U);
    }
    // Unrolled, the loop knows each cell's band and bit as constants: a count's start takes 756
    // instructions instead of 1,345 on the shared puzzles, where it is a fifth of an easy count.
#pragma GCC unroll 9
    for (int r = 0; r < boardSize; ++r) {
#pragma GCC unroll 9
        for (int c = 0; c < boardSize; ++c) {
            const int value = givens[r][c];
            if (value == 0) {
                continue;
            }
            const BandCell at = bandCellOf({r, c});
            // A given must be a number 1 to 9 that no other given of its units holds: this is
            // what finds a number given twice in a unit, even on a full grid.
            if (numberBit(value) == 0 || (seen[value - 1][at.band] >> at.bit & 1U) != 0) {
                return false;
            }
            const unsigned cell = 1U << at.bit;
            state.placed[value - 1][at.band] |= cell;
            state.open[at.band] &= ~cell;
            for (int b = 0; b < bandCount; ++b) {
                seen[value - 1][b] |= peers.ofCell[at.band][at.bit][b];
            }
        }
    }
    for (int digit = 0; digit < digitCount; ++digit) {
        for (int band = 0; band < bandCount; ++band) {
            state.possible[digit][band] = state.open[band] & ~seen[digit][band];
            state.sweptAt[digit][band] = neverSwept;
            state.lockedAt[digit][band] = neverSwept;
        }
    }
    return true;
}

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
    solutions.solution = givens;
    int absent = 0;
    for (int digit = 0; digit < digitCount; ++digit) {
        absent += standsNowhere(state, digit) ? 1 : 0;
    }
    Completions found{0, absent >= 2 ? 1 : 2, 0, branchLimit, solutions.solution, {}, Weights{}};
    std::copy(std::begin(state.open), std::end(state.open), found.empty);
    search(state, found);
    solutions.count = found.count == 0                        ? SolutionCount::none
                      : found.count == 1 && found.wanted == 2 ? SolutionCount::one
                                                              : SolutionCount::several;
    solutions.branchPoints = found.branchPoints;
    solutions.finished = found.count == found.wanted || found.branchPoints <= branchLimit;
    return solutions;
}

} // namespace sudoku
