#include "solver/solve_puzzle.hpp"

#include "board/board_picture.hpp"
#include "board/text_writer.hpp"
#include "solver/technique_one.hpp"
#include "solver/technique_two.hpp"

#include <ostream>

namespace sudoku {

namespace {

// Both techniques on one box, each repeated while its last pass made headway at the end.
void solveBox(TextWriter& trace, Grid& grid, LineSets& lines, Surveys& surveys, int box) {
    while (applyTechniqueOne(trace, grid, lines, surveys, box)) {
    }
    for (;;) {
        const TechniqueTwoResult result = applyTechniqueTwo(trace, grid, lines, surveys, box);
        if (!result.placed || result.full) {
            break;
        }
    }
}

// Runs the rounds on the grid, writing their trace and the report up to the closing question.
void runRounds(TextWriter& trace, Grid& grid) {
    trace << "\n\n";
    int rounds = 0;
    int zeros = 0;
    bool stalled = false;
    // Only the techniques change the grid from here on, and they keep these in step with it.
    LineSets lines = lineSetsOf(grid);
    Surveys surveys{};
    do {
        for (int box = 0; box < boardSize; ++box) {
            solveBox(trace, grid, lines, surveys, box);
        }
        const int previousZeros = zeros;
        zeros = countZeros(grid);
        trace << "zeros = " << zeros << "\n\n";
        // The first round has nothing to compare with and is never judged stalled.
        stalled = rounds > 0 && zeros == previousZeros;
        ++rounds;
    } while (zeros > 0 && !stalled);

    trace << "repeat = " << zeros << "\n\n"
          << "\trounds = " << rounds << "\n\n"
          << "see grid? (y/n): ";
}

} // namespace

int countZeros(const Grid& grid) {
    int zeros = 0;
    for (const auto& row : grid) {
        for (const int value : row) {
            zeros += value == 0 ? 1 : 0;
        }
    }
    return zeros;
}

bool solvePuzzle(Console& console, Grid& grid) {
    std::ostream& out = console.out;
    {
        // One writer for the whole trace; it is written out before the question waits.
        TextWriter trace(out);
        runRounds(trace, grid);
    }
    const auto answer = readAnswer(console, "the answer to \"see grid? (y/n)\"");
    if (!answer) {
        return false;
    }
    if (*answer == 'y') {
        TextWriter board(out);
        board << "\n\n"
              << "\tThis is what was figured out... \n";
        printGrid(board, grid);
    }
    return true;
}

} // namespace sudoku
