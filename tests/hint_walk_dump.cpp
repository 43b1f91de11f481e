// Prints every hint met while following the hints of puzzles to the end, in the pinned-hints
// format (a grid and its solution, the hint's lines, a blank line), so that the rules checker
// (check_hints.py --pinned) can read each one on its own. Usage: hint-walk-dump PUZZLE_FILE...

#include "hint_text.hpp"
#include "hint_walk.hpp"
#include "puzzle_text.hpp"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    for (int file = 1; file < argc; ++file) {
        for (const FixturePuzzle& puzzle : loadFixture(argv[file])) {
            const sudoku::Grid solution = gridOf(puzzle.solution);
            walk::followHints(gridOf(puzzle.givens), solution,
                              [&](const sudoku::Grid& grid, const sudoku::Hint& /*hint*/) {
                                  std::printf("%s %s\n%s\n", lineOf(grid).c_str(),
                                              puzzle.solution.c_str(),
                                              hintLines(grid, solution).c_str());
                              });
        }
    }
    return 0;
}
