// Wings: cells with two (or three) candidates that between them force a number into one of two
// cells, so it leaves every cell that sees both.
// XY-wing: a pivot of x or y sees a pincer of x or z and one of y or z; whichever the pivot
// holds, one pincer holds z. XYZ-wing: the same with a pivot of x, y or z, so z leaves only the
// cells that see all three. Pivots in reading order, pincers in the order of its peers.
// W-wing: two cells that can hold only x and y, apart, and a unit where y can go only in two
// cells, one seeing each: one of the two is not y, so it is x. Cells in reading order.

#include "advice/rungs.hpp"

namespace sudoku::ladder {

namespace {

// The pivot with these pincers, if they make a wing.
bool tryWing(const Pencil& pencil, LadderStep& step, int pivot, int first, int second,
             int pivotSize) {
    const int numbers = pencil.candidates[pivot];
    const int firstNumbers = pencil.candidates[first];
    const int secondNumbers = pencil.candidates[second];
    const int z = firstNumbers & secondNumbers;
    if (secondNumbers == firstNumbers || !isSingle(z)) {
        return false;
    }
    const bool shaped = pivotSize == 2
                            ? (z & numbers) == 0 && ((firstNumbers | secondNumbers) & ~z) == numbers
                            : (firstNumbers | secondNumbers) == numbers;
    if (!shaped) {
        return false;
    }
    startStep(step, pivotSize == 2 ? Technique::xyWing : Technique::xyzWing);
    CellSet seeing;
    for (const int cell : tables.peers[first]) {
        if (cell != pivot && sees(cell, second) && (pivotSize == 2 || sees(cell, pivot))) {
            seeing.add(cell);
        }
    }
    if (!ruleOut(pencil, step, seeing, z)) {
        return false;
    }
    step.pattern =
        Wing{pivot, {first, second}, {numbers, firstNumbers, secondNumbers}, lowestMember(z)};
    for (const int cell : {pivot, first, second}) {
        restOnCell(pencil, step, cell);
    }
    return true;
}

// The two cells of x and y (`pair`), with y linking them through a unit.
bool tryWWing(const Pencil& pencil, LadderStep& step, int a, int b, int y) {
    const int x = lowestMember(pencil.candidates[a] & ~numberBit(y));
    for (int u = 0; u < unitCount; ++u) {
        const int places = placesIn(pencil, u, y);
        if (countOf(places) != 2) {
            continue;
        }
        const int p = cellOf(u, lowestMember(places));
        const int q = cellOf(u, lowestMember(places & (places - 1)));
        if (p == a || p == b || q == a || q == b) {
            continue;
        }
        int seesA = p;
        int seesB = q;
        if (!(sees(p, a) && sees(q, b))) {
            if (!(sees(q, a) && sees(p, b))) {
                continue;
            }
            seesA = q;
            seesB = p;
        }
        startStep(step, Technique::wWing);
        if (!ruleOut(pencil, step, seeingBoth(a, b), numberBit(x))) {
            return false; // the same two cells clear nothing through another unit either
        }
        step.pattern = WWing{{a, b}, pencil.candidates[a], y, u, {seesA, seesB}};
        restOnCell(pencil, step, a);
        restOnCell(pencil, step, b);
        restOnUnit(step, u, places, numberBit(y));
        return true;
    }
    return false;
}

bool findWing(const Pencil& pencil, LadderStep& step, int pivotSize) {
    for (int pivot = 0; pivot < cellCount; ++pivot) {
        const int numbers = pencil.candidates[pivot];
        if (countOf(numbers) != pivotSize) {
            continue;
        }
        // The pincers: peers with two candidates, one of them the pivot's (XY-wing) or both
        // (XYZ-wing).
        int pincers[peerCount];
        int pincerCount = 0;
        for (const int peer : tables.peers[pivot]) {
            const int peerNumbers = pencil.candidates[peer];
            const bool fits =
                pivotSize == 2 ? isSingle(peerNumbers & numbers) : (peerNumbers & ~numbers) == 0;
            if (countOf(peerNumbers) == 2 && fits) {
                pincers[pincerCount++] = peer;
            }
        }
        for (int i = 0; i < pincerCount; ++i) {
            for (int j = i + 1; j < pincerCount; ++j) {
                if (tryWing(pencil, step, pivot, pincers[i], pincers[j], pivotSize)) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

bool findWWing(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    for (int a = 0; a < cellCount; ++a) {
        const int pair = pencil.candidates[a];
        if (countOf(pair) != 2) {
            continue;
        }
        for (int b = a + 1; b < cellCount; ++b) {
            if (pencil.candidates[b] != pair || sees(a, b)) {
                continue;
            }
            for (int n = pair; n != 0; n &= n - 1) {
                if (tryWWing(pencil, step, a, b, lowestMember(n))) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool findXyWing(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    return findWing(pencil, step, 2);
}

bool findXyzWing(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    return findWing(pencil, step, 3);
}

// "E5 can hold only 1 and 7, E2 only 1 and 4, D6 only 4 and 7:", then "either way E2 or D6
// holds 4, so ... (XY-wing)", or "either way one of them holds 7, so ... (XYZ-wing)".
void sayWing(const LadderStep& step, const StepWords& words) {
    const auto& wing = std::get<Wing>(step.pattern);
    HintLine cells;
    const int wingCells[3] = {wing.pivot, wing.pincers[0], wing.pincers[1]};
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            cells << ", ";
        }
        printCell(cells, wingCells[i]);
        cells << (i == 0 ? " can hold only " : " only ");
        printNumbers(cells, wing.candidates[i], " and ");
    }
    cells << ':';
    words.lines.take(cells.text());
    if (step.technique == Technique::xyWing) {
        sayEitherWay(words, wing.pincers[0], wing.pincers[1], wing.number, step);
        return;
    }
    HintLine start;
    start << "either way one of them holds " << wing.number << ", ";
    sayEnding(words, start, step);
}

// "A2 and H8 can hold only 3 and 9, and in column 5, 9 can go only in A5 and H5, which see A2
// and H8:", then "either way A2 or H8 holds 3, so ... (W-wing)".
void sayWWing(const LadderStep& step, const StepWords& words) {
    const auto& wing = std::get<WWing>(step.pattern);
    HintLine line;
    printCells(line, wing.cells, 2);
    line << " can hold only ";
    printNumbers(line, wing.numbers, " and ");
    line << ", and in ";
    printUnit(line, wing.unit);
    line << ", " << wing.link << " can go only in ";
    printCells(line, wing.linkPlaces, 2);
    line << ", which see ";
    printCells(line, wing.cells, 2);
    line << ':';
    words.lines.take(line.text());
    const int other = lowestMember(wing.numbers & ~numberBit(wing.link));
    sayEitherWay(words, wing.cells[0], wing.cells[1], other, step);
}

} // namespace sudoku::ladder
