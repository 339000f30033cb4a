#include "tree_stream.h"

namespace drel {

namespace {
constexpr std::size_t buffer_size = 1 << 16;
}

bool tree_stream::open(const char* path, PathKind* why) {
    close();
    // Pipes and devices could hold the reader up for good; only regular files are read.
    if (!file_.open(path, why)) return false;
    if (!buffer_) buffer_.reset(new char[buffer_size]);
    pos_ = end_ = buffer_.get();
    start_ = 0;
    return true;
}

void tree_stream::close() {
    file_.close();
    pos_ = end_ = buffer_.get();
    start_ = 0;
}

bool tree_stream::fill() {
    if (!file_.isOpen()) return false;
    start_ += end_ - buffer_.get();
    std::size_t n = file_.read(buffer_.get(), buffer_size);
    pos_ = buffer_.get();
    end_ = pos_ + n;
    return n > 0;
}

bool tree_stream::seek(long long offset) {
    if (offset < 0 || !file_.isOpen()) return false;
    // Within the buffer nothing is read again; a compressed file would otherwise be
    // decompressed anew up to the offset.
    if (offset >= start_ && offset <= start_ + (end_ - buffer_.get())) {
        pos_ = buffer_.get() + (offset - start_);
        return true;
    }
    if (!file_.seek(offset)) return false;
    pos_ = end_ = buffer_.get();
    start_ = offset;
    return true;
}

}  // namespace drel
