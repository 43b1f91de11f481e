// ALS-XZ and ALS-XY-wing. An almost locked set is N cells of one unit that can hold only N + 1
// numbers between them (a cell with two candidates is one). Two of them that share a number x which
// they cannot both hold (every cell of one that can hold x sees every cell of the other that can)
// are linked: one of them lacks x, and its N cells then hold its N other numbers. So for any other
// number z they share, one of the two holds z, and z leaves every cell that sees all their cells
// that can hold z.
// The ALS-XY-wing: a set (the pivot) linked so to two others by two different numbers; if one of
// the two lacks a number z it shares with the other, it holds its link to the pivot, the pivot
// lacks that and holds its link to the third, the third lacks that and holds z.
// Sets of up to four cells, found unit by unit
// (rows, columns, boxes), smaller sets first; the pair with the fewest cells between them, the
// first found among equals; x and z ascending.

#include "advice/rungs.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <string_view>
#include <utility>

namespace sudoku::ladder {

namespace {

constexpr int largestSet = 4;
// The most sets looked at: more than twice what a stalled grid of the shared puzzles has (186 at
// most), so that the list fits on the stack; past it, sets are not looked at.
constexpr int mostSets = 512;

struct AlmostLockedSet {
    CellSet cells;
    int numbers;
    int size;
    // For each of its numbers (by rank, the lowest first): its cells that can hold it, and the
    // cells that see all of those.
    CellSet holding[largestSet + 1];
    CellSet seeing[largestSet + 1];
};

// The rank of a number among a set's numbers.
int rankIn(int numbers, int number) {
    return countOf(numbers & (numberBit(number) - 1));
}

struct AllSets {
    AlmostLockedSet list[mostSets];
    int count = 0;
};

// Adds the set of the unit's cells at `positions`, if it is almost locked.
void addIfAlmostLocked(const Pencil& pencil, AllSets& all, int unit, int positions, int size) {
    int numbers = 0;
    for (int p = positions; p != 0; p &= p - 1) {
        numbers |= pencil.candidates[cellOf(unit, lowestMember(p))];
    }
    if (countOf(numbers) != size + 1 || all.count == mostSets) {
        return;
    }
    AlmostLockedSet& set = all.list[all.count++];
    set.cells = {};
    set.numbers = numbers;
    set.size = size;
    for (int rank = 0; rank <= size; ++rank) {
        set.holding[rank] = {};
        set.seeing[rank] = allCells;
    }
    for (int p = positions; p != 0; p &= p - 1) {
        const int cell = cellOf(unit, lowestMember(p));
        set.cells.add(cell);
        for (int n = pencil.candidates[cell]; n != 0; n &= n - 1) {
            const int rank = rankIn(numbers, lowestMember(n));
            set.holding[rank].add(cell);
            set.seeing[rank] = set.seeing[rank] & peerSets[static_cast<std::size_t>(cell)];
        }
    }
}

// The sets of a unit's positions with one to `largestSet` members, fewer members first.
inline constexpr auto positionSets = [] {
    std::array<int, 9 + 36 + 84 + 126> all{};
    std::size_t count = 0;
    for (int size = 1; size <= largestSet; ++size) {
        for (int positions = 1; positions < 1 << boardSize; ++positions) {
            if (std::popcount(static_cast<unsigned>(positions)) == size) {
                all[count++] = positions;
            }
        }
    }
    return std::pair{all, count};
}();

// Every almost locked set, fewer cells first, each once: a single cell from its row only, and a
// box's cells only when they do not lie in one line (those are found in the line).
void findSets(const Pencil& pencil, AllSets& all) {
    int empty[unitCount]; // the positions of each unit's empty cells
    for (int u = 0; u < unitCount; ++u) {
        empty[u] = 0;
        for (int k = 0; k < boardSize; ++k) {
            empty[u] |= static_cast<int>(pencil.candidates[cellOf(u, k)] != 0) << k;
        }
    }
    const auto& [sets, setCount] = positionSets;
    for (std::size_t i = 0; i < setCount; ++i) {
        const int positions = sets[i];
        const int size = countOf(positions);
        for (int u = 0; u < (size == 1 ? boardSize : unitCount); ++u) {
            if ((positions & ~empty[u]) == 0 &&
                !(u >= 2 * boardSize && (thirdOf(positions) >= 0 || columnOfBox(positions) >= 0))) {
                addIfAlmostLocked(pencil, all, u, positions, size);
            }
        }
    }
}

// The cells that see one of the set's cells at least: two sets linked by a number have a cell of
// one among those of the other, which rules out most pairs before their numbers are looked at.
CellSet touchingOf(const AlmostLockedSet& set) {
    CellSet touching;
    forEachCell(set.cells,
                [&](int cell) { touching = touching | peerSets[static_cast<std::size_t>(cell)]; });
    return touching;
}

// What a pair rests on. Each set holds none but its numbers (it is almost locked); its other
// numbers may come and go, but for x and z. A cell that cannot hold x now must not, unless it
// sees every cell of the other set that could then hold x, so that x stays restricted (b's
// cells, looked at first, against all of a's). A cell that cannot hold z now must not, unless
// every empty cell ruled out sees it, so that they stay ruled out.
void restOnPair(const Pencil& pencil, LadderStep& step, const AlmostLockedSet& a,
                const AlmostLockedSet& b, int x, int z) {
    CellSet ruledOut; // the empty cells of the region
    forEachCell(step.rulesOut[0].cells, [&](int cell) {
        if (pencil.candidates[cell] != 0) {
            ruledOut.add(cell);
        }
    });
    CellSet mayHoldXInB;
    for (const AlmostLockedSet* set : {&b, &a}) {
        const CellSet& other = set == &b ? a.cells : mayHoldXInB;
        forEachCell(set->cells, [&](int cell) {
            const CellSet& peers = peerSets[static_cast<std::size_t>(cell)];
            int rests = allNumbers & ~set->numbers;
            if (holds(pencil, cell, x) || other.within(peers)) {
                if (set == &b) {
                    mayHoldXInB.add(cell);
                }
            } else {
                rests |= numberBit(x);
            }
            if (!holds(pencil, cell, z) && !ruledOut.within(peers)) {
                rests |= numberBit(z);
            }
            restOn(step, cell, rests);
        });
    }
}

// The two sets, if they are linked by a number and rule out another; `touching` is a's
// touchingOf.
bool tryPair(const Pencil& pencil, LadderStep& step, const AlmostLockedSet& a,
             const CellSet& touching, const AlmostLockedSet& b) {
    const int shared = a.numbers & b.numbers;
    if (countOf(shared) < 2 || (b.cells & touching).empty() || !(a.cells & b.cells).empty()) {
        return false;
    }
    for (int xs = shared; xs != 0; xs &= xs - 1) {
        const int x = lowestMember(xs);
        // x is restricted: every x-cell of each set sees every x-cell of the other.
        if (!a.holding[rankIn(a.numbers, x)].within(b.seeing[rankIn(b.numbers, x)])) {
            continue;
        }
        for (int zs = shared & ~numberBit(x); zs != 0; zs &= zs - 1) {
            const int z = lowestMember(zs);
            // The cells outside both sets that see all their cells with z: a cell of a set that
            // lacks z now might not for someone following the hint.
            const CellSet region = (a.seeing[rankIn(a.numbers, z)] & b.seeing[rankIn(b.numbers, z)])
                                       .without(a.cells | b.cells);
            startStep(step, Technique::alsXz);
            if (!ruleOut(pencil, step, region, numberBit(z))) {
                continue;
            }
            step.pattern = AlsPair{{a.cells, b.cells}, {a.numbers, b.numbers}, x, z};
            restOnPair(pencil, step, a, b, x, z);
            return true;
        }
    }
    return false;
}

} // namespace

namespace {

// The sets by each of their numbers, in buckets by the first of their cells that can hold it:
// two sets linked by x have every x-cell of one among the cells that see all the x-cells of the
// other, its first among them, so each set's partners are found in a few buckets.
struct SetsByFirstHolder {
    static constexpr std::int16_t none = -1;
    std::int16_t first[boardSize + 1][cellCount];
    std::int16_t next[mostSets][boardSize + 1]; // the next set in the same bucket

