#include "dialogue/puzzle_loop.hpp"

#include "advice/exact_solver.hpp"
#include "board/board_picture.hpp"
#include "board/grid.hpp"
#include "dialogue/hint_lines.hpp"
#include "dialogue/puzzle_entry.hpp"
#include "dialogue/questions.hpp"
#include "solver/solve_puzzle.hpp"

namespace sudoku {

namespace {

void printBanner(TextWriter& out) {
    out << "\t\t\t Sudoku Program \n\n"
        << "\t\tThis program figures out a sudoku puzzle.\n\n";
}

// Solves the accepted grid, prints the report (with a hint on the error channel when the
// techniques stall on a grid with one solution) and shows the board if asked. Returns false
// when the dialogue had to stop; the reason has been reported.
bool solveAndReport(Console& console, Grid& grid, const Solutions& solutions) {
    const SolveReport report = solvePuzzle(console.out, grid);
    console.out << "repeat = " << report.emptyCells << "\n\n"
                << "\trounds = " << report.rounds << "\n\n";
    if (report.emptyCells > 0 && solutions.count == SolutionCount::one) {
        printHint(console, grid, solutions.solution);
    }
    // The warning at the show-back is far up by now: a reminder of what the figures mean.
    if (solutions.count == SolutionCount::none) {
        Notice(console) << "warning: no grid completes the numbers entered, so the cells filled "
                           "may be wrong\n";
    } else if (solutions.count == SolutionCount::several) {
        Notice(console) << "warning: more than one grid completes the numbers entered, so the "
                           "techniques could not fill every cell\n";
    }
    console.out << "see grid? (y/n): ";
    const auto answer = readAnswer(console, questions::seeGrid);
    if (!answer) {
        return false;
    }
    // Only lower-case y shows the board (each question's own rule, see docs/design.md).
    if (*answer == 'y') {
        console.out << "\n\n"
                    << "\tThis is what was figured out... \n";
        printGrid(console.out, grid);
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
        Solutions solutions;
        if (!enterPuzzle(console, grid, solutions) || !solveAndReport(console, grid, solutions)) {
            return exitStopped;
        }
        console.out << "\n\n"
                    << "do you want to enter another puzzle? (y/n): ";
        const auto another = readAnswer(console, questions::another);
        if (!another) {
            if (dialogueBroken(console)) {
                return exitStopped; // reported by readAnswer
            }
            // Input ending here is as good as declining; only the terminal line is ended.
            console.out << '\n';
            return exitFinished;
        }
        // y or Y starts another puzzle (each question's own rule, see docs/design.md).
        if (*another != 'y' && *another != 'Y') {
            return exitFinished;
        }
    }
}

} // namespace sudoku
