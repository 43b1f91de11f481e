/*
 * Fills a fixed buffer and passes it to the stream when an append finds it full or flush is
 * called, so bytes leave in the order they were appended.
 */
#include "board/text_writer.hpp"

#include <ostream>

namespace sudoku {

TextWriter& TextWriter::appendInParts(std::string_view text) {
    while (!text.empty()) {
        // With 1000 of 1024 bytes used, a 50-byte text puts in 24, flushes, then leaves 26
        // collected.
        if (length_ == capacity) {
            flush();
        }
        const auto room = static_cast<std::string_view::size_type>(capacity - length_);
        const std::string_view part = text.substr(0, room);
        part.copy(text_ + length_, part.size());
        length_ += static_cast<int>(part.size());
        text.remove_prefix(part.size());
    }
    return *this;
}

TextWriter& TextWriter::appendNumber(int value) {
    // Digits are produced backwards from the magnitude, taken as unsigned so that the most
    // negative int has one too.
    char digits[12];
    int start = sizeof(digits);
    unsigned magnitude =
        value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[--start] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // The sign comes last because digits fill from the end: -45 leaves start at 9, three
    // characters.
    if (value < 0) {
        digits[--start] = '-';
    }
    return *this << std::string_view(digits + start, sizeof(digits) - start);
}

void TextWriter::flush() {
    if (length_ > 0) {
        out_.write(text_, length_);
        length_ = 0;
    }
}

} // namespace sudoku
