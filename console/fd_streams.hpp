#pragma once

// The process's file descriptors: input read in big blocks through a stream buffer, and the
// sink that the console's writers hand their blocks to. Pending output is shown before any read
// of the input, which is the only time the program may wait for the user.

#include "console/text_writer.hpp"

#include <streambuf>

namespace sudoku {

// Reads a file descriptor through a fixed buffer.
class FdInputBuffer : public std::streambuf {
  public:
    explicit FdInputBuffer(int fd) : fd_(fd) {}

    // Flushes `out`, then `err`, before every read of the descriptor, so that a prompt and any
    // notice are shown before the program waits for the answer.
    void showBeforeReading(TextWriter& out, TextWriter& err) {
        shown_ = &out;
        shownAfter_ = &err;
    }

    // The system's error number of a read that failed, or 0 while none has.
    [[nodiscard]] int readError() const { return readError_; }

  protected:
    // Refills the buffer with one read; end of input on end of file or a read error, and for
    // good after either: at a terminal, another read would wait for the user to end the input
    // again.
    int_type underflow() override;

  private:
    static constexpr int capacity = 1 << 16;
    int fd_;
    TextWriter* shown_ = nullptr;
    TextWriter* shownAfter_ = nullptr;
    bool ended_ = false;
    int readError_ = 0;
    char buffer_[capacity];
};

// Writes to a file descriptor, waiting while it is not ready and writing the rest of what it
// took only in part.
class FdSink : public OutputSink {
  public:
    explicit FdSink(int fd) : fd_(fd) {}
    bool write(const char* text, std::size_t length) override;

  private:
    int fd_;
};

} // namespace sudoku
