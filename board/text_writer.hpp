#pragma once

// Output put together in a fixed buffer and handed to the stream in one write, which costs far
// less than inserting a line's many small parts into the stream one by one.

#include <cstring>
#include <iosfwd>
#include <string_view>

namespace sudoku {

class TextWriter {
  public:
    explicit TextWriter(std::ostream& out) : out_(out) {}
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    // Whatever is still collected goes to the stream.
    ~TextWriter() { flush(); }

    // Appends the text; a full buffer is written out first, so any length fits.
    TextWriter& operator<<(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(capacity - length_)) {
            return appendInParts(text);
        }
        std::memcpy(text_ + length_, text.data(), text.size());
        length_ += static_cast<int>(text.size());
        return *this;
    }
    TextWriter& operator<<(char ch) { return *this << std::string_view(&ch, 1); }
    // Appends the value in decimal, with a minus sign when negative.
    TextWriter& operator<<(int value) {
        if (value >= 0 && value <= 9) {
            return *this << static_cast<char>('0' + value);
        }
        return appendNumber(value);
    }

    // Writes what has been collected to the stream.
    void flush();

  private:
    TextWriter& appendInParts(std::string_view text);
    TextWriter& appendNumber(int value);

    static constexpr int capacity = 1024;
    std::ostream& out_;
    char text_[capacity];
    int length_ = 0;
};

} // namespace sudoku
