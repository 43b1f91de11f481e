// Time to solve one real puzzle: the survey, both techniques and the rounds, with the trace
// written to a sink that drops it.

#include "console/text_writer.hpp"
#include "puzzle_text.hpp"
#include "solver/solve_puzzle.hpp"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
