#include "dialogue/puzzle_loop.hpp"

#include "board/board_picture.hpp"
#include "board/grid.hpp"
#include "console/text_writer.hpp"
#include "dialogue/puzzle_entry.hpp"
#include "solver/exact_solver.hpp"
#include "solver/hint.hpp"
#include "solver/solve_puzzle.hpp"

#include <ostream>

namespace sudoku {

namespace {

void printBanner(std::ostream& out) {
    TextWriter(out) << "\t\t\t Sudoku Program \n\n"
                    << "\t\tThis program figures out a sudoku puzzle.\n\n";
}

// Prints the hint for a grid the techniques left unfinished.
void printHint(Console& console, const Grid& grid, const Grid& solution) {
    const Hint hint = findHint(grid, solution);
    std::ostream& err = startNotice(console);
    err << "hint: ";
    switch (hint.kind) {
    case Hint::Kind::placeInRow:
        err << "row " << RowLetter[hint.cell.row] << " has one place for " << hint.number << ":";
        break;
    case Hint::Kind::placeInColumn:
        err << "column " << hint.cell.column + 1 << " has one place for " << hint.number << ":";
        break;
    case Hint::Kind::fromSolution:
        err << "no row, column or box has one place for a number, and no cell has one "
               "candidate; the only solution puts "
            << hint.number << " in";
        break;
    }
    err << " cell " << RowLetter[hint.cell.row] << hint.cell.column + 1 << '\n';
    endNotice(console);
}

// Solves the accepted grid, prints the report (with a hint on the error channel when the
// techniques stall on a grid with one solution) and shows the board if asked. Returns false
// when the dialogue had to stop; the reason has been reported.
bool solveAndReport(Console& console, Grid& grid, const Solutions& solutions) {
    {
        // One writer for the whole trace; it is written out before the question waits.
        TextWriter text(console.out);
        const SolveReport report = solvePuzzle(text, grid);
        text << "repeat = " << report.emptyCells << "\n\n"
             << "\trounds = " << report.rounds << "\n\n";
        if (report.emptyCells > 0 && solutions.count == SolutionCount::one) {
            text.flush(); // the report comes before the hint
            printHint(console, grid, solutions.solution);
        }
        text << "see grid? (y/n): ";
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
        Solutions solutions;
        if (!enterPuzzle(console, grid, solutions) || !solveAndReport(console, grid, solutions)) {
            return exitStopped;
        }
        TextWriter(console.out) << "\n\n"
                                << "do you want to enter another puzzle? (y/n): ";
        const auto another = takeAnswer(console);
        if (!another) {
            if (dialogueBroken(console)) {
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
