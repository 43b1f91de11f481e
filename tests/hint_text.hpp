#pragma once

// The hint for a stalled grid as the program prints it, kept in a string.

#include "dialogue/hint_lines.hpp"
#include "text_capture.hpp"

#include <sstream>
#include <string>

inline std::string hintLines(const sudoku::Grid& grid, const sudoku::Grid& solution) {
    std::istringstream in;
    StringSink out;
    StringSink err;
    {
        sudoku::Console console(in, out, err);
        sudoku::printHint(console, grid, solution);
    }
    return err.written;
}
