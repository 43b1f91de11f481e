// Sue de coq. Where a box meets a line, two or three of the cells there (the core) can hold only
// numbers V, at least two more than the core has cells. Some other cells of the line (the line's
// part) and of the box (the box's part), whose numbers are apart, take up the rest: the core and
// the two parts have as many cells as numbers between them. The core's cells see every cell of
// both parts, and each part's cells see each other, so no number is in two of these cells; as
// many numbers as cells, each is in one. A number of the line's part then stays in the line, so
// it leaves the line's other cells; a number of the box's part leaves the box's other cells; a
// number of the core alone leaves both.
// Boxes in order, each with its rows then its columns; cores by their positions, then the line's
// parts, then the box's parts (one or two cells each).

#include "advice/rungs.hpp"

namespace sudoku::ladder {

namespace {

// The positions of a unit's cells in the set, as a number set of their candidates.
int candidatesOf(const Pencil& pencil, int unit, int positions) {
    int numbers = 0;
    for (int p = positions; p != 0; p &= p - 1) {
        numbers |= pencil.candidates[cellOf(unit, lowestMember(p))];
    }
    return numbers;
}

// The unit's cells at these positions.
CellSet cellsAt(int unit, int positions) {
    CellSet cells;
    for (int p = positions; p != 0; p &= p - 1) {
        cells.add(cellOf(unit, lowestMember(p)));
    }
    return cells;
}

// Calls `visit(positions)` for each set of one or two of the positions, in increasing order;
// stops when it returns true.
template <typename Visit> bool forEachPart(int pool, Visit visit) {
    for (int a = pool; a != 0; a &= a - 1) {
        if (visit(a & -a)) {
            return true;
        }
    }
    return forEachSubset(pool, 2, visit);
}

struct Meeting {
    int box;
    int line;
    CellSet core;
    int coreSize;
    int coreNumbers;
};

// The parts for this core, if they rule something out.
bool tryParts(const Pencil& pencil, LadderStep& step, const Meeting& at, int linePositions,
              int boxPositions) {
    const int lineNumbers = candidatesOf(pencil, at.line, linePositions);
    const int boxNumbers = candidatesOf(pencil, at.box, boxPositions);
    const int all = at.coreNumbers | lineNumbers | boxNumbers;
    const int cells = at.coreSize + countOf(linePositions) + countOf(boxPositions);
    if ((lineNumbers & boxNumbers) != 0 || (lineNumbers & at.coreNumbers) == 0 ||
        (boxNumbers & at.coreNumbers) == 0 || countOf(all) != cells) {
        return false;
    }
    const CellSet lineCells = cellsAt(at.line, linePositions);
    const CellSet boxCells = cellsAt(at.box, boxPositions);
    const int coreOnly = all & ~lineNumbers & ~boxNumbers;
    startStep(step, Technique::sueDeCoq);
    const CellSet lineRest =
        unitSets[static_cast<std::size_t>(at.line)].without(at.core | lineCells);
    const CellSet boxRest = unitSets[static_cast<std::size_t>(at.box)].without(at.core | boxCells);
    ruleOut(pencil, step, lineRest, lineNumbers | coreOnly);
    if (!alsoRuleOut(pencil, step, boxRest, boxNumbers | coreOnly)) {
        return false;
    }
    step.pattern = SueDeCoq{at.core, lineCells,      boxCells,    at.line,
                            at.box,  at.coreNumbers, lineNumbers, boxNumbers};
    // Each part's cells, the core's too, hold none but the part's numbers.
    forEachCell(at.core, [&](int cell) { restOn(step, cell, allNumbers & ~at.coreNumbers); });
    forEachCell(lineCells, [&](int cell) { restOn(step, cell, allNumbers & ~lineNumbers); });
    forEachCell(boxCells, [&](int cell) { restOn(step, cell, allNumbers & ~boxNumbers); });
    return true;
}

bool tryMeeting(const Pencil& pencil, LadderStep& step, int box, int line, int units) {
    if ((units & (1 << box | 1 << line)) == 0) {
        return false;
    }
    // The meeting's cells, and the other empty cells of the line and of the box.
    const CellSet meeting =
        unitSets[static_cast<std::size_t>(box)] & unitSets[static_cast<std::size_t>(line)];
    int lineOthers = 0;
    int boxOthers = 0;
    int inLine = 0;
    for (int k = 0; k < boardSize; ++k) {
        const int lineCell = cellOf(line, k);
        const int boxCell = cellOf(box, k);
        if (meeting.has(lineCell)) {
            inLine |= static_cast<int>(pencil.candidates[lineCell] != 0) << k;
        } else if (pencil.candidates[lineCell] != 0) {
            lineOthers |= 1 << k;
        }
        if (!meeting.has(boxCell) && pencil.candidates[boxCell] != 0) {
            boxOthers |= 1 << k;
        }
    }
    for (int size = 2; size <= 3; ++size) {
        if (forEachSubset(inLine, size, [&](int corePositions) {
                Meeting at{box, line, cellsAt(line, corePositions), size,
                           candidatesOf(pencil, line, corePositions)};
                if (countOf(at.coreNumbers) < size + 2) {
                    return false;
                }
                return forEachPart(lineOthers, [&](int linePart) {
                    return forEachPart(boxOthers, [&](int boxPart) {
                        return tryParts(pencil, step, at, linePart, boxPart);
                    });
                });
            })) {
            return true;
        }
    }
    return false;
}

} // namespace

bool findSueDeCoq(const Pencil& pencil, LadderStep& step, const Search& search) {
    for (int box = 0; box < boardSize; ++box) {
        const int boxUnit = 2 * boardSize + box;
        for (int k = 0; k < 3; ++k) {
            const int row = box / 3 * 3 + k;
            const int column = boardSize + box % 3 * 3 + k;
            if (tryMeeting(pencil, step, boxUnit, row, search.units) ||
                tryMeeting(pencil, step, boxUnit, column, search.units)) {
                return true;
            }
        }
    }
    return false;
}

// "E4 and E5 can hold only 1, 2, 5 and 7;", "  in row E, E8 only 1 and 2; in box 5, D6 only 5
// and 7:", then "these cells hold 1, 2, 5 and 7 once each, so ... (sue de coq)".
void saySueDeCoq(const LadderStep& step, const StepWords& words) {
    const auto& found = std::get<SueDeCoq>(step.pattern);
    HintLine line;
    printCellSet(line, found.core);
    line << " can hold only ";
    printNumbers(line, found.coreNumbers, " and ");
    line << ';';
    words.lines.take(line.text());
    HintLine parts;
    parts << "  in ";
    printUnit(parts, found.line);
    parts << ", ";
    printCellSet(parts, found.lineCells);
    parts << " only ";
    printNumbers(parts, found.lineNumbers, " and ");
    parts << "; in ";
    printUnit(parts, found.box);
    parts << ", ";
    printCellSet(parts, found.boxCells);
    parts << " only ";
    printNumbers(parts, found.boxNumbers, " and ");
    parts << ':';
    words.lines.take(parts.text());
    HintLine reason;
    reason << "these cells hold ";
    printNumbers(reason, found.coreNumbers | found.lineNumbers | found.boxNumbers, " and ");
    reason << " once each";
    sayReasoned(words, reason, step);
}

} // namespace sudoku::ladder
