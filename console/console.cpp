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

// How much of what was typed a notice quotes, and how a quote cut short ends.
constexpr int quotedLength = 24;
constexpr std::string_view quoteCut = "[...]";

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

    // Prints the excerpt with bytes outside printable ASCII as \xNN: in a note, as what was
    // typed is quoted (cut with [...]); in a stop report, cut with three dots as it always was.
    void printTo(Notice& out) const {
        out << Printable{std::string_view(text_, static_cast<std::size_t>(length_))};
        if (cut_) {
            out << quoteCut;
        }
    }
    void printToStopReport(Notice& out) const {
        out << Printable{std::string_view(text_, static_cast<std::size_t>(length_))};
        if (cut_) {
            out << "...";
        }
    }

  private:
    static constexpr int capacity = quotedLength;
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
    excerpt.printToStopReport(notice);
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

Notice& operator<<(Notice& notice, Quoted quoted) {
    const auto shown = std::min(quoted.text.size(), static_cast<std::size_t>(quotedLength));
    notice << Printable{quoted.text.substr(0, shown)};
    if (shown < quoted.text.size()) {
        notice << quoteCut;
    }
    return notice;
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

// Whether a letter comes next on the line, as far as the terminal has handed it over.
bool letterFollows(std::streambuf& in) {
    if (in.in_avail() <= 0) {
        return false;
    }
    const int ch = in.sgetc();
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// The note on an answer taken from the start of a longer line: its start, then the line, then
// its end.
void printTook(Notice& notice, char answer) {
    notice << "sudoku-helper: took " << Printable{std::string_view(&answer, 1)} << " from \"";
}
constexpr std::string_view tookEnd = "\" and skipped the rest of the line\n";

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
        // A word ("rows") answers by its first letter; the rest of it is no part of the line.
        if (taken && question.keepsLine && !letterFollows(*console.in.rdbuf())) {
            return answer;
        }
        TokenExcerpt rest;
        dropRestOfLine(*console.in.rdbuf(), rest);
        if (taken && rest.blank()) {
            return answer;
        }
        Notice notice(console);
        if (taken) {
            printTook(notice, *answer);
            printLine(notice, *answer, rest);
            notice << tookEnd;
            return answer;
        }
        notice << "sudoku-helper: skipped \"";
        printLine(notice, *answer, rest);
        notice << "\": " << question.takes << '\n';
    }
}

void noteTakenAnswer(Console& console, std::string_view line) {
    Notice notice(console);
    printTook(notice, line.empty() ? ' ' : line[0]);
    notice << Quoted{line} << tookEnd;
}

bool readLine(Console& console, std::string_view awaited, TypedLine& line) {
    if (stopOnFailedOutput(console)) {
        return false;
    }
    std::streambuf& in = *console.in.rdbuf();
    if (skipBlanks(in) == endOfInput) {
        reportEndOfInput(console, awaited);
        return false;
    }
    line.length_ = 0;
    line.tooLong_ = false;
    // The first character is in the buffer now; the rest of the line is what came with it.
    while (in.in_avail() > 0) {
        const int ch = in.sbumpc();
        if (ch == '\n') {
            break;
        }
        if (line.length_ < TypedLine::capacity) {
            line.text_[line.length_++] = static_cast<char>(ch);
        } else {
            line.tooLong_ = true;
        }
    }
    while (!line.tooLong_ && line.length_ > 0 && isBlank(line.text_[line.length_ - 1])) {
        --line.length_;
    }
    return true;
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

bool readNumber(Console& console, std::string_view awaited, int& number) {
    if (stopOnFailedOutput(console)) {
        return false;
    }
    std::streambuf& in = *console.in.rdbuf();
    if (takeSingleDigit(in, number)) {
        return true;
    }
    TokenExcerpt token;
    const Scan scan = scanNumber(in, token, number);
    if (scan == Scan::number) {
        return true;
    }
    if (scan == Scan::endOfInput) {
        reportEndOfInput(console, awaited);
        return false;
    }
    finishToken(in, token);
    reportUnreadable(console, token, awaited,
                     scan == Scan::outOfRange ? "a number from -2147483648 to 2147483647"
                                              : "a number");
    return false;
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
    // last digit is looked at but not consumed, as by readNumber.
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

} // namespace sudoku
