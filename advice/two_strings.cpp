// Two strings of one number: in each of two lines the number has two places, and one place of
// each shares a unit with the other, so one of the other two holds the number and it leaves
// every cell that sees both. The skyscraper's lines are parallel and the shared unit a line
// across them; the 2-string kite's are a row and a column whose near places share a box. They
// are the shortest chains of one number (see chains.cpp). Numbers ascending, lines in
// increasing order.

#include "advice/rungs.hpp"

namespace sudoku::ladder {

namespace {

// The pattern of a skyscraper or a kite: the number's two places in each line, in order.
TwoStrings twoStringsOf(const Pencil& pencil, int number, const int (&lines)[2],
                        const int (&near)[2], int shared, const int (&ends)[2]) {
    TwoStrings strings{number, {lines[0], lines[1]}, {}, {near[0], near[1]},
                       shared, {ends[0], ends[1]}};
    for (int i = 0; i < 2; ++i) {
        const int places = placesIn(pencil, lines[i], number);
        strings.places[i][0] = cellOf(lines[i], lowestMember(places));
        strings.places[i][1] = cellOf(lines[i], lowestMember(places & (places - 1)));
    }
    return strings;
}

// In parallel lines `first` + l1 and `first` + l2, the number has two places each, and one of
// each shares a line across them: either way one of the other two holds the number.
bool trySkyscraper(const Pencil& pencil, LadderStep& step, int number, int first, int l1, int l2) {
    const int places1 = placesIn(pencil, first + l1, number);
    const int places2 = placesIn(pencil, first + l2, number);
    const int shared = places1 & places2;
    if (countOf(places1) != 2 || countOf(places2) != 2 || !isSingle(shared)) {
        return false;
    }
    const int across = lowestMember(shared);
    const int tip1 = cellOf(first + l1, otherOf(places1, across));
    const int tip2 = cellOf(first + l2, otherOf(places2, across));
    startStep(step, Technique::skyscraper);
    if (!ruleOut(pencil, step, seeingBoth(tip1, tip2), numberBit(number))) {
        return false;
    }
    step.pattern = twoStringsOf(pencil, number, {first + l1, first + l2},
                                {cellOf(first + l1, across), cellOf(first + l2, across)},
                                boardSize - first + across, {tip1, tip2});
    for (const int line : {first + l1, first + l2}) {
        restOnUnit(step, line, placesIn(pencil, line, number), numberBit(number));
    }
    return true;
}

// In row `row` and column `column`, the number has two places each, and one of each shares a
// box: either way one of the other two holds it.
bool tryKite(const Pencil& pencil, LadderStep& step, int number, int row, int column) {
    const int inRow = placesIn(pencil, row, number);
    const int inColumn = placesIn(pencil, column, number);
    if (countOf(inRow) != 2 || countOf(inColumn) != 2) {
        return false;
    }
    for (int r = inRow; r != 0; r &= r - 1) {
        for (int c = inColumn; c != 0; c &= c - 1) {
            const int nearRow = cellOf(row, lowestMember(r));
            const int nearColumn = cellOf(column, lowestMember(c));
            const int tipRow = cellOf(row, otherOf(inRow, lowestMember(r)));
            const int tipColumn = cellOf(column, otherOf(inColumn, lowestMember(c)));
            const int box = boxUnitOf(nearRow);
            if (nearRow == nearColumn || tipRow == nearColumn || tipColumn == nearRow ||
                tipRow == tipColumn || box != boxUnitOf(nearColumn)) {
                continue;
            }
            startStep(step, Technique::kite);
            if (!ruleOut(pencil, step, seeingBoth(tipRow, tipColumn), numberBit(number))) {
                continue;
            }
            step.pattern = twoStringsOf(pencil, number, {row, column}, {nearRow, nearColumn}, box,
                                        {tipRow, tipColumn});
            for (const int line : {row, column}) {
                restOnUnit(step, line, placesIn(pencil, line, number), numberBit(number));
            }
            return true;
        }
    }
    return false;
}

} // namespace

bool findSkyscraper(const Pencil& pencil, LadderStep& step, const Search& search) {
    for (int n = search.numbers; n != 0; n &= n - 1) {
        const int number = lowestMember(n);
        for (const int first : {0, boardSize}) { // rows, then columns
            for (int l1 = 0; l1 < boardSize; ++l1) {
                for (int l2 = l1 + 1; l2 < boardSize; ++l2) {
                    if (trySkyscraper(pencil, step, number, first, l1, l2)) {
                        return true;
                    }
                }
            }
        }
    }
    return false;
}

bool findKite(const Pencil& pencil, LadderStep& step, const Search& search) {
    for (int n = search.numbers; n != 0; n &= n - 1) {
        const int number = lowestMember(n);
        for (int row = 0; row < boardSize; ++row) {
            for (int column = boardSize; column < 2 * boardSize; ++column) {
                if (tryKite(pencil, step, number, row, column)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// "in column 3, 4 can go only in B3 and H3, in column 9 only in C9 and H9, and H3 and H9 share
// row H:", then "either way B3 or C9 holds 4, so ... (skyscraper)"; the same for a kite.
void sayTwoStrings(const LadderStep& step, const StepWords& words) {
    const auto& strings = std::get<TwoStrings>(step.pattern);
    HintLine line;
    line << "in ";
    printUnit(line, strings.lines[0]);
    line << ", " << strings.number << " can go only in ";
    printCells(line, strings.places[0], 2);
    line << ", in ";
    printUnit(line, strings.lines[1]);
    line << " only in ";
    printCells(line, strings.places[1], 2);
    line << ", and ";
    printCells(line, strings.near, 2);
    line << " share ";
    printUnit(line, strings.shared);
    line << ':';
    words.lines.take(line.text());
    sayEitherWay(words, strings.ends[0], strings.ends[1], strings.number, step);
}

} // namespace sudoku::ladder
