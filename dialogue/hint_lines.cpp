#include "dialogue/hint_lines.hpp"

#include "advice/hint.hpp"
#include "board/number_sets.hpp"
#include "board/units.hpp"

#include <string_view>

namespace sudoku {

namespace {

constexpr int cellCount = boardSize * boardSize;

void printCell(Notice& line, int cell) {
    line << RowLetter[cell / boardSize] << cell % boardSize + 1;
}

void printUnit(Notice& line, int unit) {
    const Unit& named = units[static_cast<std::size_t>(unit)];
    switch (named.kind) {
    case UnitKind::row:
        line << "row " << RowLetter[named.index];
        return;
    case UnitKind::column:
        line << "column " << named.index + 1;
        return;
    case UnitKind::box:
        line << "box " << named.index + 1;
        return;
    }
}

// Prints the items of a list as "a", "a <last> b" or "a, b <last> c".
template <typename PrintItem>
void printList(Notice& line, int count, std::string_view last, PrintItem printItem) {
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            line << (i + 1 == count ? last : std::string_view(", "));
        }
        printItem(i);
    }
}

// Prints the numbers of a number set, ascending, joined by "and" or "or".
void printNumbers(Notice& line, int numbers, std::string_view last) {
    int members[boardSize];
    int count = 0;
    for (int n = numbers; n != 0; n &= n - 1) {
        members[count++] = lowestMember(n);
    }
    printList(line, count, last, [&](int i) { line << members[i]; });
}

void printCells(Notice& line, const int* cells, int count) {
    printList(line, count, " and ", [&](int i) { printCell(line, cells[i]); });
}

void printUnits(Notice& line, const int* unitList, int count) {
    // "rows B and F", "columns 2, 4 and 7": the kind once, then the names.
    const Unit& first = units[static_cast<std::size_t>(unitList[0])];
    line << (first.kind == UnitKind::row ? "rows " : "columns ");
    printList(line, count, " and ", [&](int i) {
        const Unit& unit = units[static_cast<std::size_t>(unitList[i])];
        if (unit.kind == UnitKind::row) {
            line << RowLetter[unit.index];
        } else {
            line << unit.index + 1;
        }
    });
}

// ", so <cells> cannot hold <numbers> (<technique>)", the ending of every elimination.
void printCleared(Notice& line, const LadderStep& step, std::string_view technique) {
    int cells[cellCount];
    int count = 0;
    for (int cell = 0; cell < cellCount; ++cell) {
        if (step.cleared.has(cell)) {
            cells[count++] = cell;
        }
    }
    line << ", so ";
    printCells(line, cells, count);
    line << " cannot hold ";
    printNumbers(line, step.removed, " or ");
    line << " (" << technique << ")\n";
}

// What one cell of a wing can hold: "B2 can hold only 3 and 7" for the pivot, "B8 only 3 and
// 9" for a pincer.
void printWingCell(Notice& line, const LadderStep& step, int i, int numbers) {
    printCell(line, step.cells[i]);
    line << (i == 0 ? " can hold only " : " only ");
    printNumbers(line, numbers, " and ");
}

void printContradiction(Notice& line, const LadderStep& step) {
    line << "if ";
    printCell(line, step.cells[0]);
    line << " held " << step.number;
    for (int i = 0; i < step.chainLength; ++i) {
        const ChainLink& link = step.chain[i];
        line << ", then ";
        printCell(line, link.cell);
        line << " would hold " << link.number;
        if (link.unit < 0) {
            line << " (its only candidate)";
        } else {
            line << " (the only place for " << link.number << " in ";
            printUnit(line, link.unit);
            line << ")";
        }
    }
    line << ", then ";
    if (step.deadCell >= 0) {
        printCell(line, step.deadCell);
        line << " could hold nothing";
    } else {
        printUnit(line, step.deadUnit);
        line << " would have no place for " << step.deadNumber;
    }
}

// Prints one elimination step as its line.
void printElimination(Notice& line, const LadderStep& step) {
    line << "hint: ";
    switch (step.technique) {
    case Technique::pointing:
    case Technique::claiming:
        line << "in ";
        printUnit(line, step.units[0]);
        line << ", " << step.number << " can go only in ";
        printUnit(line, step.units[1]);
        printCleared(line, step, step.technique == Technique::pointing ? "pointing" : "claiming");
        return;
    case Technique::nakedPair:
    case Technique::nakedTriple:
        printCells(line, step.cells, step.cellCount);
        line << " can hold only ";
        printNumbers(line, step.numbers, " and ");
        printCleared(line, step,
                     step.technique == Technique::nakedPair ? "naked pair" : "naked triple");
        return;
    case Technique::hiddenPair:
    case Technique::hiddenTriple:
        line << "in ";
        printUnit(line, step.units[0]);
        line << ", ";
        printNumbers(line, step.numbers, " and ");
        line << " can go only in ";
        printCells(line, step.cells, step.cellCount);
        printCleared(line, step,
                     step.technique == Technique::hiddenPair ? "hidden pair" : "hidden triple");
        return;
    case Technique::xWing:
    case Technique::swordfish:
        line << "in ";
        printUnits(line, step.units, step.unitCount);
        line << ", " << step.number << " can go only in ";
        printUnits(line, step.covers, step.unitCount);
        printCleared(line, step, step.technique == Technique::xWing ? "X-wing" : "swordfish");
        return;
    case Technique::xyWing:
    case Technique::xyzWing:
        for (int i = 0; i < 3; ++i) {
            if (i > 0) {
                line << ", ";
            }
            printWingCell(line, step, i, step.cellNumbers[i]);
        }
        line << ": either way ";
        if (step.technique == Technique::xyWing) {
            printList(line, 2, " or ", [&](int i) { printCell(line, step.cells[1 + i]); });
            line << " holds " << step.number;
        } else {
            line << "one of them holds " << step.number;
        }
        printCleared(line, step, step.technique == Technique::xyWing ? "XY-wing" : "XYZ-wing");
        return;
    case Technique::contradiction:
        printContradiction(line, step);
        printCleared(line, step, "contradiction");
        return;
    case Technique::hiddenSingle:
    case Technique::nakedSingle:
        return;
    }
}

// Prints the placement that ends the hint.
void printPlacement(Notice& line, const LadderStep& step, bool afterEliminations) {
    line << "hint: " << (afterEliminations ? "then " : "");
    if (step.technique == Technique::nakedSingle) {
        line << "cell ";
        printCell(line, step.cells[0]);
        line << " has one candidate: " << step.number << '\n';
        return;
    }
    printUnit(line, step.units[0]);
    line << " has one place for " << step.number << ": cell ";
    printCell(line, step.cells[0]);
    line << '\n';
}

} // namespace

void printHint(Console& console, const Grid& grid, const Grid& solution) {
    Hint hint;
    findHint(grid, solution, hint);
    Notice line(console);
    if (hint.kind == Hint::Kind::fromSolution) {
        line << "hint: no step this helper knows leads to a number here; the only solution puts "
             << hint.number << " in cell " << RowLetter[hint.cell.row] << hint.cell.column + 1
             << '\n';
        return;
    }
    const LadderRun& run = hint.ladder;
    for (int i = 0; i + 1 < run.stepCount; ++i) {
        if ((run.shown >> i & 1U) != 0) {
            printElimination(line, run.steps[i]);
        }
    }
    printPlacement(line, run.steps[run.stepCount - 1], run.shown != 0);
}

} // namespace sudoku
