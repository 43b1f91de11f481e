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

// A node of a chain: a candidate (cell * 9 + number - 1), or, in a grouped chain, a number's
// places in a segment (a box's row or column), at least two of them: cellNodes + segment * 9 +
// number - 1.
constexpr int cellNodes = cellCount * boardSize;
constexpr int segmentCount = boardSize * 6; // each box's three rows, then its three columns
constexpr int nodeCount = cellNodes + segmentCount * boardSize;

int nodeOf(int cell, int number) {
    return cell * boardSize + number - 1;
}

int groupNodeOf(int segment, int number) {
    return cellNodes + segment * boardSize + number - 1;
}

bool isGroup(int node) {
    return node >= cellNodes;
}

// Each node's number, and a candidate's cell or a group's segment, as a table: the search asks
// them at every link.
struct NodeParts {
    std::uint8_t number[nodeCount];
    std::uint8_t place[nodeCount]; // the cell, or the segment
};

inline constexpr NodeParts nodeParts = [] {
    NodeParts parts{};
    for (int node = 0; node < nodeCount; ++node) {
        const int index = node < cellNodes ? node : node - cellNodes;
        parts.number[node] = static_cast<std::uint8_t>(index % boardSize + 1);
        parts.place[node] = static_cast<std::uint8_t>(index / boardSize);
    }
    return parts;
}();

int numberOfNode(int node) {
    return nodeParts.number[node];
}

// A candidate node's cell (not a group's).
int cellOfNode(int node) {
    return nodeParts.place[node];
}

int segmentOfNode(int node) {
    return nodeParts.place[node];
}

// Each segment's cells, its box's unit and its line's unit.
struct Segments {
    CellSet cells[segmentCount];
    int box[segmentCount];
    int line[segmentCount];
};

inline constexpr Segments segments = [] {
    Segments all{};
    for (int box = 0; box < boardSize; ++box) {
        for (int k = 0; k < 6; ++k) {
            const int s = box * 6 + k;
            all.box[s] = 2 * boardSize + box;
            all.line[s] = k < 3 ? box / 3 * 3 + k : boardSize + box % 3 * 3 + k - 3;
            all.cells[s] = unitSets[static_cast<std::size_t>(all.box[s])] &
                           unitSets[static_cast<std::size_t>(all.line[s])];
        }
    }
    return all;
}();

// Which links a chain may use, and how long it may be.
struct ChainRule {
    Technique technique;
    bool onlyCells; // strong links only in cells with two candidates, weak only between cells
    bool grouped;   // nodes may be a number's places in a segment
    int mostStrong; // the most strong links (a chain of 2k nodes has k)
};

// Every node's strong links, found once per search: up to one in its cell and one in each of
// its units (a partner reached through two units is kept once, through the first).
struct StrongLinks {
    int count[nodeCount];
    int partner[nodeCount][4];
    int unit[nodeCount][4]; // -1: in the cell
};

// The cells and numbers of a chain's two ends (of candidates).
struct Ends {
    int startCell;
    int endCell;
    int startNumber;
    int endNumber;
};

Ends endsOf(int start, int end) {
    return {cellOfNode(start), cellOfNode(end), numberOfNode(start), numberOfNode(end)};
}

// What a chain from `start` (denied) to `end` (then true), both candidates, rules out: whatever
// is weakly linked to both. One number from the cells that see both ends' cells; the other
// candidates of one cell; or, when the ends are different numbers in cells that see each other,
// each end's cell loses the other end's number (two rulings).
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

// The positions in a unit of those of its cells in the set.
int positionsIn(int unit, const CellSet& cells) {
    int positions = 0;
    for (int k = 0; k < boardSize; ++k) {
        positions |= static_cast<int>(cells.has(cellOf(unit, k))) << k;
    }
    return positions;
}

// The cells of a chain's link: its cell, or those of its group.
CellSet cellsOfLink(const Chain& chain, int i) {
    CellSet cells;
    cells.add(chain.links[i].cell);
    const int box = tables.unitsOfCell[chain.links[i].cell][2];
    for (int p = chain.boxPlaces[i]; p != 0; p &= p - 1) {
        cells.add(cellOf(box, lowestMember(p)));
    }
    return cells;
}

// Whether no candidate comes twice in the chain: links of one number have no cell in common.
bool allDifferent(const Chain& chain) {
    for (int i = 0; i < chain.length; ++i) {
        for (int j = i + 1; j < chain.length; ++j) {
            if (chain.links[i].number != chain.links[j].number) {
                continue;
            }
            const bool cells = chain.boxPlaces[i] == 0 && chain.boxPlaces[j] == 0;
            if (cells ? chain.links[i].cell == chain.links[j].cell
                      : !(cellsOfLink(chain, i) & cellsOfLink(chain, j)).empty()) {
                return false;
            }
        }
    }
    return true;
}

