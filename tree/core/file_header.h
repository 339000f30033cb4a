#ifndef DREL_FILE_HEADER_H
#define DREL_FILE_HEADER_H

// The first two lines of a file, which decide what every reader makes of it: the window's load,
// the batch export and the batch progress read them here, so a compressed file is told apart by
// its decompressed content on every path.

#include <string>

#include "frontend/core/RegularFile.h"
#include "tree_stream.h"

namespace drel {

enum class file_kind { complete_tree, time_stamped, other };

struct file_header {
    std::string first;   // line 1, its first 20 characters
    std::string second;  // line 2, its first 10 characters; empty after a line 1 cut short
    file_kind kind() const;
};

// Reads the header from the start of in. Only the first 4096 characters of a line are looked
// at: a header line runs far shorter, and a file without a line feed in its first megabytes
// should not be read through to decide what it is. A line 1 cut there leaves line 2 empty.
file_header read_file_header(tree_stream& in);

// Opens path (a regular file only) and reads its header; false when it does not open, and
// `why` then says what the path was.
bool read_file_header(const char* path, file_header& header, PathKind* why = nullptr);

// Whether in, standing at the start of a file that is no tree file, holds an online stream: its
// first line that begins with "$", after the free text a solver prints before it, is the
// stream's first header line. Only the first `limit` characters are looked at.
bool holds_online_stream(tree_stream& in, long long limit);

}  // namespace drel

#endif
