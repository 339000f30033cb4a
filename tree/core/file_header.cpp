#include "file_header.h"

#include "tree_format.h"

namespace drel {

namespace {

constexpr std::size_t head_line_limit = 4096;

// One line up to its line feed (or the end), keeping at most `keep` characters; false when the
// line was cut at head_line_limit.
bool head_line(tree_stream& in, std::size_t keep, std::string& line) {
    line.clear();
    for (std::size_t seen = 0; seen < head_line_limit; ++seen) {
        const int c = in.get();
        if (c == EOF || c == '\n') return true;
        if (line.size() < keep) line.push_back(static_cast<char>(c));
    }
    return false;
}

}  // namespace

file_kind file_header::kind() const {
    if (!is_tree_file_header(first.c_str())) return file_kind::other;
    return is_time_stamped_header(second.c_str()) ? file_kind::time_stamped
                                                  : file_kind::complete_tree;
}

file_header read_file_header(tree_stream& in) {
    file_header header;
    if (head_line(in, 20, header.first)) head_line(in, 10, header.second);
    return header;
}

bool read_file_header(const char* path, file_header& header, PathKind* why) {
    tree_stream in;
    if (!in.open(path, why)) return false;
    header = read_file_header(in);
    return true;
}

bool holds_online_stream(tree_stream& in, long long limit) {
    const std::string expected = std::string(1, online_prefix) + header_type;
    std::string line;
    long long seen = 0;
    while (seen < limit) {
        const int c = in.peek();
        if (c == EOF) return false;
        if (c == online_prefix) {
            // As the stream's reader compares it: the whole line.
            head_line(in, expected.size() + 1, line);
            return line == expected;
        }
        for (int d = in.get(); d != EOF && d != '\n' && seen < limit; d = in.get()) ++seen;
        ++seen;
    }
    return false;
}

}  // namespace drel