    explicit SetsByFirstHolder(const AllSets& all) {
        std::fill(&first[0][0], &first[0][0] + sizeof first / sizeof first[0][0], none);
        for (int i = all.count - 1; i >= 0; --i) {
            const AlmostLockedSet& set = all.list[i];
            int rank = 0;
            for (int n = set.numbers; n != 0; n &= n - 1, ++rank) {
                const int number = lowestMember(n);
                const int cell = set.holding[rank].first();
                next[i][number] = first[number][cell];
                first[number][cell] = static_cast<std::int16_t>(i);
            }
        }
    }
};

// The sets after `i` that may be linked to it by a number, as bits of set indices.
struct Partners {
    static constexpr int words = mostSets / 64;
    std::uint64_t bits[words] = {};
};

void findPartners(const AllSets& all, const SetsByFirstHolder& byHolder, int i,
                  Partners& partners) {
    const AlmostLockedSet& set = all.list[i];
    int rank = 0;
    for (int n = set.numbers; n != 0; n &= n - 1, ++rank) {
        const int number = lowestMember(n);
        forEachCell(set.seeing[rank], [&](int cell) {
            for (int j = byHolder.first[number][cell]; j != SetsByFirstHolder::none;
                 j = byHolder.next[j][number]) {
                if (j > i) {
                    partners.bits[j / 64] |= std::uint64_t{1} << (j % 64);
                }
            }
        });
    }
}

} // namespace

bool findAlsXz(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    AllSets all;
    findSets(pencil, all);
    const SetsByFirstHolder byHolder(all);
    // The list runs from smaller sets to larger, so a pair's size only grows along it: the pair
    // with the fewest cells, the first found among equals.
    LadderStep trial;
    int fewest = 2 * largestSet + 1;
    for (int i = 0; i < all.count && 2 * all.list[i].size < fewest; ++i) {
        const CellSet touching = touchingOf(all.list[i]);
        Partners partners;
        findPartners(all, byHolder, i, partners);
        bool larger = false;
        for (int w = 0; w < Partners::words && !larger; ++w) {
            for (std::uint64_t bits = partners.bits[w]; bits != 0 && !larger; bits &= bits - 1) {
                const int j = 64 * w + std::countr_zero(bits);
                larger = all.list[i].size + all.list[j].size >= fewest;
                if (!larger && tryPair(pencil, trial, all.list[i], touching, all.list[j])) {
                    step = trial;
                    fewest = all.list[i].size + all.list[j].size;
                }
            }
        }
    }
    return fewest <= 2 * largestSet;
}

namespace {

// The numbers that link two sets that share no cell: every cell of one that can hold such a
// number sees every cell of the other that can, so they cannot both hold it.
int restrictedCommon(const AlmostLockedSet& a, const AlmostLockedSet& b) {
    if (!(a.cells & b.cells).empty()) {
        return 0;
    }
    int linked = 0;
    for (int xs = a.numbers & b.numbers; xs != 0; xs &= xs - 1) {
        const int x = lowestMember(xs);
        if (a.holding[rankIn(a.numbers, x)].within(b.seeing[rankIn(b.numbers, x)])) {
            linked |= numberBit(x);
        }
    }
    return linked;
}

// Every pair of linked sets, as each set's partners and the numbers that link them.
struct SetLinks {
    static constexpr int most = 4096; // past it, links are not looked at
    int first[mostSets + 1];          // set i's partners are partner[first[i]..first[i + 1])
    std::int16_t partner[most];
    std::int16_t numbers[most];
    int count = 0;
};

void findLinks(const AllSets& all, const SetsByFirstHolder& byHolder, SetLinks& links) {
    // Each pair found once, from its first set, then listed under both.
    static_assert(SetLinks::most % 2 == 0);
    std::int16_t pairs[SetLinks::most / 2][3];
    int pairCount = 0;
    int degree[mostSets] = {};
    for (int i = 0; i < all.count; ++i) {
        Partners partners;
        findPartners(all, byHolder, i, partners);
        for (int w = 0; w < Partners::words; ++w) {
            for (std::uint64_t bits = partners.bits[w]; bits != 0; bits &= bits - 1) {
                const int j = 64 * w + std::countr_zero(bits);
                const int linked = restrictedCommon(all.list[i], all.list[j]);
                if (linked != 0 && pairCount < SetLinks::most / 2) {
                    pairs[pairCount][0] = static_cast<std::int16_t>(i);
                    pairs[pairCount][1] = static_cast<std::int16_t>(j);
                    pairs[pairCount++][2] = static_cast<std::int16_t>(linked);
                    ++degree[i];
                    ++degree[j];
                }
            }
        }
    }
    links.first[0] = 0;
    for (int i = 0; i < all.count; ++i) {
        links.first[i + 1] = links.first[i] + degree[i];
        degree[i] = links.first[i];
    }
    for (int p = 0; p < pairCount; ++p) {
        for (int side = 0; side < 2; ++side) {
            const int at = degree[pairs[p][side]]++;
            links.partner[at] = pairs[p][1 - side];
            links.numbers[at] = pairs[p][2];
        }
    }
    links.count = 2 * pairCount;
}

// What keeps x restricted between two sets: a cell of `q` that cannot hold x now must not,
// unless it sees every cell of `p`; a cell of `p` that cannot must not, unless it sees every cell
// of `q` that could then hold x.
void restOnRestricted(const Pencil& pencil, LadderStep& step, const AlmostLockedSet& p,
                      const AlmostLockedSet& q, int x) {
    CellSet mayHoldInQ;
    forEachCell(q.cells, [&](int cell) {
        if (holds(pencil, cell, x) || p.cells.within(peerSets[static_cast<std::size_t>(cell)])) {
            mayHoldInQ.add(cell);
        } else {
            restOn(step, cell, numberBit(x));
        }
    });
    forEachCell(p.cells, [&](int cell) {
        if (!holds(pencil, cell, x) &&
            !mayHoldInQ.within(peerSets[static_cast<std::size_t>(cell)])) {
            restOn(step, cell, numberBit(x));
        }
    });
}

// What a wing rests on: each set holds none but its numbers; x and y stay restricted; and a
// cell of the wings that cannot hold z now must not, unless every empty cell ruled out sees it.
void restOnWing(const Pencil& pencil, LadderStep& step, const AlmostLockedSet& pivot,
                const AlmostLockedSet& one, const AlmostLockedSet& other, int x, int y, int z) {
    CellSet ruledOut;
    forEachCell(step.rulesOut[0].cells, [&](int cell) {
        if (pencil.candidates[cell] != 0) {
            ruledOut.add(cell);
        }
    });
    for (const AlmostLockedSet* set : {&pivot, &one, &other}) {
        forEachCell(set->cells, [&](int cell) {
            int rests = allNumbers & ~set->numbers;
            if (set != &pivot && !holds(pencil, cell, z) &&
                !ruledOut.within(peerSets[static_cast<std::size_t>(cell)])) {
                rests |= numberBit(z);
            }
            restOn(step, cell, rests);
        });
    }
    restOnRestricted(pencil, step, pivot, one, x);
    restOnRestricted(pencil, step, pivot, other, y);
}

// The numbers z that two sets which share no cell both hold and could rule out: a cell outside
// the wing (the pivot's cells aside) that sees all their cells that can hold z can hold it too.
int numbersToRuleOut(const AlmostLockedSet& one, const AlmostLockedSet& other,
                     const AlmostLockedSet& pivot, const Holders& holders, int either) {
    int found = 0;
    for (int zs = either; zs != 0; zs &= zs - 1) {
        const int z = lowestMember(zs);
        const CellSet region = (one.seeing[rankIn(one.numbers, z)] &
                                other.seeing[rankIn(other.numbers, z)] & holders.of[z])
                                   .without(one.cells | other.cells | pivot.cells);
        found |= region.empty() ? 0 : numberBit(z);
    }
    return found;
}

// The numbers a set could rule out with another: some cell outside it that sees all its cells
// that can hold the number can hold it too.
int numbersReached(const AlmostLockedSet& set, const Holders& holders) {
    int reached = 0;
    for (int ns = set.numbers; ns != 0; ns &= ns - 1) {
        const int n = lowestMember(ns);
        const bool some =
            !(set.seeing[rankIn(set.numbers, n)] & holders.of[n]).without(set.cells).empty();
        reached |= some ? numberBit(n) : 0;
    }
    return reached;
}

// The first x of `xs` and y of `ys` (x ascending, then y) that differ and leave a number of `zs`
// other than both; y is 0 when none do.
std::pair<int, int> linksLeavingZ(int xs, int ys, int zs) {
    for (int xRest = zs != 0 ? xs : 0; xRest != 0; xRest &= xRest - 1) {
        const int x = xRest & -xRest;
        for (int yRest = ys & ~x; yRest != 0; yRest &= yRest - 1) {
            const int y = yRest & -yRest;
            if ((zs & ~x & ~y) != 0) {
                return {lowestMember(x), lowestMember(y)};
            }
        }
    }
    return {0, 0};
}

// Fills the step with the wing of pivot `c` and sets `a` and `b`, linked to it by x and y, and the
// first number z of `zs` (what they could rule out) other than x and y.
void fillWing(const Pencil& pencil, LadderStep& step, const AllSets& all, int c, int a, int x,
              int b, int y, int zs) {
    const AlmostLockedSet& pivot = all.list[c];
    const AlmostLockedSet& one = all.list[a];
    const AlmostLockedSet& other = all.list[b];
    const int z = lowestMember(zs & ~numberBit(x) & ~numberBit(y));
    const CellSet region =
        (one.seeing[rankIn(one.numbers, z)] & other.seeing[rankIn(other.numbers, z)])
            .without(one.cells | other.cells | pivot.cells);
    startStep(step, Technique::alsXyWing);
    ruleOut(pencil, step, region, numberBit(z));
    step.pattern = AlsWing{{pivot.cells, one.cells, other.cells},
                           {pivot.numbers, one.numbers, other.numbers},
                           {x, y},
                           z};
    restOnWing(pencil, step, pivot, one, other, x, y, z);
}

} // namespace

bool findAlsXyWing(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    AllSets all;
    findSets(pencil, all);
    const SetsByFirstHolder byHolder(all);
    SetLinks links;
    findLinks(all, byHolder, links);
    const Holders holders(pencil);
    int reach[mostSets];
    for (int i = 0; i < all.count; ++i) {
        reach[i] = numbersReached(all.list[i], holders);
    }
    // The wing with the fewest cells, the first found among equals: pivots in the list's order,
    // then its partners in theirs, x and y ascending, then z.
    int fewest = 3 * largestSet + 1;
    for (int c = 0; c < all.count; ++c) {
        for (int p = links.first[c]; p < links.first[c + 1]; ++p) {
            for (int q = p + 1; q < links.first[c + 1]; ++q) {
                const int a = links.partner[p];
                const int b = links.partner[q];
                const AlmostLockedSet& one = all.list[a];
                const AlmostLockedSet& other = all.list[b];
                const int size = all.list[c].size + one.size + other.size;
                const int either = reach[a] & reach[b];
                if (either == 0 || size >= fewest || !(one.cells & other.cells).empty()) {
                    continue;
                }
                const int zs = numbersToRuleOut(one, other, all.list[c], holders, either);
                if (const auto [x, y] = linksLeavingZ(links.numbers[p], links.numbers[q], zs);
                    y != 0) {
                    fillWing(pencil, step, all, c, a, x, b, y, zs);
                    fewest = size;
                }
            }
        }
    }
    return fewest <= 3 * largestSet;
}

namespace {

// "B1 and B5 can hold only 3, 4 and 8" (with `only` "can hold only "), a set and its numbers.
void printSet(HintLine& line, const CellSet& cells, int numbers, std::string_view only) {
    printCellSet(line, cells);
    line << only;
    printNumbers(line, numbers, " and ");
}

} // namespace

// "B1 and B5 can hold only 3, 4 and 8, E1, E2 and E5 only 3, 5, 7 and 9,", "and H1 only 4 and
// 9;", which numbers link the first set to the others, then "either way the second set or the
// third holds 9, so ...".
void sayAlsXyWing(const LadderStep& step, const StepWords& words) {
    const auto& wing = std::get<AlsWing>(step.pattern);
    HintLine sets;
    printSet(sets, wing.sets[0], wing.setNumbers[0], " can hold only ");
    sets << ", ";
    printSet(sets, wing.sets[1], wing.setNumbers[1], " only ");
    sets << ',';
    words.lines.take(sets.text());
    HintLine last;
    last << "  and ";
    printSet(last, wing.sets[2], wing.setNumbers[2], " only ");
    last << ';';
    words.lines.take(last.text());
    HintLine link;
    link << "  the first set and the second cannot both hold " << wing.restricted[0]
         << ", nor the first and the third " << wing.restricted[1] << ',';
    words.lines.take(link.text());
    words.lines.take("  as their cells with it see each other:");
    HintLine start;
    start << "either way the second set or the third holds " << wing.number << ", ";
    sayEnding(words, start, step);
}

// "B1, B2 and B5 can hold only 1, 3, 6 and 8, and E1 and E5 only 3, 6 and 8;", then which
// number they cannot both hold, then "either way one of the two sets holds 8, so ...".
void sayAlsXz(const LadderStep& step, const StepWords& words) {
    const auto& pair = std::get<AlsPair>(step.pattern);
    HintLine sets;
    printSet(sets, pair.sets[0], pair.setNumbers[0], " can hold only ");
    sets << ", and ";
    printSet(sets, pair.sets[1], pair.setNumbers[1], " only ");
    sets << ';';
    words.lines.take(sets.text());
    HintLine link;
    link << "  " << pair.restricted << " can be in only one of the two sets, as their cells with "
         << pair.restricted << " see each other:";
    words.lines.take(link.text());
    HintLine start;
    start << "either way one of the two sets holds " << pair.number << ", ";
    sayEnding(words, start, step);
}

} // namespace sudoku::ladder
