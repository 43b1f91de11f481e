// Chains of candidates. A strong link joins two candidates of which at least one is true: the
// two candidates of a cell that has only two, or the two places of a number in a unit that has
// only two. A weak link joins two of which at most one is true: two candidates of one cell, or
// one number in two cells that see each other. A chain that starts by denying a candidate and
// goes strong, weak, strong, ... ends at a candidate that is then true: either way the first or
// the last holds, so whatever is weakly linked to both cannot be.
// The XY-chain uses only cells with two candidates, and the alternating inference chain (AIC)
// every link. A chain is the shortest the search finds (see docs/design.md).

#include "advice/rungs.hpp"

#include <cstdint>
#include <cstring>

namespace sudoku::ladder {

namespace {

// --- The chain search ----------------------------------------------------------------------

constexpr int nodeCount = cellCount * boardSize; // a candidate: cell * 9 + number - 1

int nodeOf(int cell, int number) {
    return cell * boardSize + number - 1;
}

// Each node's cell and number, as a table: the search asks them at every link.
struct NodeParts {
    std::uint8_t cell[nodeCount];
    std::uint8_t number[nodeCount];
};

inline constexpr NodeParts nodeParts = [] {
    NodeParts parts{};
    for (int node = 0; node < nodeCount; ++node) {
        parts.cell[node] = static_cast<std::uint8_t>(node / boardSize);
        parts.number[node] = static_cast<std::uint8_t>(node % boardSize + 1);
    }
    return parts;
}();

int cellOfNode(int node) {
    return nodeParts.cell[node];
}

int numberOfNode(int node) {
    return nodeParts.number[node];
}

// Which links a chain may use, and how long it may be.
struct ChainRule {
    Technique technique;
    bool onlyCells; // strong links only in cells with two candidates, weak only between cells
    int mostStrong; // the most strong links (a chain of 2k candidates has k)
};

// Every candidate's strong links, found once per search: up to one in its cell and one in each
// of its units (a partner reached through two units is kept once, through the first).
struct StrongLinks {
    int count[nodeCount];
    int partner[nodeCount][4];
    int unit[nodeCount][4]; // -1: in the cell
};

void findStrongLinks(const Pencil& pencil, const ChainRule& rule, StrongLinks& links) {
    std::memset(links.count, 0, sizeof links.count);
    for (int cell = 0; cell < cellCount; ++cell) {
        const int numbers = pencil.candidates[cell];
        for (int n = numbers; n != 0; n &= n - 1) {
            const int number = lowestMember(n);
            const int node = nodeOf(cell, number);
            int& count = links.count[node];
            if (countOf(numbers) == 2) {
                links.partner[node][count] = nodeOf(cell, lowestMember(numbers & ~(1 << number)));
                links.unit[node][count++] = -1;
            }
            if (rule.onlyCells) {
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const int u = tables.unitsOfCell[cell][k];
                const int places = placesIn(pencil, u, number);
                if (countOf(places) != 2) {
                    continue;
                }
                const int partner =
                    nodeOf(cellOf(u, otherOf(places, tables.positionInUnit[cell][k])), number);
                bool known = false;
                for (int i = 0; i < count; ++i) {
                    known = known || links.partner[node][i] == partner;
                }
                if (!known) {
                    links.partner[node][count] = partner;
                    links.unit[node][count++] = u;
                }
            }
        }
    }
}

// The cells and numbers of a chain's two ends.
struct Ends {
    int startCell;
    int endCell;
    int startNumber;
    int endNumber;
};

Ends endsOf(int start, int end) {
    return {cellOfNode(start), cellOfNode(end), numberOfNode(start), numberOfNode(end)};
}

// What a chain from `start` (denied) to `end` (then true) rules out: whatever is weakly linked
// to both. One number from the cells that see both ends' cells; the other candidates of one
// cell; or, when the ends are different numbers in cells that see each other, each end's cell
// loses the other end's number (two rulings).
bool concludeChain(const Pencil& pencil, LadderStep& step, int start, int end, bool sameNumber) {
    const auto [startCell, endCell, startNumber, endNumber] = endsOf(start, end);
    if (startNumber == endNumber) {
        return startCell != endCell &&
               ruleOut(pencil, step, seeingBoth(startCell, endCell), numberBit(startNumber));
    }
    if (sameNumber) {
        return false;
    }
    CellSet one;
    if (startCell == endCell) {
        one.add(startCell);
        return ruleOut(pencil, step, one,
                       allNumbers & ~numberBit(startNumber) & ~numberBit(endNumber));
    }
    if (!sees(startCell, endCell)) {
        return false;
    }
    // Each end's cell sees the other's: it cannot hold the other end's number.
    one.add(startCell);
    CellSet other;
    other.add(endCell);
    ruleOut(pencil, step, one, numberBit(endNumber));
    return alsoRuleOut(pencil, step, other, numberBit(startNumber));
}

// The unit two cells that see each other share (the first of them), else -1.
int sharedUnit(int a, int b) {
    for (const int u : tables.unitsOfCell[a]) {
        for (const int v : tables.unitsOfCell[b]) {
            if (u == v) {
                return u;
            }
        }
    }
    return -1;
}

// The cell's position in one of its units.
int positionIn(int unit, int cell) {
    for (int k = 0; k < 3; ++k) {
        if (tables.unitsOfCell[cell][k] == unit) {
            return tables.positionInUnit[cell][k];
        }
    }
    return 0;
}

// Whether no candidate comes twice in the chain.
bool allDifferent(const Link* chain, int length) {
    for (int i = 0; i < length; ++i) {
        for (int j = i + 1; j < length; ++j) {
            if (chain[i].cell == chain[j].cell && chain[i].number == chain[j].number) {
                return false;
            }
        }
    }
    return true;
}

// What a chain rests on: each strong link, a cell's two candidates or a number's two places in
// a unit.
void restOnChain(const Pencil& pencil, LadderStep& step, const Chain& chain) {
    for (int i = 1; i < chain.length; i += 2) {
        const Link& link = chain.links[i];
        if (link.unit < 0) {
            restOnCell(pencil, step, link.cell);
        } else {
            restOnUnit(step, link.unit,
                       (1 << positionIn(link.unit, link.cell)) |
                           (1 << positionIn(link.unit, chain.links[i - 1].cell)),
                       numberBit(link.number));
        }
    }
}

// The breadth-first search of chains from every start, keeping the shortest.
class ChainSearch {
  public:
    ChainSearch(const Pencil& pencil, const ChainRule& rule)
        : pencil_(pencil), rule_(rule), holders_(pencil) {
        findStrongLinks(pencil, rule, links_);
        std::memset(seen_, 0, sizeof seen_);
        std::memset(deniedSeen_, 0, sizeof deniedSeen_);
        for (int cell = 0; cell < cellCount; ++cell) {
            for (int n = pencil.candidates[cell]; n != 0; n &= n - 1) {
                const int number = lowestMember(n);
                if (links_.count[nodeOf(cell, number)] != 0) {
                    linked_[number].add(cell);
                }
            }
        }
    }

