#pragma once

#include "console/console.hpp"

namespace sudoku {

// Exit status of a run that ended at the closing question.
constexpr int exitFinished = 0;
// Exit status of a run that stopped before then (input ended or was unreadable).
constexpr int exitStopped = 1;

// Takes the user through one puzzle after another until they decline another.
// Returns the exit status for the run.
int runPuzzleLoop(Console& console);

} // namespace sudoku
