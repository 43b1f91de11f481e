// Every prefix of two complete dialogues, cut byte by byte: whatever point the input ends at,
// the run ends, exits 0 exactly when it was waiting at (or past) the closing question, and
// otherwise exits 1 with a reason on the error channel; its output is always the start of the
// complete run's output plus the one newline written at the end of input, and its error
// channel is the start of the complete run's warnings and hints plus the stop report.

#include "puzzle_text.hpp"
#include "run_dialogue.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

const std::string closingQuestion = "do you want to enter another puzzle? (y/n): ";

// A dialogue of two puzzles, with the places where the closing questions are answered.
struct Script {
    std::string text;
    std::size_t firstBoardAnswer;   // index of the answer to the first "see grid?"
    std::size_t firstClosingAnswer; // index of the answer to the first closing question
    std::size_t lastBoardAnswer;    // index of the answer to the second "see grid?"
    std::size_t lastClosingAnswer;  // index of the final answer, which declines
};

// Appends an answer and returns its index.
std::size_t answer(std::string& text, const std::string& answerLine) {
    const std::size_t at = text.size();
    text += answerLine;
    return at;
}

Script rowModeScript() {
    Script script;
    std::string& text = script.text;
    text = "r\n" +
           typedRows("...2.....2..4.9............16.8..9.258.9...6.....5..8..5.6..1..61...24933...."
                     "4.26") +
           "y\n";
    script.firstBoardAnswer = answer(text, "y\n");
    script.firstClosingAnswer = answer(text, "y\n");
    text +=
        "r\n" +
        typedRows("6...2....8..7.69217..94..........1........25.......69.5.46.2....7...1..4..14."
                  ".58.") +
        "y\n";
    script.lastBoardAnswer = answer(text, "n\n");
    script.lastClosingAnswer = answer(text, "n\n");
    return script;
}

Script positionModeScript() {
    Script script;
    std::string& text = script.text;
    text = "i\nv\nb 3 7\na 1 5\n0 0 0\nn\ni\nn\nc 9 4\nj 1 1\n0 0 0\ny\n";
    script.firstBoardAnswer = answer(text, "y\n");
    script.firstClosingAnswer = answer(text, "Y\n");
    text += "i\nn\ne 5 1\nO 0 0\ny\n";
    script.lastBoardAnswer = answer(text, "n\n");
    script.lastClosingAnswer = answer(text, "n\n");
    return script;
}

// The error channel of a run as its notices (warnings and hints) and, when its last line is
// one, the stop report.
struct ErrorChannel {
    std::string notices;
    std::string stopReport;
};

ErrorChannel split(const std::string& err) {
    const std::size_t lastStart =
        err.size() < 2 || err.rfind('\n', err.size() - 2) == std::string::npos
            ? 0
            : err.rfind('\n', err.size() - 2) + 1;
    if (err.compare(lastStart, 15, "sudoku-helper: ") == 0) {
        return {err.substr(0, lastStart), err.substr(lastStart)};
    }
    return {err, ""};
}

void checkEveryCut(const Script& script) {
    const DialogueRun complete = runDialogue(script.text);
    ASSERT_EQ(complete.status, 0);
    ASSERT_EQ(split(complete.err).stopReport, "");
    ASSERT_TRUE(complete.out.ends_with(closingQuestion));

    for (std::size_t length = 0; length < script.text.size(); ++length) {
        const DialogueRun run = runDialogue(script.text.substr(0, length));
        // Waiting at a closing question: its "see grid?" answer is in, its own answer is not.
        const bool atClosingQuestion =
            (length > script.firstBoardAnswer && length <= script.firstClosingAnswer) ||
            length > script.lastBoardAnswer;
        const std::string cut = "cut after " + std::to_string(length) + " bytes";
        if (length > script.lastClosingAnswer) {
            // The user has declined: the run is complete, whatever follows.
            ASSERT_EQ(run.out, complete.out) << cut;
            ASSERT_EQ(run.status, 0) << cut;
            continue;
        }

        ASSERT_TRUE(run.out.ends_with("\n")) << cut;
        const std::string shown = run.out.substr(0, run.out.size() - 1);
        ASSERT_EQ(complete.out.compare(0, shown.size(), shown), 0) << cut;
        // The warnings and hints so far are those of the complete run.
        const ErrorChannel err = split(run.err);
        ASSERT_EQ(complete.err.compare(0, err.notices.size(), err.notices), 0) << cut;
        if (atClosingQuestion) {
            ASSERT_EQ(run.status, 0) << cut;
            ASSERT_EQ(err.stopReport, "") << cut;
            ASSERT_TRUE(shown.ends_with(closingQuestion)) << cut;
        } else {
            ASSERT_EQ(run.status, 1) << cut;
            ASSERT_FALSE(err.stopReport.empty()) << cut;
            ASSERT_EQ(err.stopReport.find('\n'), err.stopReport.size() - 1) << cut;
        }
    }
}

TEST(EveryCut, RowModeDialogueEndsSoundlyWhereverInputStops) {
    checkEveryCut(rowModeScript());
}

TEST(EveryCut, PositionModeDialogueEndsSoundlyWhereverInputStops) {
    checkEveryCut(positionModeScript());
}

} // namespace
