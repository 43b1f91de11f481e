// Whole dialogues on real puzzles, pinned byte for byte: each tests/data/golden/NAME.in is typed
// into the program, and its standard output and error must equal NAME.out and NAME.err. The
// files were made once and checked independently: every cell filled agrees with the puzzle's
// known solution, the round figures agree with the reference solver's, and each hint agrees
// with a separate implementation of the hint rules. A change in the
// order of the trace (a box walked column by column, say) fails here even where the final
// boards stay right.

#include "run_dialogue.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << "cannot open " << path;
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(GoldenTranscripts, RealPuzzlesGiveThePinnedDialogue) {
    struct Case {
        const char* name;
        const char* what;
    };
    const Case cases[] = {
        {"row-mode-levels", "four puzzles in row mode, one of each rating"},
        {"position-mode", "an easy puzzle typed cell by cell, column by column"},
        {"two-puzzles", "a row-mode puzzle, then a position-mode one with a correction"},
    };
    for (const Case& c : cases) {
        const std::string base = std::string(GOLDEN_DIR) + "/" + c.name;
        const DialogueRun run = runDialogue(contentsOf(base + ".in"));
        EXPECT_EQ(run.out, contentsOf(base + ".out")) << c.what;
        EXPECT_EQ(run.err, contentsOf(base + ".err")) << c.what;
        EXPECT_EQ(run.status, 0) << c.what;
    }
}

} // namespace
