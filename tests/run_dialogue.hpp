#pragma once

// Runs the whole dialogue in-process on a string of typed input.

#include "dialogue/puzzle_loop.hpp"
#include "test_console.hpp"

#include <string>

struct DialogueRun {
    std::string out;
    std::string err;
    int status;
};

inline DialogueRun runDialogue(const std::string& typed, sudoku::ConsoleSettings settings = {}) {
    TestConsole test(typed, settings);
    const int status = sudoku::runPuzzleLoop(test.console);
    return {test.out.str(), test.err.str(), status};
}
