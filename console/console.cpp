#include "console/console.hpp"

#include <algorithm>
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

// Consumes the current character and returns the next (not consumed), or endOfInput: snextc,
// without its call into the library (what it buys: a fifth of the reads' instructions).
int nextCharacter(std::streambuf& in) {
    in.sbumpc();
    return in.sgetc();
}

// Consumes blanks; returns the first non-blank character (not consumed) or endOfInput.
int skipBlanks(std::streambuf& in) {
    int ch = in.sgetc();
    while (isBlank(ch)) {
        ch = nextCharacter(in);
    }
    return ch;
}

// The start of an unreadable token, kept short and printable for the report.
class TokenExcerpt {
  public:
    void add(int ch) {
        blank_ = blank_ && isBlank(ch);
        if (length_ < capacity) {
            text_[length_++] = static_cast<char>(ch);
        } else {
            cut_ = true;
        }
    }

    // Drops blanks at the end, unless the excerpt was cut short.
    void trimEnd() {
        while (!cut_ && length_ > 0 && isBlank(text_[length_ - 1])) {
            --length_;
        }
    }

    // Whether nothing but blanks was added.
    [[nodiscard]] bool blank() const { return blank_; }

    // Prints the excerpt with bytes outside printable ASCII as \xNN.
    void printTo(Notice& out) const {
        out << Printable{std::string_view(text_, static_cast<std::size_t>(length_))};
        if (cut_) {
            out << "...";
        }
    }

  private:
    static constexpr int capacity = 24;
    char text_[capacity] = {};
    int length_ = 0;
    bool cut_ = false;
    bool blank_ = true;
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
    for (int ch = in.sgetc(); ch != endOfInput && !isBlank(ch); ch = nextCharacter(in)) {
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

// Drops the rest of the line typed, through its line feed, into the excerpt. Only what the
// terminal has already handed over is dropped: a line ended by Ctrl-D has no line feed, and
// waiting for one would drop the next line too.
void dropRestOfLine(std::streambuf& in, TokenExcerpt& dropped) {
    while (in.in_avail() > 0) {
        const int ch = in.sbumpc();
        if (ch == '\n') {
            break;
        }
        dropped.add(ch);
    }
    dropped.trimEnd();
}

// The usual number, one digit before a blank, taken without the general scan: it reads the
// same, in half the instructions of the whole read. Only when both characters are already in
// the buffer, so that the digit can always be put back.
bool takeSingleDigit(std::streambuf& in, int& number) {
    const int digit = skipBlanks(in);
    if (!isDigit(digit) || in.in_avail() < 2) {
        return false;
    }
    if (isBlank(nextCharacter(in))) {
        number = digit - '0';
        return true;
    }
    in.sungetc();
    return false;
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
        ch = nextCharacter(in);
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
        ch = nextCharacter(in);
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
        console_.err_.flush();
    }
}

Notice& Notice::operator<<(Printable text) {
    constexpr char hex[] = "0123456789ABCDEF";
    for (const char ch : text.text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x20 && byte < 0x7f) {
            console_.err_ << ch;
        } else {
            console_.err_ << "\\x" << hex[byte >> 4] << hex[byte & 0xf];
        }
    }
    return *this;
}

bool inputFailed(const Console& console) {
    return console.source != nullptr && console.source->readError() != 0;
}

bool dialogueBroken(const Console& console) {
    return inputFailed(console) || console.out.failed();
}

