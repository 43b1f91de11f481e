// Time to solve one real puzzle: the survey, both techniques and the rounds, with the trace
// written to a sink that drops it. And the exact solver's time per puzzle, counting solutions up
// to two, on the shared puzzles and on puzzles with 17 givens: its median and its slowest.

#include "console/text_writer.hpp"
#include "puzzle_text.hpp"
#include "solver/exact_solver.hpp"
#include "solver/solve_puzzle.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <streambuf>
#include <vector>

namespace {

// Counts what is written and keeps none of it; buffered like a real output stream.
class NullSink : public std::streambuf {
  public:
    NullSink() { setp(buffer_, buffer_ + sizeof(buffer_)); }

    [[nodiscard]] long long written() const { return dropped_ + (pptr() - pbase()); }

  protected:
    int_type overflow(int_type ch) override {
        dropped_ += pptr() - pbase() + 1;
        setp(buffer_, buffer_ + sizeof(buffer_));
        return traits_type::not_eof(ch);
    }

  private:
    char buffer_[1 << 16];
    long long dropped_ = 0;
};

void solveOnePuzzle(benchmark::State& state) {
    std::vector<sudoku::Grid> puzzles;
    for (const FixturePuzzle& puzzle : loadFixture()) {
        puzzles.push_back(gridOf(puzzle.givens));
    }
    NullSink sink;
    std::ostream out(&sink);
    std::size_t next = 0;
    for (auto _ : state) {
        sudoku::Grid grid = puzzles[next];
        next = (next + 1) % puzzles.size();
        sudoku::TextWriter trace(out);
        benchmark::DoNotOptimize(sudoku::solvePuzzle(trace, grid));
    }
    state.counters["bytes/puzzle"] = benchmark::Counter(static_cast<double>(sink.written()) /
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

// The exact solver on every puzzle of a file; the counters give the median and the slowest
// puzzle's time in microseconds.
void countSolutionsOfEach(benchmark::State& state, const char* path) {
    std::vector<sudoku::Grid> puzzles;
    for (const FixturePuzzle& puzzle : loadFixture(path)) {
        puzzles.push_back(gridOf(puzzle.givens));
    }
    std::vector<double> seconds(puzzles.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            seconds[i] = secondsToCount(puzzles[i]);
        }
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
    state.counters["slowest_us"] = seconds.back() * 1e6;
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
}
BENCHMARK_CAPTURE(countSolutionsOfEach, shared_1000, PUZZLES_1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(countSolutionsOfEach, hard_17_givens, HARD_17)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
