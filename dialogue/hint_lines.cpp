#include "dialogue/hint_lines.hpp"

#include "advice/hint.hpp"
#include "board/number_sets.hpp"
#include "board/units.hpp"
#include "dialogue/go_on_line.hpp"

#include <string_view>

namespace sudoku {

namespace {

constexpr int cellCount = boardSize * boardSize;

// The longest line a hint prints, "hint: " included, so that none wraps on a terminal.
constexpr int widestLine = 110;

// One line of a hint, built whole before it is written, so that a step can choose to take two
// lines when one would be too wide.
class HintLine {
  public:
    HintLine& operator<<(std::string_view text) {
        for (const char ch : text) {
            if (length_ < capacity) {
                text_[length_++] = ch;
            }
        }
        return *this;
    }
    HintLine& operator<<(char ch) { return *this << std::string_view(&ch, 1); }
    HintLine& operator<<(int value) {
        char digits[12];
        int count = 0;
        unsigned magnitude =
            value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0) {
            *this << '-';
        }
        while (count > 0) {
            *this << digits[--count];
        }
        return *this;
    }
    [[nodiscard]] std::string_view text() const {
        return {text_, static_cast<std::size_t>(length_)};
    }
    [[nodiscard]] int width() const { return length_; }

  private:
    static constexpr int capacity = 256;
    char text_[capacity];
    int length_ = 0;
};

// Writes a line of the hint.
void emit(Notice& notice, const HintLine& line) {
    notice << "hint: " << line.text() << '\n';
}

void printCell(HintLine& line, int cell) {
    line << RowLetter[cell / boardSize] << cell % boardSize + 1;
}

void printUnit(HintLine& line, int unit) {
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
void printList(HintLine& line, int count, std::string_view last, PrintItem printItem) {
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            line << (i + 1 == count ? last : std::string_view(", "));
        }
        printItem(i);
    }
}

// Prints the numbers of a number set, ascending, joined by "and" or "or".
void printNumbers(HintLine& line, int numbers, std::string_view last) {
    int members[boardSize];
    int count = 0;
    for (int n = numbers; n != 0; n &= n - 1) {
        members[count++] = lowestMember(n);
    }
    printList(line, count, last, [&](int i) { line << members[i]; });
}

void printCells(HintLine& line, const int* cells, int count) {
    printList(line, count, " and ", [&](int i) { printCell(line, cells[i]); });
}

void printLines(HintLine& line, const int* unitList, int count) {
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

// The cells of a set in reading order.
void printCellSet(HintLine& line, const CellSet& set) {
    int cells[cellCount];
    int count = 0;
    for (int cell = 0; cell < cellCount; ++cell) {
        if (set.has(cell)) {
            cells[count++] = cell;
        }
    }
    printCells(line, cells, count);
}

// "so <cells> cannot hold <numbers> (<technique>)", the ending of every elimination; a second
// ruling adds " and <cells> cannot hold <numbers>".
void printCleared(HintLine& line, const LadderStep& step, std::string_view technique) {
    line << "so ";
    bool first = true;
    for (int i = 0; i < step.rulingCount; ++i) {
        if (step.clears[i].cells.empty()) {
            continue;
        }
        line << (first ? "" : " and ");
        printCellSet(line, step.clears[i].cells);
        line << " cannot hold ";
        printNumbers(line, step.clears[i].numbers, " or ");
        first = false;
    }
    line << " (" << technique << ")";
}

// A step's reason and what it rules out: one line "<reason>, so ...", or, when that is too
// wide, "<reason>:" and then "so ..." on a line of its own.
void emitReasoned(Notice& notice, const HintLine& reason, const LadderStep& step,
                  std::string_view technique) {
    HintLine cleared;
    printCleared(cleared, step, technique);
    HintLine line;
    line << reason.text() << ", " << cleared.text();
    if (static_cast<int>(std::string_view("hint: ").size()) + line.width() <= widestLine) {
        emit(notice, line);
        return;
    }
    HintLine first;
    first << reason.text() << ':';
    emit(notice, first);
    emit(notice, cleared);
}

// "either way <a> or <b> holds <n>, so ... (<technique>)", the last line of a two-way step.
void emitEitherWay(Notice& notice, const LadderStep& step, std::string_view technique) {
    HintLine line;
    line << "either way ";
    printCell(line, step.ends[0]);
    line << " or ";
    printCell(line, step.ends[1]);
    line << " holds " << step.number << ", ";
    printCleared(line, step, technique);
    emit(notice, line);
}

// "in column 3, 4 can go only in B3 and H3, in column 9 only in C9 and H9, and H3 and H9 share
// row H:", the lines of a skyscraper or a kite; `near` are the cells that share the unit.
void emitTwoStrings(Notice& notice, const LadderStep& step, const int (&near)[2]) {
    HintLine line;
    line << "in ";
    printUnit(line, step.units[0]);
    line << ", " << step.number << " can go only in ";
    printCells(line, step.cells, 2);
    line << ", in ";
    printUnit(line, step.units[1]);
    line << " only in ";
    printCells(line, step.cells + 2, 2);
    line << ", and ";
    printCells(line, near, 2);
    line << " share ";
    printUnit(line, step.units[2]);
    line << ':';
    emit(notice, line);
    emitEitherWay(notice, step, nameOf(step.technique));
}

// The cell of a two-string step that is not an end.
int nearEnd(const LadderStep& step, int first) {
    return step.cells[first] == step.ends[0] || step.cells[first] == step.ends[1]
               ? step.cells[first + 1]
               : step.cells[first];
}

void emitWing(Notice& notice, const LadderStep& step) {
    HintLine cells;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            cells << ", ";
        }
        printCell(cells, step.cells[i]);
        cells << (i == 0 ? " can hold only " : " only ");
        printNumbers(cells, step.cellNumbers[i], " and ");
    }
    cells << ':';
    emit(notice, cells);
    if (step.technique == Technique::xyWing) {
        emitEitherWay(notice, step, "XY-wing");
        return;
    }
    HintLine line;
    line << "either way one of them holds " << step.number << ", ";
    printCleared(line, step, "XYZ-wing");
    emit(notice, line);
}

