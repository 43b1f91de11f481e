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

#include "fuzzing.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <streambuf>
#include <string_view>

using fuzzing::require;

namespace {

// The most output one input may cause before its input is cut off: two puzzles' worth (a solve
// writes about 10 KB), so that inputs of many short "solve an empty grid" answers do not slow
// the campaign down. (Medians of three minutes: 12,209 and 4,820 executions per second without
// and with the sanitizers, against 10,415 and 3,186 with 64 KB.)
constexpr long long outputAllowance = 24LL * 1024;

// Keeps the last bytes written and counts the lines that begin with one of some prefixes.
class TailSink : public sudoku::OutputSink {
  public:
    TailSink() = default;
    explicit TailSink(std::array<std::string_view, 2> linePrefixes) : prefixes_(linePrefixes) {}

    bool write(const char* text, std::size_t length) override {
        take(text, static_cast<std::ptrdiff_t>(length));
        return true;
    }

    // The last bytes written (up to tailSize of them).
    [[nodiscard]] std::string_view tail() const {
        return {tail_, static_cast<std::size_t>(tailLength_)};
    }
    [[nodiscard]] int linesWithPrefix() const { return matches_; }
    [[nodiscard]] long long written() const { return taken_; }

  private:
    static constexpr int tailSize = 512;
    static constexpr int lineStartSize = 32;

    void take(const char* text, std::ptrdiff_t length) {
        taken_ += length;
        if (!prefixes_[0].empty()) {
            countPrefixedLines(text, length);
        }
        const std::ptrdiff_t keep = std::min<std::ptrdiff_t>(length, tailSize);
        const std::ptrdiff_t kept = std::min<std::ptrdiff_t>(tailLength_, tailSize - keep);
        std::memmove(tail_, tail_ + tailLength_ - kept, static_cast<std::size_t>(kept));
        std::memcpy(tail_ + kept, text + length - keep, static_cast<std::size_t>(keep));
        tailLength_ = static_cast<int>(kept + keep);
    }

    // The error channel is short: its lines are followed character by character, and each
    // line's start is matched against the prefixes when the line ends.
    void countPrefixedLines(const char* text, std::ptrdiff_t length) {
        for (std::ptrdiff_t i = 0; i < length; ++i) {
            if (text[i] == '\n') {
                const std::string_view start(lineStart_, static_cast<std::size_t>(lineLength_));
                for (const std::string_view prefix : prefixes_) {
                    matches_ += static_cast<int>(!prefix.empty() && start.starts_with(prefix));
                }
                lineLength_ = 0;
            } else if (lineLength_ < lineStartSize) {
                lineStart_[lineLength_++] = text[i];
            }
        }
    }

    std::array<std::string_view, 2> prefixes_{};
    char tail_[tailSize] = {};
    int tailLength_ = 0;
    long long taken_ = 0;
    char lineStart_[lineStartSize] = {};
    int lineLength_ = 0;
    int matches_ = 0;
};

// Hands the fuzz input to the program in place, a slice at a time, and ends it early once the
// dialogue has written its allowance. Like the program's own input buffer, it shows the pending
// output before it takes the next slice.
class InputView : public std::streambuf {
  public:
    InputView(const std::uint8_t* data, std::size_t size, const TailSink& output)
        : next_(reinterpret_cast<char*>(const_cast<std::uint8_t*>(data))), end_(next_ + size),
          output_(output) {}

    void showBeforeReading(sudoku::Console& console) { console_ = &console; }

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        if (console_ != nullptr) {
            console_->out.flush();
            console_->flushNotices();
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
    sudoku::Console* console_ = nullptr;
};

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

void fuzzing::checkInput(Bytes input) {
    const std::uint8_t* data = input.data();
    const std::size_t size = input.size();
    TailSink outSink;
    // A stop report is one of these lines; every other line the program may write to the error
    // channel is a notice that lets the dialogue go on.
    TailSink errSink({{"sudoku-helper: input ended", "sudoku-helper: could not"}});
    InputView typed(data, size, outSink);
    std::istream in(&typed);
    // The first byte's two low bits also say how the console meets the world, so the fuzzer
    // reaches the terminal's skips and the notices' both flush rules (r and R: channels meet; i
    // and I: a terminal; a blank: neither).
    const int mode = size > 0 ? data[0] & 3 : 0;
    int status = 0;
    {
        sudoku::Console console(in, outSink, errSink,
                                {.atTerminal = (mode & 1) != 0, .channelsMeet = (mode & 2) != 0});
        typed.showBeforeReading(console);
        status = sudoku::runPuzzleLoop(console);
    }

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
        // The stop report is the last line, but for the go-on line of what was typed, which a
        // terminal gets after it when entry stops.
        std::string_view beforeResume = errTail;
        constexpr std::string_view resume =
            "sudoku-helper: to go on later, type this line at the first question:\nr ";
        if (const std::size_t at = errTail.rfind(resume); at != std::string_view::npos) {
            require((mode & 1) != 0);
            require(errTail.size() - at == resume.size() + 81 + 1);
            beforeResume = errTail.substr(0, at);
        }
        const std::size_t lastLine = beforeResume.rfind('\n', beforeResume.size() - 2);
        require(endsWith(beforeResume, "\n") &&
                beforeResume.substr(lastLine == std::string_view::npos ? 0 : lastLine + 1)
                    .starts_with("sudoku-helper: "));
        require(endsWith(outTail, "\n"));
    }
}
