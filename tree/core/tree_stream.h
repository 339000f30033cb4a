#ifndef DREL_TREE_STREAM_H
#define DREL_TREE_STREAM_H

#include <cstdio>
#include <memory>

#include "frontend/core/InputFile.h"

namespace drel {

// A file read through a buffer of its own, character by character, for the field readers of
// tree_format.h. Positions are byte offsets from the start of the file's content: a gzip file
// is read decompressed (InputFile).
class tree_stream {
public:
    tree_stream() = default;
    explicit tree_stream(const char* path) { open(path); }
    ~tree_stream() { close(); }
    tree_stream(const tree_stream&) = delete;
    tree_stream& operator=(const tree_stream&) = delete;

    // Opens a regular file only (openRegularFile); false for anything else, which `why` then
    // tells.
    bool open(const char* path, PathKind* why = nullptr);
    void close();
    bool is_open() const { return file_.isOpen(); }
    bool compressed() const { return file_.compressed(); }

    int get() {
        if (pos_ == end_ && !fill()) return EOF;
        return static_cast<unsigned char>(*pos_++);
    }
    int peek() {
        if (pos_ == end_ && !fill()) return EOF;
        return static_cast<unsigned char>(*pos_);
    }
    long long tell() const { return start_ + (pos_ - buffer_.get()); }
    bool seek(long long offset);
    // Length of the content in bytes, or -1.
    long long size() { return file_.size(); }
    // The compressed data turned out corrupt, cut short or too large: what was read before is
    // all there is, and the file is to be rejected.
    bool failed() const { return file_.failure() != InputFile::Failure::NoFailure; }
    // InputFile::verify, and the reason when it fails.
    bool verify() { return file_.verify(); }
    // InputFile::verifyStep: true once the check is over.
    bool verify_step(long long bytes) { return file_.verifyStep(bytes); }
    // InputFile::readShare, of what this stream has taken from the file (its buffer included).
    double read_share() const { return file_.readShare(); }
    const char* failure_text() const { return file_.failureText(); }

private:
    bool fill();

    InputFile file_;
    std::unique_ptr<char[]> buffer_;
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    long long start_ = 0;  // content offset of the buffer's first byte
};

}  // namespace drel

#endif
