#include "dialogue/console.hpp"

#include <istream>
#include <ostream>
#include <streambuf>

namespace sudoku {

namespace {

constexpr int endOfInput = std::char_traits<char>::eof();

bool isBlank(int ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f';
}

bool isDigit(int ch) {
    return ch >= '0' && ch <= '9';
}

// Next input character without consuming it. (The program's input buffer shows pending
// output before it reads, so every prompt is on the screen before the program waits.)
int peekChar(Console& console) {
    return console.in.rdbuf()->sgetc();
}

void skipChar(Console& console) {
    console.in.rdbuf()->sbumpc();
}

// Consumes blanks; returns the first non-blank character (not consumed) or endOfInput.
int skipBlanks(Console& console) {
    int ch = peekChar(console);
    while (ch != endOfInput && isBlank(ch)) {
        skipChar(console);
        ch = peekChar(console);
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
    for (int ch = peekChar(console); ch != endOfInput && !isBlank(ch); ch = peekChar(console)) {
        excerpt.add(ch);
        skipChar(console);
    }
    startStopReport(console);
    console.err << "could not read \"";
    excerpt.writeTo(console.err);
    console.err << "\" as " << expected << " while waiting for " << awaited << '\n';
    console.err.flush();
}

} // namespace

std::optional<char> takeAnswer(Console& console) {
    const int ch = skipBlanks(console);
    if (ch == endOfInput) {
        return std::nullopt;
    }
    skipChar(console);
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
    int ch = skipBlanks(console);
    if (ch == endOfInput) {
        reportEndOfInput(console, awaited);
        return false;
    }
    TokenExcerpt excerpt;
    const bool negative = ch == '-';
    if (ch == '-' || ch == '+') {
        excerpt.add(ch);
        skipChar(console);
        ch = peekChar(console);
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
        skipChar(console);
        if (magnitude > limit) {
            reportUnreadable(console, excerpt, awaited, "a number from -2147483648 to 2147483647");
            return false;
        }
        ch = peekChar(console);
    }
    number = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

} // namespace sudoku
