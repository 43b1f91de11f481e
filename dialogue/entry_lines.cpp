#include "dialogue/entry_lines.hpp"

#include "board/puzzle_line.hpp"

#include <charconv>

namespace sudoku {

namespace {

bool isBlank(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// The blank-separated words of a line, one at a time.
class Words {
  public:
    explicit Words(std::string_view text) : rest_(text) {}

    // The next word, or an empty view at the end of the line.
    std::string_view next() {
        std::size_t start = 0;
        while (start < rest_.size() && isBlank(rest_[start])) {
            ++start;
        }
        std::size_t end = start;
        while (end < rest_.size() && !isBlank(rest_[end])) {
            ++end;
        }
        const std::string_view word = rest_.substr(start, end - start);
        rest_.remove_prefix(end);
        return word;
    }

    // What is left of the line, from its next word.
    [[nodiscard]] std::string_view rest() const {
        std::size_t start = 0;
        while (start < rest_.size() && isBlank(rest_[start])) {
            ++start;
        }
        return rest_.substr(start);
    }

  private:
    std::string_view rest_;
};

// Reads a word as a signed 32-bit decimal number (an optional sign, then digits, nothing else);
// the fault when it is not one.
LineFault readNumberWord(std::string_view word, int& number) {
    std::string_view digits = word;
    if (digits.size() > 1 && digits[0] == '+' && isDigit(digits[1])) {
        digits.remove_prefix(1);
    }
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    if (error == std::errc::result_out_of_range && stop == end) {
        return {LineProblem::outOfIntRange, word};
    }
    if (error != std::errc() || stop != end) {
        return {LineProblem::notANumber, word};
    }
    return {};
}

// The same for a cell's number, which is 0 to 9.
LineFault readCellWord(std::string_view word, int& number) {
    const LineFault fault = readNumberWord(word, number);
    if (fault.problem == LineProblem::none && (number < 0 || number > 9)) {
        return {LineProblem::cellRange, word};
    }
    return fault;
}

PositionLine skippedFor(LineFault fault) {
    PositionLine line;
    line.fault = fault;
    return line;
}

// A terminator ends the entry; up to two numbers after it are its column and value.
PositionLine endOfEntry(std::string_view afterTerminator) {
    Words words(afterTerminator);
    for (int read = 0; read < 2; ++read) {
        const std::string_view left = words.rest();
        int ignored = 0;
        if (left.empty() || readNumberWord(words.next(), ignored).problem != LineProblem::none) {
            return {.kind = PositionLine::Kind::end, .leftOver = left};
        }
    }
    return {.kind = PositionLine::Kind::end, .leftOver = words.rest()};
}

} // namespace

PositionLine readPositionLine(std::string_view text, bool tooLong) {
    if (tooLong) {
        return skippedFor({LineProblem::tooLong});
    }
    const char rowCharacter = text[0];
    const std::string_view rest = text.substr(1);
    const bool restIsApart = rest.empty() || isBlank(rest[0]);
    if (isTerminator(rowCharacter) && restIsApart) {
        return endOfEntry(rest);
    }
    // A word ("hello") is no entry; a letter and the numbers may touch ("b37", "B3 7").
    if (!restIsApart && !isDigit(rest[0]) && rest[0] != '+' && rest[0] != '-') {
        return skippedFor({LineProblem::entryShape});
    }
    Words words(rest);
    const std::string_view first = words.next();
    const std::string_view second = words.next();
    PositionLine line{.kind = PositionLine::Kind::entry, .row = rowOfLetter(rowCharacter)};
    if (second.empty() && first.size() == 2 && isDigit(first[0]) && isDigit(first[1])) {
        line.column = first[0] - '0';
        line.value = first[1] - '0';
        return line;
    }
    for (const std::string_view word : {first, second}) {
        int ignored = 0;
        const LineFault fault = word.empty() ? LineFault{} : readNumberWord(word, ignored);
        if (fault.problem != LineProblem::none) {
            return skippedFor(fault);
        }
    }
    if (second.empty() || !words.rest().empty()) {
        return skippedFor({LineProblem::entryShape});
    }
    readNumberWord(first, line.column);
    const LineFault value = readCellWord(second, line.value);
    return value.problem == LineProblem::none ? line : skippedFor(value);
}

RowsLine readRowsLine(std::string_view text, bool tooLong, int row) {
    RowsLine line;
    if (tooLong) {
        line.fault = {LineProblem::tooLong};
        return line;
    }
    Words words(text);
    const std::string_view first = words.next();
    const bool alone = words.rest().empty();
    // A line of digits and dots with a dot in it, or 81 long, is meant as a puzzle line; a row
    // of digits typed without blanks is one number, too big for a cell.
    if (alone && holdsOnlyCellCharacters(first) &&
        (first.size() == puzzleLineLength || first.find('.') != std::string_view::npos)) {
        if (first.size() != puzzleLineLength) {
            line.fault = {LineProblem::puzzleLength, first, static_cast<int>(first.size())};
        } else if (row != 0) {
            line.fault = {LineProblem::puzzleNotFirst};
        } else {
            line.kind = RowsLine::Kind::puzzle;
        }
        return line;
    }
    Words all(text);
    int count = 0;
    for (std::string_view word = all.next(); !word.empty(); word = all.next()) {
        int number = 0;
        const LineFault fault = readCellWord(word, number);
        if (fault.problem != LineProblem::none) {
            line.fault = fault;
            return line;
        }
        if (count < puzzleLineLength) {
            line.numbers[count] = number;
        }
        ++count;
    }
    if (count % boardSize != 0 || count / boardSize > boardSize - row) {
        line.fault = {LineProblem::rowCount, {}, count, row};
        return line;
    }
    line.kind = RowsLine::Kind::rows;
    line.rowCount = count / boardSize;
    return line;
}

} // namespace sudoku
