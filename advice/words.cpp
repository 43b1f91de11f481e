/*
 * Builds hint text in fixed-size line buffers and hands finished lines to the collector. The print
 * functions append pieces to a line the caller owns, so they can be chained in any order. The say
 * functions assemble whole lines from those pieces, add the elimination ending, and pass them on
 * in reading order. No state is kept between calls beyond the line being built.
 */
#include "advice/words.hpp"

#include "advice/pencil.hpp"

#include <cstring>

namespace sudoku::ladder {

// Copies only what still fits, so `length_` never passes `capacity`: with 250 characters held, a
// text of 10 adds its first 6.
HintLine& HintLine::operator<<(std::string_view text) {
    const auto room = static_cast<std::size_t>(capacity - length_);
    const std::size_t taken = text.size() < room ? text.size() : room;
    std::memcpy(text_ + length_, text.data(), taken);
    length_ += static_cast<int>(taken);
    return *this;
}

HintLine& HintLine::operator<<(int value) {
    char digits[12];
    int count = 0;
    // Negating as unsigned keeps the lowest int defined, since its magnitude does not fit in an
    // int.
    unsigned magnitude =
        value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    // Runs at least once, so 0 prints as "0". Digits come out lowest first (47 is stored as 7, 4),
    // hence the backward loop below.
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

void printCell(HintLine& line, int cell) {
    // Cells count from 0 along the rows: on a board of size 9, cell 13 is row index 1, column 5.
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

namespace {

// Prints the items of a list as "a", "a <last> b" or "a, b <last> c".
template <typename PrintItem>
void printList(HintLine& line, int count, std::string_view last, PrintItem printItem) {
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // `last` must bring its own spaces. With two items it is the only joiner, so no comma
            // appears.
            line << (i + 1 == count ? last : std::string_view(", "));
        }
        printItem(i);
    }
}

// "so <cells> cannot hold <numbers> (<technique>)", the ending of every elimination; a second
// ruling adds " and <cells> cannot hold <numbers>".
void printCleared(HintLine& line, const LadderStep& step, std::string_view technique) {
    line << "so ";
    bool first = true;
    for (int i = 0; i < step.rulingCount; ++i) {
        // A flag, not `i`, decides on " and ", because the first ruling may be the one skipped
        // here.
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

} // namespace

void printNumbers(HintLine& line, int numbers, std::string_view last) {
    int members[boardSize];
    int count = 0;
    // Each pass drops the lowest set bit, which gives the ascending order.
    for (int n = numbers; n != 0; n &= n - 1) {
        members[count++] = lowestMember(n);
    }
    printList(line, count, last, [&](int i) { line << members[i]; });
}

void printCells(HintLine& line, const int* cells, int count) {
    printList(line, count, " and ", [&](int i) { printCell(line, cells[i]); });
}

void printCellSet(HintLine& line, const CellSet& set, std::string_view last) {
    int cells[cellCount];
    int count = 0;
    forEachCell(set, [&](int cell) { cells[count++] = cell; });
    printList(line, count, last, [&](int i) { printCell(line, cells[i]); });
}

void printLines(HintLine& line, const int* lineUnits, int count) {
    const auto isRow = [](int unit) {
        return units[static_cast<std::size_t>(unit)].kind == UnitKind::row;
    };
    // The first unit alone picks the word, so `count` must be at least 1 and the units all rows or
    // all columns.
    line << (isRow(lineUnits[0]) ? "rows " : "columns ");
    printList(line, count, " and ", [&](int i) {
        const Unit& unit = units[static_cast<std::size_t>(lineUnits[i])];
        if (unit.kind == UnitKind::row) {
            line << RowLetter[unit.index];
        } else {
            line << unit.index + 1;
        }
    });
}

void sayReasoned(const StepWords& words, const HintLine& reason, const LadderStep& step) {
    HintLine cleared;
    printCleared(cleared, step, words.technique);
    HintLine line;
    line << reason.text() << ", " << cleared.text();
    // The lead takes 6 of the 110 columns, leaving 104 for the line. A line cut off at capacity is
    // still far wider than that, so it goes to the two-line form.
    if (static_cast<int>(hintLead.size()) + line.width() <= widestLine) {
        words.lines.take(line.text());
        return;
    }
    HintLine first;
    first << reason.text() << ':';
    words.lines.take(first.text());
    words.lines.take(cleared.text());
}

// `start` must end with its own ", ". Unlike sayReasoned, this never splits the line, whatever its
// width.
void sayEnding(const StepWords& words, const HintLine& start, const LadderStep& step) {
    HintLine line;
    line << start.text();
    printCleared(line, step, words.technique);
    words.lines.take(line.text());
}

void sayEitherWay(const StepWords& words, int a, int b, int number, const LadderStep& step) {
    HintLine start;
    start << "either way ";
    printCell(start, a);
    start << " or ";
    printCell(start, b);
    start << " holds " << number << ", ";
    sayEnding(words, start, step);
}

} // namespace sudoku::ladder
