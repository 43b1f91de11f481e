#include "dialogue/puzzle_loop.hpp"

#include "board/board_picture.hpp"
#include "board/grid.hpp"
#include "board/rules_check.hpp"
#include "dialogue/hint_lines.hpp"
#include "dialogue/puzzle_entry.hpp"
#include "dialogue/questions.hpp"
#include "exact/exact_solver.hpp"
#include "solver/solve_puzzle.hpp"

namespace sudoku {

namespace {

void printBanner(TextWriter& out) {
    out << "\t\t\t Sudoku Program \n\n"
        << "\t\tThis program figures out a sudoku puzzle.\n\n";
}

// After the rounds, on the error channel: at a terminal, that the puzzle is solved; and a
// reminder of what the figures mean when no grid, or more than one, completes the numbers, as
// the warning at the show-back is far up by now (at a terminal, with the corrections it named).
void printOutcome(Console& console, const Grid& grid, const GridCheck& check, int emptyCells) {
    if (console.atTerminal && emptyCells == 0 && checkRules(grid).count == 0) {
        Notice(console) << "sudoku-helper: solved: every cell is filled and every row, column and "
                           "box holds 1 to 9\n";
    }
    if (check.solutions.count == SolutionCount::none) {
        Notice notice(console);
        notice << "warning: no grid completes the numbers entered, so the cells filled may be "
                  "wrong\n";
        if (console.atTerminal) {
            printCorrections(notice, check.corrections);
        }
    } else if (check.solutions.count == SolutionCount::several) {
        Notice(console) << "warning: more than one grid completes the numbers entered, so the "
                           "techniques could not fill every cell\n";
    }
}

// Solves the accepted grid, prints the report (with a hint on the error channel when the
// techniques stall on a grid with one solution) and shows the board if asked. At a terminal the
// hint comes last, below the board it speaks of and just above the question its go-on line
// answers. Returns false when the dialogue had to stop; the reason has been reported.
bool solveAndReport(Console& console, Grid& grid, const GridCheck& check) {
    const SolveReport report = solvePuzzle(console.out, grid);
    console.out << "repeat = " << report.emptyCells << "\n\n"
                << "\trounds = " << report.rounds << "\n\n";
    const bool hinted = report.emptyCells > 0 && check.solutions.count == SolutionCount::one;
    if (hinted && !console.atTerminal) {
        printHint(console, grid, check.solutions.solution);
    }
    printOutcome(console, grid, check, report.emptyCells);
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
    if (hinted && console.atTerminal) {
        printHint(console, grid, check.solutions.solution);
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
        GridCheck check;
        if (!enterPuzzle(console, grid, check) || !solveAndReport(console, grid, check)) {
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
