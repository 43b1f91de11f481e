// Runs the whole dialogue with the fuzz input as what the user typed, and checks that it ended
// the way the program promises: status 0 only at the closing question, status 1 only with a
// stop report on the error channel. Crashes, sanitizer findings and hangs are libFuzzer's.

#include "console/console.hpp"
#include "dialogue/puzzle_loop.hpp"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

namespace {

// Keeps only the last bytes written, and counts the lines that begin with a given prefix.
class TailSink : public std::streambuf {
  public:
    explicit TailSink(std::string_view linePrefix) : linePrefix_(linePrefix) {}

    [[nodiscard]] std::string tail() const { return tail_; }
    [[nodiscard]] int linesWithPrefix() const { return matches_; }

  protected:
    int_type overflow(int_type ch) override {
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            take(traits_type::to_char_type(ch));
        }
        return traits_type::not_eof(ch);
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        for (std::streamsize i = 0; i < count; ++i) {
            take(text[i]);
        }
        return count;
    }

  private:
    void take(char ch) {
        tail_ += ch;
        if (tail_.size() > 512) {
            tail_.erase(0, 256);
        }
        if (linePosition_ >= 0 && linePosition_ < static_cast<int>(linePrefix_.size())) {
            linePosition_ =
                ch == linePrefix_[static_cast<std::size_t>(linePosition_)] ? linePosition_ + 1 : -1;
            if (linePosition_ == static_cast<int>(linePrefix_.size())) {
                ++matches_;
            }
        }
        if (ch == '\n') {
            linePosition_ = 0;
        }
    }

    std::string_view linePrefix_;
    std::string tail_;
    int linePosition_ = 0;
    int matches_ = 0;
};

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    TailSink outSink("");
    TailSink errSink("sudoku-helper: ");
    std::ostream out(&outSink);
    std::ostream err(&errSink);
    sudoku::Console console{in, out, err};

    const int status = sudoku::runPuzzleLoop(console);
    out.flush();
    err.flush();

    const std::string outTail = outSink.tail();
    const std::string closingQuestion = "do you want to enter another puzzle? (y/n): ";
    if (status == sudoku::exitFinished) {
        require(errSink.linesWithPrefix() == 0);
        require(endsWith(outTail, closingQuestion) || endsWith(outTail, closingQuestion + "\n"));
    } else {
        require(status == sudoku::exitStopped);
        require(errSink.linesWithPrefix() == 1);
        require(endsWith(errSink.tail(), "\n"));
        require(endsWith(outTail, "\n"));
    }
    return 0;
}
