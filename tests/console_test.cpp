/*
 * Holds the console's reads and the buffered text writer to exact results. A typical read test
 * feeds typed text to a console, makes the read, then compares its result, the input left unread,
 * the dialogue text and the notices, since a read that answers rightly can still take too much or
 * write to the wrong stream. The console is either piped, where input is taken character by
 * character, or at a terminal, where an answer uses up its line. The writer tests use sinks that
 * record or refuse what they are handed.
 */
#include "console/console.hpp"
#include "console/fd_streams.hpp"
#include "console/text_writer.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <istream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// What a number is read for, as a stop report names it.
constexpr std::string_view aValue = "a value";

// Questions as the dialogue asks them: any answer; y or n; r or i, keeping the rest of the line.
const sudoku::Question anAnswer{.awaited = "an answer"};
// The listed answers matter at a terminal only: the piped tests below get 'e' and 'N' back from
// this question.
const sudoku::Question yesOrNo{
    .awaited = "an answer", .answers = "yn", .takes = "answer y or n (lower case)"};
// Keeping the line lets "r 1 2" answer with r and leave " 1 2" for the reads that follow.
const sudoku::Question rOrI{
    .awaited = "an answer", .answers = "ri", .takes = "answer r or i", .keepsLine = true};

// The second read gets 'e' from the same word, so piped input needs no line feed between answers,
// and the 's' stays for a third.
TEST(ReadAnswer, TakesOneCharacterAfterAnyBlanks) {
    TestConsole test(" \t\r\n\v\fyes");
    EXPECT_EQ(sudoku::readAnswer(test.console, anAnswer), 'y');
    EXPECT_EQ(sudoku::readAnswer(test.console, yesOrNo), 'e');
    EXPECT_EQ(test.rest(), "s");
    EXPECT_EQ(test.out.str(), "");
    EXPECT_EQ(test.err.str(), "");
}

// The line feed goes to the dialogue, where it ends the line a prompt would have left open; the
// explanation goes to the notices.
TEST(ReadAnswer, EndOfInputEndsTheLineAndSaysWhatWasAwaited) {
    TestConsole test("  \n ");
    EXPECT_EQ(sudoku::readAnswer(test.console, {.awaited = "the answer to a question"}),
              std::nullopt);
    EXPECT_EQ(test.out.str(), "\n");
    EXPECT_EQ(test.err.str(),
              "sudoku-helper: input ended while waiting for the answer to a question\n");
}

TEST(ReadAnswer, EndOfInputIsQuietWhereItIsAnAnswer) {
    TestConsole test(" ");
    EXPECT_EQ(sudoku::readAnswer(test.console, {.awaited = sudoku::endIsAnAnswer}), std::nullopt);
    EXPECT_EQ(test.out.str(), "");
    EXPECT_EQ(test.err.str(), "");
}

// A number ends at the first character that cannot continue it, and that character stays in the
// input: "3.5" gives 3 and leaves ".5". Leading zeros do not change the base, so "007" is 7.
TEST(ReadNumber, ReadsSignAndDigitsAndLeavesTheRest) {
    struct Case {
        const char* typed;
        int value;
        const char* rest;
    };
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int before the minus sign is applied.
    const Case cases[] = {
        {"7b 3 4", 7, "b 3 4"},
        {"  \n -12 x", -12, " x"},
        {"+5", 5, ""},
        {"007\n", 7, "\n"},
        {"3.5", 3, ".5"},
        {"2147483647 ", 2147483647, " "},
        {"-2147483648", -2147483647 - 1, ""},
    };
    for (const Case& c : cases) {
        TestConsole test(c.typed);
        int number = 0;
        EXPECT_TRUE(sudoku::readNumber(test.console, aValue, number)) << c.typed;
        EXPECT_EQ(number, c.value) << c.typed;
        EXPECT_EQ(test.rest(), c.rest) << c.typed;
        EXPECT_EQ(test.out.str(), "") << c.typed;
        EXPECT_EQ(test.err.str(), "") << c.typed;
    }
}

