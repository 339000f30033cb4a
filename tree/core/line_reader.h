#ifndef DREL_LINE_READER_H
#define DREL_LINE_READER_H

#include <cstddef>
#include <memory>
#include <string>

#include "tree_format.h"

namespace drel {

// Where a line_reader's bytes come from.
class byte_source {
public:
    virtual ~byte_source() = default;
    // Reads at most `size` bytes into `buffer` without waiting: the number read (> 0), 0 at the
    // end of the input, or -1 when nothing is there yet. Errors count as the end.
    virtual long read_some(char* buffer, std::size_t size) = 0;
};

// An open file descriptor (standard input in online mode). Never blocks: a descriptor with
// nothing to read gives -1.
class fd_source : public byte_source {
public:
    explicit fd_source(int fd) : fd_(fd) {}
    long read_some(char* buffer, std::size_t size) override;

private:
    int fd_;
};

// Lines of a byte source that delivers its input piecemeal (a pipe from a running program),
// read through one buffer of its own, so that the next character can be looked at without
// taking it and no line waits in a buffer that the caller cannot see. A line ends with a line
// feed (not kept) or with the end of the input; lines keep at most max_line characters and the
// rest of a longer line is skipped. A carriage return stays part of its line.
class line_reader {
public:
    static constexpr std::size_t max_line = line_size - 1;
    // peek() results besides a character 0..255.
    static constexpr int end_of_input = -1;
    static constexpr int no_input_yet = -2;

    explicit line_reader(byte_source& source, std::size_t buffer_size = 1 << 16);
    line_reader(const line_reader&) = delete;
    line_reader& operator=(const line_reader&) = delete;

    // Asks the source once for what it has. False when nothing came (nothing there yet, the end
    // of the input, or the buffer full of complete lines that next_line has not taken).
    bool fill();
    // The next character, not taken; end_of_input, or no_input_yet when more must be read first.
    int peek() const;
    // Takes the next line: NUL-terminated, valid until the next call of fill or next_line. Null
    // when the buffer holds no whole line yet, and at the end of the input.
    const char* next_line(std::size_t* length = nullptr);

    // The source has reported its end.
    bool source_ended() const { return ended_; }
    // The source has ended and every line has been taken.
    bool at_end() const { return ended_ && begin_ == end_ && !skipping_; }
    // Bytes taken from the source so far.
    unsigned long long bytes_read() const { return total_; }

private:
    const char* held_line(std::size_t* length);

    byte_source& source_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;  // capacity_ + 1, room for a NUL after the last byte
    std::size_t begin_ = 0;           // first byte not yet taken
    std::size_t end_ = 0;             // one past the last byte read
    bool ended_ = false;
    // The first max_line characters of an over-long line, given out when its end is found.
    bool skipping_ = false;
    std::string held_;
    unsigned long long total_ = 0;
};

}  // namespace drel

#endif
