// Fish: in `size` rows, a number can go only in the same `size` columns (or the same with rows
// and columns swapped); it leaves the rest of those columns. X-wing is two, swordfish three.
// A finned fish is one but for a few places (fins) in one box outside the covers: either a fin
// holds the number or the fish does, so it leaves the covers' cells in the fins' box (a sashimi
// fish, whose fins stand in for a base line's place in a cover, is one too). Numbers ascending,
// rows as base lines before columns, base lines in increasing order, then the fins' third of
// the lines (first to last), then the covers.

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

// The cover lines' cells outside the base lines (a cover's position k is in base line k).
CellSet coverCellsOutside(int coverFirst, int covers, int lines) {
    CellSet rest;
    for (int c = covers; c != 0; c &= c - 1) {
        for (int k = 0; k < boardSize; ++k) {
            if ((lines >> k & 1) == 0) {
                rest.add(cellOf(coverFirst + lowestMember(c), k));
            }
        }
    }
    return rest;
}

// The positions of a line's third (a box's cells along a line), 0, 1 or 2.
constexpr int thirdPositions(int third) {
    return 0x7 << (3 * third);
}

// The base lines `lines` with the cover lines `covers`, if the number's places in the base lines
// outside the covers (the fins) lie in one box, in the third `third` of the lines, and every
// base line has a place in a cover: the cover lines' cells in the fins' box outside the base
// lines lose the number.
bool tryFinnedFish(const Pencil& pencil, LadderStep& step, int number, int first, int lines,
                   int covers, int third, int size) {
    const int coverFirst = boardSize - first;
    int finLines = 0;
    for (int l = lines; l != 0; l &= l - 1) {
        const int places = placesIn(pencil, first + lowestMember(l), number);
        if ((places & covers) == 0) {
            return false;
        }
        finLines |= static_cast<int>((places & ~covers) != 0) * (l & -l);
    }
    const int band = thirdOf(finLines);
    if (band < 0) {
        return false;
    }
    // Whether a cover line in the fins' box has the number outside the base lines there, before
    // the cells are gathered.
    bool clears = false;
    for (int c = covers & thirdPositions(third); c != 0; c &= c - 1) {
        clears = clears || (placesIn(pencil, coverFirst + lowestMember(c), number) &
                            thirdPositions(band) & ~lines) != 0;
    }
    if (!clears) {
        return false;
    }
    CellSet fins;
    for (int l = finLines; l != 0; l &= l - 1) {
        const int line = first + lowestMember(l);
        for (int p = placesIn(pencil, line, number) & ~covers; p != 0; p &= p - 1) {
            fins.add(cellOf(line, lowestMember(p)));
        }
    }
    const int box = tables.unitsOfCell[fins.first()][2];
    const CellSet region =
        coverCellsOutside(coverFirst, covers, lines) & unitSets[static_cast<std::size_t>(box)];
    startStep(step, size == 2 ? Technique::finnedXWing : Technique::finnedSwordfish);
    if (!ruleOut(pencil, step, region, numberBit(number))) {
        return false;
    }
    FinnedFish& finned =
        step.pattern.emplace<FinnedFish>(FinnedFish{{number, size, {}, {}}, fins, box});
    int baseCount = 0;
    for (int l = lines; l != 0; l &= l - 1) {
        const int line = first + lowestMember(l);
        finned.fish.bases[baseCount++] = line;
        restOnUnit(step, line, placesIn(pencil, line, number) | covers, numberBit(number));
    }
    int coverCount = 0;
    for (int c = covers; c != 0; c &= c - 1) {
        finned.fish.covers[coverCount++] = coverFirst + lowestMember(c);
    }
    return true;
}

// Whether the places of some base lines may be a finned fish's of `size` lines, or part of
// one: all but one third of them fit in `size` covers.
bool mayBeFinned(int places, int size) {
    for (int third = 0; third < 3; ++third) {
        if (countOf(places & ~thirdPositions(third)) <= size) {
            return true;
        }
    }
    return false;
}

