#pragma once

// The words of a hint: each line built whole, then handed to a line collector, which the
// dialogue binds to the error channel. Each rung words its own steps with the pieces here, so a
// technique's search and its words sit in one file.

#include "advice/step.hpp"

#include <cstddef>
#include <string_view>

namespace sudoku::ladder {

// What the dialogue writes before each line of a hint, and the widest a line may be with it, so
// that none wraps on a terminal.
inline constexpr std::string_view hintLead = "hint: ";
inline constexpr int widestLine = 110;

// One line of a hint, built whole before it is handed on, so that a step can choose to take two
// lines when one would be too wide. Past its capacity, text is dropped.
class HintLine {
  public:
    HintLine& operator<<(std::string_view text);
    HintLine& operator<<(char ch) { return *this << std::string_view(&ch, 1); }
    HintLine& operator<<(int value);
    [[nodiscard]] std::string_view text() const {
        return {text_, static_cast<std::size_t>(length_)};
    }
    [[nodiscard]] int width() const { return length_; }

  private:
    static constexpr int capacity = 256;
    char text_[capacity];
    int length_ = 0;
};

// Where a hint's lines go, one whole line at a time, without its lead or line feed.
class LineCollector {
  public:
    virtual void take(std::string_view line) = 0;

  protected:
    LineCollector() = default;
    LineCollector(const LineCollector&) = default;
    LineCollector& operator=(const LineCollector&) = default;
    ~LineCollector() = default;
};

// Counts the lines handed to it, to see how long a hint would be.
class LineCounter final : public LineCollector {
  public:
    void take(std::string_view /*line*/) override { ++count_; }
    [[nodiscard]] int count() const { return count_; }

  private:
    int count_ = 0;
};

// Where a step's words go, with the name of its technique, which ends each elimination.
struct StepWords {
    LineCollector& lines;
    std::string_view technique;
};

// The words each rung gives its steps: the lines that show the pattern and what it rules out.
using Words = void (*)(const LadderStep& step, const StepWords& words);

// "B3", "row B", "column 3", "box 3".
void printCell(HintLine& line, int cell);
void printUnit(HintLine& line, int unit);

// The numbers of a number set, ascending, the last two joined by `last` ("and", "or").
void printNumbers(HintLine& line, int numbers, std::string_view last);

// "B3", "B3 and B7", "B3, B5 and B7".
void printCells(HintLine& line, const int* cells, int count);

// The cells of a set, in reading order, the same way, the last two joined by `last`.
void printCellSet(HintLine& line, const CellSet& set, std::string_view last = " and ");

// "rows B and F", "columns 2, 4 and 7": the kind once, then the names.
void printLines(HintLine& line, const int* lineUnits, int count);

// A step's reason and what it rules out: one line "<reason>, so ... (<technique>)", or, when
// that is too wide, "<reason>:" and then "so ..." on a line of its own.
void sayReasoned(const StepWords& words, const HintLine& reason, const LadderStep& step);

// "either way <a> or <b> holds <n>, so ... (<technique>)", the last line of a two-way step.
void sayEitherWay(const StepWords& words, int a, int b, int number, const LadderStep& step);

// "<start>, so ... (<technique>)": `start` and the ending of every elimination, one line.
void sayEnding(const StepWords& words, const HintLine& start, const LadderStep& step);

} // namespace sudoku::ladder
