#pragma once

// A channel's output, put together in one fixed buffer and handed to its sink in whole blocks:
// one write for many lines costs far less than a write, or a stream insertion, per part.

#include <cstddef>
#include <cstring>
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

// Where a writer's text goes: a file descriptor, or what a test keeps.
class OutputSink {
  public:
    // Takes the whole text; false when it could not.
    virtual bool write(const char* text, std::size_t length) = 0;

  protected:
    OutputSink() = default;
    OutputSink(const OutputSink&) = default;
    OutputSink& operator=(const OutputSink&) = default;
    ~OutputSink() = default;
};

class TextWriter {
  public:
    explicit TextWriter(OutputSink& sink) : sink_(sink) {}
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    // Whatever is still collected goes to the sink.
    ~TextWriter() { flush(); }

    // Appends the text; any length fits.
    TextWriter& operator<<(std::string_view text) {
        if (text.size() > static_cast<std::size_t>(text_ + room - next_)) {
            return appendInParts(text);
        }
        std::memcpy(next_, text.data(), text.size());
        next_ += text.size();
        writeFullBlock();
        return *this;
    }

    TextWriter& operator<<(char ch) { return *this << std::string_view(&ch, 1); }

    // Appends the value in decimal, with a minus sign when negative.
    TextWriter& operator<<(int value) {
        char text[maxDecimalLength];
        return *this << std::string_view(
                   text, static_cast<std::size_t>(formatDecimal(text, value) - text));
    }

    // Room for `length` characters straight in the buffer; the caller fills at most that many
    // and ends the text with `commit`. The length is checked when the program is compiled; the
    // room is there whatever was written before, since a full block is handed on at once and so
    // less than blockSize characters ever wait, leaving at least reserveLimit free.
    template <int length> [[nodiscard]] char* reserve() const {
        static_assert(length > 0 && length <= reserveLimit, "reserved room past the buffer");
        return next_;
    }

    // Appends `length` characters of `text`, which may be read up to `span` characters: a text
    // that fits is copied as `span` characters at once, a copy whose size is known when the
    // program is compiled and so needs no call (what is copied past `length` is not taken).
    template <int span> void appendWithin(const char* text, std::size_t length) {
        if (length > static_cast<std::size_t>(span)) {
            *this << std::string_view(text, length);
            return;
        }
        char* const at = reserve<span>();
        std::memcpy(at, text, span);
        commit(at + length);
    }

    // Takes the text written into reserved room up to `end`.
    void commit(char* end) {
        next_ = end;
        writeFullBlock();
    }

    // Hands everything collected to the sink.
    void flush();

    // Whether the sink has refused text; what it refused is dropped.
    [[nodiscard]] bool failed() const { return failed_; }

    // The size of the blocks handed to the sink while the buffer fills.
    static constexpr int blockSize = 1 << 16;
    // The most characters one `reserve` can promise. The buffer has this much room past a
    // block, so every block handed on is exactly blockSize long: reserved room never cuts one
    // short.
    static constexpr int reserveLimit = 4096;

  private:
    static constexpr int room = blockSize + reserveLimit;

    TextWriter& appendInParts(std::string_view text);
    // Hands a full block to the sink and keeps what lies past it.
    void writeFullBlock() {
        if (next_ - text_ >= blockSize) {
            writeBlock();
        }
    }
    void writeBlock();
    void hand(const char* text, std::size_t length);

    OutputSink& sink_;
    bool failed_ = false;
    char text_[room];
    char* next_ = text_;
};

} // namespace sudoku
