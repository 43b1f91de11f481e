/*
 * Hands collected text to the sink in blocks of blockSize, or whatever is there on flush, and
 * drops it from the buffer even when the write fails.
 */
#include "console/text_writer.hpp"

#include <algorithm>

namespace sudoku {

TextWriter& TextWriter::appendInParts(std::string_view text) {
    while (!text.empty()) {
        const auto part = std::min(text.size(), static_cast<std::size_t>(text_ + room - next_));
        std::memcpy(next_, text.data(), part);
        next_ += part;
        text.remove_prefix(part);
        writeFullBlock();
    }
    return *this;
}

void TextWriter::writeBlock() {
    hand(text_, blockSize);
    // Needs at least blockSize bytes collected, or the negative difference becomes a huge size.
    const auto rest = static_cast<std::size_t>(next_ - text_ - blockSize);
    std::memmove(text_, text_ + blockSize, rest);
    next_ = text_ + rest;
}

void TextWriter::flush() {
    hand(text_, static_cast<std::size_t>(next_ - text_));
    next_ = text_;
}

void TextWriter::hand(const char* text, std::size_t length) {
    if (length > 0 && !sink_.write(text, length)) {
        // Stays set after later writes succeed.
        failed_ = true;
    }
}

} // namespace sudoku
