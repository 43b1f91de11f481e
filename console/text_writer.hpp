#pragma once

// Output put together in a fixed buffer and handed to the stream in one write, which costs far
// less than inserting a line's many small parts into the stream one by one.

#include <cstring>
#include <iosfwd>
#include <string_view>

namespace sudoku {

// The most characters an int takes in decimal: a minus sign and ten digits.
constexpr int maxDecimalLength = 11;

// Writes the value in decimal at `at`, with a minus sign when negative; returns the end.
inline char* formatDecimal(char* at, int value) {
    if (value >= 0 && value <= 9) {
        *at = static_cast<char>('0' + value);
        return at + 1;
    }
    char digits[maxDecimalLength];
    char* start = digits + maxDecimalLength;
    // The magnitude is taken as unsigned so that the most negative int has one too.
    unsigned magnitude =
        value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        *--start = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        *--start = '-';
    }
    const auto length = static_cast<std::size_t>(digits + maxDecimalLength - start);
    std::memcpy(at, start, length);
    return at + length;
}

class TextWriter {
  public:
    explicit TextWriter(std::ostream& out) : out_(out) {}
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    // Whatever is still collected goes to the stream.
    ~TextWriter() { flush(); }

    // Appends the text; a full buffer is written out first, so any length fits.
    TextWriter& operator<<(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(end_ - next_)) {
            return appendInParts(text);
        }
        std::memcpy(next_, text.data(), text.size());
        next_ += text.size();
        return *this;
    }

    // Appends the value in decimal, with a minus sign when negative.
    TextWriter& operator<<(int value) {
        char text[maxDecimalLength];
        return *this << std::string_view(
                   text, static_cast<std::size_t>(formatDecimal(text, value) - text));
    }

    // Room for at least `length` characters straight in the buffer, writing out what is
    // collected first if need be; the caller fills it and ends the text with `commit`.
    char* reserve(int length) {
        if (length > end_ - next_) {
            flush();
        }
        return next_;
    }

    // Takes the text written into reserved room up to `end`.
    void commit(char* end) { next_ = end; }

    // Writes what has been collected to the stream.
    void flush();

    // The most characters one `reserve` can promise.
    static constexpr int capacity = 4096;

  private:
    TextWriter& appendInParts(std::string_view text);

    std::ostream& out_;
    char text_[capacity];
    char* next_ = text_;
    char* const end_ = text_ + capacity;
};

} // namespace sudoku
