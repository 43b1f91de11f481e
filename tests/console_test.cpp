#include "console/console.hpp"
#include "console/fd_streams.hpp"
#include "console/text_writer.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

TEST(ReadAnswer, TakesOneCharacterAfterAnyBlanks) {
    TestConsole test(" \t\r\n\v\fyes");
    EXPECT_EQ(sudoku::readAnswer(test.console, "x"), 'y');
    EXPECT_EQ(sudoku::readAnswer(test.console, "x"), 'e');
    EXPECT_EQ(test.rest(), "s");
    EXPECT_EQ(test.out.str(), "");
    EXPECT_EQ(test.err.str(), "");
}

TEST(ReadAnswer, EndOfInputEndsTheLineAndSaysWhatWasAwaited) {
    TestConsole test("  \n ");
    EXPECT_EQ(sudoku::readAnswer(test.console, "the answer to a question"), std::nullopt);
    EXPECT_EQ(test.out.str(), "\n");
    EXPECT_EQ(test.err.str(),
              "sudoku-helper: input ended while waiting for the answer to a question\n");
}

TEST(ReadAnswer, EndOfInputIsQuietWhereItIsAnAnswer) {
    TestConsole test(" ");
    EXPECT_EQ(sudoku::readAnswer(test.console, sudoku::endIsAnAnswer), std::nullopt);
    EXPECT_EQ(test.out.str(), "");
    EXPECT_EQ(test.err.str(), "");
}

TEST(ReadNumber, ReadsSignAndDigitsAndLeavesTheRest) {
    struct Case {
        const char* typed;
        int value;
        const char* rest;
    };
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
        EXPECT_TRUE(sudoku::readNumber(test.console, "n", number)) << c.typed;
        EXPECT_EQ(number, c.value) << c.typed;
        EXPECT_EQ(test.rest(), c.rest) << c.typed;
        EXPECT_EQ(test.out.str(), "") << c.typed;
        EXPECT_EQ(test.err.str(), "") << c.typed;
    }
}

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
        int number = 7;
        EXPECT_FALSE(sudoku::readNumber(test.console, "a value", number)) << c.typed;
        EXPECT_EQ(number, 7) << c.typed << ": a failed read changed the number";
        EXPECT_EQ(test.out.str(), "\n") << c.typed;
        EXPECT_EQ(test.err.str(), std::string("sudoku-helper: ") + c.report) << c.typed;
    }
}

} // namespace

namespace {

TEST(TextWriter, HandsOnWholeBlocksInOrderWhateverWayTheTextComes) {
    StringSink sink;
    std::string expectedText = "0 7 12 -3 2147483647 -2147483648|";
    {
        sudoku::TextWriter text(sink);
        text << 0 << " " << 7 << " " << 12 << " " << -3 << " " << 2147483647 << " "
             << (-2147483647 - 1) << '|';
        // Reserved room that runs past a block's end.
        for (int i = 0; i < 30000; ++i) {
            char* at = text.reserve(sudoku::TextWriter::reserveLimit);
            at[0] = 'a';
            at[1] = 'b';
            text.commit(at + 2);
            text << i % 10;
            expectedText += "ab" + std::to_string(i % 10);
        }
        const std::string longText(3 * sudoku::TextWriter::blockSize + 5, 'x');
        text << longText;
        expectedText += longText;
    }
    EXPECT_EQ(sink.written, expectedText);
    // Every write but the last took a whole block.
    const auto blocks =
        (expectedText.size() + sudoku::TextWriter::blockSize - 1) / sudoku::TextWriter::blockSize;
    EXPECT_EQ(sink.writes, static_cast<int>(blocks));
}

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

TEST(ReadNumber, AtATerminalUnreadableTokensAreSkippedAndTheReadGoesOn) {
    struct Case {
        std::string typed;
        int value;                        // the number the read returns
        std::vector<const char*> skipped; // the tokens named on the error channel, in order
        const char* expected;             // what the skipped tokens are not
    };
    const char* number = "a number";
    const char* inRange = "a number from -2147483648 to 2147483647";
    const Case cases[] = {
        {"o 8", 8, {"o"}, number},
        {"- 8", 8, {"-"}, number},
        {"+-3 8", 8, {"+-3"}, number},
        {"99999999999 8", 8, {"99999999999"}, inRange},
        {".5\n8", 8, {".5"}, number},
        {std::string("\0 8", 3), 8, {"\\x00"}, number},
        {"x y\n\t-12", -12, {"x", "y"}, number},
    };
    for (const Case& c : cases) {
        TestConsole test(c.typed);
        test.console.atTerminal = true;
        int read = 0;
        EXPECT_TRUE(sudoku::readNumber(test.console, "the value for row B, column 8", read))
            << c.typed;
        EXPECT_EQ(read, c.value) << c.typed;
        std::string report;
        for (const char* token : c.skipped) {
            report += std::string("sudoku-helper: skipped \"") + token + "\": not " + c.expected +
                      "; the next number typed is the value for row B, column 8\n";
        }
        EXPECT_EQ(test.err.str(), report) << c.typed;
        EXPECT_EQ(test.out.str(), "") << c.typed << ": a skip wrote to the dialogue";
    }
}

TEST(ReadNumber, AtATerminalANumberCutShortIsReadAndItsRestSkipped) {
    TestConsole test("3.5 4");
    test.console.atTerminal = true;
    int first = 0;
    int second = 0;
    EXPECT_TRUE(sudoku::readNumber(test.console, "a value", first));
    EXPECT_TRUE(sudoku::readNumber(test.console, "a value", second));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 4);
    EXPECT_EQ(test.err.str(), "sudoku-helper: skipped \".5\": not a number; the next number "
                              "typed is a value\n");
}

