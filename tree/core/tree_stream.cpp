#include "tree_stream.h"

#include <sys/stat.h>

#include "RegularFile.h"

namespace drel {

namespace {
constexpr std::size_t buffer_size = 1 << 16;
}

bool tree_stream::open(const char* path) {
    close();
    // Pipes and devices could hold the reader up for good; only regular files are read.
    file_ = openRegularFile(path);
    if (!file_) return false;
    if (!buffer_) buffer_.reset(new char[buffer_size]);
    pos_ = end_ = buffer_.get();
    start_ = 0;
    return true;
}

void tree_stream::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    pos_ = end_ = buffer_.get();
    start_ = 0;
}

bool tree_stream::fill() {
    if (!file_) return false;
    start_ += end_ - buffer_.get();
    std::size_t n = std::fread(buffer_.get(), 1, buffer_size, file_);
    pos_ = buffer_.get();
    end_ = pos_ + n;
    return n > 0;
}

bool tree_stream::seek(long long offset) {
    if (!file_ || offset < 0 || std::fseek(file_, offset, SEEK_SET) != 0) return false;
    pos_ = end_ = buffer_.get();
    start_ = offset;
    return true;
}

long long tree_stream::size() const {
    struct stat st;
    if (!file_ || fstat(fileno(file_), &st) != 0) return -1;
    return st.st_size;
}

}  // namespace drel
