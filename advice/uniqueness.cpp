// Patterns that only a grid with exactly one solution rules out: both would leave the puzzle
// with two solutions (or none), so the ladder takes them only for such a grid.
// BUG+1 (bivalue universal grave, plus one): every empty cell has two candidates but one, which
// has three, and every number has two places in every unit but the extra number in that cell's
// units. Without the extra number the grid would be a grave of two solutions or none, so the
// cell holds it.
// Unique rectangle, type 1: three corners of a rectangle in two boxes can hold only the same two
// numbers; if the fourth held either, the two numbers could swap in all four cells, a second
// solution. Rectangles by their rows, then columns, in increasing order.
// Types 2 and 4: two corners in one line (the floor) can hold only the same two numbers, and the
// other two (the roof) hold them and more. Type 2: the roof's one more is the same number z;
// unless a roof corner holds z, the four could swap, so z leaves every cell that sees both.
// Type 4: in a unit the roof shares, one of the two numbers can go only in the roof; were the
// other in either roof corner, they could swap, so it leaves both. Floors by their first
// corner, then their second (reading order), then the roof's line ascending; type 4's units
// the roof's line before its box, the lower number first.
// Hidden rectangle: one corner can hold only two numbers, and every corner holds both; along
// the row and the column of the corner across from it one of the two can go only in the
// rectangle. Were the other in that corner, the first number would fill the two corners beside
// it, the first corner would hold the other, and the four could swap; so it cannot.

#include "advice/rungs.hpp"

