#include "console/console.hpp"

#include <cstring>
#include <istream>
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

    // Prints the excerpt with bytes outside printable ASCII as \xNN.
    void printTo(Notice& out) const {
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

// Reports that reading the input failed, with the system's reason.
void reportReadFailure(Console& console) {
    console.out << '\n';
    Notice(console) << "sudoku-helper: could not read standard input: "
                    << std::string_view(std::strerror(console.source->readError())) << '\n';
}

// Reports that the input ended, or that reading it failed, while the dialogue waited.
void reportEndOfInput(Console& console, std::string_view awaited) {
    if (inputFailed(console)) {
        reportReadFailure(console);
        return;
    }
    console.out << '\n';
    Notice(console) << "sudoku-helper: input ended while waiting for " << awaited << '\n';
}

// Reports that the dialogue could not be written, when a write has failed (the reader has gone,
// or the device is full): a dialogue the user cannot see is not going on. Returns whether it
// did.
bool stopOnFailedOutput(Console& console) {
    if (!console.out.failed()) {
        return false;
    }
    Notice(console) << "sudoku-helper: could not write the dialogue to standard output\n";
    return true;
}

// Consumes and returns the next non-blank character, or returns endOfInput.
int takeCharacter(std::streambuf& in) {
    const int ch = skipBlanks(in);
    if (ch != endOfInput) {
        in.sbumpc();
    }
    return ch;
}

// Consumes the rest of an unreadable token, up to the next blank, into its excerpt.
void finishToken(std::streambuf& in, TokenExcerpt& excerpt) {
    for (int ch = in.sgetc(); ch != endOfInput && !isBlank(ch); ch = in.snextc()) {
        excerpt.add(ch);
    }
}

// Reports a token that is not a number in range, ending the dialogue.
void reportUnreadable(Console& console, const TokenExcerpt& excerpt, std::string_view awaited,
                      std::string_view expected) {
    console.out << '\n';
    Notice notice(console);
    notice << "sudoku-helper: could not read \"";
    excerpt.printTo(notice);
    notice << "\" as " << expected << " while waiting for " << awaited << '\n';
}

// Reports a token that is not a number in range as skipped; the dialogue's output is untouched.
void reportSkipped(Console& console, const TokenExcerpt& excerpt, std::string_view awaited,
                   std::string_view expected) {
    Notice notice(console);
    notice << "sudoku-helper: skipped \"";
    excerpt.printTo(notice);
    notice << "\": not " << expected << "; the next number typed is " << awaited << '\n';
}

// What scanning for a number found.
enum class Scan { number, endOfInput, notANumber, outOfRange };

// Scans one number at the input: blanks, an optional sign, digits. On a token that is not a
// number in range, what was consumed of it is in the excerpt.
Scan scanNumber(std::streambuf& in, TokenExcerpt& excerpt, int& number) {
    int ch = skipBlanks(in);
    if (ch == endOfInput) {
        return Scan::endOfInput;
    }
    const bool negative = ch == '-';
    if (ch == '-' || ch == '+') {
        excerpt.add(ch);
        ch = in.snextc();
    }
    if (!isDigit(ch)) {
        return Scan::notANumber;
    }
    // The magnitude of -2147483648 is one more than the largest positive int.
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    long long magnitude = 0;
    while (isDigit(ch)) {
        magnitude = magnitude * 10 + (ch - '0');
        excerpt.add(ch);
        if (magnitude > limit) {
            in.sbumpc();
            return Scan::outOfRange;
        }
        ch = in.snextc();
    }
    number = static_cast<int>(negative ? -magnitude : magnitude);
    return Scan::number;
}

} // namespace

Notice::Notice(Console& console) : console_(console) {
    if (console_.channelsMeet) {
        console_.out.flush();
    }
}

Notice::~Notice() {
    if (console_.channelsMeet) {
        console_.err.flush();
    }
}

bool inputFailed(const Console& console) {
    return console.source != nullptr && console.source->readError() != 0;
}

bool dialogueBroken(const Console& console) {
    return inputFailed(console) || console.out.failed();
}

std::optional<char> readAnswer(Console& console, std::string_view awaited) {
    if (stopOnFailedOutput(console)) {
        return std::nullopt;
    }
    const int ch = takeCharacter(*console.in.rdbuf());
    if (ch != endOfInput) {
        return static_cast<char>(ch);
    }
    if (inputFailed(console)) {
        reportReadFailure(console);
    } else if (awaited != endIsAnAnswer) {
        reportEndOfInput(console, awaited);
    }
    return std::nullopt;
}

bool readNumber(Console& console, std::string_view awaited, int& number) {
    if (stopOnFailedOutput(console)) {
        return false;
    }
    std::streambuf& in = *console.in.rdbuf();
    for (;;) {
        TokenExcerpt excerpt;
        const Scan scan = scanNumber(in, excerpt, number);
        if (scan == Scan::number) {
            return true;
        }
        if (scan == Scan::endOfInput) {
            reportEndOfInput(console, awaited);
            return false;
        }
        finishToken(in, excerpt);
        const std::string_view expected =
            scan == Scan::outOfRange ? "a number from -2147483648 to 2147483647" : "a number";
        if (!console.atTerminal) {
            reportUnreadable(console, excerpt, awaited, expected);
            return false;
        }
        // Every skip consumes at least one character, so the reads go on only while input does.
        reportSkipped(console, excerpt, awaited, expected);
    }
}

} // namespace sudoku
