#include "solver/box_survey.hpp"

#include "board/number_sets.hpp"

#include <array>
#include <bit>
#include <cstring>
#include <string_view>

namespace sudoku {

namespace {

constexpr std::string_view numbersTitle = "     numbers in box ";
constexpr std::string_view neededTitle = "    needed numbers for box ";

// The spare character is the one putDigitEntry may write past the end.
static_assert(surveyTextRoom == static_cast<int>(numbersTitle.size() + neededTitle.size()) +
                                    2 * (1 + 1 + boardSize * (maxDecimalLength + 2) + 2) + 1);
static_assert(surveyTextRoom <= TextWriter::reserveLimit);

char* put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// Puts a list's title line.
char* putTitle(char* at, std::string_view title, int box) {
    return put(formatDecimal(put(at, title), box + 1), "\n");
}

// Puts one list entry: the value in decimal, then ", ".
char* putEntry(char* at, int value) {
    return put(formatDecimal(at, value), ", ");
}

// The list entry of a number 0 to 9 as four characters: for 1 to 9 the digit, ", " and a spare
// character; nothing for 0.
struct DigitEntry {
    char text[4];
    int length;
};

constexpr std::array<DigitEntry, 10> digitEntries = [] {
    std::array<DigitEntry, 10> entries{};
    for (int number = 1; number <= 9; ++number) {
        entries[number] = {{static_cast<char>('0' + number), ',', ' ', '\0'}, 3};
    }
    return entries;
}();

// Puts the list entry of a number 0 to 9, and may write one character past it. One fixed copy
// puts any of them, so no branch depends on which cells are empty, which follows no pattern:
// with a branch per cell the survey took most of the program's mispredicted branches.
char* putDigitEntry(char* at, int number) {
    const DigitEntry& entry = digitEntries[static_cast<std::size_t>(number)];
    std::memcpy(at, entry.text, sizeof entry.text);
    return at + entry.length;
}

// The needed list of every number set (indexed by the set's bits 1 to 9 shifted down to 0 to
// 8): its entries, ascending, as one text. One copy of it puts the list, instead of an entry a
// number.
struct NeededList {
    char text[3 * boardSize];
    int length;
};

constexpr auto neededLists = [] {
    std::array<NeededList, 1 << boardSize> lists{};
    for (std::size_t set = 0; set < lists.size(); ++set) {
        NeededList& list = lists[set];
        for (int number = 1; number <= boardSize; ++number) {
            if ((set >> (number - 1) & 1) != 0) {
                list.text[list.length++] = static_cast<char>('0' + number);
                list.text[list.length++] = ',';
                list.text[list.length++] = ' ';
            }
        }
    }
    return lists;
}();

// Puts the needed list of a number set.
char* putNeededList(char* at, int needed) {
    const NeededList& list = neededLists[static_cast<std::size_t>(needed >> 1)];
    std::memcpy(at, list.text, sizeof list.text);
    return at + list.length;
}

} // namespace

char* putSurvey(char* at, const Grid& grid, int box, SurveyFacts& facts) {
    char* const numbersList = putTitle(at, numbersTitle, box);
    at = numbersList;
    int held = 0;    // bit 0 for an empty cell or a value outside 1 to 9, dropped below
    int filled = 0;  // the box positions of the digits 1 to 9
    int unusual = 0; // not 0 when some value lies outside 0 to 9
    const BoxBounds bounds = boxBounds(box);
    for (int i = 0; i < boxSize; ++i) {
        const auto& row = grid[bounds.firstRow + i];
        for (int j = 0; j < boxSize; ++j) {
            const int value = row[bounds.firstColumn + j];
            const int digit = static_cast<unsigned>(value) <= 9U ? value : 0;
            unusual |= digit ^ value;
            held |= 1 << digit;
            filled |= (digit != 0 ? 1 : 0) << (i * boxSize + j);
            at = putDigitEntry(at, digit);
        }
    }
    // Values outside 1 to 9 are filled cells too and are listed as they are (a fixed rule, see
    // docs/design.md).
    if (unusual != 0) {
        at = numbersList;
        for (int p = 0; p < boardSize; ++p) {
            const int value = valueAt(grid, cellOfBox(box, p));
            if (value != 0) {
                at = putEntry(at, value);
            }
        }
    }
    at = putTitle(put(at, "\n\n"), neededTitle, box);
    facts.needed = allNumbers & ~held;
    facts.digitCells = unusual != 0 ? -1 : filled;
    return put(putNeededList(at, facts.needed), "\n\n");
}

namespace {

// How far into the list of a box of digits the entries of the filled positions in a set reach:
// three characters each. A table, as the release build may not assume a population-count
// instruction.
constexpr auto entriesLength = [] {
    std::array<unsigned char, 1 << boardSize> lengths{};
    for (std::size_t set = 0; set < lengths.size(); ++set) {
        lengths[set] = static_cast<unsigned char>(3 * std::popcount(set));
    }
    return lengths;
}();

// The most text that moves when an entry goes in: eight entries, the blank line and the needed
// title line. Moved as a block of fixed size, which takes no call.
constexpr int movedRoom = 64;
static_assert(8 * 3 + 2 + static_cast<int>(neededTitle.size()) + 2 <= movedRoom);
// The block starts at most eight entries into the list and lands one entry on.
static_assert(static_cast<int>(numbersTitle.size()) + 2 + 8 * 3 + 3 + movedRoom <= surveyTextRoom);

} // namespace

char* patchSurvey(char* survey, SurveyFacts& facts, int position, int number) {
    // The title line is as long for every box (its number is one digit), and every entry of a
    // box of digits takes three characters.
    constexpr int listStart = static_cast<int>(numbersTitle.size()) + 2;
    constexpr int entryLength = 3;
    constexpr int neededListFromEntriesEnd = 2 + static_cast<int>(neededTitle.size()) + 2;
    const int filled = facts.digitCells;
    const int entriesEnd = listStart + entriesLength[static_cast<std::size_t>(filled)];
    const int entryAt =
        listStart + entriesLength[static_cast<std::size_t>(filled & ((1 << position) - 1))];
    // The later entries, the blank line and the needed title move along by one entry.
    char* const at = survey + entryAt;
    char moved[movedRoom];
    std::memcpy(moved, at, sizeof moved);
    std::memcpy(at + entryLength, moved, sizeof moved);
    std::memcpy(at, digitEntries[static_cast<std::size_t>(number)].text, entryLength);
    facts.needed &= ~numberBit(number);
    facts.digitCells |= 1 << position;
    char* const neededList = survey + entriesEnd + entryLength + neededListFromEntriesEnd;
    return put(putNeededList(neededList, facts.needed), "\n\n");
}

} // namespace sudoku