// The finned fish of these base lines, whose places are `places`: the covers are the places
// outside one third (where the fins lie) and enough of those inside it.
bool tryBaseLines(const Pencil& pencil, LadderStep& step, int number, int first, int lines,
                  int places, int size) {
    for (int third = 0; third < 3; ++third) {
        const int outside = places & ~thirdPositions(third);
        const int inside = places & thirdPositions(third);
        if (countOf(outside) > size) {
            continue;
        }
        // Every set of the inside positions that makes up the covers, leaving a fin.
        for (int more = (inside - 1) & inside; more != inside; more = (more - 1) & inside) {
            if (countOf(outside | more) == size &&
                tryFinnedFish(pencil, step, number, first, lines, outside | more, third, size)) {
                return true;
            }
            if (more == 0) {
                break;
            }
        }
    }
    return false;
}

// The finned fish of `size` base lines of a number, rows (`first` 0) or columns; a pair of lines
// whose places could not be part of one is not looked at further.
bool findFinnedFishOf(const Pencil& pencil, LadderStep& step, int size, int number, int first) {
    int places[boardSize];
    int pool = 0;
    for (int line = 0; line < boardSize; ++line) {
        places[line] = placesIn(pencil, first + line, number);
        const int count = countOf(places[line]);
        pool |= static_cast<int>(count >= 2 && count <= size + 3) << line;
    }
    for (int a = pool; a != 0; a &= a - 1) {
        for (int b = a & (a - 1); b != 0; b &= b - 1) {
            const int pair = (a & -a) | (b & -b);
            const int two = places[lowestMember(a)] | places[lowestMember(b)];
            if (!mayBeFinned(two, size)) {
                continue;
            }
            if (size == 2) {
                if (tryBaseLines(pencil, step, number, first, pair, two, 2)) {
                    return true;
                }
                continue;
            }
            for (int c = b & (b - 1); c != 0; c &= c - 1) {
                const int three = two | places[lowestMember(c)];
                if (mayBeFinned(three, 3) &&
                    tryBaseLines(pencil, step, number, first, pair | (c & -c), three, 3)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Finned fish of `size` base lines: numbers ascending, rows as base lines before columns.
bool findFinnedFish(const Pencil& pencil, LadderStep& step, int size, int numbers) {
    for (int n = numbers; n != 0; n &= n - 1) {
        for (const int first : {0, boardSize}) {
            if (findFinnedFishOf(pencil, step, size, lowestMember(n), first)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool findFinnedXWing(const Pencil& pencil, LadderStep& step, const Search& search) {
    return findFinnedFish(pencil, step, 2, search.numbers);
}

bool findFinnedSwordfish(const Pencil& pencil, LadderStep& step, const Search& search) {
    return findFinnedFish(pencil, step, 3, search.numbers);
}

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

// "in rows B and F, 4 can go only in columns 2 and 7, but for B8 and B9 in box 3:", then
// "either B8 or B9 holds 4, or 4 makes an X-wing, so ... (finned X-wing)".
void sayFinnedFish(const LadderStep& step, const StepWords& words) {
    const auto& finned = std::get<FinnedFish>(step.pattern);
    const Fish& fish = finned.fish;
    HintLine reason;
    reason << "in ";
    printLines(reason, fish.bases, fish.size);
    reason << ", " << fish.number << " can go only in ";
    printLines(reason, fish.covers, fish.size);
    reason << ", but for ";
    printCellSet(reason, finned.fins);
    reason << " in ";
    printUnit(reason, finned.box);
    reason << ':';
    words.lines.take(reason.text());
    HintLine either;
    either << "either ";
    printCellSet(either, finned.fins, " or ");
    either << " holds " << fish.number << ", or " << fish.number
           << (fish.size == 2 ? " makes an X-wing, " : " makes a swordfish, ");
    sayEnding(words, either, step);
}

} // namespace sudoku::ladder
