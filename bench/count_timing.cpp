// The exact solver's worst case: the time of a count to two on every grid of a set, and its
// branch points.
//
//   count-timing [--read-only | --list] NAME=PATH ...
//
// PATH is a file of grids (81 characters a line, '.' or '0' for an empty cell, anything after
// them ignored) or a folder of exact-solver fuzz inputs, each read as the fuzz target reads it.
// For each set it prints the median, 99th percentile and slowest time of a count (each the
// fastest of three runs), the branch points (median, 99th percentile, most, sum), and the
// slowest grid. With --read-only it reads the sets and counts nothing: the instruction counts of
// the two runs differ by the counts' own (bench/count_instructions.sh).

#include "exact/exact_solver.hpp"
#include "fuzz/full_grids.hpp"
#include "puzzle_text.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using sudoku::Grid;

std::vector<Grid> gridsOfFile(const std::string& path) {
    std::vector<Grid> grids;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.size() < 81) {
            continue;
        }
        for (char& c : line) {
            c = c == '0' ? '.' : c;
        }
        grids.push_back(gridOf(line));
    }
    return grids;
}

// The grid an exact-solver fuzz input stands for.
std::vector<Grid> gridsOfCorpus(const std::string& folder) {
    std::vector<Grid> grids;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        std::ifstream file(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                              std::istreambuf_iterator<char>());
        const auto input = fuzzing::gridInputOf(bytes);
        if (!input) {
            continue;
        }
        Grid givens{};
        for (int i = 0; i < 81; ++i) {
            const int byte = input->byteFor(i);
            givens[i / 9][i % 9] = byte < 144 ? input->numberIn(i) : byte < 240 ? 0 : 1 + byte % 9;
        }
        grids.push_back(givens);
    }
    return grids;
}

struct Count {
    double seconds;
    int branchPoints;
    const Grid* grid;
};

Count timeCount(const Grid& grid) {
    Count count{1e9, 0, &grid};
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const sudoku::Solutions found = sudoku::countSolutions(grid);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        count.seconds = std::min(count.seconds, took.count());
        count.branchPoints = found.branchPoints;
    }
    return count;
}

template <typename T> T percentile(const std::vector<T>& sorted, int percent) {
    return sorted[(sorted.size() - 1) * static_cast<std::size_t>(percent) / 100];
}

void reportSet(const std::string& name, const std::vector<Grid>& grids) {
    if (grids.empty()) {
        std::printf("%-14s no grids\n", name.c_str());
        return;
    }
    std::vector<Count> counts;
    for (const Grid& grid : grids) {
        counts.push_back(timeCount(grid));
    }
    std::vector<double> micros;
    std::vector<int> branches;
    long long branchSum = 0;
    for (const Count& count : counts) {
        micros.push_back(count.seconds * 1e6);
        branches.push_back(count.branchPoints);
        branchSum += count.branchPoints;
    }
    std::sort(micros.begin(), micros.end());
    std::sort(branches.begin(), branches.end());
    const Count& slowest =
        *std::max_element(counts.begin(), counts.end(),
                          [](const Count& a, const Count& b) { return a.seconds < b.seconds; });
    std::printf("%-14s %5zu grids  time us: median %8.2f  p99 %9.2f  slowest %10.2f  "
                "branch points: median %d  p99 %d  most %d  sum %lld\n",
                name.c_str(), grids.size(), percentile(micros, 50), percentile(micros, 99),
                micros.back(), percentile(branches, 50), percentile(branches, 99), branches.back(),
                branchSum);
    std::printf("%-14s slowest grid %s\n", "", lineOf(*slowest.grid).c_str());
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool readOnly = mode == "--read-only";
    const bool list = mode == "--list";
    for (int i = readOnly || list ? 2 : 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const auto split = argument.find('=');
        const std::string name = argument.substr(0, split);
        const std::string path = argument.substr(split + 1);
        const std::vector<Grid> grids =
            std::filesystem::is_directory(path) ? gridsOfCorpus(path) : gridsOfFile(path);
        if (list) {
            for (const Grid& grid : grids) {
                std::printf("%s %d\n", lineOf(grid).c_str(),
                            sudoku::countSolutions(grid).branchPoints);
            }
        } else if (readOnly) {
            std::printf("%-14s %5zu grids read\n", name.c_str(), grids.size());
        } else {
            reportSet(name, grids);
        }
        std::fflush(stdout);
    }
    return 0;
}
