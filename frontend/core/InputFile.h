#ifndef DREL_INPUTFILE_H
#define DREL_INPUTFILE_H

#include <cstddef>
#include <cstdio>
#include <memory>

#include "RegularFile.h"

namespace drel {

// A file the user named, read as its content: a regular file only (openRegularFile), and read
// through zlib when its first bytes are the gzip magic, so that every reader takes a recorded
// run kept as "run.tree.gz" as it takes the plain file. Positions and sizes are those of the
// decompressed content.
//
// Nothing of a compressed file is kept but a window of zlib's own: memory does not grow with the
// content. A seek forwards decompresses up to the offset; a seek backwards starts over from the
// beginning of the file, so readers that go back often should keep their place instead.
//
// Content beyond maxContentSize is refused (a small file that inflates to gigabytes): reading
// stops there and the file counts as failed, as it does when the compressed data is corrupt or
// cut short. A failed file reads as ended; failure() says why.
class InputFile {
public:
    // 1 GiB: some ten million nodes with their texts, beyond any tree the viewer lays out well,
    // and decompressed in a few seconds.
    static constexpr long long maxContentSize = 1LL << 30;

    enum class Failure { NoFailure, Corrupt, Truncated, TooLarge };

    InputFile();
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // As openRegularFile, which also says what a path that is no regular file was.
    bool open(const char* path, PathKind* kind = nullptr);
    void close();
    bool isOpen() const { return _file != nullptr; }
    bool compressed() const { return _compressed; }

    // Up to `size` bytes of content: the number read, 0 at the end and once the file has failed.
    std::size_t read(char* buffer, std::size_t size);
    bool seek(long long offset);
    long long tell() const { return _position; }
    // Length of the content, or -1 when it cannot be read through (see failure()). A compressed
    // file is decompressed once to its end for it, without moving the read position.
    long long size();

    Failure failure() const { return _failure; }
    // One line for the message panel, ending with a line feed; empty while nothing failed.
    const char* failureText() const;

    // Reads a compressed file through once, checking its data and its size; true for a plain
    // file. What a loader does before handing the path on, so that a fault is reported once.
    bool verify();
    // The same pass in pieces, for a loader that keeps the window answering: goes on for about
    // `bytes` more of content and is true once the pass is over (verify() then answers at once).
    bool verifyStep(long long bytes);

    // Share of the file on disk read so far, 0..1: how far a reader has come, without the
    // length of a compressed file's content, which only a pass of its own would tell.
    double readShare() const;

private:
    struct Inflater;

    std::FILE* _file = nullptr;
    bool _compressed = false;
    long long _position = 0;
    long long _size = -1;
    Failure _failure = Failure::NoFailure;
    std::unique_ptr<Inflater> _inflater;
    std::unique_ptr<Inflater> _measure;  // the pass of size() and verifyStep(), under way
};

}  // namespace drel

#endif