// What a chain rests on: each strong link, a cell's two candidates or a number's two places (or
// groups of places) in a unit.
void restOnChain(const Pencil& pencil, LadderStep& step, const Chain& chain) {
    for (int i = 1; i < chain.length; i += 2) {
        const Link& link = chain.links[i];
        if (link.unit < 0) {
            restOnCell(pencil, step, link.cell);
        } else {
            restOnUnit(step, link.unit,
                       positionsIn(link.unit, cellsOfLink(chain, i) | cellsOfLink(chain, i - 1)),
                       numberBit(link.number));
        }
    }
}

// The breadth-first search of chains from every start, keeping the shortest.
class ChainSearch {
  public:
    ChainSearch(const Pencil& pencil, const ChainRule& rule)
        : pencil_(pencil), rule_(rule), holders_(pencil) {
        findStrongLinks();
        const std::size_t nodes = rule.grouped ? nodeCount : cellNodes;
        std::memset(seen_, 0, sizeof seen_[0] * nodes);
        std::memset(deniedSeen_, 0, sizeof deniedSeen_[0] * nodes);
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
    // first end the breadth-first search reaches. Every start is searched in turn (candidates,
    // then groups), each later one only for a shorter chain than one found.
    bool find(LadderStep& step) {
        LadderStep trial;
        bool found = false;
        int longest = rule_.mostStrong;
        const auto tryStart = [&](int start) {
            const int strong = links_.count[start] != 0 ? searchFrom(start, 2, longest, trial) : 0;
            if (strong != 0) {
                step = trial;
                found = true;
                longest = strong - 1;
            }
        };
        for (int cell = 0; cell < cellCount && longest >= 2; ++cell) {
            for (int n = pencil_.candidates[cell]; n != 0 && longest >= 2; n &= n - 1) {
                tryStart(nodeOf(cell, lowestMember(n)));
            }
        }
        for (int s = 0; s < segmentCount && rule_.grouped && longest >= 2; ++s) {
            for (int number = 1; number <= boardSize && longest >= 2; ++number) {
                if ((linkedGroups_[number] >> s & 1) != 0) {
                    tryStart(groupNodeOf(s, number));
                }
            }
        }
        return found;
    }

  private:
    // The cells of a node: its cell, or its number's places in its segment.
    [[nodiscard]] CellSet cellsOf(int node) const {
        if (isGroup(node)) {
            return segments.cells[segmentOfNode(node)] & holders_.of[numberOfNode(node)];
        }
        CellSet cells;
        cells.add(cellOfNode(node));
        return cells;
    }

    // The cells that see every cell of a node, none of its own: a group's box and line.
    [[nodiscard]] static CellSet seeingAll(int node) {
        if (!isGroup(node)) {
            return peerSets[static_cast<std::size_t>(cellOfNode(node))];
        }
        const int s = segmentOfNode(node);
        return (unitSets[static_cast<std::size_t>(segments.box[s])] |
                unitSets[static_cast<std::size_t>(segments.line[s])])
            .without(segments.cells[s]);
    }

    // The node of a number's places in a unit: one cell's, or a group's that lies in the unit
    // and has exactly those places (grouped chains only); -1 when there is none.
    [[nodiscard]] int nodeOfPlaces(const CellSet& places, int number, int unit) const {
        if (places.empty()) {
            return -1;
        }
        const int first = places.first();
        if (places.isSingle()) {
            return nodeOf(first, number);
        }
        if (!rule_.grouped) {
            return -1;
        }
        const int box = tables.unitsOfCell[first][2] - 2 * boardSize;
        for (int k = 0; k < 6; ++k) {
            const int s = box * 6 + k;
            if ((segments.box[s] == unit || segments.line[s] == unit) &&
                (segments.cells[s] & holders_.of[number]) == places) {
                return groupNodeOf(s, number);
            }
        }
        return -1;
    }

    // The group of the number whose segment lies in the unit and holds all the places at these
    // positions of it, else -1 (the group may hold more: the caller compares).
    [[nodiscard]] static int groupOfPlaces(int unit, int positions, int number) {
        const int third = thirdOf(positions);
        if (unit < boardSize) { // a row: the box of the third, the row's place in it
            return third < 0 ? -1 : groupNodeOf((unit / 3 * 3 + third) * 6 + unit % 3, number);
        }
        if (unit < 2 * boardSize) {
            const int column = unit - boardSize;
            return third < 0 ? -1
                             : groupNodeOf((third * 3 + column / 3) * 6 + 3 + column % 3, number);
        }
        const int box = unit - 2 * boardSize;
        if (third >= 0) {
            return groupNodeOf(box * 6 + third, number);
        }
        const int column = columnOfBox(positions);
        return column < 0 ? -1 : groupNodeOf(box * 6 + 3 + column, number);
    }

    // Adds `partner` as a strong link of `node` through `unit`, unless it has it already.
    void addStrongLink(int node, int partner, int unit) {
        int& count = links_.count[node];
        for (int i = 0; i < count; ++i) {
            if (links_.partner[node][i] == partner) {
                return;
            }
        }
        links_.partner[node][count] = partner;
        links_.unit[node][count++] = unit;
    }

    // The strong links through the node's units: the number's other places in each, when they
    // make one node.
    void findUnitLinks(int node, const int (&nodeUnits)[3], int unitsCount) {
        const int number = numberOfNode(node);
        const CellSet own = cellsOf(node);
        for (int k = 0; k < unitsCount; ++k) {
            const int u = nodeUnits[k];
            const CellSet rest =
                (holders_.of[number] & unitSets[static_cast<std::size_t>(u)]).without(own);
            const int partner = nodeOfPlaces(rest, number, u);
            if (partner >= 0) {
                addStrongLink(node, partner, u);
            }
        }
    }

    // A candidate's strong links: its cell's other candidate, when it has two, and the number's
    // other place (or group of places) in each of its units.
    void findCandidateLinks(int cell, int number) {
        const int numbers = pencil_.candidates[cell];
        const int node = nodeOf(cell, number);
        if (countOf(numbers) == 2) {
            addStrongLink(node, nodeOf(cell, lowestMember(numbers & ~(1 << number))), -1);
        }
        if (rule_.onlyCells) {
            return;
        }
        for (int k = 0; k < 3; ++k) {
            const int u = tables.unitsOfCell[cell][k];
            const int others =
                placesIn(pencil_, u, number) & ~(1 << tables.positionInUnit[cell][k]);
            if (countOf(others) == 1) {
                addStrongLink(node, nodeOf(cellOf(u, lowestMember(others)), number), u);
            } else if (rule_.grouped && countOf(others) > 1) {
                const int group = groupOfPlaces(u, others, number);
                if (group >= 0 && !cellsOf(group).has(cell)) {
                    addStrongLink(node, group, u);
                }
            }
        }
    }

    // Every group's strong links, in its box and along its line.
    void findGroupLinks() {
        for (int s = 0; s < segmentCount; ++s) {
            const int segmentUnits[3] = {segments.box[s], segments.line[s], 0};
            for (int number = 1; number <= boardSize; ++number) {
                const int node = groupNodeOf(s, number);
                const CellSet cells = cellsOf(node);
                if (cells.empty() || cells.isSingle()) {
                    continue;
                }
                findUnitLinks(node, segmentUnits, 2);
                if (links_.count[node] != 0) {
                    linkedGroups_[number] |= std::uint64_t{1} << s;
                }
            }
        }
    }

    void findStrongLinks() {
        std::memset(links_.count, 0,
                    sizeof links_.count[0] * (rule_.grouped ? nodeCount : cellNodes));
        for (int cell = 0; cell < cellCount; ++cell) {
            for (int n = pencil_.candidates[cell]; n != 0; n &= n - 1) {
                findCandidateLinks(cell, lowestMember(n));
            }
        }
        if (rule_.grouped) {
            findGroupLinks();
        }
    }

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
                if (followWeakLinks(from, [&](int denied) {
                        return extend(denied, from, start, level, last, step, next, nextSize);
                    })) {
                    return level;
                }
            }
            std::memcpy(frontier, next, sizeof(int) * static_cast<unsigned>(nextSize));
            frontierSize = nextSize;
        }
        return 0;
    }

    // Calls `follow(denied)` for each node with a strong link weakly linked to true `from`: the
    // cell's other candidates, then the number in the cells that see the node, then in the
    // groups that do; true as soon as one does.
    template <typename Follow> bool followWeakLinks(int from, Follow follow) {
        const int number = numberOfNode(from);
        if (!isGroup(from) && !rule_.onlyCells) {
            const int cell = cellOfNode(from);
            for (int n = pencil_.candidates[cell] & ~numberBit(number); n != 0; n &= n - 1) {
                if (follow(nodeOf(cell, lowestMember(n)))) {
                    return true;
                }
            }
        }
        const CellSet seeing =
            rule_.grouped ? seeingAll(from) : peerSets[static_cast<std::size_t>(cellOfNode(from))];
        bool ended = false;
        forEachCell(seeing & linked_[number],
                    [&](int peer) { ended = ended || follow(nodeOf(peer, number)); });
        for (std::uint64_t gs = rule_.grouped ? linkedGroups_[number] : 0; gs != 0 && !ended;
             gs &= gs - 1) {
            const int group = groupNodeOf(std::countr_zero(gs), number);
            ended = cellsOf(group).within(seeing) && follow(group);
        }
        return ended;
    }

    // Marks `node` as reached true from `denied` (the weak link's node, or the start).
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
        // A node denied once has had all its strong links followed.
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
        const int startNumber = numberOfNode(start);
        const int endNumber = numberOfNode(end);
        if (startNumber == endNumber) {
            return !(seeingAll(start) & seeingAll(end) & holders_.of[startNumber]).empty();
        }
        if (rule_.onlyCells || isGroup(start) || isGroup(end)) {
            return false;
        }
        const int startCell = cellOfNode(start);
        const int endCell = cellOfNode(end);
        if (startCell == endCell) {
            return countOf(pencil_.candidates[startCell]) > 2;
        }
        return sees(startCell, endCell) &&
               (holds(pencil_, startCell, endNumber) || holds(pencil_, endCell, startNumber));
    }

    // The link a node makes in a chain: its cell (a group's first), its number and its unit.
    void putLink(Chain& chain, int i, int node, int unit) const {
        const CellSet cells = cellsOf(node);
        chain.links[i] = {cells.first(), numberOfNode(node), unit};
        chain.boxPlaces[i] = 0;
        if (isGroup(node)) {
            chain.boxPlaces[i] = positionsIn(segments.box[segmentOfNode(node)], cells);
        }
    }

    // The chain from `start` to `end`, if its candidates are all different and it rules
    // something out.
    bool takeChain(int start, int end, int strong, LadderStep& step) {
        Chain chain{};
        chain.length = 2 * strong;
        int node = end;
        for (int i = chain.length - 1; i > 0; i -= 2) {
            putLink(chain, i, node, strongUnit_[node]);
            const int denied = deniedBefore_[node];
            putLink(chain, i - 1, denied, -1);
            node = i == 1 ? start : trueBefore_[node];
            const int trueCell = cellsOf(node).first();
            if (i > 1 &&
                (isGroup(node) || isGroup(denied) || trueCell != chain.links[i - 1].cell)) {
                chain.links[i - 1].unit = sharedUnit(trueCell, chain.links[i - 1].cell);
            }
        }
        if (!allDifferent(chain)) {
            return false;
        }
        // A chain of the grouped search with no group is a plain AIC, and named so.
        bool grouped = false;
        for (int i = 0; i < chain.length; ++i) {
            grouped = grouped || chain.boxPlaces[i] != 0;
        }
        LadderStep trial;
        startStep(trial, grouped || !rule_.grouped ? rule_.technique : Technique::aic);
        if (isGroup(start) || isGroup(end)) {
            if (numberOfNode(start) != numberOfNode(end) ||
                !ruleOut(pencil_, trial, seeingAll(start) & seeingAll(end),
                         numberBit(numberOfNode(start)))) {
                return false;
            }
        } else if (!concludeChain(pencil_, trial, start, end, rule_.onlyCells)) {
            return false;
        }
        step = trial;
        step.pattern = chain;
        restOnChain(pencil_, step, std::get<Chain>(step.pattern));
        return true;
    }

    const Pencil& pencil_;
    ChainRule rule_;
    StrongLinks links_;
    Holders holders_;
    CellSet linked_[boardSize + 1];                  // where the number has a strong link
    std::uint64_t linkedGroups_[boardSize + 1] = {}; // its groups with one, by segment
    int seen_[nodeCount];
    int deniedSeen_[nodeCount];
    int stamp_ = 0;
    int deniedBefore_[nodeCount]; // the node whose denial made this one true
    int trueBefore_[nodeCount];   // the true node that denied that one
    int strongUnit_[nodeCount];
};

} // namespace

