#include "console/fd_streams.hpp"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace sudoku {

namespace {

// Whether a failed call on a descriptor only has to wait: interrupted, or a non-blocking
// descriptor (a parent may leave a shared pipe so) that is not ready yet.
bool mustWait(int error) {
    return error == EINTR || error == EAGAIN || error == EWOULDBLOCK;
}

// Waits until the descriptor is ready for the given poll events (or has failed, which the next
// call then reports).
void waitFor(int fd, short events) {
    pollfd ready{fd, events, 0};
    while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
}

} // namespace

FdInputBuffer::int_type FdInputBuffer::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    if (ended_) {
        return traits_type::eof();
    }
    if (shown_ != nullptr) {
        shown_->flush();
        shownAfter_->flush();
    }
    ssize_t got = 0;
    for (;;) {
        got = ::read(fd_, buffer_, capacity);
        if (got >= 0 || !mustWait(errno)) {
            break;
        }
        waitFor(fd_, POLLIN);
    }
    if (got <= 0) {
        ended_ = true;
        readError_ = got < 0 ? errno : 0;
        return traits_type::eof();
    }
    setg(buffer_, buffer_, buffer_ + got);
    return traits_type::to_int_type(*gptr());
}

bool FdSink::write(const char* text, std::size_t length) {
    const char* const end = text + length;
    while (text < end) {
        const ssize_t put = ::write(fd_, text, static_cast<size_t>(end - text));
        if (put < 0 && mustWait(errno)) {
            waitFor(fd_, POLLOUT);
            continue;
        }
        if (put <= 0) {
            return false;
        }
        text += put;
    }
    return true;
}

} // namespace sudoku
