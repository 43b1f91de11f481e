#include "brute_force.hpp"
#include "exact/corrections.hpp"
#include "expected_text.hpp"
#include "puzzle_text.hpp"
#include "run_dialogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using sudoku::Grid;

namespace {

struct Change {
    int cell;
    int typed;
    int number;
    bool operator==(const Change&) const = default;
};

// The first three changes of one given, in reading order then by number, after which the
// brute-force counter finds exactly one completion.
std::vector<Change> singleChangesByBruteForce(const Grid& givens) {
    std::vector<Change> found;
    for (int cell = 0; cell < 81 && found.size() < 3; ++cell) {
        const int typed = givens[cell / 9][cell % 9];
        for (int number = 1; typed != 0 && number <= 9 && found.size() < 3; ++number) {
            Grid changed = givens;
            changed[cell / 9][cell % 9] = number;
            if (number != typed && bruteforce::obeysRules(changed) &&
                bruteforce::count(changed) == 1) {
                found.push_back({cell, typed, number});
            }
        }
    }
    return found;
}

// Changes the given in `cell` to the first other number, counting up, that obeys the rules and
// leaves no completion; false when none does.
bool breakGiven(Grid& grid, int cell) {
    int& value = grid[cell / 9][cell % 9];
    const int typed = value;
    for (int step = 1; step < 9; ++step) {
        value = (typed - 1 + step) % 9 + 1;
        Grid scratch = grid;
        if (bruteforce::obeysRules(grid) && bruteforce::count(scratch) == 0) {
            return true;
        }
    }
    value = typed;
    return false;
}

std::vector<Change> listed(const sudoku::Corrections& corrections) {
    std::vector<Change> changes;
    for (int i = 0; i < corrections.count; ++i) {
        const sudoku::Correction& c = corrections.list[i];
        changes.push_back({c.cell.row * 9 + c.cell.column, c.typed, c.number});
    }
    return changes;
}

TEST(Corrections, AreTheFirstThreeSingleChangesThatLeaveOneCompletion) {
    // Real puzzles, each with one given changed so that no grid completes them; the change back
    // is among the changes found unless three come before it.
    int namedBack = 0;
    int tried = 0;
    const std::vector<FixturePuzzle> puzzles = loadFixture();
    for (std::size_t p = 0; p < puzzles.size(); p += 20) {
        const Grid original = gridOf(puzzles[p].givens);
        for (int cell = 0; cell < 81; cell += 5) {
            const int typed = original[cell / 9][cell % 9];
            Grid broken = original;
            if (typed == 0 || !breakGiven(broken, cell)) {
                continue;
            }
            const std::vector<Change> expected = singleChangesByBruteForce(broken);
            const std::vector<Change> found = listed(sudoku::findCorrections(broken));
            EXPECT_EQ(found, expected) << puzzles[p].givens << " with cell " << cell << " changed";
            const Change back{cell, broken[cell / 9][cell % 9], typed};
            namedBack += std::find(found.begin(), found.end(), back) != found.end() ? 1 : 0;
            ++tried;
        }
    }
    EXPECT_GT(tried, 20);
    EXPECT_GT(namedBack, tried / 2);
}

TEST(Corrections, NoneWhenNoSingleChangeLeavesOneCompletion) {
    // Row A holds 1 to 8 after A1 and column 1 holds 9 lower down: every single change leaves
    // a sparse grid with many completions, or none.
    const Grid grid = gridOf(".12345678" + std::string(18, '.') + "9" + std::string(53, '.'));
    EXPECT_EQ(sudoku::findCorrections(grid).count, 0);
}

TEST(Corrections, AreNamedBetweenTheWarningAndTheAdviceToAnswerN) {
    // B4 typed as 5 instead of 4; that one change is the only one that leaves one completion.
    std::string cells =
        "...2.....2..4.9............16.8..9.258.9...6.....5..8..5.6..1..61...24933....4.26";
    cells[12] = '5';
    const DialogueRun run = runDialogue("r " + typedRows(cells) + "y n n");
    EXPECT_EQ(run.err, "warning: no grid completes these numbers, so one of them is wrong\n"
                       "warning: with 4 in B4 instead of 5, exactly one grid completes the "
                       "numbers\n" +
                           expected::correctionAdvice + expected::noSolutionReminder);
}

TEST(Corrections, AtATerminalTheReminderAfterTheRoundsNamesThemAgain) {
    std::string cells =
        "...2.....2..4.9............16.8..9.258.9...6.....5..8..5.6..1..61...24933....4.26";
    cells[12] = '5';
    const DialogueRun run = runDialogue("r " + cells + "\ny\nn\nn\n", {.atTerminal = true});
    const std::string named =
        "warning: with 4 in B4 instead of 5, exactly one grid completes the numbers\n";
    EXPECT_EQ(run.err, "warning: no grid completes these numbers, so one of them is wrong\n" +
                           named + expected::correctionAdvice + expected::noSolutionReminder +
                           named);
}

} // namespace
