// Time to solve one real puzzle: the survey, both techniques and the rounds, with the trace
// written to a sink that drops it. And the exact solver's time per puzzle, counting solutions up
// to two, on the shared puzzles and on puzzles with 17 givens: its median and its slowest.

#include "console/text_writer.hpp"
#include "exact/exact_solver.hpp"
#include "puzzle_text.hpp"
#include "solver/solve_puzzle.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace {

// Counts what is written and keeps none of it.
class NullSink : public sudoku::OutputSink {
  public:
    bool write(const char* /*text*/, std::size_t length) override {
        written += static_cast<long long>(length);
        return true;
    }
    long long written = 0;
};

void solveOnePuzzle(benchmark::State& state) {
    std::vector<sudoku::Grid> puzzles;
    for (const FixturePuzzle& puzzle : loadFixture()) {
        puzzles.push_back(gridOf(puzzle.givens));
    }
    NullSink sink;
    sudoku::TextWriter trace(sink);
    std::size_t next = 0;
    for (auto _ : state) {
        sudoku::Grid grid = puzzles[next];
        next = (next + 1) % puzzles.size();
        benchmark::DoNotOptimize(sudoku::solvePuzzle(trace, grid));
    }
    trace.flush();
    state.counters["bytes/puzzle"] = benchmark::Counter(static_cast<double>(sink.written) /
                                                        static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(solveOnePuzzle);

// Seconds the exact solver takes on one grid: the fastest of a few runs, so that an
// interruption of the machine does not count as the solver's time.
double secondsToCount(const sudoku::Grid& grid) {
    double fastest = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(sudoku::countSolutions(grid));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, took.count());
    }
    return fastest;
}

// The exact solver on every puzzle of a file. The time is per count (each iteration counts
// every puzzle once, in file order); the counters give the median and the slowest puzzle's time
// in microseconds (each the fastest of five counts), and branch points a puzzle, the figure
// that does not depend on the machine.
void countSolutionsOfEach(benchmark::State& state, const char* path) {
    std::vector<sudoku::Grid> puzzles;
    for (const FixturePuzzle& puzzle : loadFixture(path)) {
        puzzles.push_back(gridOf(puzzle.givens));
    }
    long long branchPoints = 0;
    for (auto _ : state) {
        branchPoints = 0;
        for (const sudoku::Grid& grid : puzzles) {
            branchPoints += sudoku::countSolutions(grid).branchPoints;
        }
    }
    std::vector<double> seconds(puzzles.size());
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        seconds[i] = secondsToCount(puzzles[i]);
    }
    std::sort(seconds.begin(), seconds.end());
    const auto count = static_cast<double>(puzzles.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(puzzles.size()));
    state.counters["per_count"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["branch_points/puzzle"] = static_cast<double>(branchPoints) / count;
    state.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
    state.counters["slowest_us"] = seconds.back() * 1e6;
}
BENCHMARK_CAPTURE(countSolutionsOfEach, shared_1000, PUZZLES_1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(countSolutionsOfEach, hard_17_givens, HARD_17)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
