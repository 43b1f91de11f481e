#pragma once

// A console over a fixed string of typed input that keeps what the program writes, so that any
// part of the dialogue runs in-process.

#include "console/console.hpp"

#include <iterator>
#include <sstream>
#include <string>

struct TestConsole {
    explicit TestConsole(const std::string& typed) : in(typed) {}
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    sudoku::Console console{in, out, err};

    // What is left of the typed input.
    std::string rest() { return {std::istreambuf_iterator<char>(in), {}}; }
};