bool findXyChain(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    ChainSearch search(pencil, {Technique::xyChain, true, false, 8});
    return search.find(step);
}

bool findAic(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    ChainSearch search(pencil, {Technique::aic, false, false, 5});
    return search.find(step);
}

bool findGroupedAic(const Pencil& pencil, LadderStep& step, const Search& /*search*/) {
    ChainSearch search(pencil, {Technique::groupedAic, false, true, 5});
    return search.find(step);
}

namespace {

// A link's cells, "G1", or a group's, "B1 or B3" (true) or "neither B1 nor B3" (denied).
void printLinkCells(HintLine& line, const Chain& chain, int i, bool denied) {
    if (chain.boxPlaces[i] == 0) {
        printCell(line, chain.links[i].cell);
        return;
    }
    line << (denied ? "neither " : "");
    printCellSet(line, cellsOfLink(chain, i), denied ? " nor " : " or ");
}

// "G1 is 4", "G1 is not 4", "B1 or B3 is 4", "neither B1 nor B3 is 4".
void printNode(HintLine& line, const Chain& chain, int i, bool denied) {
    printLinkCells(line, chain, i, denied);
    line << " is " << (denied && chain.boxPlaces[i] == 0 ? "not " : "") << chain.links[i].number;
}

// Why a chain's node is true: "its only other candidate", "the only other place for 4 in row
// B", or for a group "the only other places for 4 in row B".
void printStrongReason(HintLine& line, const Chain& chain, int i) {
    const Link& link = chain.links[i];
    if (link.unit < 0) {
        line << "its only other candidate";
        return;
    }
    line << "the only other " << (chain.boxPlaces[i] == 0 ? "place" : "places") << " for "
         << link.number << " in ";
    printUnit(line, link.unit);
}

// Why a chain's node is denied, given the true one before it: "it is 6", "it sees G8", "they
// see B1 and B3".
void printWeakReason(HintLine& line, const Chain& chain, int i) {
    if (chain.links[i].unit < 0) {
        line << "it is " << chain.links[i - 1].number;
        return;
    }
    line << (chain.boxPlaces[i] == 0 ? "it sees " : "they see ");
    printCellSet(line, cellsOfLink(chain, i - 1));
}

} // namespace

