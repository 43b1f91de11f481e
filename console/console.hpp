#pragma once

// The console the dialogue talks through, and the reads every question and entry share.
// A read that cannot go on (input ended or failed, or a number that cannot be read from piped
// input) reports why on the error channel and fails (no answer, or false for a number);
// callers then end the dialogue without writing more. At a terminal a number that cannot be
// read is skipped instead, with a line on the error channel, and the read goes on.

#include "console/fd_streams.hpp"

#include <iosfwd>
#include <optional>
#include <string_view>

namespace sudoku {

// The channels of one dialogue: the user's typing, the dialogue, and the reason for a stop.
struct Console {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    // Whether a person types at a terminal, who can correct a typo: an unreadable number is
    // then skipped rather than ending the run, as it does for a script's piped input.
    bool atTerminal = false;
    // The buffer that `in` reads a file descriptor through, when it does: it tells a failed
    // read from the end of input.
    const FdInputBuffer* source = nullptr;
    // Whether the error channel reaches the same place as the dialogue (one terminal, pipe or
    // file), where the order of their lines shows.
    bool channelsMeet = false;
};

// Starts a notice on the error channel (a warning or a hint) and returns the channel. Where the
// channels meet, what the dialogue printed so far goes out first, so the notice follows it.
std::ostream& startNotice(Console& console);

// Ends a notice. Where the channels meet it goes out now; elsewhere it goes out before the
// program next waits for input, or at the end, in as few writes as the dialogue's own text.
void endNotice(Console& console);

// Whether reading the input failed (rather than ended).
bool inputFailed(const Console& console);

// Whether the dialogue cannot go on: reading the input failed, or writing the output did. Each
// read below checks the output first, so the dialogue stops at its first read after a failed
// write, with the reason reported.
bool dialogueBroken(const Console& console);

// Next non-blank character, consuming only it; nothing at end of input, which is not reported,
// or when reading failed, which is.
std::optional<char> takeAnswer(Console& console);

// Next non-blank character, consuming only it; at end of input reports the stop.
// `awaited` names what the dialogue was waiting for, for the report.
std::optional<char> readAnswer(Console& console, std::string_view awaited);

// Reads the next signed 32-bit decimal number into `number`: blanks, an optional sign, digits.
// Consumes only those; the first non-digit stays in the input. A token that is not such a
// number is consumed up to the next blank: at a terminal it is skipped, with a line naming it
// and `awaited`, and the read goes on; otherwise the stop is reported. False, with the stop
// reported, at end of input or on such a token from piped input; `number` is then left as it
// was.
bool readNumber(Console& console, std::string_view awaited, int& number);

} // namespace sudoku
