#pragma once

// The console the dialogue talks through, the notices it writes beside the dialogue, and the
// reads every question and entry share. A read that cannot go on (input ended or failed, or a
// number that cannot be read from piped input) reports why on the error channel and fails (no
// answer, or false for a number); callers then end the dialogue without writing more. At a
// terminal each question takes a line of its own, and the entry reads whole lines.

#include "console/fd_streams.hpp"
#include "console/text_writer.hpp"

#include <iosfwd>
#include <optional>
#include <string_view>

namespace sudoku {

// How the console meets the world, decided once when it is made.
struct ConsoleSettings {
    // Whether a person types at a terminal, who can correct a typo: an unreadable number is
    // then skipped rather than ending the run, as it does for a script's piped input.
    bool atTerminal = false;
    // Whether the error channel reaches the same place as the dialogue (one terminal, pipe or
    // file), where the order of their lines shows.
    bool channelsMeet = false;
    // The buffer that the input reads a file descriptor through, when it does: it tells a
    // failed read from the end of input.
    const FdInputBuffer* source = nullptr;
};

// The channels of one dialogue: the user's typing, the dialogue, and the error channel, each
// output with the one buffer it is written through. The error channel is private: only a
// Notice writes to it, so that every line there keeps its place beside the dialogue.
class Console {
  public:
    Console(std::istream& input, OutputSink& dialogue, OutputSink& errors,
            ConsoleSettings settings = {})
        : in(input), out(dialogue), atTerminal(settings.atTerminal),
          channelsMeet(settings.channelsMeet), source(settings.source), err_(errors) {}

    // Has the input buffer show the dialogue, then the notices, before each read of its
    // descriptor.
    void showBeforeReading(FdInputBuffer& buffer) { buffer.showBeforeReading(out, err_); }

    // Hands the notices collected so far to their sink (at the end, or in a test).
    void flushNotices() { err_.flush(); }

    std::istream& in;
    TextWriter out;
    const bool atTerminal;
    const bool channelsMeet;
    const FdInputBuffer* const source;

  private:
    friend class Notice;
    TextWriter err_;
};

// Text the user typed, to be shown in a notice: bytes outside printable ASCII appear as \xNN.
struct Printable {
    std::string_view text;
};

// One notice on the error channel (a warning, a hint, a skipped typo, a stop report), written
// as whole lines while it lives. Where the channels meet, what the dialogue printed so far goes
// out before it and the notice right after it, so their lines keep their order; elsewhere it
// waits until the program next waits for input, or ends, so a batch writes in as few blocks as
// without notices. Nothing else writes to the error channel.
class Notice {
  public:
    explicit Notice(Console& console);
    Notice(const Notice&) = delete;
    Notice& operator=(const Notice&) = delete;
    ~Notice();

    template <typename Text> Notice& operator<<(const Text& text) {
        console_.err_ << text;
        return *this;
    }
    Notice& operator<<(Printable text);

  private:
    Console& console_;
};

// Text the user typed, quoted in a note: its start, printable, with [...] where it was cut, so
// that the cut is never taken for the dots of a puzzle line.
struct Quoted {
    std::string_view text;
};
Notice& operator<<(Notice& notice, Quoted quoted);

// Whether reading the input failed (rather than ended).
bool inputFailed(const Console& console);

// Whether the dialogue cannot go on: reading the input failed, or writing the output did. Each
// read below checks the output first, so the dialogue stops at its first read after a failed
// write, with the reason reported.
bool dialogueBroken(const Console& console);

// What `Question::awaited` is for the closing question, whose input may end without a stop:
// there the end of input is as good as declining.
constexpr std::string_view endIsAnAnswer;

// A question the dialogue asks, and the answers it takes.
struct Question {
    // What the dialogue waits for, for a stop report: "the answer to \"see grid? (y/n)\"".
    std::string_view awaited;
    // At a terminal, the characters it takes; another is skipped with its line. Empty: any.
    std::string_view answers = {};
    // What a note on a skipped answer says it takes: "answer y or n (lower case)".
    std::string_view takes = {};
    // Whether the rest of the answer's line is kept for what follows (the mode question's, for
    // the numbers); otherwise, at a terminal, it is dropped.
    bool keepsLine = false;
};

// Next non-blank character, consuming only it: the answer to a question. Nothing at end of
// input, which is reported as a stop, naming what the dialogue was waiting for, unless that is
// endIsAnAnswer; and nothing when reading failed, which is always reported. At a terminal, each
// question takes a line of its own: a character it does not take is skipped with the rest of
// its line, with a note saying what it takes, and the question waits for the next line; after
// an answer it takes, the rest of the line is dropped (unless kept), with a note when not blank.
std::optional<char> readAnswer(Console& console, const Question& question);

// The same for a character that is not the answer to a question (a position's row letter).
std::optional<char> readCharacter(Console& console, std::string_view awaited);

// At a terminal, whether nothing but blanks is left of the line typed (consuming those blanks);
// false elsewhere, where lines mean nothing.
bool lineEnded(Console& console);

// One line typed at a terminal, taken whole: what the entry reads at a time there.
class TypedLine {
  public:
    // Longer than any entry: a puzzle's 81 numbers with blanks take 161.
    static constexpr int capacity = 1024;

    // The line without its line feed and the blanks at either end; only its start when it is
    // too long.
    [[nodiscard]] std::string_view text() const {
        return {text_, static_cast<std::size_t>(length_)};
    }
    // Whether it is longer than `capacity`.
    [[nodiscard]] bool tooLong() const { return tooLong_; }

  private:
    friend bool readLine(Console& console, std::string_view awaited, TypedLine& line);
    char text_[capacity] = {};
    int length_ = 0;
    bool tooLong_ = false;
};

// At a terminal: waits for a line with more than blanks on it and takes it whole, as far as the
// terminal has handed it over (a line ended by Ctrl-D has no line feed, and waiting for one
// would take the next line too). False when the dialogue cannot go on: the input ended or
// failed, reported as a stop naming `awaited`, or the output failed.
bool readLine(Console& console, std::string_view awaited, TypedLine& line);

// The note that an answer was taken from the first character of a longer line, the rest of it
// skipped: "sudoku-helper: took y from \"yes\" and skipped the rest of the line".
void noteTakenAnswer(Console& console, std::string_view line);

// Reads the next signed 32-bit decimal number into `number`: blanks, an optional sign, digits.
// Consumes only those; the first non-digit stays in the input. False, with the stop reported
// naming `awaited` ("the value for row B, column 4"), at the end of input, or on a token that is
// not such a number; `number` is then left as it was. (At a terminal the entry reads whole lines
// instead, and names what is wrong with one without stopping.)
bool readNumber(Console& console, std::string_view awaited, int& number);

// Reads `count` numbers at once when the input already holds them as single digits each
// followed by one blank (after any blanks), the usual typing of a row: they read as readNumber
// would read them one by one, consuming the same. Otherwise reads nothing and returns false
// (leading blanks may be consumed, which readNumber would skip anyway).
bool takeSingleDigits(Console& console, int* numbers, int count);

} // namespace sudoku