// "if G1 is not 1, then G8 is 1 (...)," then one line for each link that denies and the link
// that follows it, "  so H8 is not 1 (it sees G8), so H8 is 6 (...)," the last ending in ':'
// (two lines when one would be too wide); then "either way G1 holds 1 or H3 holds 5, so ...".
// A group reads "B1 or B3 is 4" when true and "neither B1 nor B3 is 4" when denied.
void sayChain(const LadderStep& step, const StepWords& words) {
    const auto& chain = std::get<Chain>(step.pattern);
    const int length = chain.length;
    HintLine first;
    first << "if ";
    printNode(first, chain, 0, true);
    first << ", then ";
    printNode(first, chain, 1, false);
    first << " (";
    printStrongReason(first, chain, 1);
    first << (length == 2 ? "):" : "),");
    words.lines.take(first.text());
    for (int i = 2; i + 1 < length; i += 2) {
        HintLine denied;
        denied << "  so ";
        printNode(denied, chain, i, true);
        denied << " (";
        printWeakReason(denied, chain, i);
        denied << "),";
        HintLine now;
        now << " so ";
        printNode(now, chain, i + 1, false);
        now << " (";
        printStrongReason(now, chain, i + 1);
        now << (i + 2 == length ? "):" : "),");
        if (static_cast<int>(hintLead.size()) + denied.width() + now.width() <= widestLine) {
            denied << now.text();
            words.lines.take(denied.text());
            continue;
        }
        words.lines.take(denied.text());
        HintLine alone;
        alone << " " << now.text();
        words.lines.take(alone.text());
    }
    const Link& start = chain.links[0];
    const Link& end = chain.links[length - 1];
    HintLine last;
    last << "either way ";
    if (start.number == end.number) {
        CellSet ends = cellsOfLink(chain, 0);
        const CellSet endCells = cellsOfLink(chain, length - 1);
        // The start's cells, then the end's: "G1 or H3", "B1, B3 or H3".
        int cells[2 * 3];
        int count = 0;
        forEachCell(ends, [&](int cell) { cells[count++] = cell; });
        forEachCell(endCells, [&](int cell) { cells[count++] = cell; });
        for (int k = 0; k < count; ++k) {
            last << (k == 0 ? "" : k + 1 == count ? " or " : ", ");
            printCell(last, cells[k]);
        }
        last << " holds " << end.number;
    } else {
        printCell(last, start.cell);
        last << " holds " << start.number << " or ";
        printCell(last, end.cell);
        last << " holds " << end.number;
    }
    last << ", ";
    sayEnding(words, last, step);
}

} // namespace sudoku::ladder