void emitWWing(Notice& notice, const LadderStep& step) {
    HintLine line;
    printCells(line, step.cells, 2);
    line << " can hold only ";
    printNumbers(line, step.numbers, " and ");
    line << ", and in ";
    printUnit(line, step.units[0]);
    line << ", " << step.number << " can go only in ";
    printCells(line, step.cells + 2, 2);
    line << ", which see ";
    printCells(line, step.cells, 2);
    line << ':';
    emit(notice, line);
    LadderStep either = step;
    either.number = lowestMember(step.numbers & ~numberBit(step.number));
    emitEitherWay(notice, either, "W-wing");
}

void emitUniqueRectangle(Notice& notice, const LadderStep& step) {
    HintLine line;
    printCells(line, step.cells, 3);
    line << " can hold only ";
    printNumbers(line, step.numbers, " and ");
    line << ", and with ";
    printCell(line, step.cells[3]);
    line << " they make a rectangle in two boxes:";
    emit(notice, line);
    HintLine last;
    last << "if ";
    printCell(last, step.cells[3]);
    last << " held ";
    printNumbers(last, step.numbers, " or ");
    last << ", the puzzle would have two solutions, ";
    printCleared(last, step, "unique rectangle");
    emit(notice, last);
}

void emitBug(Notice& notice, const LadderStep& step) {
    HintLine line;
    line << "every empty cell but ";
    printCell(line, step.cells[0]);
    line << " has two candidates, and ";
    printCell(line, step.cells[0]);
    line << " has ";
    printNumbers(line, step.cellNumbers[0], " and ");
    line << ", with " << step.number << " three times in ";
    printUnit(line, step.units[0]);
    line << ':';
    emit(notice, line);
    HintLine last;
    last << "were ";
    printCell(last, step.cells[0]);
    last << " not " << step.number << ", the puzzle would have two solutions or none, ";
    printCleared(last, step, "BUG+1");
    emit(notice, last);
}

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

// "if G1 is not 1, then G8 is 1 (...)," then one line for each link that denies and the link
// that follows it, "  so H8 is not 1 (it sees G8), so H8 is 6 (...)," the last ending in ':';
// then "either way G1 holds 1 or H3 holds 5, so ...".
void emitChain(Notice& notice, const LadderStep& step) {
    const Link* chain = step.chain;
    const int length = step.chainLength;
    HintLine first;
    first << "if ";
    printCell(first, chain[0].cell);
    first << " is not " << chain[0].number << ", then ";
    printCell(first, chain[1].cell);
    first << " is " << chain[1].number << " (";
    printStrongReason(first, chain[1]);
    first << (length == 2 ? "):" : "),");
    emit(notice, first);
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
        emit(notice, line);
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
    printCleared(last, step, nameOf(step.technique));
    emit(notice, last);
}

// "B1, B2 and B5 can hold only 1, 3, 6 and 8, and E1 and E5 only 3, 6 and 8;", then which
// number they cannot both hold, then "either way one of the two sets holds 8, so ...".
void emitAlsXz(Notice& notice, const LadderStep& step) {
    HintLine sets;
    printCellSet(sets, step.sets[0]);
    sets << " can hold only ";
    printNumbers(sets, step.setNumbers[0], " and ");
    sets << ", and ";
    printCellSet(sets, step.sets[1]);
    sets << " only ";
    printNumbers(sets, step.setNumbers[1], " and ");
    sets << ';';
    emit(notice, sets);
    HintLine link;
    link << "  " << step.restricted << " can be in only one of the two sets, as their cells with "
         << step.restricted << " see each other:";
    emit(notice, link);
    HintLine last;
    last << "either way one of the two sets holds " << step.number << ", ";
    printCleared(last, step, "ALS-XZ");
    emit(notice, last);
}