    // The shortest chain that rules something out; among those, the first start, then the
    // first end the breadth-first search reaches. Every start is searched in turn, each later
    // one only for a shorter chain than one found.
    bool find(LadderStep& step) {
        LadderStep trial;
        bool found = false;
        int longest = rule_.mostStrong;
        for (int cell = 0; cell < cellCount && longest >= 2; ++cell) {
            for (int n = pencil_.candidates[cell]; n != 0 && longest >= 2; n &= n - 1) {
                const int start = nodeOf(cell, lowestMember(n));
                const int strong =
                    links_.count[start] != 0 ? searchFrom(start, 2, longest, trial) : 0;
                if (strong != 0) {
                    step = trial;
                    found = true;
                    longest = strong - 1;
                }
            }
        }
        return found;
    }

  private:
    // Searches chains from `start` of `shortest` to `longest` strong links; on one that rules
    // something out, fills the step and returns its number of strong links, else 0.
    int searchFrom(int start, int shortest, int longest, LadderStep& step) {
        ++stamp_;
        int frontier[nodeCount];
        int frontierSize = 0;
        seen_[start] = stamp_;
        for (int i = 0; i < links_.count[start]; ++i) {
            reach(links_.partner[start][i], start, links_.unit[start][i], frontier, frontierSize);
        }
        for (int level = 2; level <= longest; ++level) {
            const bool last = level >= shortest;
            int next[nodeCount];
            int nextSize = 0;
            for (int f = 0; f < frontierSize; ++f) {
                const int from = frontier[f];
                const int cell = cellOfNode(from);
                const int number = numberOfNode(from);
                // Weak links to candidates with a strong link: the cell's other candidates,
                // then the number in the cell's peers.
                if (!rule_.onlyCells) {
                    for (int n = pencil_.candidates[cell] & ~numberBit(number); n != 0;
                         n &= n - 1) {
                        if (extend(nodeOf(cell, lowestMember(n)), from, start, level, last, step,
                                   next, nextSize)) {
                            return level;
                        }
                    }
                }
                bool ended = false;
                forEachCell(peerSets[static_cast<std::size_t>(cell)] & linked_[number],
                            [&](int peer) {
                                ended = ended || extend(nodeOf(peer, number), from, start, level,
                                                        last, step, next, nextSize);
                            });
                if (ended) {
                    return level;
                }
            }
            std::memcpy(frontier, next, sizeof(int) * static_cast<unsigned>(nextSize));
            frontierSize = nextSize;
        }
        return 0;
    }

