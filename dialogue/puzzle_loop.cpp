#include "dialogue/puzzle_loop.hpp"

#include "board/board_picture.hpp"
#include "board/grid.hpp"
#include "console/text_writer.hpp"
#include "dialogue/puzzle_entry.hpp"
#include "solver/solve_puzzle.hpp"

#include <ostream>

namespace sudoku {

namespace {

void printBanner(std::ostream& out) {
    TextWriter(out) << "\t\t\t Sudoku Program \n\n"
                    << "\t\tThis program figures out a sudoku puzzle.\n\n";
}

// Solves the accepted grid, prints the report and shows the board if asked.
// Returns false when the dialogue had to stop; the reason has been reported.
bool solveAndReport(Console& console, Grid& grid) {
    {
        // One writer for the whole trace; it is written out before the question waits.
        TextWriter text(console.out);
        const SolveReport report = solvePuzzle(text, grid);
        text << "repeat = " << report.emptyCells << "\n\n"
             << "\trounds = " << report.rounds << "\n\n"
             << "see grid? (y/n): ";
    }
    const auto answer = readAnswer(console, "the answer to \"see grid? (y/n)\"");
    if (!answer) {
        return false;
    }
    // Only lower-case y shows the board (each question's own rule, see docs/design.md).
    if (*answer == 'y') {
        TextWriter text(console.out);
        text << "\n\n"
             << "\tThis is what was figured out... \n";
        printGrid(text, grid);
    }
    return true;
}

} // namespace

int runPuzzleLoop(Console& console) {
    Grid grid;
    console.out << "\n\n";
    for (;;) {
        clearGrid(grid);
        printBanner(console.out);
        if (!enterPuzzle(console, grid) || !solveAndReport(console, grid)) {
            return exitStopped;
        }
        TextWriter(console.out) << "\n\n"
                                << "do you want to enter another puzzle? (y/n): ";
        const auto another = takeAnswer(console);
        if (!another) {
            if (inputFailed(console)) {
                return exitStopped; // reported by takeAnswer
            }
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
