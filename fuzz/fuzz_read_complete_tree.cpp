// Feeds arbitrary files to read_complete_tree; a tree it accepts must hold together, and its
// layout must agree with the step-by-step oracle.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common.h"
#include "tests/tree/layout_oracle.h"
#include "tree/core/tree.h"
#include "tree/core/tree_format.h"
#include "tree/core/tree_reader.h"
#include "tree/core/tree_stream.h"

namespace {

void check_tree(drel::tree& t) {
    const int n = t.get_count();
    FUZZ_CHECK(n >= 1 && t.root == t.get_node(1));
    FUZZ_CHECK(t.edge_count >= 0 && t.edge_count <= n - 1);
    int with_parent = 0;
    for (int k = 1; k <= n; ++k) {
        const drel::tree_node* node = t.get_node(k);
        FUZZ_CHECK(t.number_of(node) == k);
        FUZZ_CHECK(node->colour >= 1 && node->colour <= 20);
        FUZZ_CHECK(node->under_colour == node->colour);
        FUZZ_CHECK(std::strlen(node->node_info.c_str()) <= 1023);
        FUZZ_CHECK(std::strlen(node->node_short.c_str()) <= 127);
        if (node->parent) {
            ++with_parent;
            FUZZ_CHECK(node->parent < k);
        }
        int children = 0;
        int previous = 0;
        for (int c = node->firstchild; c; c = t.get_node(c)->rightsib) {
            FUZZ_CHECK(++children <= n && c >= 1 && c <= n);
            FUZZ_CHECK(t.get_node(c)->parent == k && t.get_node(c)->leftsib == previous);
            previous = c;
        }
    }
    FUZZ_CHECK(with_parent == t.edge_count);
    for (int k = 1; k <= t.edge_count; ++k) {
        int first = t.getnode_edge_first(k);
        int second = t.getnode_edge_sec(k);
        FUZZ_CHECK(1 <= first && first < second && second <= n);
        FUZZ_CHECK(t.get_node(second)->parent == first);
    }
}

void check_layout(drel::tree& t) {
    const int n = t.get_count();
    double max_x, max_y;
    t.position_tree(max_x, max_y);
    std::vector<double> xs(n + 1);
    std::vector<double> ys(n + 1);
    bool any_at_zero = false;
    for (int k = 1; k <= n; ++k) {
        const drel::tree_node* node = t.get_node(k);
        xs[k] = node->x;
        ys[k] = node->y;
        FUZZ_CHECK(std::isfinite(node->x) && node->x >= 0 && node->x <= max_x);
        FUZZ_CHECK(node->y <= max_y);
        if (node->x == 0) any_at_zero = true;
    }
    FUZZ_CHECK(any_at_zero);
    double oracle_x, oracle_y;
    tree_test::oracle_position_tree(t, oracle_x, oracle_y);
    FUZZ_CHECK(std::fabs(oracle_x - max_x) <= 1e-9 * (1 + max_x) && oracle_y == max_y);
    // Nodes that no edge links are not laid out by the product; the oracle shifts them anyway.
    for (int k = 1; k <= n; ++k) {
        if (k > 1 && !t.get_node(k)->parent) continue;
        FUZZ_CHECK(std::fabs(xs[k] - t.get_node(k)->x) <= 1e-9 * (1 + max_x));
        FUZZ_CHECK(ys[k] == t.get_node(k)->y);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silence_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = fuzz::as_file(data, size);
    if (!path) return 0;

    // Records are made only for counts the file can back: every edge takes four bytes at least,
    // so no file makes the reader set up more than a fixed multiple of its own size.
    for (int standard = 0; standard <= 1; ++standard) {
        drel::tree_stream in(path);
        char line[drel::line_size];
        for (int i = 0; i < 4; ++i) drel::read_rest_of_line(in, line, sizeof line);
        drel::tree_file_counts counts;
        if (drel::count_tree_file(in, standard, counts) && !fuzz::gzip_magic(data, size))
            FUZZ_CHECK(4LL * (counts.node_count - 1) - 1 <= static_cast<long long>(size));
    }

    drel::tree t;
    drel::read_complete_tree(path, t);
    if (t.is_empty()) {
        FUZZ_CHECK(t.get_count() == 0 && t.edge_count == 0);
        return 0;
    }
    check_tree(t);
    // Trees with unlinked nodes are not ones the step-by-step layout handles the same way.
    bool connected = t.edge_count == t.get_count() - 1;
    if (connected) check_layout(t);
    // Reading again into the same tree replaces it.
    int count = t.get_count();
    drel::read_complete_tree(path, t);
    FUZZ_CHECK(t.get_count() == count);
    return 0;
}