namespace sudoku::ladder {

namespace {

// The one empty cell with three candidates when every other has two, else -1.
int bugCellOf(const Pencil& pencil) {
    int bugCell = -1;
    for (int cell = 0; cell < cellCount; ++cell) {
        const int count = countOf(pencil.candidates[cell]);
        if (count == 3 && bugCell < 0) {
            bugCell = cell;
        } else if (count != 0 && count != 2) {
            return -1;
        }
    }
    return bugCell;
}

// The number with three places in each of the BUG cell's units, when every other number has two
// places (or none) in every unit; else 0.
int extraNumberOf(const Pencil& pencil, int bugCell) {
    int extra = pencil.candidates[bugCell];
    for (int u = 0; u < unitCount; ++u) {
        const int* of = tables.unitsOfCell[bugCell];
        const bool ofBugCell = u == of[0] || u == of[1] || u == of[2];
        int three = 0;
        for (int number = 1; number <= boardSize; ++number) {
            const int count = countOf(placesIn(pencil, u, number));
            if (count == 3 && ofBugCell) {
                three |= numberBit(number);
            } else if (count != 0 && count != 2) {
                return 0;
            }
        }
        if (ofBugCell) {
            extra &= three;
        }
    }
    return isSingle(extra) ? extra : 0;
}

} // namespace

bool findBug(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    const int bugCell = bugCellOf(pencil);
    const int extra = bugCell < 0 ? 0 : extraNumberOf(pencil, bugCell);
    if (extra == 0) {
        return false;
    }
    startStep(step, Technique::bug);
    CellSet cell;
    cell.add(bugCell);
    if (!ruleOut(pencil, step, cell, pencil.candidates[bugCell] & ~extra)) {
        return false;
    }
    step.pattern = Bug{bugCell, pencil.candidates[bugCell], lowestMember(extra),
                       tables.unitsOfCell[bugCell][0]};
    for (int other = 0; other < cellCount; ++other) {
        if (pencil.candidates[other] != 0) {
            restOnCell(pencil, step, other);
        }
    }
    return true;
}

namespace {

// The rectangle's corners, if three can hold only the same two numbers and the fourth holds
// them and more.
bool tryRectangle(const Pencil& pencil, LadderStep& step, const int (&corners)[4]) {
    int fourth = -1;
    int pair = 0;
    for (const int corner : corners) {
        if (countOf(pencil.candidates[corner]) == 2 && pair == 0) {
            pair = pencil.candidates[corner];
        }
    }
    int matching = 0;
    for (const int corner : corners) {
        if (pencil.candidates[corner] == pair) {
            ++matching;
        } else if ((pencil.candidates[corner] & pair) == pair) {
            fourth = corner;
        }
    }
    if (pair == 0 || matching != 3 || fourth < 0) {
        return false;
    }
    startStep(step, Technique::uniqueRectangle);
    CellSet region;
    region.add(fourth);
    if (!ruleOut(pencil, step, region, pair)) {
        return false;
    }
    Rectangle& rectangle = step.pattern.emplace<Rectangle>(Rectangle{{}, fourth, pair});
    int count = 0;
    for (const int corner : corners) {
        if (corner != fourth) {
            rectangle.corners[count++] = corner;
            restOnCell(pencil, step, corner);
        }
    }
    return true;
}

} // namespace

bool findUniqueRectangle(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    for (int r1 = 0; r1 < boardSize; ++r1) {
        for (int r2 = r1 + 1; r2 < boardSize; ++r2) {
            // Columns where both rows' cells are empty and one has two candidates: every
            // rectangle of type 1 has two such columns.
            int columns = 0;
            for (int c = 0; c < boardSize; ++c) {
                const int upper = pencil.candidates[r1 * boardSize + c];
                const int lower = pencil.candidates[r2 * boardSize + c];
                const bool open =
                    upper != 0 && lower != 0 && (countOf(upper) == 2 || countOf(lower) == 2);
                columns |= static_cast<int>(open) << c;
            }
            for (int a = columns; a != 0; a &= a - 1) {
                for (int b = a & (a - 1); b != 0; b &= b - 1) {
                    const int c1 = lowestMember(a);
                    const int c2 = lowestMember(b);
                    // Two boxes: the rows share a band or the columns a stack, not both.
                    if ((r1 / boxSize == r2 / boxSize) == (c1 / boxSize == c2 / boxSize)) {
                        continue;
                    }
                    const int corners[4] = {r1 * boardSize + c1, r1 * boardSize + c2,
                                            r2 * boardSize + c1, r2 * boardSize + c2};
                    if (tryRectangle(pencil, step, corners)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

namespace {

// The two corners of a roof in line `line` (a row or a column, by `across`) over a floor.
struct Roof {
    int corners[2];
};

// The roof over the floor `a`, `b` (which share a row, or a column) in the line `line` across,
// if the four corners lie in two boxes and the roof's corners hold the floor's numbers and more.
bool roofOver(const Pencil& pencil, int a, int b, int line, bool floorInRow, Roof& roof) {
    const int pair = pencil.candidates[a];
    for (int k = 0; k < 2; ++k) {
        const int corner = k == 0 ? a : b;
        roof.corners[k] = floorInRow ? line * boardSize + corner % boardSize
                                     : corner / boardSize * boardSize + line;
        const int held = pencil.candidates[roof.corners[k]];
        if ((held & pair) != pair || held == pair) {
            return false;
        }
    }
    // Two boxes: the lines share a band (a stack), or the floor's corners one, not both.
    const int floorLine = floorInRow ? a / boardSize : a % boardSize;
    const bool linesTogether = floorLine / boxSize == line / boxSize;
    const bool cornersTogether = floorInRow ? a % boardSize / boxSize == b % boardSize / boxSize
                                            : a / boardSize / boxSize == b / boardSize / boxSize;
    return linesTogether != cornersTogether;
}

// Type 2: the roof's one more number is the same.
bool tryType2(const Pencil& pencil, LadderStep& step, int a, int b, const Roof& roof) {
    const int pair = pencil.candidates[a];
    const int more = pencil.candidates[roof.corners[0]] & ~pair;
    if (!isSingle(more) || (pencil.candidates[roof.corners[1]] & ~pair) != more) {
        return false;
    }
    startStep(step, Technique::uniqueRectangle2);
    if (!ruleOut(pencil, step, seeingBoth(roof.corners[0], roof.corners[1]), more)) {
        return false;
    }
    step.pattern =
        RoofedRectangle{{a, b}, {roof.corners[0], roof.corners[1]}, pair, lowestMember(more), -1};
    for (const int corner : {a, b, roof.corners[0], roof.corners[1]}) {
        restOnCell(pencil, step, corner);
    }
    return true;
}

// Type 4: in a unit of the roof, one of the floor's numbers can go only in the roof.
bool tryType4(const Pencil& pencil, LadderStep& step, int a, int b, const Roof& roof) {
    const int pair = pencil.candidates[a];
    for (const int u : tables.unitsOfCell[roof.corners[0]]) {
        const CellSet unit = unitSets[static_cast<std::size_t>(u)];
        if (!unit.has(roof.corners[1])) {
            continue;
        }
        for (int n = pair; n != 0; n &= n - 1) {
            const int number = lowestMember(n);
            const int places = placesIn(pencil, u, number);
            int roofPlaces = 0;
            for (const int corner : roof.corners) {
                for (int k = 0; k < boardSize; ++k) {
                    roofPlaces |= static_cast<int>(cellOf(u, k) == corner) << k;
                }
            }
            if (places != roofPlaces) {
                continue;
            }
            startStep(step, Technique::uniqueRectangle4);
            CellSet region;
            region.add(roof.corners[0]);
            region.add(roof.corners[1]);
            if (!ruleOut(pencil, step, region, pair & ~numberBit(number))) {
                continue;
            }
            step.pattern =
                RoofedRectangle{{a, b}, {roof.corners[0], roof.corners[1]}, pair, number, u};
            restOnCell(pencil, step, a);
            restOnCell(pencil, step, b);
            restOnUnit(step, u, roofPlaces, numberBit(number));
            return true;
        }
    }
    return false;
}

// Every floor and its roofs, for the type's test.
template <typename Try> bool findRoofed(const Pencil& pencil, Try tryRoof) {
    for (int a = 0; a < cellCount; ++a) {
        if (countOf(pencil.candidates[a]) != 2) {
            continue;
        }
        for (int b = a + 1; b < cellCount; ++b) {
            const bool inRow = a / boardSize == b / boardSize;
            if (pencil.candidates[b] != pencil.candidates[a] ||
                (!inRow && a % boardSize != b % boardSize)) {
                continue;
            }
            const int floorLine = inRow ? a / boardSize : a % boardSize;
            for (int line = 0; line < boardSize; ++line) {
                Roof roof{};
                if (line != floorLine && roofOver(pencil, a, b, line, inRow, roof) &&
                    tryRoof(a, b, roof)) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

bool findUniqueRectangle2(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    return findRoofed(
        pencil, [&](int a, int b, const Roof& roof) { return tryType2(pencil, step, a, b, roof); });
}

namespace {

// The other empty cells of a unit, for type 3's subsets: not the roof's, with two candidates or
// more, all of them but at most one in the roof's more numbers or the subset's.
struct SubsetSearch {
    const Pencil& pencil;
    int unit;
    int roof[2];
    int more;
    int cells[boardSize];
    int count = 0;
};

// The first `size` cells from `from` on that, with the roof's more numbers, hold just size + 1
// numbers; their numbers then in `subset`.
bool chooseSubset(const SubsetSearch& search, int from, int size, int held, int (&chosen)[3],
                  int depth, int& subset) {
    if (depth == size) {
        subset = held;
        return countOf(held) == size + 1;
    }
    for (int k = from; k < search.count; ++k) {
        const int cell = search.cells[k];
        const int with = held | search.pencil.candidates[cell];
        if (countOf(with) > size + 1) {
            continue;
        }
        chosen[depth] = cell;
        if (chooseSubset(search, k + 1, size, with, chosen, depth + 1, subset)) {
            return true;
        }
    }
    return false;
}

// Type 3 in one unit the roof shares: the smallest subsets first, then in the unit's order.
bool trySubsetIn(LadderStep& step, SubsetSearch& search, int a, int b) {
    const Pencil& pencil = search.pencil;
    for (int k = 0; k < boardSize; ++k) {
        const int cell = cellOf(search.unit, k);
        if (cell != search.roof[0] && cell != search.roof[1] &&
            countOf(pencil.candidates[cell]) >= 2) {
            search.cells[search.count++] = cell;
        }
    }
    for (int size = 1; size <= 3; ++size) {
        int chosen[3] = {-1, -1, -1};
        int subset = 0;
        if (!chooseSubset(search, 0, size, search.more, chosen, 0, subset)) {
            continue;
        }
        startStep(step, Technique::uniqueRectangle3);
        CellSet region = unitSets[static_cast<std::size_t>(search.unit)];
        for (const int cell : {search.roof[0], search.roof[1], chosen[0], chosen[1], chosen[2]}) {
            if (cell >= 0) {
                region.remove(cell);
            }
        }
        if (!ruleOut(pencil, step, region, subset)) {
            continue;
        }
        step.pattern = SubsetRectangle{{a, b},
                                       {search.roof[0], search.roof[1]},
                                       pencil.candidates[a],
                                       search.more,
                                       {chosen[0], chosen[1], chosen[2]},
                                       size,
                                       subset,
                                       search.unit};
        // The floor holds only the two numbers, the roof only them and the more numbers, the
        // subset's cells only its numbers.
        restOnCell(pencil, step, a);
        restOnCell(pencil, step, b);
        for (const int corner : search.roof) {
            restOn(step, corner, allNumbers & ~(pencil.candidates[a] | search.more));
        }
        for (int k = 0; k < size; ++k) {
            restOn(step, chosen[k], allNumbers & ~subset);
        }
        return true;
    }
    return false;
}

// Type 3: the roof's more numbers, two or three, with other cells of a unit the roof shares.
bool tryType3(const Pencil& pencil, LadderStep& step, int a, int b, const Roof& roof) {
    const int pair = pencil.candidates[a];
    const int more =
        (pencil.candidates[roof.corners[0]] | pencil.candidates[roof.corners[1]]) & ~pair;
    if (countOf(more) < 2 || countOf(more) > 3) {
        return false;
    }
    for (const int u : tables.unitsOfCell[roof.corners[0]]) {
        if (!unitSets[static_cast<std::size_t>(u)].has(roof.corners[1])) {
            continue;
        }
        SubsetSearch search{pencil, u, {roof.corners[0], roof.corners[1]}, more, {}, 0};
        if (trySubsetIn(step, search, a, b)) {
            return true;
        }
    }
    return false;
}

} // namespace

namespace {

// "A1 and A5 can hold only 3 and 7, and with B1 and B5 they make a rectangle in two boxes:"
void sayFloorAndRoof(const StepWords& words, const int (&floor)[2], int numbers,
                     const int (&roof)[2]) {
    HintLine line;
    printCells(line, floor, 2);
    line << " can hold only ";
    printNumbers(line, numbers, " and ");
    line << ", and with ";
    printCells(line, roof, 2);
    line << " they make a rectangle in two boxes:";
    words.lines.take(line.text());
}

// "either B1 or B5 holds 4 or 9, or the puzzle would have two solutions"
void printRoofHolds(HintLine& line, const int (&roof)[2], int numbers) {
    line << "either ";
    printCell(line, roof[0]);
    line << " or ";
    printCell(line, roof[1]);
    line << " holds ";
    printNumbers(line, numbers, " or ");
    line << ", or the puzzle would have two solutions";
}

} // namespace

bool findUniqueRectangle3(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    return findRoofed(
        pencil, [&](int a, int b, const Roof& roof) { return tryType3(pencil, step, a, b, roof); });
}

// "A1 and A5 can hold only 3 and 7, and with B1 and B5 they make a rectangle in two boxes:",
// then "either B1 or B5 holds 4 or 9, or the puzzle would have two solutions;" and "in row B, B7
// can hold only 4 or 9, so 4 and 9 go in B7 and in B1 or B5, so ... (unique rectangle type 3)";
// two or three cells are "them".
void saySubsetRectangle(const LadderStep& step, const StepWords& words) {
    const auto& rectangle = std::get<SubsetRectangle>(step.pattern);
    sayFloorAndRoof(words, rectangle.floor, rectangle.numbers, rectangle.roof);
    HintLine roofLine;
    printRoofHolds(roofLine, rectangle.roof, rectangle.more);
    roofLine << ';';
    words.lines.take(roofLine.text());
    HintLine reason;
    reason << "in ";
    printUnit(reason, rectangle.unit);
    reason << ", ";
    printCells(reason, rectangle.cells, rectangle.size);
    reason << " can hold only ";
    printNumbers(reason, rectangle.subset, " or ");
    reason << ", so ";
    printNumbers(reason, rectangle.subset, " and ");
    reason << " go in ";
    if (rectangle.size == 1) {
        printCell(reason, rectangle.cells[0]);
    } else {
        reason << "them";
    }
    reason << " and in ";
    printCell(reason, rectangle.roof[0]);
    reason << " or ";
    printCell(reason, rectangle.roof[1]);
    sayReasoned(words, reason, step);
}

namespace {

// The hidden rectangle with corner `a` (of two candidates) and `across` the corner across from
// it, if every corner holds both numbers and along `across`'s row and column one of them can go
// only in the rectangle.
bool tryHidden(const Pencil& pencil, LadderStep& step, int a, int across) {
    const int pair = pencil.candidates[a];
    const int sameRow = a / boardSize * boardSize + across % boardSize;    // in a's row
    const int sameColumn = across / boardSize * boardSize + a % boardSize; // in a's column
    // Every corner holds both, and one more than that: four corners of the two alone would
    // already leave two solutions, and no unique step follows from them.
    bool more = false;
    for (const int corner : {sameRow, sameColumn, across}) {
        if ((pencil.candidates[corner] & pair) != pair) {
            return false;
        }
        more = more || pencil.candidates[corner] != pair;
    }
    if (!more) {
        return false;
    }
    const int row = across / boardSize;
    const int column = boardSize + across % boardSize;
    for (int n = pair; n != 0; n &= n - 1) {
        const int number = lowestMember(n);
        const int rowPlaces = (1 << across % boardSize) | (1 << a % boardSize);
        const int columnPlaces = (1 << across / boardSize) | (1 << a / boardSize);
        if (placesIn(pencil, row, number) != rowPlaces ||
            placesIn(pencil, column, number) != columnPlaces) {
            continue;
        }
        startStep(step, Technique::hiddenRectangle);
        CellSet region;
        region.add(across);
        if (!ruleOut(pencil, step, region, pair & ~numberBit(number))) {
            continue;
        }
        step.pattern = HiddenRectangle{a, {sameRow, sameColumn, across}, pair, number};
        restOnCell(pencil, step, a);
        restOnUnit(step, row, rowPlaces, numberBit(number));
        restOnUnit(step, column, columnPlaces, numberBit(number));
        return true;
    }
    return false;
}

} // namespace

bool findHiddenRectangle(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    for (int a = 0; a < cellCount; ++a) {
        if (countOf(pencil.candidates[a]) != 2) {
            continue;
        }
        for (int across = 0; across < cellCount; ++across) {
            const int r1 = a / boardSize;
            const int c1 = a % boardSize;
            const int r2 = across / boardSize;
            const int c2 = across % boardSize;
            // Two boxes: the rows share a band or the columns a stack, not both.
            if (r1 == r2 || c1 == c2 ||
                (r1 / boxSize == r2 / boxSize) == (c1 / boxSize == c2 / boxSize)) {
                continue;
            }
            if (tryHidden(pencil, step, a, across)) {
                return true;
            }
        }
    }
    return false;
}

// "A1 can hold only 3 and 7, and with A4, D1 and D4 it makes a rectangle in two boxes;", then
// "in row D and column 4, 3 can go only in the corners: were 7 in D4, the puzzle would have
// two solutions, so ... (hidden rectangle)".
void sayHiddenRectangle(const LadderStep& step, const StepWords& words) {
    const auto& rectangle = std::get<HiddenRectangle>(step.pattern);
    const int across = rectangle.others[2];
    HintLine line;
    printCell(line, rectangle.corner);
    line << " can hold only ";
    printNumbers(line, rectangle.numbers, " and ");
    line << ", and with ";
    printCells(line, rectangle.others, 3);
    line << " it makes a rectangle in two boxes:";
    words.lines.take(line.text());
    HintLine reason;
    reason << "in ";
    printUnit(reason, across / boardSize);
    reason << " and ";
    printUnit(reason, boardSize + across % boardSize);
    reason << ", " << rectangle.number << " can go only in the corners: were "
           << lowestMember(rectangle.numbers & ~numberBit(rectangle.number)) << " in ";
    printCell(reason, across);
    reason << ", the puzzle would have two solutions";
    sayReasoned(words, reason, step);
}

bool findUniqueRectangle4(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    return findRoofed(
        pencil, [&](int a, int b, const Roof& roof) { return tryType4(pencil, step, a, b, roof); });
}

// "A1 and A5 can hold only 3 and 7, and with B1 and B5 they make a rectangle in two boxes;", then
// for type 2 "either B1 or B5 holds 9, or the puzzle would have two solutions, so ...", for type
// 4 "in row B, 3 can go only in B1 and B5: were 7 in either, the puzzle would have two
// solutions, so ...".
void sayRoofedRectangle(const LadderStep& step, const StepWords& words) {
    const auto& rectangle = std::get<RoofedRectangle>(step.pattern);
    sayFloorAndRoof(words, rectangle.floor, rectangle.numbers, rectangle.roof);
    HintLine reason;
    if (rectangle.unit < 0) {
        printRoofHolds(reason, rectangle.roof, numberBit(rectangle.number));
        sayReasoned(words, reason, step);
        return;
    }
    reason << "in ";
    printUnit(reason, rectangle.unit);
    reason << ", " << rectangle.number << " can go only in ";
    printCells(reason, rectangle.roof, 2);
    reason << ": were " << lowestMember(rectangle.numbers & ~numberBit(rectangle.number))
           << " in either, the puzzle would have two solutions";
    sayReasoned(words, reason, step);
}

// "every empty cell but E5 has two candidates, and E5 has 1, 4 and 7, with 4 three times in
// row E:", then "were E5 not 4, the puzzle would have two solutions or none, so ... (BUG+1)".
void sayBug(const LadderStep& step, const StepWords& words) {
    const auto& bug = std::get<Bug>(step.pattern);
    HintLine line;
    line << "every empty cell but ";
    printCell(line, bug.cell);
    line << " has two candidates, and ";
    printCell(line, bug.cell);
    line << " has ";
    printNumbers(line, bug.candidates, " and ");
    line << ", with " << bug.number << " three times in ";
    printUnit(line, bug.row);
    line << ':';
    words.lines.take(line.text());
    HintLine start;
    start << "were ";
    printCell(start, bug.cell);
    start << " not " << bug.number << ", the puzzle would have two solutions or none, ";
    sayEnding(words, start, step);
}

// "A1, A5 and D1 can hold only 2 and 6, and with D5 they make a rectangle in two boxes:", then
// "if D5 held 2 or 6, the puzzle would have two solutions, so ... (unique rectangle)".
void sayUniqueRectangle(const LadderStep& step, const StepWords& words) {
    const auto& rectangle = std::get<Rectangle>(step.pattern);
    HintLine line;
    printCells(line, rectangle.corners, 3);
    line << " can hold only ";
    printNumbers(line, rectangle.numbers, " and ");
    line << ", and with ";
    printCell(line, rectangle.fourth);
    line << " they make a rectangle in two boxes:";
    words.lines.take(line.text());
    HintLine start;
    start << "if ";
    printCell(start, rectangle.fourth);
    start << " held ";
    printNumbers(start, rectangle.numbers, " or ");
    start << ", the puzzle would have two solutions, ";
    sayEnding(words, start, step);
}

} // namespace sudoku::ladder
