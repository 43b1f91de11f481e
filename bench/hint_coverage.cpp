// How far the hint's ladder reaches, and how fast: every puzzle of the shared sets walked to the
// end, following every hint (the rounds, then the hint's number typed in). Prints, for each set,
// how often the hint had to give the answer from the solution (on the first stall and on all
// hints), how many lines a hint takes, which technique each hint needed at most, and the time
// of one hint (the fastest of three runs), median and slowest.

#include "advice/hint.hpp"
#include "hint_walk.hpp"
#include "puzzle_text.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* techniqueNames[] = {
    "single",       "single",      "pointing",      "claiming", "naked pair",
    "naked triple", "hidden pair", "hidden triple", "X-wing",   "swordfish",
    "XY-wing",      "XYZ-wing",    "contradiction",
};
constexpr int techniqueCount = sizeof techniqueNames / sizeof techniqueNames[0];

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

void report(const char* name, const char* path) {
    int puzzles = 0;
    int firstStalls = 0;
    int firstAnswers = 0;
    int hints = 0;
    int answers = 0;
    int needed[techniqueCount] = {};
    std::vector<int> lines;
    std::vector<double> seconds;
    sudoku::Hint scratch;
    for (const FixturePuzzle& puzzle : loadFixture(path)) {
        ++puzzles;
        const sudoku::Grid solution = gridOf(puzzle.solution);
        int index = 0;
        walk::followHints(gridOf(puzzle.givens), solution,
                          [&](const sudoku::Grid& grid, const sudoku::Hint& hint) {
                              const bool answer = hint.kind == sudoku::Hint::Kind::fromSolution;
                              ++hints;
                              answers += answer ? 1 : 0;
                              if (index++ == 0) {
                                  ++firstStalls;
                                  firstAnswers += answer ? 1 : 0;
                              }
                              seconds.push_back(secondsForHint(grid, solution, scratch));
                              if (answer) {
                                  lines.push_back(1);
                                  return;
                              }
                              const sudoku::LadderRun& run = hint.ladder;
                              int hardest = 0;
                              int count = 1;
                              for (int i = 0; i + 1 < run.stepCount; ++i) {
                                  if ((run.shown >> i & 1U) != 0) {
                                      ++count;
                                      hardest = std::max(hardest,
                                                         static_cast<int>(run.steps[i].technique));
                                  }
                              }
                              ++needed[hardest];
                              lines.push_back(count);
                          });
    }
    std::sort(lines.begin(), lines.end());
    std::sort(seconds.begin(), seconds.end());
    std::printf("%s: %d puzzles, %d hints\n", name, puzzles, hints);
    std::printf("  answer form, first stalls: %d of %d (%.2f%%)   target <= 1%%\n", firstAnswers,
                firstStalls, firstStalls > 0 ? 100.0 * firstAnswers / firstStalls : 0.0);
    std::printf("  answer form, all hints:    %d of %d (%.2f%%)   target <= 2%%\n", answers, hints,
                hints > 0 ? 100.0 * answers / hints : 0.0);
    if (hints == 0) {
        return;
    }
    std::printf("  lines per hint: median %d, largest %d\n", lines[lines.size() / 2], lines.back());
    std::printf("  time per hint: median %.2f us, slowest %.1f us   targets <= 5 us, <= 1000 us\n",
                seconds[seconds.size() / 2] * 1e6, seconds.back() * 1e6);
    std::printf("  hardest step needed:");
    for (int t = 1; t < techniqueCount; ++t) {
        if (needed[t] > 0 || t == 1) {
            std::printf(" %s %d;", techniqueNames[t], t == 1 ? needed[0] + needed[1] : needed[t]);
        }
    }
    std::printf(" answer %d\n", answers);
}

} // namespace

int main() {
    report("shared puzzles", PUZZLES_1000);
    report("17-given puzzles", HARD_17);
    return 0;
}
