// How far the hint's ladder reaches, and how fast: every puzzle of the shared sets walked to the
// end, following every hint (the rounds, then the hint's number typed in). Prints, for each set,
// how often the hint had to give the answer from the solution, the share of hints whose hardest
// step is each technique, how many lines a hint takes and how wide they are, and the time of one
// hint (the fastest of three runs), median and slowest.

#include "advice/hint.hpp"
#include "hint_text.hpp"
#include "hint_walk.hpp"
#include "puzzle_text.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tally in report has one slot per technique, sized on the contradiction having the highest
// value. A technique placed after it would index past the end, and techniqueCount - 1 would no
// longer be the contradiction's slot.
constexpr int techniqueCount = static_cast<int>(sudoku::Technique::contradiction) + 1;

// The caller lends scratch so that one Hint object serves every timed call. An interruption can
// only add time, which is why the smallest of the runs is kept.
double secondsForHint(const sudoku::Grid& grid, const sudoku::Grid& solution,
                      sudoku::Hint& scratch) {
    double fastest = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        sudoku::findHint(grid, solution, scratch);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, took.count());
    }
    return fastest;
}

// Needs a sorted vector that is not empty, since size() - 1 wraps around at zero, and a share from
// 0 to 1. The index is cut down, not rounded: with 10 values, 0.5 gives 4.5 and so index 4, and
// 0.9 gives 8.1 and so index 8.
template <typename T> T at(const std::vector<T>& sorted, double share) {
    return sorted[static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1))];
}

// Gathers one entry in lines and one in seconds for every hint, from inside the callback given to
// followHints, then sorts both and prints the figures. Each call starts its tallies from zero, so
// the sets do not mix.
void report(const char* name, const char* path) {
    int puzzles = 0;
    int puzzlesNeedingContradiction = 0;
    int hints = 0;
    int answers = 0;
    int widest = 0;
    int needed[techniqueCount] = {};
    std::vector<int> lines;
    std::vector<double> seconds;
    double slowest = 0;
    std::string slowestGrid; // the grid of the slowest hint
    sudoku::Hint scratch;
    for (const FixturePuzzle& puzzle : loadFixture(path)) {
        ++puzzles;
        bool contradictionNeeded = false;
        const sudoku::Grid solution = gridOf(puzzle.solution);
        walk::followHints(
            gridOf(puzzle.givens), solution,
            [&](const sudoku::Grid& grid, const sudoku::Hint& hint) {
                ++hints;
                seconds.push_back(secondsForHint(grid, solution, scratch));
                if (seconds.back() > slowest) {
                    slowest = seconds.back();
                    slowestGrid = lineOf(grid, '0');
                }
                const std::string text = hintLines(grid, solution);
                std::istringstream split(text);
                int count = 0;
                for (std::string line; std::getline(split, line);) {
                    ++count;
                    widest = std::max(widest, static_cast<int>(line.size()));
                }
                lines.push_back(count);
                // An answer hint has already added its time and lines, but leaves before its
                // ladder is read. So the slots of needed and answers together add up to hints.
                if (hint.kind == sudoku::Hint::Kind::fromSolution) {
                    ++answers;
                    return;
                }
                const sudoku::LadderRun& run = hint.ladder;
                int hardest = 0;
                // The run's last step is left out, and so are steps not shown. With nothing else
                // in the run, hardest stays 0.
                for (int i = 0; i + 1 < run.stepCount; ++i) {
                    if (run.shown[i]) {
                        // Techniques are compared by their enumerator values, so the enum's order
                        // serves as the order of difficulty.
                        hardest = std::max(hardest, static_cast<int>(run.steps[i].technique));
                    }
                }
                ++needed[hardest];
                // Once set, this stays set for the rest of the puzzle, so a puzzle with several
                // such hints is counted once.
                contradictionNeeded = contradictionNeeded || hardest == techniqueCount - 1;
            });
        puzzlesNeedingContradiction += static_cast<int>(contradictionNeeded);
    }
    std::sort(lines.begin(), lines.end());
    std::sort(seconds.begin(), seconds.end());
    std::printf("%s: %d puzzles, %d hints\n", name, puzzles, hints);
    // Without hints the shares would divide by zero, and at() and back() would read empty vectors.
    if (hints == 0) {
        return;
    }
    const auto share = [&](int count) { return 100.0 * count / hints; };
    std::printf("  answer form: %d (%.2f%%)   target none\n", answers, share(answers));
    std::printf("  puzzles whose path needs the contradiction: %d (%.1f%%)\n",
                puzzlesNeedingContradiction, 100.0 * puzzlesNeedingContradiction / puzzles);
    std::printf("  contradiction hardest: %d (%.2f%%)   target <= 1%%\n",
                needed[techniqueCount - 1], share(needed[techniqueCount - 1]));
    std::printf("  lines per hint: median %d, 90th percentile %d, largest %d; widest line %d "
                "characters (target <= 110)\n",
                at(lines, 0.5), at(lines, 0.9), lines.back(), widest);
    std::printf("  time per hint: median %.2f us, slowest %.1f us   targets <= 5 us, <= 1000 us\n",
                at(seconds, 0.5) * 1e6, seconds.back() * 1e6);
    std::printf("  slowest hint's grid: %s\n", slowestGrid.c_str());
    std::printf("  hardest step needed:");
    // Hints whose hardest stayed 0 are counted under technique 1, because the loop below starts
    // there. With 5 in slot 0 and 20 in slot 1, technique 1 is printed with 25.
    needed[1] += needed[0];
    for (int t = 1; t < techniqueCount; ++t) {
        if (needed[t] > 0) {
            // A string_view need not end in a null character, so its length is passed to printf
            // along with its data.
            const std::string_view name = sudoku::nameOf(static_cast<sudoku::Technique>(t));
            std::printf(" %.*s %d (%.1f%%);", static_cast<int>(name.size()), name.data(), needed[t],
                        share(needed[t]));
        }
    }
    std::printf(" answer %d\n", answers);
}

} // namespace

int main() {
    report("shared puzzles", PUZZLES_1000);
    report("17-given puzzles", HARD_17);
    report("expert puzzles", EXPERT_1000);
    return 0;
}
