/*
 * Turns bytes that arrive piecemeal into NUL-terminated lines without waiting for input. The
 * caller alternates: fill appends the result of one read to the buffer, then next_line is called
 * until it returns null, handing out pointers into that buffer. An over-long line goes through
 * held_ instead, over as many fills as its end takes.
 */
#include "line_reader.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace drel {

long fd_source::read_some(char* buffer, std::size_t size)
{
    // Asked only when the descriptor was reported readable; the check keeps a descriptor that
    // someone else drained in between from blocking the whole program in read.
    pollfd p = {fd_, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&p, 1, 0);
    while (ready < 0 && errno == EINTR);
    if (ready == 0)
        return -1;
    // POLLHUP alone is no end: a closed pipe may still hold bytes, which read delivers before it
    // returns 0.
    if (ready < 0 || (p.revents & POLLNVAL))
        return 0;
    ssize_t n;
    do
        n = ::read(fd_, buffer, size);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? -1 : 0;
    return static_cast<long>(n);
}

line_reader::line_reader(byte_source& source, std::size_t buffer_size)
    : source_(source), capacity_(std::max(buffer_size, 2 * std::size_t(line_size)))
{
}

bool line_reader::fill()
{
    if (ended_)
        return false;
    if (!buffer_)
        buffer_.reset(new char[capacity_ + 1]);
    // Moving the untaken bytes to the front gives an unfinished line room to grow.
    if (begin_ == end_) {
        begin_ = end_ = 0;
    } else if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == capacity_)
        return false;
    long n = source_.read_some(buffer_.get() + end_, capacity_ - end_);
    if (n < 0)
        return false;
    if (n == 0) {
        ended_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(n);
    total_ += static_cast<unsigned long long>(n);
    return true;
}

int line_reader::peek() const
{
    // The line being skipped has not been given out yet: it is still the next one.
    if (skipping_)
        return static_cast<unsigned char>(held_[0]);
    if (begin_ < end_)
        return static_cast<unsigned char>(buffer_[begin_]);
    return ended_ ? end_of_input : no_input_yet;
}

const char* line_reader::held_line(std::size_t* length)
{
    skipping_ = false;
    if (length)
        *length = held_.size();
    return held_.c_str();
}

const char* line_reader::next_line(std::size_t* length)
{
    for (;;) {
        if (!buffer_)
            return nullptr;
        char* begin = buffer_.get() + begin_;
        const std::size_t available = end_ - begin_;
        if (skipping_) {
            auto* feed = static_cast<char*>(std::memchr(begin, '\n', available));
            if (feed) {
                begin_ += static_cast<std::size_t>(feed - begin) + 1;
                return held_line(length);
            }
            // Dropping the whole buffer lets the next fill read on, however long the line is.
            begin_ = end_;
            return ended_ ? held_line(length) : nullptr;
        }
        // One byte more than max_line, so that a line of exactly max_line characters is still
        // found with its line feed.
        const std::size_t look = std::min(available, max_line + 1);
        if (auto* feed = static_cast<char*>(std::memchr(begin, '\n', look))) {
            *feed = '\0';
            const std::size_t n = static_cast<std::size_t>(feed - begin);
            begin_ += n + 1;
            if (length)
                *length = n;
            return begin;
        }
        // No line feed in max_line + 1 bytes: keep the first max_line and let the next round skip
        // the rest.
        if (available > max_line) {
            held_.assign(begin, max_line);
            begin_ += max_line;
            skipping_ = true;
            continue;
        }
        if (ended_ && available > 0) {
            // With a full buffer this writes the extra byte at capacity_.
            begin[available] = '\0';
            begin_ = end_;
            if (length)
                *length = available;
            return begin;
        }
        return nullptr;
    }
}

}  // namespace drel
