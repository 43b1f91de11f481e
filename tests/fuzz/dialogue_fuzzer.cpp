// Runs the whole dialogue with the fuzz input as what the user typed, and checks that it ended
// the way the program promises: status 0 only at the closing question, with no stop report;
// status 1 only with exactly one stop report, as the last line of the error channel. Crashes,
// sanitizer findings and hangs are libFuzzer's.
//
// The harness keeps out of the program's way: the input is read in place, and the sinks take
// whole blocks and keep only what the checks need. Each input may make the dialogue write a
// bounded amount: past it the input ends, which the dialogue must handle like any other end.

#include "console/console.hpp"
#include "dialogue/puzzle_loop.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string_view>

namespace {

// The most output one input may cause before its input is cut off: two puzzles' worth (a solve
// writes about 10 KB), so that inputs of many short "solve an empty grid" answers do not slow
// the campaign down. (Medians of three minutes: 12,209 and 4,820 executions per second without
// and with the sanitizers, against 10,415 and 3,186 with 64 KB.)
constexpr long long outputAllowance = 24LL * 1024;

// Keeps the last bytes written and counts the lines that begin with a prefix. Written through
// its own buffer, so that the program's small writes cost no virtual call each.
class TailSink : public std::streambuf {
  public:
    explicit TailSink(std::string_view linePrefix) : linePrefix_(linePrefix) {
        setp(buffer_, buffer_ + sizeof buffer_);
    }

    // The last bytes written (up to tailSize of them), once the buffer has been taken in.
    [[nodiscard]] std::string_view tail() {
        sync();
        return {tail_, static_cast<std::size_t>(tailLength_)};
    }
    [[nodiscard]] int linesWithPrefix() {
        sync();
        return matches_;
    }
    [[nodiscard]] long long written() const { return taken_ + (pptr() - pbase()); }

  protected:
    int_type overflow(int_type ch) override {
        sync();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    int sync() override {
        take(pbase(), pptr() - pbase());
        setp(buffer_, buffer_ + sizeof buffer_);
        return 0;
    }

  private:
    static constexpr int tailSize = 512;

    void take(const char* text, std::ptrdiff_t length) {
        taken_ += length;
        if (!linePrefix_.empty()) {
            countPrefixedLines(text, length);
        }
        const std::ptrdiff_t keep = std::min<std::ptrdiff_t>(length, tailSize);
        const std::ptrdiff_t kept = std::min<std::ptrdiff_t>(tailLength_, tailSize - keep);
        std::memmove(tail_, tail_ + tailLength_ - kept, static_cast<std::size_t>(kept));
        std::memcpy(tail_ + kept, text + length - keep, static_cast<std::size_t>(keep));
        tailLength_ = static_cast<int>(kept + keep);
    }

    // The error channel is short: its lines are followed character by character.
    void countPrefixedLines(const char* text, std::ptrdiff_t length) {
        for (std::ptrdiff_t i = 0; i < length; ++i) {
            const char ch = text[i];
            if (linePosition_ >= 0 && linePosition_ < static_cast<int>(linePrefix_.size())) {
                const bool same = ch == linePrefix_[static_cast<std::size_t>(linePosition_)];
                linePosition_ = same ? linePosition_ + 1 : -1;
                matches_ += static_cast<int>(linePosition_ == static_cast<int>(linePrefix_.size()));
            }
            if (ch == '\n') {
                linePosition_ = 0;
            }
        }
    }

    std::string_view linePrefix_;
    char buffer_[4096];
    char tail_[tailSize] = {};
    int tailLength_ = 0;
    long long taken_ = 0;
    int linePosition_ = 0;
    int matches_ = 0;
};

// Hands the fuzz input to the program in place, a slice at a time, and ends it early once the
// dialogue has written its allowance.
class InputView : public std::streambuf {
  public:
    InputView(const std::uint8_t* data, std::size_t size, const TailSink& output)
        : next_(reinterpret_cast<char*>(const_cast<std::uint8_t*>(data))), end_(next_ + size),
          output_(output) {}

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        if (next_ == end_ || output_.written() > outputAllowance) {
            return traits_type::eof();
        }
        char* const start = next_;
        next_ += std::min<std::ptrdiff_t>(end_ - next_, slice);
        setg(start, start, next_);
        return traits_type::to_int_type(*gptr());
    }

  private:
    static constexpr std::ptrdiff_t slice = 64;
    char* next_;
    char* const end_;
    const TailSink& output_;
};

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

void require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TailSink outSink("");
    TailSink errSink("sudoku-helper: ");
    InputView input(data, size, outSink);
    std::istream in(&input);
    std::ostream out(&outSink);
    std::ostream err(&errSink);
    sudoku::Console console{in, out, err};

    const int status = sudoku::runPuzzleLoop(console);
    out.flush();
    err.flush();

    const std::string_view outTail = outSink.tail();
    const std::string_view errTail = errSink.tail();
    constexpr std::string_view closingQuestion = "do you want to enter another puzzle? (y/n): ";
    constexpr std::string_view closedByEnd = "do you want to enter another puzzle? (y/n): \n";
    if (status == sudoku::exitFinished) {
        require(errSink.linesWithPrefix() == 0);
        require(endsWith(outTail, closingQuestion) || endsWith(outTail, closedByEnd));
    } else {
        require(status == sudoku::exitStopped);
        require(errSink.linesWithPrefix() == 1);
        // The stop report is the last line.
        const std::size_t lastLine = errTail.rfind('\n', errTail.size() - 2);
        require(endsWith(errTail, "\n") &&
                errTail.substr(lastLine == std::string_view::npos ? 0 : lastLine + 1)
                    .starts_with("sudoku-helper: "));
        require(endsWith(outTail, "\n"));
    }
    return 0;
}
