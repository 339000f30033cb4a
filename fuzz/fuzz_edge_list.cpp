// Feeds arbitrary files to the edge-list reader of the demonstration algorithm program and checks
// its answer against a plain reading with standard streams. A list it accepts must describe a
// tree (every parent numbered below its child), sized by a count the file can back, and must
// grow, node by node as the program does, into a tree that holds together.

#include <cstdint>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common.h"
#include "tree/core/edge_list.h"
#include "tree/core/tree.h"
#include "tree/core/tree_format.h"

namespace {

// The same file read the way the format reads: two lines of any text, two counts, then pairs
// until the file or the pair count ends.
drel::edge_list expected_list(const std::uint8_t* data, std::size_t size) {
    drel::edge_list result;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    int n = 0, m = 0;
    if (!(in >> n >> m)) {
        result.status = drel::edge_list::no_counts;
        return result;
    }
    in.clear();  // a count that ends the file leaves eof set, and tellg would fail on it
    const long long rest = static_cast<long long>(size) - static_cast<long long>(in.tellg());
    if (n < 0 || rest < drel::min_edges_length(n)) {
        result.status = drel::edge_list::bad_node_count;
        result.node_count = n;
        return result;
    }
    std::vector<int> parent(static_cast<std::size_t>(n) + 1, -1);
    if (n >= 1) parent[1] = 0;
    for (int k = 0; k < m; ++k) {
        int a, b;
        if (!(in >> a >> b)) break;
        if (a >= 1 && a < b && b <= n) parent[static_cast<std::size_t>(b)] = a;
    }
    result.node_count = n;
    for (int i = 2; i <= n; ++i) {
        if (parent[static_cast<std::size_t>(i)] < 0) {
            result.status = drel::edge_list::missing_parent;
            result.orphan = i;
            return result;
        }
    }
    result.parent = std::move(parent);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silence_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = fuzz::as_file(data, size);
    if (!path) return 0;

    const drel::edge_list list = drel::read_edge_list(path);
    if (fuzz::gzip_magic(data, size)) return 0;
    const drel::edge_list expected = expected_list(data, size);
    FUZZ_CHECK(list.status == expected.status);
    FUZZ_CHECK(list.node_count == expected.node_count && list.orphan == expected.orphan);
    FUZZ_CHECK(list.parent == expected.parent);
    if (list.status != drel::edge_list::ok) {
        FUZZ_CHECK(list.parent.empty());
        if (list.status == drel::edge_list::missing_parent)
            FUZZ_CHECK(2 <= list.orphan && list.orphan <= list.node_count);
        return 0;
    }

    // The table follows the file, not the count it declares.
    const int n = list.node_count;
    FUZZ_CHECK(n >= 0 && drel::min_edges_length(n) <= static_cast<long long>(size));
    FUZZ_CHECK(list.parent.size() == static_cast<std::size_t>(n) + 1);
    if (n == 0) return 0;
    FUZZ_CHECK(list.parent[1] == 0);
    for (int i = 2; i <= n; ++i) {
        const int p = list.parent[static_cast<std::size_t>(i)];
        FUZZ_CHECK(1 <= p && p < i);
    }

    // Grown as the program grows it: node i under its parent, in number order.
    drel::tree t;
    for (int i = 1; i <= n; ++i) t.add_node(list.parent[static_cast<std::size_t>(i)], i, 5);
    FUZZ_CHECK(t.node_count == n && t.edge_count == n - 1 && t.record_count() <= 2 * n + 10100);
    for (int i = 2; i <= n; ++i) {
        FUZZ_CHECK(t.get_node(i)->parent == list.parent[static_cast<std::size_t>(i)]);
    }
    double max_x, max_y;
    t.position_tree(max_x, max_y);
    return 0;
}
