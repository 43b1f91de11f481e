#include "console/text_writer.hpp"

#include <ostream>

namespace sudoku {

TextWriter& TextWriter::appendInParts(std::string_view text) {
    while (!text.empty()) {
        if (next_ == end_) {
            flush();
        }
        const std::string_view part = text.substr(0, static_cast<std::size_t>(end_ - next_));
        *this << part;
        text.remove_prefix(part.size());
    }
    return *this;
}

void TextWriter::flush() {
    // Straight to the stream's buffer: the stream's own checks cost more than the copy.
    const std::streamsize length = next_ - text_;
    if (length > 0 && out_.rdbuf()->sputn(text_, length) != length) {
        out_.setstate(std::ios_base::badbit);
    }
    next_ = text_;
}

} // namespace sudoku
