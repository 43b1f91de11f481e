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

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type ch) {
    if (sync() != 0) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(ch);
        pbump(1);
    }
    return traits_type::not_eof(ch);
}

int FdOutputBuffer::sync() {
    return writeOut() ? 0 : -1;
}

bool FdOutputBuffer::writeOut() {
    const char* next = pbase();
    while (next < pptr()) {
        const ssize_t put = ::write(fd_, next, static_cast<size_t>(pptr() - next));
        if (put < 0 && mustWait(errno)) {
            waitFor(fd_, POLLOUT);
            continue;
        }
        if (put <= 0) {
            // What could not be written is dropped, so later output cannot pile up.
            setp(buffer_, buffer_ + capacity);
            return false;
        }
        next += put;
    }
    setp(buffer_, buffer_ + capacity);
    return true;
}

} // namespace sudoku