TEST(ReadNumber, AtATerminalTheEndOfInputStillStops) {
    TestConsole test("x ");
    test.console.atTerminal = true;
    int read = 7;
    EXPECT_FALSE(sudoku::readNumber(test.console, "a value", read));
    EXPECT_EQ(read, 7);
    EXPECT_EQ(test.out.str(), "\n");
    EXPECT_EQ(test.err.str(), "sudoku-helper: skipped \"x\": not a number; the next number typed "
                              "is a value\n"
                              "sudoku-helper: input ended while waiting for a value\n");
}

TEST(ReadAnswer, AFailedReadIsReportedWithTheSystemsReason) {
    // Reading a directory fails (EISDIR), unlike reading an empty file, which ends.
    const int directory = open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_GE(directory, 0);
    sudoku::FdInputBuffer buffer(directory);
    std::istream in(&buffer);
    StringSink out;
    StringSink err;
    sudoku::Console console(in, out, err, {.source = &buffer});
    EXPECT_EQ(sudoku::readAnswer(console, "an answer"), std::nullopt);
    console.out.flush();
    console.err.flush();
    EXPECT_EQ(out.written, "\n");
    EXPECT_EQ(err.written, "sudoku-helper: could not read standard input: Is a directory\n");
    EXPECT_TRUE(sudoku::inputFailed(console));
    // The closing question's quiet read reports it too, unlike an end of input.
    err.written.clear();
    EXPECT_EQ(sudoku::readAnswer(console, sudoku::endIsAnAnswer), std::nullopt);
    console.err.flush();
    EXPECT_EQ(err.written, "sudoku-helper: could not read standard input: Is a directory\n");
    close(directory);
}

} // namespace

namespace {

TEST(Reads, AFailedWriteStopsTheDialogueAtItsNextRead) {
    TestConsole test("y 7");
    test.console.out.fail(); // as when a write to standard output has failed
    int number = 0;
    EXPECT_EQ(sudoku::readAnswer(test.console, "an answer"), std::nullopt);
    EXPECT_FALSE(sudoku::readNumber(test.console, "a number", number));
    EXPECT_EQ(sudoku::readAnswer(test.console, sudoku::endIsAnAnswer), std::nullopt);
    EXPECT_TRUE(sudoku::dialogueBroken(test.console));
    const std::string report = "sudoku-helper: could not write the dialogue to standard output\n";
    EXPECT_EQ(test.err.str(), report + report + report);
    EXPECT_EQ(test.rest(), "y 7") << "nothing was read";
}

} // namespace
