#ifndef CORVANE_FUZZ_COMMON_H
#define CORVANE_FUZZ_COMMON_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

#include "frontend/core/TextOutput.h"
#include "tree/core/tree.h"

namespace fuzz {

// Messages of the tree core are expected; they go nowhere rather than flooding the terminal.
inline void silence_messages() {
    static struct null_buffer : std::streambuf {
        int overflow(int c) override { return c; }
    } sink;
    std::cout.rdbuf(&sink);
    drel::displayAreaEnabled = 1;
    drel::setTextPanels({[](const char*) {}, [](const char*) {}});
}

// The input as a file in memory, for readers that open a path; null when it cannot be written.
// One file per target, written over for each input.
inline const char* as_file(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("input", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0) return nullptr;
    if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return nullptr;
    return path.c_str();
}

// The readers of named files inflate what begins with the gzip magic. The plain readings the
// targets compare with, and the bounds they draw from the input's size, hold for the bytes as
// they are: such an input is only run (no crash, no hang, no sanitizer report), not compared.
inline bool gzip_magic(const std::uint8_t* data, std::size_t size) {
    return size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
}

// Names the failed check before trapping: the trap alone leaves no line in an optimised build.
#define FUZZ_CHECK(condition)                                                             \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "check failed, line %d: %s\n", __LINE__, #condition);    \
            __builtin_trap();                                                             \
        }                                                                                 \
    } while (0)

// A tree grown node by node (online stream, replay) is a tree: the nodes reachable from the root
// are node_count distinct records with numbers in 1..record_count, linked both ways, and the
// edges describe the same links. Records stay within a fixed multiple of the nodes added, and
// the nodes within max_nodes, what the input's lines can make. A first "N" with a parent makes
// the root as well, so node_events + 1 nodes may come of node_events.
inline void check_grown_tree(const drel::tree& t, long node_events, std::size_t max_nodes) {
    if (t.is_empty()) {
        FUZZ_CHECK(t.node_count == 0 && t.edge_count == 0);
        return;
    }
    const int records = t.record_count();
    const int n = t.node_count;
    FUZZ_CHECK(n >= 1 && n <= records && t.root == t.get_node(1));
    FUZZ_CHECK(t.edge_count == n - 1);
    FUZZ_CHECK(n <= node_events + 1 && static_cast<std::size_t>(n) <= max_nodes);
    FUZZ_CHECK(records <= 2 * n + 10100);

    std::vector<char> seen(static_cast<std::size_t>(records) + 1, 0);
    std::vector<int> stack = {1};
    int reached = 0;
    while (!stack.empty()) {
        const int k = stack.back();
        stack.pop_back();
        FUZZ_CHECK(k >= 1 && k <= records);
        const drel::tree_node* node = t.get_node(k);
        FUZZ_CHECK(t.number_of(node) == k);
        FUZZ_CHECK(!seen[static_cast<std::size_t>(k)]);
        seen[static_cast<std::size_t>(k)] = 1;
        ++reached;
        FUZZ_CHECK(std::strlen(node->node_info.c_str()) <= 1023);
        FUZZ_CHECK(std::strlen(node->node_short.c_str()) <= 127);
        int previous = 0;
        for (int c = node->firstchild; c; c = t.get_node(c)->rightsib) {
            FUZZ_CHECK(c > k && c <= records);
            FUZZ_CHECK(t.get_node(c)->parent == k && t.get_node(c)->leftsib == previous);
            previous = c;
            stack.push_back(c);
        }
    }
    FUZZ_CHECK(reached == n);
    for (int e = 1; e <= t.edge_count; ++e) {
        const drel::tree_edge& edge = t.edges[static_cast<std::size_t>(e)];
        FUZZ_CHECK(1 <= edge.first && edge.first < edge.second && edge.second <= records);
        FUZZ_CHECK(seen[static_cast<std::size_t>(edge.second)]);
        FUZZ_CHECK(t.get_node(edge.second)->parent == edge.first);
    }
}

}  // namespace fuzz

#endif