    // Marks `node` as reached true from `denied` (the weak link's candidate, or the start).
    void reach(int node, int denied, int strongUnit, int* frontier, int& size) {
        seen_[node] = stamp_;
        deniedBefore_[node] = denied;
        strongUnit_[node] = strongUnit;
        frontier[size++] = node;
    }

    // Follows the weak link from true `from` to `denied`, then its strong links; when `last`,
    // true if a chain ending there rules something out (the step is then filled).
    bool extend(int denied, int from, int start, int level, bool last, LadderStep& step, int* next,
                int& nextSize) {
        // A candidate denied once has had all its strong links followed.
        if (denied == start || deniedSeen_[denied] == stamp_) {
            return false;
        }
        deniedSeen_[denied] = stamp_;
        for (int i = 0; i < links_.count[denied]; ++i) {
            const int end = links_.partner[denied][i];
            if (end == start || seen_[end] == stamp_) {
                continue;
            }
            reach(end, denied, links_.unit[denied][i], next, nextSize);
            trueBefore_[end] = from;
            if (last && mayConclude(start, end) && takeChain(start, end, level, step)) {
                return true;
            }
        }
        return false;
    }

    // Whether some candidate is weakly linked to both ends: a quick test before the chain is
    // traced back and its conclusion worked out.
    [[nodiscard]] bool mayConclude(int start, int end) const {
        const auto [startCell, endCell, startNumber, endNumber] = endsOf(start, end);
        if (startNumber == endNumber) {
            return startCell != endCell &&
                   !(seeingBoth(startCell, endCell) & holders_.of[startNumber]).empty();
        }
        if (rule_.onlyCells) {
            return false;
        }
        if (startCell == endCell) {
            return countOf(pencil_.candidates[startCell]) > 2;
        }
        return sees(startCell, endCell) &&
               (holds(pencil_, startCell, endNumber) || holds(pencil_, endCell, startNumber));
    }