namespace {

// Takes the next character, reporting a stop at the end of input unless it is an answer there.
std::optional<char> takeOrStop(Console& console, std::string_view awaited) {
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

// An answer and the rest of its line, in a notice.
void printLine(Notice& notice, char answer, const TokenExcerpt& rest) {
    notice << Printable{std::string_view(&answer, 1)};
    rest.printTo(notice);
}

} // namespace

std::optional<char> readAnswer(Console& console, const Question& question) {
    for (;;) {
        const auto answer = takeOrStop(console, question.awaited);
        if (!answer || !console.atTerminal) {
            return answer;
        }
        const bool taken =
            question.answers.empty() || question.answers.find(*answer) != std::string_view::npos;
        if (taken && question.keepsLine) {
            return answer;
        }
        TokenExcerpt rest;
        dropRestOfLine(*console.in.rdbuf(), rest);
        if (taken && rest.blank()) {
            return answer;
        }
        Notice notice(console);
        if (taken) {
            notice << "sudoku-helper: took " << Printable{std::string_view(&*answer, 1)}
                   << " from \"";
            printLine(notice, *answer, rest);
            notice << "\" and skipped the rest of the line\n";
            return answer;
        }
        notice << "sudoku-helper: skipped \"";
        printLine(notice, *answer, rest);
        notice << "\": " << question.takes << '\n';
    }
}

std::optional<char> readCharacter(Console& console, std::string_view awaited) {
    return takeOrStop(console, awaited);
}

bool lineEnded(Console& console) {
    if (!console.atTerminal) {
        return false;
    }
    std::streambuf& in = *console.in.rdbuf();
    while (in.in_avail() > 0 && in.sgetc() != '\n' && isBlank(in.sgetc())) {
        in.sbumpc();
    }
    return in.in_avail() <= 0 || in.sgetc() == '\n';
}

void skipRestOfLine(Console& console, std::string_view reason) {
    if (!console.atTerminal || lineEnded(console)) {
        return;
    }
    TokenExcerpt rest;
    dropRestOfLine(*console.in.rdbuf(), rest);
    Notice notice(console);
    notice << "sudoku-helper: skipped \"";
    rest.printTo(notice);
    notice << "\": " << reason << '\n';
}

namespace {

// Why a number read at a terminal is skipped: what it is not, naming the token.
void printSkipReason(Notice& notice, Scan scan, const TokenExcerpt& token,
                     std::string_view cellRange) {
    if (scan == Scan::number || (scan == Scan::outOfRange && !cellRange.empty())) {
        notice << cellRange;
        return;
    }
    notice << "\"";
    token.printTo(notice);
    notice << (scan == Scan::outOfRange ? "\" is not a number from -2147483648 to 2147483647"
                                        : "\" is not a number");
}

// Skips a bad token at a terminal with the rest of its line, saying what was dropped, why, and
// what to type next.
void skipAtTerminal(Console& console, Scan scan, const TokenExcerpt& token,
                    const NumberRead& purpose) {
    std::streambuf& in = *console.in.rdbuf();
    TokenExcerpt dropped = token;
    dropRestOfLine(in, dropped);
    Notice notice(console);
    notice << "sudoku-helper: skipped \"";
    dropped.printTo(notice);
    notice << "\": ";
    printSkipReason(notice, scan, token, purpose.cellRange);
    notice << "; " << purpose.retype << '\n';
}

} // namespace

NumberOutcome tryReadNumber(Console& console, const NumberRead& purpose, int& number) {
    if (stopOnFailedOutput(console)) {
        return NumberOutcome::stopped;
    }
    std::streambuf& in = *console.in.rdbuf();
    if (takeSingleDigit(in, number)) {
        return NumberOutcome::read;
    }
    TokenExcerpt token;
    int scanned = number;
    const Scan scan = scanNumber(in, token, scanned);
    if (scan == Scan::endOfInput) {
        reportEndOfInput(console, purpose.awaited);
        return NumberOutcome::stopped;
    }
    const bool inCellRange = static_cast<unsigned>(scanned) <= 9U;
    if (scan == Scan::number && (!console.atTerminal || purpose.cellRange.empty() || inCellRange)) {
        number = scanned;
        return NumberOutcome::read;
    }
    if (scan != Scan::number) {
        finishToken(in, token);
    }
    if (!console.atTerminal) {
        reportUnreadable(console, token, purpose.awaited,
                         scan == Scan::outOfRange ? "a number from -2147483648 to 2147483647"
                                                  : "a number");
        return NumberOutcome::stopped;
    }
    skipAtTerminal(console, scan, token, purpose);
    return NumberOutcome::skipped;
}

bool takeSingleDigits(Console& console, int* numbers, int count) {
    // A row at a time: the reads one by one took twice as many instructions.
    constexpr int most = 16;
    if (console.out.failed() || count > most) {
        return false; // the reads one by one report a failed output
    }
    std::streambuf& in = *console.in.rdbuf();
    skipBlanks(in);
    // All of it in the buffer, so that whatever is taken can be put back. The blank after the
    // last digit is looked at but not consumed, as by tryReadNumber.
    if (in.in_avail() < 2 * static_cast<std::streamsize>(count)) {
        return false;
    }
    int digits[most];
    int taken = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = in.sbumpc();
        ++taken;
        if (!isDigit(digit) || !isBlank(in.sgetc())) {
            for (; taken > 0; --taken) {
                in.sungetc();
            }
            return false;
        }
        digits[i] = digit - '0';
        if (i + 1 < count) {
            in.sbumpc();
            ++taken;
        }
    }
    std::copy(digits, digits + count, numbers);
    return true;
}

bool readNumber(Console& console, const NumberRead& purpose, int& number) {
    // Every skip consumes at least one character, so the reads go on only while input does.
    for (;;) {
        const NumberOutcome outcome = tryReadNumber(console, purpose, number);
        if (outcome != NumberOutcome::skipped) {
            return outcome == NumberOutcome::read;
        }
    }
}

} // namespace sudoku
