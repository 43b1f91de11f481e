#pragma once

// The console the dialogue talks through, the notices it writes beside the dialogue, and the
// reads every question and entry share. A read that cannot go on (input ended or failed, or a
// number that cannot be read from piped input) reports why on the error channel and fails (no
// answer, or false for a number); callers then end the dialogue without writing more. At a
// terminal a number that cannot be read is skipped instead, with a line on the error channel,
// and the read goes on.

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
// output with the one buffer it is written through.
struct Console {
    Console(std::istream& input, OutputSink& dialogue, OutputSink& errors,
            ConsoleSettings settings = {})
        : in(input), out(dialogue), err(errors), atTerminal(settings.atTerminal),
          channelsMeet(settings.channelsMeet), source(settings.source) {}

    std::istream& in;
    TextWriter out;
    TextWriter err; // written only through a Notice
    bool atTerminal;
    bool channelsMeet;
    const FdInputBuffer* source;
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
        console_.err << text;
        return *this;
    }

  private:
    Console& console_;
};

// Whether reading the input failed (rather than ended).
bool inputFailed(const Console& console);

// Whether the dialogue cannot go on: reading the input failed, or writing the output did. Each
// read below checks the output first, so the dialogue stops at its first read after a failed
// write, with the reason reported.
bool dialogueBroken(const Console& console);

// What `readAnswer` is told for a question whose input may end without a stop: the closing
// question, where the end of input is as good as declining.
constexpr std::string_view endIsAnAnswer;

// Next non-blank character, consuming only it. Nothing at end of input, which is reported as a
// stop, naming what the dialogue was waiting for (`awaited`), unless that is endIsAnAnswer; and
// nothing when reading failed, which is always reported.
std::optional<char> readAnswer(Console& console, std::string_view awaited);

// Reads the next signed 32-bit decimal number into `number`: blanks, an optional sign, digits.
// Consumes only those; the first non-digit stays in the input. A token that is not such a
// number is consumed up to the next blank: at a terminal it is skipped, with a line naming it
// and `awaited`, and the read goes on; otherwise the stop is reported. False, with the stop
// reported, at end of input or on such a token from piped input; `number` is then left as it
// was.
bool readNumber(Console& console, std::string_view awaited, int& number);

} // namespace sudoku