    // The chain from `start` to `end`, if its candidates are all different and it rules
    // something out.
    bool takeChain(int start, int end, int strong, LadderStep& step) {
        Link chain[maxChain];
        const int length = 2 * strong;
        int node = end;
        for (int i = length - 1; i > 0; i -= 2) {
            chain[i] = {cellOfNode(node), numberOfNode(node), strongUnit_[node]};
            const int denied = deniedBefore_[node];
            chain[i - 1] = {cellOfNode(denied), numberOfNode(denied), -1};
            node = i == 1 ? start : trueBefore_[node];
            if (i > 1 && cellOfNode(node) != chain[i - 1].cell) {
                chain[i - 1].unit = sharedUnit(cellOfNode(node), chain[i - 1].cell);
            }
        }
        if (!allDifferent(chain, length)) {
            return false;
        }
        LadderStep trial;
        startStep(trial, rule_.technique);
        if (!concludeChain(pencil_, trial, start, end, rule_.onlyCells)) {
            return false;
        }
        step = trial;
        Chain& taken = step.pattern.emplace<Chain>();
        taken.length = length;
        for (int i = 0; i < length; ++i) {
            taken.links[i] = chain[i];
        }
        restOnChain(pencil_, step, taken);
        return true;
    }

    const Pencil& pencil_;
    ChainRule rule_;
    StrongLinks links_;
    Holders holders_;
    CellSet linked_[boardSize + 1]; // those where the number has a strong link
    int seen_[nodeCount];
    int deniedSeen_[nodeCount];
    int stamp_ = 0;
    int deniedBefore_[nodeCount]; // the candidate whose denial made this one true
    int trueBefore_[nodeCount];   // the true candidate that denied that one
    int strongUnit_[nodeCount];
};

} // namespace

bool findXyChain(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    ChainSearch search(pencil, {Technique::xyChain, true, 8});
    return search.find(step);
}

bool findAic(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    ChainSearch search(pencil, {Technique::aic, false, 5});
    return search.find(step);
}

namespace {

// Why a chain's candidate is true: "its only other candidate" or "the only other place for 4
// in row B".
void printStrongReason(HintLine& line, const Link& link) {
    if (link.unit < 0) {
        line << "its only other candidate";
        return;
    }
    line << "the only other place for " << link.number << " in ";
    printUnit(line, link.unit);
}

} // namespace

// "if G1 is not 1, then G8 is 1 (...)," then one line for each link that denies and the link
// that follows it, "  so H8 is not 1 (it sees G8), so H8 is 6 (...)," the last ending in ':';
// then "either way G1 holds 1 or H3 holds 5, so ...".
void sayChain(const LadderStep& step, const StepWords& words) {
    const auto& taken = std::get<Chain>(step.pattern);
    const Link* chain = taken.links;
    const int length = taken.length;
    HintLine first;
    first << "if ";
    printCell(first, chain[0].cell);
    first << " is not " << chain[0].number << ", then ";
    printCell(first, chain[1].cell);
    first << " is " << chain[1].number << " (";
    printStrongReason(first, chain[1]);
    first << (length == 2 ? "):" : "),");
    words.lines.take(first.text());
    for (int i = 2; i + 1 < length; i += 2) {
        const Link& denied = chain[i];
        const Link& now = chain[i + 1];
        HintLine line;
        line << "  so ";
        printCell(line, denied.cell);
        line << " is not " << denied.number << " (";
        if (denied.unit < 0) {
            line << "it is " << chain[i - 1].number;
        } else {
            line << "it sees ";
            printCell(line, chain[i - 1].cell);
        }
        line << "), so ";
        printCell(line, now.cell);
        line << " is " << now.number << " (";
        printStrongReason(line, now);
        line << (i + 2 == length ? "):" : "),");
        words.lines.take(line.text());
    }
    const Link& start = chain[0];
    const Link& end = chain[length - 1];
    HintLine last;
    last << "either way ";
    printCell(last, start.cell);
    if (start.number == end.number) {
        last << " or ";
        printCell(last, end.cell);
        last << " holds " << end.number;
    } else {
        last << " holds " << start.number << " or ";
        printCell(last, end.cell);
        last << " holds " << end.number;
    }
    last << ", ";
    sayEnding(words, last, step);
}

} // namespace sudoku::ladder
