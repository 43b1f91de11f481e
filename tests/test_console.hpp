#pragma once

// A console over a fixed string of typed input that keeps what the program writes, so that any
// part of the dialogue runs in-process.

#include "console/console.hpp"
#include "text_capture.hpp"

#include <iterator>
#include <sstream>
#include <string>

struct TestConsole {
    explicit TestConsole(const std::string& typed, sudoku::ConsoleSettings settings = {})
        : in(typed), console(in, outSink, errSink, settings) {}

    // One output channel as the test reads it: everything the program has printed to it.
    struct Channel {
        sudoku::Console& console;
        StringSink& sink;
        bool notices;

        std::string str() {
            if (notices) {
                console.flushNotices();
            } else {
                console.out.flush();
            }
            return sink.written;
        }
    };

    std::istringstream in;
    StringSink outSink;
    StringSink errSink;
    sudoku::Console console;
    Channel out{console, outSink, false};
    Channel err{console, errSink, true};

    // What is left of the typed input.
    std::string rest() { return {std::istreambuf_iterator<char>(in), {}}; }
};
