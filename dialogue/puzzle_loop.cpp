#include "dialogue/puzzle_loop.hpp"

#include "board/grid.hpp"
#include "board/text_writer.hpp"
#include "dialogue/puzzle_entry.hpp"
#include "solver/solve_puzzle.hpp"

#include <ostream>

namespace sudoku {

namespace {

void writeBanner(std::ostream& out) {
    TextWriter(out) << "\t\t\t Sudoku Program \n\n"
                    << "\t\tThis program figures out a sudoku puzzle.\n\n";
}

} // namespace

int runPuzzleLoop(Console& console) {
    Grid grid;
    console.out << "\n\n";
    for (;;) {
        clearGrid(grid);
        writeBanner(console.out);
        if (!enterPuzzle(console, grid) || !solvePuzzle(console, grid)) {
            return exitStopped;
        }
        TextWriter(console.out) << "\n\n"
                                << "do you want to enter another puzzle? (y/n): ";
        const auto another = takeAnswer(console);
        if (!another) {
            // Input ending here is as good as declining; only the terminal line is ended.
            console.out << '\n';
            return exitFinished;
        }
        if (*another != 'y' && *another != 'Y') {
            return exitFinished;
        }
    }
}

} // namespace sudoku