// The reports tell apart three cases: no token before the end, a token that is no number, and a
// number outside the range of int. The last two rows show how a token is quoted: the 30-digit one
// is cut after 24 characters, and bytes that do not print appear as hexadecimal escapes.
TEST(ReadNumber, UnreadableTokensStopWithTheTokenNamed) {
    struct Case {
        const char* typed;
        const char* report;
    };
    const Case cases[] = {
        {"", "input ended while waiting for a value\n"},
        {" \n\t", "input ended while waiting for a value\n"},
        {"x7 1", "could not read \"x7\" as a number while waiting for a value\n"},
        {".5", "could not read \".5\" as a number while waiting for a value\n"},
        {"-", "could not read \"-\" as a number while waiting for a value\n"},
        {"+-3", "could not read \"+-3\" as a number while waiting for a value\n"},
        {"2147483648", "could not read \"2147483648\" as a number from -2147483648 to "
                       "2147483647 while waiting for a value\n"},
        {"-2147483649", "could not read \"-2147483649\" as a number from -2147483648 to "
                        "2147483647 while waiting for a value\n"},
        {"123456789012345678901234567890", "could not read \"123456789012345678901234...\" as "
                                           "a number from -2147483648 to 2147483647 while "
                                           "waiting for a value\n"},
        {"\x01\xff", "could not read \"\\x01\\xFF\" as a number while waiting for a value\n"},
    };
    for (const Case& c : cases) {
        TestConsole test(c.typed);
        // No row of the table reads as 7, so a 7 afterwards proves that the failed read stored
        // nothing.
        int number = 7;
        EXPECT_FALSE(sudoku::readNumber(test.console, aValue, number)) << c.typed;
        EXPECT_EQ(number, 7) << c.typed << ": a failed read changed the number";
        EXPECT_EQ(test.out.str(), "\n") << c.typed;
        EXPECT_EQ(test.err.str(), std::string("sudoku-helper: ") + c.report) << c.typed;
    }
}

} // namespace

namespace {

// The sink is compared only after the writer's scope has closed, since the writer holds back a
// part-filled block until then. The expected text is built alongside, piece by piece.
TEST(TextWriter, HandsOnWholeBlocksInOrderWhateverWayTheTextComes) {
    StringSink sink;
    std::string expectedText = "0 7 12 -3 2147483647 -2147483648|";
    {
        sudoku::TextWriter text(sink);
        text << 0 << " " << 7 << " " << 12 << " " << -3 << " " << 2147483647 << " "
             << (-2147483647 - 1) << '|';
        // Reserved room that runs past a block's end.
        for (int i = 0; i < 30000; ++i) {
            // The full limit is reserved but only two characters are committed, so the next text
            // must start right after the 'b'. Each turn adds three characters, 90,000 in all,
            // which moves the reserved room across block ends.
            char* at = text.reserve<sudoku::TextWriter::reserveLimit>();
            at[0] = 'a';
            at[1] = 'b';
            text.commit(at + 2);
            text << i % 10;
            expectedText += "ab" + std::to_string(i % 10);
        }
        // A single text longer than three blocks has to be split, and starts wherever the loop
        // left the current block.
        const std::string longText(3 * sudoku::TextWriter::blockSize + 5, 'x');
        text << longText;
        expectedText += longText;
    }
    EXPECT_EQ(sink.written, expectedText);
    // Every write but the last took a whole block.
    const auto blocks =
        (expectedText.size() + sudoku::TextWriter::blockSize - 1) / sudoku::TextWriter::blockSize;
    // The division rounds up, so a last, part-filled block counts as one write. A higher count
    // would mean that a block was handed on before it was full.
    EXPECT_EQ(sink.writes, static_cast<int>(blocks));
}

TEST(TextWriter, AppendWithinTakesTheLengthGivenWhetherItFitsTheSpanOrNot) {
    // Text read as a whole span (past what is taken), and text longer than the span.
    const std::string source = "title|survey|and what lies past it, which is not taken";
    const std::string longer(200, 'y');
    StringSink sink;
    {
        sudoku::TextWriter text(sink);
        for (int i = 0; i < 5000; ++i) { // across several blocks
            // "title|survey" is 12 characters, so the span of 16 reaches four characters into the
            // source's next words, and those must not show up in the output.
            text.appendWithin<16>(source.data(), 12);
            // At 200 characters this text is far longer than the span, so a copy of the span alone
            // would lose most of it.
            text.appendWithin<16>(longer.data(), longer.size());
        }
    }
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        expected += "title|survey" + longer;
    }
    EXPECT_EQ(sink.written, expected);
}

// The writer buffers, so a refusal can come to light only when text is handed on. Code that needs
// to know whether its output arrived must flush before it asks.
TEST(TextWriter, ASinkThatRefusesTextMarksTheWriterFailed) {
    struct RefusingSink : sudoku::OutputSink {
        bool write(const char* /*text*/, std::size_t /*length*/) override { return false; }
    } sink;
    sudoku::TextWriter text(sink);
    text << "lost";
    EXPECT_FALSE(text.failed()) << "nothing has been handed on yet";
    text.flush();
    EXPECT_TRUE(text.failed());
}

} // namespace

