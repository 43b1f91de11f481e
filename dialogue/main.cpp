#include "console/console.hpp"
#include "console/fd_streams.hpp"
#include "dialogue/puzzle_loop.hpp"

#include <istream>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether two descriptors reach the same file, pipe or terminal.
bool sameDestination(int first, int second) {
    struct stat a {};
    struct stat b {};
    return fstat(first, &a) == 0 && fstat(second, &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

int main() {
    sudoku::FdInputBuffer inputBuffer(STDIN_FILENO);
    sudoku::FdOutputBuffer outputBuffer(STDOUT_FILENO);
    sudoku::FdOutputBuffer errorBuffer(STDERR_FILENO);
    std::istream in(&inputBuffer);
    std::ostream out(&outputBuffer);
    std::ostream err(&errorBuffer);
    inputBuffer.showBeforeReading(out, err);
    // Decided once: whether a person types at a terminal, who gets to correct a typo.
    sudoku::Console console{in,           out,
                            err,          isatty(STDIN_FILENO) == 1,
                            &inputBuffer, sameDestination(STDOUT_FILENO, STDERR_FILENO)};

    int status = sudoku::runPuzzleLoop(console);
    out.flush();
    if (!out && status == sudoku::exitFinished) {
        // A dialogue the user could not see has not been had. (A write that failed earlier
        // stopped the dialogue at its next read, which said so.)
        err << "sudoku-helper: could not write the dialogue to standard output\n";
        err.flush();
        status = sudoku::exitStopped;
    }
    return status;
}
