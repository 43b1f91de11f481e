// Time to solve one real puzzle: the survey, both techniques, the rounds and the report,
// with the trace written to a sink that drops it.

#include "dialogue/console.hpp"
#include "solver/solve_puzzle.hpp"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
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

std::vector<sudoku::Grid> loadPuzzles() {
    std::ifstream file(PUZZLE_FIXTURE);
    std::vector<sudoku::Grid> grids;
    std::string givens;
    std::string solution;
    std::string level;
    while (file >> givens >> solution >> level) {
        sudoku::Grid grid{};
        for (int i = 0; i < 81; ++i) {
            grid[i / 9][i % 9] = givens[i] == '.' ? 0 : givens[i] - '0';
        }
        grids.push_back(grid);
    }
    return grids;
}

void solveOnePuzzle(benchmark::State& state) {
    const std::vector<sudoku::Grid> puzzles = loadPuzzles();
    NullSink sink;
    std::ostream out(&sink);
    std::ostringstream err;
    std::istringstream in;
    sudoku::Console console{in, out, err};
    std::size_t next = 0;
    for (auto _ : state) {
        sudoku::Grid grid = puzzles[next];
        next = (next + 1) % puzzles.size();
        in.clear();
        in.str("n");
        benchmark::DoNotOptimize(sudoku::solvePuzzle(console, grid));
    }
    state.counters["bytes/puzzle"] = benchmark::Counter(static_cast<double>(sink.written()) /
                                                        static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(solveOnePuzzle);

} // namespace

BENCHMARK_MAIN();
