#pragma once

// Output kept in a string, so that tests can read what the program printed, and count the
// writes it took.

#include "console/text_writer.hpp"

#include <string>

// Keeps every block handed to it, in order.
class StringSink : public sudoku::OutputSink {
  public:
    bool write(const char* text, std::size_t length) override {
        written.append(text, length);
        ++writes;
        return true;
    }

    std::string written;
    int writes = 0;
};

// A writer with the string it writes to: print into `text`, then read `str()`.
struct TextCapture {
    StringSink sink;
    sudoku::TextWriter text{sink};

    std::string str() {
        text.flush();
        return sink.written;
    }
};
