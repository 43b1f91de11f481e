#include "console/console.hpp"
#include "console/text_writer.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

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

TEST(TakeAnswer, EndOfInputIsQuiet) {
    TestConsole test(" ");
    EXPECT_EQ(sudoku::takeAnswer(test.console), std::nullopt);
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

TEST(TextWriter, WritesNumbersAndTextOfAnyLengthInOrder) {
    std::ostringstream out;
    const std::string longText(3000, 'x');
    {
        sudoku::TextWriter text(out);
        text << 0 << " " << 7 << " " << 12 << " " << -3 << " " << 2147483647 << " "
             << (-2147483647 - 1) << "|";
        for (int i = 0; i < 400; ++i) {
            text << "ab" << i % 10;
        }
        text << longText;
    }
    std::string expectedText = "0 7 12 -3 2147483647 -2147483648|";
    for (int i = 0; i < 400; ++i) {
        expectedText += "ab" + std::to_string(i % 10);
    }
    EXPECT_EQ(out.str(), expectedText + longText);
}

} // namespace