// "suppose H1 held 3:", a line for each single it forces, where it ends, and what that rules
// out.
void emitContradiction(Notice& notice, const LadderStep& step) {
    HintLine first;
    first << "suppose ";
    printCell(first, step.cells[0]);
    first << " held " << step.number << ':';
    emit(notice, first);
    for (int i = 0; i < step.chainLength; ++i) {
        const Link& link = step.chain[i];
        HintLine line;
        line << "  then ";
        printCell(line, link.cell);
        line << " would hold " << link.number;
        if (link.unit < 0) {
            line << " (its only candidate),";
        } else {
            line << " (the only place for " << link.number << " in ";
            printUnit(line, link.unit);
            line << "),";
        }
        emit(notice, line);
    }
    HintLine dead;
    dead << "  then ";
    if (step.deadCell >= 0) {
        printCell(dead, step.deadCell);
        dead << " could hold nothing,";
    } else {
        printUnit(dead, step.deadUnit);
        dead << " would have no place for " << step.deadNumber << ',';
    }
    emit(notice, dead);
    HintLine last;
    printCleared(last, step, "contradiction");
    emit(notice, last);
}

// Prints one elimination step as its lines.
void printElimination(Notice& notice, const LadderStep& step) {
    HintLine reason;
    switch (step.technique) {
    case Technique::pointing:
    case Technique::claiming:
        reason << "in ";
        printUnit(reason, step.units[0]);
        reason << ", " << step.number << " can go only in ";
        printUnit(reason, step.units[1]);
        emitReasoned(notice, reason, step, nameOf(step.technique));
        return;
    case Technique::nakedPair:
    case Technique::nakedTriple:
        printCells(reason, step.cells, step.cellCount);
        reason << " can hold only ";
        printNumbers(reason, step.numbers, " and ");
        emitReasoned(notice, reason, step, nameOf(step.technique));
        return;
    case Technique::hiddenPair:
    case Technique::hiddenTriple:
        reason << "in ";
        printUnit(reason, step.units[0]);
        reason << ", ";
        printNumbers(reason, step.numbers, " and ");
        reason << " can go only in ";
        printCells(reason, step.cells, step.cellCount);
        emitReasoned(notice, reason, step, nameOf(step.technique));
        return;
    case Technique::xWing:
    case Technique::swordfish:
        reason << "in ";
        printLines(reason, step.units, step.unitCount);
        reason << ", " << step.number << " can go only in ";
        printLines(reason, step.covers, step.unitCount);
        emitReasoned(notice, reason, step, nameOf(step.technique));
        return;
    case Technique::xyWing:
    case Technique::xyzWing:
        emitWing(notice, step);
        return;
    case Technique::bug:
        emitBug(notice, step);
        return;
    case Technique::skyscraper:
    case Technique::kite:
        emitTwoStrings(notice, step, {nearEnd(step, 0), nearEnd(step, 2)});
        return;
    case Technique::wWing:
        emitWWing(notice, step);
        return;
    case Technique::uniqueRectangle:
        emitUniqueRectangle(notice, step);
        return;
    case Technique::xyChain:
    case Technique::aic:
        emitChain(notice, step);
        return;
    case Technique::alsXz:
        emitAlsXz(notice, step);
        return;
    case Technique::contradiction:
        emitContradiction(notice, step);
        return;
    case Technique::hiddenSingle:
    case Technique::nakedSingle:
        return;
    }
}

// Prints the placement that ends the hint.
void printPlacement(Notice& notice, const LadderStep& step, bool afterEliminations) {
    HintLine line;
    line << (afterEliminations ? "then " : "");
    if (step.technique == Technique::nakedSingle) {
        line << "cell ";
        printCell(line, step.cells[0]);
        line << " has one candidate: " << step.number;
    } else {
        printUnit(line, step.units[0]);
        line << " has one place for " << step.number << ": cell ";
        printCell(line, step.cells[0]);
    }
    emit(notice, line);
}

// At a terminal: the line that goes on from the hint. Typed at the first question of the next
// puzzle, it enters the grid as the rounds left it, with the hinted number placed.
void printGoOn(Notice& notice, Grid grid, Cell placed, int number) {
    grid[placed.row][placed.column] = number;
    notice << "hint: to go on, answer y and type this line at the first question:\n";
    printGoOnLine(notice, grid);
}

} // namespace

void printHint(Console& console, const Grid& grid, const Grid& solution) {
    Hint hint;
    findHint(grid, solution, hint);
    Notice notice(console);
    if (hint.kind == Hint::Kind::fromSolution) {
        notice << "hint: no step this helper knows leads to a number here; the only solution puts "
               << hint.number << " in cell " << RowLetter[hint.cell.row] << hint.cell.column + 1
               << '\n';
    } else {
        const LadderRun& run = hint.ladder;
        bool anyShown = false;
        for (int i = 0; i + 1 < run.stepCount; ++i) {
            if (run.shown[i]) {
                printElimination(notice, run.steps[i]);
                anyShown = true;
            }
        }
        printPlacement(notice, run.steps[run.stepCount - 1], anyShown);
    }
    if (console.atTerminal) {
        printGoOn(notice, grid, hint.cell, hint.number);
    }
}

} // namespace sudoku
