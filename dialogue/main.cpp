#include "console/console.hpp"
#include "console/fd_streams.hpp"
#include "dialogue/puzzle_loop.hpp"

#include <istream>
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
    sudoku::FdSink dialogue(STDOUT_FILENO);
    sudoku::FdSink errors(STDERR_FILENO);
    std::istream in(&inputBuffer);
    // Decided once: whether a person types at a terminal, who gets to correct a typo, and
    // whether the notices share a destination with the dialogue.
    sudoku::Console console(in, dialogue, errors,
                            {.atTerminal = isatty(STDIN_FILENO) == 1,
                             .channelsMeet = sameDestination(STDOUT_FILENO, STDERR_FILENO),
                             .source = &inputBuffer});
    console.showBeforeReading(inputBuffer);

    int status = sudoku::runPuzzleLoop(console);
    console.out.flush();
    if (console.out.failed() && status == sudoku::exitFinished) {
        // A dialogue the user could not see has not been had. (A write that failed earlier
        // stopped the dialogue at its next read, which said so.)
        sudoku::Notice(console)
            << "sudoku-helper: could not write the dialogue to standard output\n";
        status = sudoku::exitStopped;
    }
    console.flushNotices();
    return status;
}
