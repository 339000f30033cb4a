/*
 * Turns a text file of node pairs into a table of parents. The counts are read first, then weighed
 * against the bytes left, and only then are the pairs read and the table searched for gaps. A
 * failed check returns at once, before the table is moved into the result.
 */
#include "edge_list.h"

#include "tree_format.h"
#include "tree_stream.h"

namespace drel {

edge_list read_edge_list(const char* path) {
    edge_list result;
    tree_stream in;
    if (!path || !in.open(path)) {
        result.status = edge_list::cannot_open;
        return result;
    }
    skip_line(in);
    skip_line(in);
    int n = 0, m = 0;
    if (!read_int(in, n) || !read_int(in, m)) {
        result.status = in.failed() ? edge_list::unreadable : edge_list::no_counts;
        return result;
    }
    // The size check comes before the table: a count the file cannot back allocates nothing.
    const long long length = in.size();
    if (length < 0) {
        result.status = edge_list::unreadable;
        return result;
    }
    const long long rest = length - in.tell();
    // The sign is tested first, so min_edges_length is not called with a negative count.
    if (n < 0 || rest < min_edges_length(n)) {
        result.status = edge_list::bad_node_count;
        result.node_count = n;
        return result;
    }

    // -1 marks a node that has no parent yet; the extra entry lets node numbers index directly.
    std::vector<int> parent(static_cast<std::size_t>(n) + 1, -1);
    if (n >= 1) parent[1] = 0;
    // m only bounds the loop; a file that ends early ends it too.
    for (int k = 0; k < m; ++k) {
        int a = 0, b = 0;
        if (!read_int(in, a) || !read_int(in, b)) break;
        // Since a < b, parent numbers fall towards node 1 and no cycle can form: with n = 3, "1 3"
        // sets parent[3] to 1, while "3 2" is skipped.
        if (a >= 1 && a < b && b <= n) parent[static_cast<std::size_t>(b)] = a;
    }
    // Tested before the search for orphans, or damaged data that ended the loop early would be
    // reported as a missing parent.
    if (in.failed()) {
        result.status = edge_list::unreadable;
        return result;
    }
    for (int i = 2; i <= n; ++i) {
        if (parent[static_cast<std::size_t>(i)] < 0) {
            result.status = edge_list::missing_parent;
            result.node_count = n;
            result.orphan = i;
            return result;
        }
    }
    result.node_count = n;
    result.parent = std::move(parent);
    return result;
}

}  // namespace drel