namespace {

// The read checks only that the number fits an int. Whether it suits a cell is left to the caller.
TEST(ReadNumber, FromPipedInputACellValueOutsideZeroToNineIsTakenAsTyped) {
    TestConsole test("12 -3");
    int first = 0;
    int second = 0;
    EXPECT_TRUE(sudoku::readNumber(test.console, aValue, first));
    EXPECT_TRUE(sudoku::readNumber(test.console, aValue, second));
    EXPECT_EQ(first, 12);
    EXPECT_EQ(second, -3);
    EXPECT_EQ(test.err.str(), "");
}

// The question goes on taking lines until one starts with a listed answer. Blank lines pass
// without a word, a line with a wrong start is quoted as skipped, and text dropped after an
// accepted letter is quoted too.
TEST(ReadAnswer, AtATerminalEachQuestionTakesALineOfItsOwn) {
    struct Case {
        const char* typed;
        const sudoku::Question* question;
        char answer;
        std::string rest;
        std::string err;
    };
    // In the third row "N" and "Yes please" fail on their capitals, the empty line is passed over,
    // and " y" answers. What remains is the "n" of the line after, ready for the next question.
    const Case cases[] = {
        {"yes\nn", &yesOrNo, 'y', "n",
         "sudoku-helper: took y from \"yes\" and skipped the rest of the line\n"},
        {"\n \t n \t\ny", &yesOrNo, 'n', "y", ""},
        {"N\nYes please\n\n y\nn", &yesOrNo, 'y', "n",
         "sudoku-helper: skipped \"N\": answer y or n (lower case)\n"
         "sudoku-helper: skipped \"Yes please\": answer y or n (lower case)\n"},
        // A line cut short by the end of input (Ctrl-D at a terminal) is all there is to drop.
        {"vv", &anAnswer, 'v', "",
         "sudoku-helper: took v from \"vv\" and skipped the rest of the line\n"},
        {"\xc3\xa9\nyn", &yesOrNo, 'y', "",
         "sudoku-helper: skipped \"\\xC3\\xA9\": answer y or n (lower case)\n"
         "sudoku-helper: took y from \"yn\" and skipped the rest of the line\n"},
        {"x 1\nr 1 2\n", &rOrI, 'r', " 1 2\n", "sudoku-helper: skipped \"x 1\": answer r or i\n"},
        // A word answers by its first letter; the rest of its line is not kept.
        {"rows 1\n2", &rOrI, 'r', "2",
         "sudoku-helper: took r from \"rows 1\" and skipped the rest of the line\n"},
        {"yes, that is the puzzle I meant\nn", &yesOrNo, 'y', "n",
         "sudoku-helper: took y from \"yes, that is the puzzle I[...]\" and skipped the rest of "
         "the line\n"},
    };
    for (const Case& c : cases) {
        TestConsole test(c.typed, {.atTerminal = true});
        EXPECT_EQ(sudoku::readAnswer(test.console, *c.question), c.answer) << c.typed;
        // Checks that the answer's own line feed went with its line: left behind, it would be the
        // first thing the next read meets.
        EXPECT_EQ(test.rest(), c.rest) << c.typed;
        EXPECT_EQ(test.err.str(), c.err) << c.typed;
        EXPECT_EQ(test.out.str(), "") << c.typed << ": a note wrote to the dialogue";
    }
}

// The same question that refuses "N" at a terminal takes it here, so scripted input keeps its one
// character per answer.
TEST(ReadAnswer, PipedEveryCharacterAnswersAndNothingIsSaid) {
    TestConsole piped("Nyes");
    std::string answered;
    for (int i = 0; i < 4; ++i) {
        // An end of input would put a '?' in the string, so a missing answer fails the comparison
        // instead of going unseen.
        answered += sudoku::readAnswer(piped.console, yesOrNo).value_or('?');
    }
    EXPECT_EQ(answered, "Nyes");
    EXPECT_EQ(piped.err.str(), "");
}

// The skipped line does not count as an answer, so the read goes on to the end of input and stops
// there. Both notices appear, in the order of the events.
TEST(ReadAnswer, AtATerminalOnlySkippedAnswersBeforeTheEndStillStop) {
    TestConsole test("N\n", {.atTerminal = true});
    EXPECT_EQ(sudoku::readAnswer(test.console, yesOrNo), std::nullopt);
    EXPECT_EQ(test.out.str(), "\n");
    EXPECT_EQ(test.err.str(), "sudoku-helper: skipped \"N\": answer y or n (lower case)\n"
                              "sudoku-helper: input ended while waiting for an answer\n");
}

TEST(ReadLine, TakesTheNextLineWithSomethingOnItWhole) {
    struct Case {
        std::string typed;
        std::string line;
        std::string rest;
    };
    // Exactly as long as a typed line can hold, so one more character is enough to make it too
    // long.
    const std::string longLine(sudoku::TypedLine::capacity, '0');
    // The first row passes over two blank lines, then drops the blanks and the carriage return
    // around "b 3 7" but keeps those inside it. The following line must stay unread.
    const Case cases[] = {
        {"\n \t\n  b 3 7 \r\nc 4 2\n", "b 3 7", "c 4 2\n"},
        {"4.....8.5.3\n", "4.....8.5.3", ""},
        // A line ended by Ctrl-D has no line feed: it is all there is.
        {"2 0 0", "2 0 0", ""},
    };
    for (const Case& c : cases) {
        TestConsole test(c.typed, {.atTerminal = true});
        sudoku::TypedLine line;
        ASSERT_TRUE(sudoku::readLine(test.console, "a line", line)) << c.typed;
        EXPECT_EQ(line.text(), c.line) << c.typed;
        EXPECT_FALSE(line.tooLong()) << c.typed;
        EXPECT_EQ(test.rest(), c.rest) << c.typed;
        EXPECT_EQ(test.err.str(), "") << c.typed;
    }
    // The extra '1' is the one character that does not fit. The read still succeeds, and the
    // caller learns of the cut from tooLong alone.
    TestConsole test(longLine + "1\nnext", {.atTerminal = true});
    sudoku::TypedLine line;
    ASSERT_TRUE(sudoku::readLine(test.console, "a line", line));
    EXPECT_TRUE(line.tooLong());
    EXPECT_EQ(line.text(), longLine) << "its start is kept";
    EXPECT_EQ(test.rest(), "next") << "the rest of it is taken too";
}

// Blanks without a line feed at the end make no line, so the read fails just as it would on empty
// input.
TEST(ReadLine, TheEndOfInputStopsWithWhatWasAwaitedNamed) {
    TestConsole test(" \n\t", {.atTerminal = true});
    sudoku::TypedLine line;
    EXPECT_FALSE(sudoku::readLine(test.console, "the numbers of row D", line));
    EXPECT_EQ(test.out.str(), "\n");
    EXPECT_EQ(test.err.str(),
              "sudoku-helper: input ended while waiting for the numbers of row D\n");
}

TEST(LineEnded, OnlyAtATerminalAndOnlyBeforeTheLineFeed) {
    struct Case {
        const char* typed;
        bool atTerminal;
        bool ended;
    };
    // At a terminal, blanks before the line feed do not keep a line open, and the end of input
    // closes it too. The lone line feed read from a pipe gives false, as lines have no meaning
    // there.
    const Case cases[] = {
        {" \t\nb 3 7", true, true}, {"", true, true},        {" 0 0", true, false},
        {"\n", false, false},       {" 5 5\n", true, false},
    };
    for (const Case& c : cases) {
        TestConsole test(c.typed, {.atTerminal = c.atTerminal});
        EXPECT_EQ(sudoku::lineEnded(test.console), c.ended) << c.typed;
    }
}

TEST(ReadAnswer, AFailedReadIsReportedWithTheSystemsReason) {
    // Reading a directory fails (EISDIR), unlike reading an empty file, which ends.
    const int directory = open(".", O_RDONLY | O_DIRECTORY);
    // Stops the test here when the directory cannot be opened, as no later check would mean
    // anything without a descriptor.
    ASSERT_GE(directory, 0);
    sudoku::FdInputBuffer buffer(directory);
    std::istream in(&buffer);
    StringSink out;
    StringSink err;
    sudoku::Console console(in, out, err, {.source = &buffer});
    EXPECT_EQ(sudoku::readAnswer(console, anAnswer), std::nullopt);
    // Dialogue and notices are both held back until flushed, so the sinks are empty before these
    // two calls.
    console.out.flush();
    console.flushNotices();
    EXPECT_EQ(out.written, "\n");
    EXPECT_EQ(err.written, "sudoku-helper: could not read standard input: Is a directory\n");
    EXPECT_TRUE(sudoku::inputFailed(console));
    // The closing question's quiet read reports it too, unlike an end of input.
    err.written.clear();
    EXPECT_EQ(sudoku::readAnswer(console, {.awaited = sudoku::endIsAnAnswer}), std::nullopt);
    console.flushNotices();
    EXPECT_EQ(err.written, "sudoku-helper: could not read standard input: Is a directory\n");
    // The descriptor was opened by the test, and it stays open until the last read through the
    // buffer is done.
    close(directory);
}

} // namespace

