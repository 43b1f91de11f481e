#pragma once

// The console the dialogue talks through, and the reads every question and entry share.
// A read that cannot go on (input ended, or a number that cannot be read) reports why on
// the error channel and fails (no answer, or false for a number); callers then end the
// dialogue without writing more.

#include <iosfwd>
#include <optional>
#include <string_view>

namespace sudoku {

// The channels of one dialogue: the user's typing, the dialogue, and the reason for a stop.
struct Console {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Next non-blank character, consuming only it; nothing at end of input (which is not reported).
std::optional<char> takeAnswer(Console& console);

// Next non-blank character, consuming only it; at end of input reports the stop.
// `awaited` names what the dialogue was waiting for, for the report.
std::optional<char> readAnswer(Console& console, std::string_view awaited);

// Reads the next signed 32-bit decimal number into `number`: blanks, an optional sign, digits.
// Consumes only those; the first non-digit stays in the input. False, with the stop reported,
// at end of input or on a token that is not such a number; `number` is then left as it was.
bool readNumber(Console& console, std::string_view awaited, int& number);

} // namespace sudoku
