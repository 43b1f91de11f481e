// Fish: in `size` rows, a number can go only in the same `size` columns (or the same with rows
// and columns swapped); it leaves the rest of those columns. X-wing is two, swordfish three.
// Numbers ascending, rows as base lines before columns, base lines in increasing order.

#include "advice/rungs.hpp"

namespace sudoku::ladder {

namespace {

Technique fishOf(int size) {
    return size == 2 ? Technique::xWing : Technique::swordfish;
}

// The base lines `lines` (bit l for line first + l), if the number's places in them lie in as
// many cover lines.
bool tryFish(const Pencil& pencil, LadderStep& step, int number, int first, int lines, int size) {
    const int coverFirst = boardSize - first;
    int covers = 0; // a base line's position k lies in cover line k
    for (int l = lines; l != 0; l &= l - 1) {
        covers |= placesIn(pencil, first + lowestMember(l), number);
    }
    if (countOf(covers) != size) {
        return false;
    }
    startStep(step, fishOf(size));
    CellSet rest; // the cover lines outside the base lines (a cover's position k is in base k)
    for (int c = covers; c != 0; c &= c - 1) {
        for (int k = 0; k < boardSize; ++k) {
            if ((lines >> k & 1) == 0) {
                rest.add(cellOf(coverFirst + lowestMember(c), k));
            }
        }
    }
    if (!ruleOut(pencil, step, rest, numberBit(number))) {
        return false;
    }
    Fish& fish = step.pattern.emplace<Fish>(Fish{number, size, {}, {}});
    int baseCount = 0;
    for (int l = lines; l != 0; l &= l - 1) {
        fish.bases[baseCount++] = first + lowestMember(l);
        restOnUnit(step, first + lowestMember(l), covers, numberBit(number));
    }
    int coverCount = 0;
    for (int c = covers; c != 0; c &= c - 1) {
        fish.covers[coverCount++] = coverFirst + lowestMember(c);
    }
    return true;
}

bool findFish(const Pencil& pencil, LadderStep& step, int size, int numbers) {
    for (int n = numbers; n != 0; n &= n - 1) {
        const int number = lowestMember(n);
        for (const int first : {0, boardSize}) { // base lines: rows, then columns
            int pool = 0;
            for (int line = 0; line < boardSize; ++line) {
                const int count = countOf(placesIn(pencil, first + line, number));
                pool |= static_cast<int>(count >= 2 && count <= size) << line;
            }
            if (forEachSubset(pool, size, [&](int lines) {
                    return tryFish(pencil, step, number, first, lines, size);
                })) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool findXWing(const Pencil& pencil, LadderStep& step, const Search& search) {
    return findFish(pencil, step, 2, search.numbers);
}

bool findSwordfish(const Pencil& pencil, LadderStep& step, const Search& search) {
    return findFish(pencil, step, 3, search.numbers);
}

// "in rows B and F, 4 can go only in columns 2 and 7, so ... (X-wing)".
void sayFish(const LadderStep& step, const StepWords& words) {
    const auto& fish = std::get<Fish>(step.pattern);
    HintLine reason;
    reason << "in ";
    printLines(reason, fish.bases, fish.size);
    reason << ", " << fish.number << " can go only in ";
    printLines(reason, fish.covers, fish.size);
    sayReasoned(words, reason, step);
}

} // namespace sudoku::ladder