namespace {

// The quick read of a whole row is held to nine single reads of the same text: where it succeeds,
// the numbers and the input left must match theirs. Where it declines, the digits must still be
// there for the single reads to take.
TEST(TakeSingleDigits, ReadsARowAsTheReadsOneByOneWouldOrLeavesItToThem) {
    struct Case {
        const char* typed;
        bool taken;
    };
    // In the second row the ninth number is the 9; the blank after it and the last two zeros stay
    // unread. A line feed serves as the one blank between digits in the fourth row.
    const Case cases[] = {
        {"1 2 3 4 5 6 7 8 9\nB", true},
        {"\n  0 0 3 0 0 0 0 0 9 0 0", true},
        {"1\t2 3 4 5 6 7 8 9\n", true},
        {"1 2 3 4 5 6 7 8\n9\n", true},
        {"1 2 3 4 5 6 7 8 9", false},    // the blank after the last digit is not there yet
        {"1 2 3 4 5 6 7 8 12 ", false},  // a number of two digits
        {"1 2 3 4 5 6 7 8 9x ", false},  // a digit not followed by a blank
        {"1  2 3 4 5 6 7 8 9 ", false},  // two blanks
        {"-1 2 3 4 5 6 7 8 9 ", false},  // a sign
        {"1 2 3 4 5 x 7 8 9 0 ", false}, // a typo
        {"", false},
    };
    for (const Case& c : cases) {
        // What nine reads one by one make of the same typing, from piped input.
        TestConsole oneByOne(c.typed);
        int expected[9] = {};
        bool allRead = true;
        for (int& number : expected) {
            // Once one read has failed, the && keeps the later ones from running, so none of them
            // picks up after a bad token.
            allRead = allRead && sudoku::readNumber(oneByOne.console, aValue, number);
        }
        TestConsole test(c.typed);
        int numbers[9] = {};
        ASSERT_EQ(sudoku::takeSingleDigits(test.console, numbers, 9), c.taken) << c.typed;
        if (c.taken) {
            EXPECT_TRUE(allRead) << c.typed;
            EXPECT_TRUE(std::equal(numbers, numbers + 9, expected)) << c.typed;
            EXPECT_EQ(test.rest(), oneByOne.rest()) << c.typed;
        } else {
            const std::string typed = c.typed;
            // The blank typing needs its own case below: substr throws when it is given npos as
            // its start.
            const auto firstNonBlank = typed.find_first_not_of(" \t\n");
            EXPECT_EQ(test.rest(),
                      firstNonBlank == std::string::npos ? "" : typed.substr(firstNonBlank))
                << c.typed << ": only blanks are taken";
        }
        EXPECT_EQ(test.err.str(), "") << c.typed;
    }
}

// Once the dialogue cannot be seen, an answer would be given to a question nobody read. The reads
// therefore fail before they touch the input, and the text typed is still whole at the end.
TEST(Reads, AFailedWriteStopsTheDialogueAtItsNextRead) {
    // Standard output refuses what it is given, as when its reader has gone.
    struct RefusingSink : sudoku::OutputSink {
        bool write(const char* /*text*/, std::size_t /*length*/) override { return false; }
    } refusing;
    std::istringstream in("y 7");
    StringSink err;
    sudoku::Console console(in, refusing, err);
    console.out << "a prompt: ";
    // The refusal must have happened before the first read, and the short prompt would otherwise
    // still be waiting in the buffer.
    console.out.flush();
    int number = 0;
    EXPECT_EQ(sudoku::readAnswer(console, anAnswer), std::nullopt);
    EXPECT_FALSE(sudoku::readNumber(console, aValue, number));
    int row[2] = {};
    EXPECT_FALSE(sudoku::takeSingleDigits(console, row, 2)) << "left to the reads that report";
    // This question is quiet at an end of input, but not about a failed write.
    EXPECT_EQ(sudoku::readAnswer(console, {.awaited = sudoku::endIsAnAnswer}), std::nullopt);
    EXPECT_TRUE(sudoku::dialogueBroken(console));
    console.flushNotices();
    const std::string report = "sudoku-helper: could not write the dialogue to standard output\n";
    // Three reports for four reads: the two answers and the number each give one, while the row of
    // digits fails without a word.
    EXPECT_EQ(err.written, report + report + report);
    // These iterators take the stream's characters as they are, blanks included, so the comparison
    // covers the space too.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "y 7") << "nothing was read";
}

} // namespace
