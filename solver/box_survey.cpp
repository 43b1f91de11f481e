#include "solver/box_survey.hpp"

#include "board/text_writer.hpp"
#include "solver/sets.hpp"

#include <cstring>
#include <string_view>

namespace sudoku {

namespace {

// The survey's text is put together in a local buffer and appended to the trace in one piece,
// which is several times cheaper than appending its many small parts one by one.
constexpr int surveyTextCapacity = 128 + 2 * boardSize * (maxDecimalLength + 2);

char* put(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// Puts every entry of a packed list, each followed by ", ", then a blank line.
char* putList(char* at, const int (&list)[boardSize]) {
    for (const int entry : list) {
        if (entry == 0) {
            break;
        }
        at = put(formatDecimal(at, entry), ", ");
    }
    return put(at, "\n\n");
}

} // namespace

void surveyBox(TextWriter& trace, const Grid& grid, int box, BoxSurvey& survey) {
    survey = BoxSurvey{};
    int(&numbers)[boardSize] = survey.numbersInBox[box];
    int(&needed)[boardSize] = survey.neededNumbers[box];

    const BoxBounds bounds = boxBounds(box);
    int count = 0;
    int held = 0; // the number set of the box
    for (int r = bounds.firstRow; r <= bounds.lastRow; ++r) {
        for (int c = bounds.firstColumn; c <= bounds.lastColumn; ++c) {
            if (grid[r][c] != 0) {
                numbers[count++] = grid[r][c];
                held |= numberBit(grid[r][c]);
            }
        }
    }
    count = 0;
    for (int number = 1; number <= boardSize; ++number) {
        if ((held & numberBit(number)) == 0) {
            needed[count++] = number;
        }
    }

    char text[surveyTextCapacity];
    char* end = put(text, "     numbers in box ");
    end = put(formatDecimal(end, box + 1), "\n");
    end = putList(end, numbers);
    end = put(end, "    needed numbers for box ");
    end = put(formatDecimal(end, box + 1), "\n");
    end = putList(end, needed);
    trace << std::string_view(text, static_cast<std::size_t>(end - text));
}

} // namespace sudoku
