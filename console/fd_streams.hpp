#pragma once

// Stream buffers over the process's file descriptors, with large fixed buffers: output leaves
// in big blocks, and input is read in big blocks. Pending output is shown before any read of
// the input, which is the only time the program may wait for the user.

#include <ostream>
#include <streambuf>

namespace sudoku {

// Reads a file descriptor through a fixed buffer.
class FdInputBuffer : public std::streambuf {
  public:
    explicit FdInputBuffer(int fd) : fd_(fd) {}

    // Flushes `out`, then `err`, before every read of the descriptor, so that a prompt and any
    // notice are shown before the program waits for the answer.
    void showBeforeReading(std::ostream& out, std::ostream& err) {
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
    std::ostream* shown_ = nullptr;
    std::ostream* shownAfter_ = nullptr;
    bool ended_ = false;
    int readError_ = 0;
    char buffer_[capacity];
};

// Writes a file descriptor through a fixed buffer.
class FdOutputBuffer : public std::streambuf {
  public:
    explicit FdOutputBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + capacity); }
    FdOutputBuffer(const FdOutputBuffer&) = delete;
    FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;
    ~FdOutputBuffer() override { writeOut(); }

  protected:
    // Empties the full buffer to the descriptor, then takes the character.
    int_type overflow(int_type ch) override;
    // Empties the buffer to the descriptor; -1 when the descriptor would not take it all.
    int sync() override;

  private:
    // Empties the buffer to the descriptor; false when the descriptor would not take it all.
    bool writeOut();

    static constexpr int capacity = 1 << 16;
    int fd_;
    char buffer_[capacity];
};

} // namespace sudoku
