// Real puzzles with known unique solutions, each taken through the whole dialogue in row mode:
// the run must end, every cell the techniques fill must match the solution, and the report
// must agree with the board it shows, and a stall gets a hint that agrees with the solution. Simple
// puzzles, which single candidates finish, are finished.

#include "puzzle_text.hpp"
#include "run_dialogue.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The 81 cells of the last board in the output, '_' for an empty one.
std::string lastBoard(const std::string& out) {
    const std::string title = "\tThis is what was figured out... \n _1_2_3_4_5_6_7_8_9_\n";
    std::size_t at = out.rfind(title);
    std::string cells;
    if (at == std::string::npos) {
        return cells;
    }
    std::istringstream lines(out.substr(at + title.size()));
    std::string line;
    for (int r = 0; r < 9 && std::getline(lines, line); ++r) {
        for (std::size_t i = 2; i < line.size(); i += 2) {
            cells += line[i];
        }
    }
    return cells;
}

// The number after the last occurrence of a label.
int lastFigure(const std::string& out, const std::string& label) {
    const std::size_t at = out.rfind(label);
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + label.size()));
}

TEST(RealPuzzles, FilledCellsMatchTheSolutionAndTheReportMatchesTheBoard) {
    const std::vector<FixturePuzzle> puzzles = loadFixture();
    ASSERT_FALSE(puzzles.empty());
    int completed = 0;
    int cellsLeft = 0;
    for (const FixturePuzzle& puzzle : puzzles) {
        const DialogueRun run = runDialogue("r\n" + typedRows(puzzle.givens) + "y\ny\nn\n");
        ASSERT_EQ(run.status, 0) << puzzle.givens;
        const std::string board = lastBoard(run.out);
        ASSERT_EQ(board.size(), 81U) << puzzle.givens;
        int empty = 0;
        for (int i = 0; i < 81; ++i) {
            if (board[i] == '_') {
                ++empty;
                continue;
            }
            ASSERT_EQ(board[i], puzzle.solution[i]) << puzzle.givens << " cell " << i;
        }
        EXPECT_EQ(lastFigure(run.out, "repeat = "), empty) << puzzle.givens;
        // A stall gets one hint, whose last line names an empty cell and the number the
        // solution puts there.
        if (empty == 0) {
            EXPECT_EQ(run.err, "") << puzzle.givens;
        } else {
            ASSERT_TRUE(run.err.ends_with("\n")) << puzzle.givens;
            const std::string last = run.err.substr(run.err.rfind('\n', run.err.size() - 2) + 1);
            EXPECT_TRUE(last.starts_with("hint: ")) << puzzle.givens << ": " << run.err;
            const std::size_t cellAt = last.rfind("cell ");
            ASSERT_NE(cellAt, std::string::npos) << run.err;
            const int cell = (last[cellAt + 5] - 'A') * 9 + (last[cellAt + 6] - '1');
            ASSERT_TRUE(cell >= 0 && cell < 81) << run.err;
            EXPECT_EQ(board[static_cast<std::size_t>(cell)], '_') << run.err;
            std::size_t numberAt = std::string::npos;
            for (const char* before : {"candidate: ", "puts ", "for "}) {
                if (const std::size_t at = last.find(before); at != std::string::npos) {
                    numberAt = at + std::string(before).size();
                    break;
                }
            }
            ASSERT_NE(numberAt, std::string::npos) << run.err;
            EXPECT_EQ(last[numberAt], puzzle.solution[static_cast<std::size_t>(cell)]) << run.err;
        }
        EXPECT_EQ(lastFigure(run.out, "zeros = "), empty) << puzzle.givens;
        // A simple puzzle needs nothing but single candidates, which technique 1 finds.
        if (puzzle.level == "simple") {
            EXPECT_EQ(empty, 0) << "a simple puzzle left unfinished: " << puzzle.givens;
        }
        completed += empty == 0 ? 1 : 0;
        cellsLeft += empty;
    }
    const int uncompleted = static_cast<int>(puzzles.size()) - completed;
    std::cout << "completed " << completed << " of " << puzzles.size() << "; the others keep "
              << (uncompleted > 0 ? static_cast<double>(cellsLeft) / uncompleted : 0.0)
              << " empty cells on average\n";
}

} // namespace
