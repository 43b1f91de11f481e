#include "solver/box_survey.hpp"

#include "board/text_writer.hpp"
#include "solver/sets.hpp"

#include <array>
#include <cstring>
#include <string_view>

namespace sudoku {

namespace {

// The survey runs at the start of every pass. The solver's survey of a box is made afresh, into
// the box's record, only when the box has changed; every pass copies it from the record into
// the trace and the solver's survey, where only the two lists filled last are cleared first.

constexpr std::string_view numbersTitle = "     numbers in box ";
constexpr std::string_view neededTitle = "    needed numbers for box ";

// The scratch character is the one `putDigitEntry` may write past the end.
static_assert(surveyTextRoom >= static_cast<int>(numbersTitle.size() + neededTitle.size()) +
                                    2 * (1 + 1 + boardSize * (maxDecimalLength + 2) + 2) + 1);
static_assert(surveyTextRoom <= TextWriter::capacity);

// Copies a survey text between places that both have room for the longest one. The usual text
// is copied as one fixed block, which the compiler does in a few moves rather than a call.
void copySurveyText(char* to, const char* from, int length) {
    constexpr int usualLength = 128;
    static_assert(usualLength <= surveyTextRoom);
    if (length <= usualLength) {
        std::memcpy(to, from, usualLength);
    } else {
        std::memcpy(to, from, static_cast<std::size_t>(length));
    }
}

char* put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// The text of a list entry from 0 to 9 as four characters: for 1 to 9 the digit and ", ",
// then a scratch character, so that one four-character copy puts it; nothing for 0.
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

// Puts the list entry of a number 0 to 9: for 1 to 9 the digit and ", ", nothing for 0.
char* putDigitEntry(char* at, int number) {
    const DigitEntry& entry = digitEntries[static_cast<std::size_t>(number)];
    std::memcpy(at, entry.text, sizeof entry.text);
    return at + entry.length;
}

// Puts every entry of a packed list of any ints, each followed by ", ".
char* putList(char* at, const int (&list)[boardSize]) {
    for (const int entry : list) {
        if (entry == 0) {
            break;
        }
        at = put(formatDecimal(at, entry), ", ");
    }
    return at;
}

// Puts a list's title line.
char* putTitle(char* at, std::string_view title, int box) {
    return put(formatDecimal(put(at, title), box + 1), "\n");
}

// Fills the box's two lists, which must be empty, from its cells and puts their text at `text`;
// returns the text's end. Each list and its text are made in one walk.
char* putFreshSurvey(char* text, const Grid& grid, int box, int (&numbers)[boardSize],
                     int (&needed)[boardSize]) {
    // Computed, not branched on, as which cells are empty follows no pattern: every value is
    // stored at the end of the list, which grows past it only when it is not 0.
    const BoxBounds bounds = boxBounds(box);
    char* at = putTitle(text, numbersTitle, box);
    int count = 0;
    int held = 0;    // the number set of the box
    int unusual = 0; // non-zero when some value is outside 0 to 9
    for (int p = 0; p < boardSize; ++p) {
        const int value = grid[bounds.firstRow + p / boxSize][bounds.firstColumn + p % boxSize];
        numbers[count] = value;
        count += static_cast<int>(value != 0);
        held |= numberBit(value);
        const int digit = static_cast<unsigned>(value) <= 9U ? value : 0;
        unusual |= digit ^ value;
        at = putDigitEntry(at, digit);
    }
    if (unusual != 0) {
        at = putList(putTitle(text, numbersTitle, box), numbers);
    }
    at = putTitle(put(at, "\n\n"), neededTitle, box);

    count = 0;
    for (int number = 1; number <= boardSize; ++number) {
        const int missing = ((held >> number) & 1) ^ 1;
        needed[count] = number;
        count += missing;
        at = putDigitEntry(at, number * missing);
    }
    if (count < boardSize) {
        needed[count] = 0; // the last number examined was held after all
    }
    return put(at, "\n\n");
}

// Empties the box's two lists.
void clearLists(BoxSurvey& survey, int box) {
    std::memset(survey.numbersInBox[box], 0, sizeof survey.numbersInBox[box]);
    std::memset(survey.neededNumbers[box], 0, sizeof survey.neededNumbers[box]);
}

// Whether the box's cells are those of its record. All cells are compared before the one
// decision, which is as hard to foresee as whether the box has changed.
bool matchesRecord(const Grid& grid, int box, const Surveys::Record& record) {
    const BoxBounds bounds = boxBounds(box);
    int difference = 0;
    for (int p = 0; p < boardSize; ++p) {
        difference |=
            grid[bounds.firstRow + p / boxSize][bounds.firstColumn + p % boxSize] ^ record.cells[p];
    }
    return difference == 0;
}

// Makes the record that of the box as it is now: its cells, both lists and their text.
void refreshRecord(const Grid& grid, int box, Surveys::Record& record) {
    const BoxBounds bounds = boxBounds(box);
    for (int p = 0; p < boardSize; ++p) {
        record.cells[p] = grid[bounds.firstRow + p / boxSize][bounds.firstColumn + p % boxSize];
    }
    std::memset(record.numbers, 0, sizeof record.numbers);
    std::memset(record.needed, 0, sizeof record.needed);
    const char* const end = putFreshSurvey(record.text, grid, box, record.numbers, record.needed);
    record.textLength = static_cast<int>(end - record.text);
}

} // namespace

void surveyBox(TextWriter& trace, const Grid& grid, int box, BoxSurvey& survey) {
    survey = BoxSurvey{};
    char* const text = trace.reserve(surveyTextRoom);
    trace.commit(
        putFreshSurvey(text, grid, box, survey.numbersInBox[box], survey.neededNumbers[box]));
}

const BoxSurvey& resurveyBox(TextWriter& trace, const Grid& grid, int box, Surveys& surveys) {
    Surveys::Record& record = surveys.records[box];
    if (record.textLength == 0 || !matchesRecord(grid, box, record)) {
        refreshRecord(grid, box, record);
    }

    BoxSurvey& survey = surveys.survey;
    if (surveys.surveyedBox >= 0) {
        clearLists(survey, surveys.surveyedBox);
    }
    surveys.surveyedBox = box;
    std::memcpy(survey.numbersInBox[box], record.numbers, sizeof record.numbers);
    std::memcpy(survey.neededNumbers[box], record.needed, sizeof record.needed);
    char* const text = trace.reserve(surveyTextRoom);
    copySurveyText(text, record.text, record.textLength);
    trace.commit(text + record.textLength);
    return survey;
}

} // namespace sudoku
