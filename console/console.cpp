#include "console/console.hpp"

#include <istream>
#include <ostream>
#include <streambuf>

namespace sudoku {

namespace {

constexpr int endOfInput = std::char_traits<char>::eof();

// Space, or one of tab, line feed, vertical tab, form feed and carriage return (9 to 13).
bool isBlank(int ch) {
    return ch == ' ' || static_cast<unsigned>(ch - '\t') <= static_cast<unsigned>('\r' - '\t');
}

bool isDigit(int ch) {
    return ch >= '0' && ch <= '9';
}

// The reads below go straight to the input's buffer. (The program's input buffer shows pending
// output before it reads, so every prompt is on the screen before the program waits.)

// Consumes blanks; returns the first non-blank character (not consumed) or endOfInput.
int skipBlanks(std::streambuf& in) {
    int ch = in.sgetc();
    while (isBlank(ch)) {
        ch = in.snextc();
    }
    return ch;
}

// The start of an unreadable token, kept short and printable for the report.
class TokenExcerpt {
  public:
    void add(int ch) {
        if (length_ < capacity) {
            text_[length_++] = static_cast<char>(ch);
        } else {
            cut_ = true;
        }
    }

    // Writes the excerpt with bytes outside printable ASCII as \xNN.
    void writeTo(std::ostream& out) const {
        constexpr char hex[] = "0123456789ABCDEF";
        for (int i = 0; i < length_; ++i) {
            const auto byte = static_cast<unsigned char>(text_[i]);
            if (byte >= 0x20 && byte < 0x7f) {
                out << text_[i];
            } else {
                out << "\\x" << hex[byte >> 4] << hex[byte & 0xf];
            }
        }
        if (cut_) {
            out << "...";
        }
    }

  private:
    static constexpr int capacity = 24;
    char text_[capacity] = {};
    int length_ = 0;
    bool cut_ = false;
};

// Ends the dialogue's current line, then says on the error channel why the dialogue stopped.
void startStopReport(Console& console) {
    console.out << '\n';
    console.out.flush();
    console.err << "sudoku-helper: ";
}

void reportEndOfInput(Console& console, std::string_view awaited) {
    startStopReport(console);
    console.err << "input ended while waiting for " << awaited << '\n';
    console.err.flush();
}

// Reports a token that is not a number in range; reads on to the token's end for the excerpt.
void reportUnreadable(Console& console, TokenExcerpt& excerpt, std::string_view awaited,
                      std::string_view expected) {
    std::streambuf& in = *console.in.rdbuf();
    for (int ch = in.sgetc(); ch != endOfInput && !isBlank(ch); ch = in.snextc()) {
        excerpt.add(ch);
    }
    startStopReport(console);
    console.err << "could not read \"";
    excerpt.writeTo(console.err);
    console.err << "\" as " << expected << " while waiting for " << awaited << '\n';
    console.err.flush();
}

} // namespace

std::optional<char> takeAnswer(Console& console) {
    std::streambuf& in = *console.in.rdbuf();
    const int ch = skipBlanks(in);
    if (ch == endOfInput) {
        return std::nullopt;
    }
    in.sbumpc();
    return static_cast<char>(ch);
}

std::optional<char> readAnswer(Console& console, std::string_view awaited) {
    const std::optional<char> answer = takeAnswer(console);
    if (!answer) {
        reportEndOfInput(console, awaited);
    }
    return answer;
}

bool readNumber(Console& console, std::string_view awaited, int& number) {
    std::streambuf& in = *console.in.rdbuf();
    int ch = skipBlanks(in);
    if (ch == endOfInput) {
        reportEndOfInput(console, awaited);
        return false;
    }
    TokenExcerpt excerpt;
    const bool negative = ch == '-';
    if (ch == '-' || ch == '+') {
        excerpt.add(ch);
        ch = in.snextc();
    }
    if (!isDigit(ch)) {
        reportUnreadable(console, excerpt, awaited, "a number");
        return false;
    }
    // The magnitude of -2147483648 is one more than the largest positive int.
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    long long magnitude = 0;
    while (isDigit(ch)) {
        magnitude = magnitude * 10 + (ch - '0');
        excerpt.add(ch);
        if (magnitude > limit) {
            in.sbumpc();
            reportUnreadable(console, excerpt, awaited, "a number from -2147483648 to 2147483647");
            return false;
        }
        ch = in.snextc();
    }
    number = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

} // namespace sudoku
