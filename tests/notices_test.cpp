// The notices on the error channel: where the channels meet, each comes in its place among the
// dialogue's lines; where they are apart, none of them makes the dialogue go out early.

#include "console/console.hpp"
#include "dialogue/puzzle_loop.hpp"
#include "puzzle_text.hpp"
#include "text_capture.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// A puzzle the techniques stall on, with one solution: row H has one place for 6.
const std::string stalling =
    "..3..6.2..1....7....5.2...9.....5........9...2...7863.8.....9..9..73..8.1.6......";

TEST(Notices, WhereTheChannelsMeetEachComesInItsPlace) {
    struct Case {
        const char* what;
        std::string typed;
        bool atTerminal;
        std::string placed; // the dialogue's text just before the notice, the notice, and after
    };
    const std::string board = "I|_|_|_|_|_|_|_|_|_|\n";
    const Case cases[] = {
        {"a rule warning", "r " + typedRows("11" + std::string(79, '.')) + "y n n", false,
         board + "warning: row A holds 1 more than once\n"},
        {"the warning of several solutions", "x y n n", false,
         board + "warning: more than one grid completes these numbers"},
        {"the hint", "r " + typedRows(stalling) + "y n n", false,
         "\n\nhint: row H has one place for 6: cell H9\nsee grid? (y/n): "},
        // What follows r on its line is read before the instructions, so that a note on it is
        // not glued to the row letter A.
        {"a skipped typo", "r 1 x 2", true,
         "Enter an 'r' or an 'i': sudoku-helper: skipped \"1 x 2\": \"x\" is not a number; "
         "type row A again\n\n\t\tInstructions\n"},
        {"a stop report", "r 1 2", false,
         "\nA\nsudoku-helper: input ended while waiting for the value for row A, column 3\n"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.typed);
        StringSink both;
        {
            sudoku::Console console(in, both, both,
                                    {.atTerminal = c.atTerminal, .channelsMeet = true});
            sudoku::runPuzzleLoop(console);
        }
        EXPECT_NE(both.written.find(c.placed), std::string::npos) << c.what;
    }
}

TEST(Notices, WhereTheChannelsAreApartTheyWaitAndTheDialogueGoesOutInWholeBlocks) {
    std::string typed;
    constexpr int puzzles = 20; // each with a hint, about 10 KB of dialogue each
    for (int i = 0; i < puzzles; ++i) {
        typed += "r " + typedRows(stalling) + "y n " + (i + 1 < puzzles ? "y " : "n");
    }
    std::istringstream in(typed);
    StringSink out;
    StringSink err;
    sudoku::Console console(in, out, err);
    EXPECT_EQ(sudoku::runPuzzleLoop(console), 0);
    EXPECT_GE(out.writes, 2) << "the dialogue fills whole blocks";
    EXPECT_EQ(out.written.size(),
              static_cast<std::size_t>(out.writes) * sudoku::TextWriter::blockSize)
        << "only whole blocks have gone out";
    EXPECT_EQ(err.writes, 0) << "the notices wait for the next real read or the end";
    console.flushNotices();
    EXPECT_EQ(err.writes, 1);
    EXPECT_EQ(err.written.size(),
              puzzles * std::string("hint: row H has one place for 6: cell H9\n").size());
}

} // namespace
