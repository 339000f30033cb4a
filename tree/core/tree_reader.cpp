#include "tree_reader.h"

#include <climits>

#include "tree_format.h"

namespace drel {

namespace {

bool read_declared_counts(tree_stream& in, tree_file_counts& counts) {
    if (!read_int(in, counts.node_count) || !read_int(in, counts.edge_count)) return false;
    return counts.node_count >= 1 && counts.edge_count >= 0 &&
           counts.edge_count <= counts.node_count - 1;
}

// Only a file that goes on to link every node is read, so a node count that the rest of the
// file cannot hold the edges for is refused before its records are made: memory follows what
// the file holds, not what it claims.
bool body_can_hold(tree_stream& in, long long body_start, int node_count) {
    long long length = in.size();
    return length >= body_start && length - body_start >= min_edges_length(node_count);
}

bool count_standard_body(tree_stream& in, int& edges) {
    for (int c = next_nonblank(in); c != EOF; c = next_nonblank(in)) {
        if (c == 'e') {
            if (edges == INT_MAX - 1) return false;
            ++edges;
        } else if (c != 'n' && c != 'c') {
            return false;
        }
        skip_line(in);
    }
    return true;
}

bool count_exception_body(tree_stream& in, int& edges) {
    long long numbers = 0;
    for (;;) {
        while (is_space(in.peek())) in.get();
        if (in.peek() == EOF) break;
        int value;
        if (!read_int(in, value)) return false;
        ++numbers;
    }
    // A number left over at the end counts as a pair of its own.
    long long pairs = (numbers + 1) / 2;
    if (pairs >= INT_MAX - 1) return false;
    edges = static_cast<int>(pairs);
    return true;
}

// A node number or colour too large for an int names no node and no colour: it is read as the
// nearest int, which lies outside both ranges.
bool read_node_or_colour(tree_stream& in, int& value) {
    return read_int_checked(in, value) != int_read::none;
}

bool read_standard_body(tree_stream& in, tree& t) {
    char text[line_size];
    int k = 1;
    for (int c = next_nonblank(in); c != EOF; c = next_nonblank(in)) {
        switch (c) {
        case 'e':
            k = read_edge(in, t, k);
            if (k == 0) return false;
            break;
        case 'n': {
            int node;
            if (!read_node_or_colour(in, node)) return false;
            if (in.peek() == ' ') in.get();
            read_rest_of_line(in, text, sizeof text);
            t.set_node_info(node, text);  // ignores a node that does not exist
            break;
        }
        case 'c': {
            int node;
            int colour;
            if (!read_node_or_colour(in, node) || !read_node_or_colour(in, colour)) return false;
            if (colour < 1 || colour > 20) colour = 1;
            t.set_node_colour(node, colour);
            t.set_under_colour(node, colour);
            break;
        }
        default:
            return false;
        }
    }
    t.edge_count = k - 1;
    return true;
}

bool read_exception_body(tree_stream& in, tree& t) {
    int k = 1;
    while (k <= t.edge_count) {
        k = read_edge(in, t, k);
        if (k == 0) return false;
    }
    return true;
}

}  // namespace

bool count_tree_file(tree_stream& in, int standard_information, tree_file_counts& counts) {
    char line5[line_size];
    const std::size_t length = read_rest_of_line(in, line5, sizeof line5);
    counts = tree_file_counts();
    if (header_line_is(line5, length, header_node_number_available)) {
        counts.declared = true;
        if (!read_declared_counts(in, counts)) return false;
        counts.body_start = in.tell();
        return body_can_hold(in, counts.body_start, counts.node_count);
    }
    if (!header_line_is(line5, length, header_node_number_none)) return false;
    counts.body_start = in.tell();
    int edges = 0;
    bool ok = standard_information ? count_standard_body(in, edges)
                                   : count_exception_body(in, edges);
    if (!ok) return false;
    counts.edge_count = edges;
    counts.node_count = edges + 1;
    // Lines like "e" alone are counted as edges all the same.
    return body_can_hold(in, counts.body_start, counts.node_count);
}

int read_edge(tree_stream& in, tree& t, int k) {
    int first;
    int second;
    if (!read_int(in, first) || !read_int(in, second)) return 0;
    if (first < 1 || first >= second || second > t.node_count) return 0;
    if (k < 1 || k > t.edge_count) return 0;
    tree_node* child = t.get_node(second);
    // A second parent would put the node into two sibling chains.
    if (child->parent) return 0;
    child->parent = first;
    t.append_child(first, second);
    t.set_edge(k, first, second);
    return k + 1;
}

void read_complete_tree(const char* path, tree& t) {
    if (!t.is_empty()) t.clear();

    tree_stream in(path);
    // A compressed file whose data breaks off is rejected even where what came before would
    // make a tree of its own.
    if (!in.is_open()) return;
    char line[line_size];
    std::size_t length = 0;
    for (int i = 0; i < 4; ++i) length = read_rest_of_line(in, line, sizeof line);
    long long after_header = in.tell();
    if (header_line_is(line, length, header_information_standard)) {
        t.set_standard_information(1);
    } else if (header_line_is(line, length, header_information_exception)) {
        t.set_standard_information(0);
    } else {
        return;
    }

    tree_file_counts counts;
    {
        tree_stream second(path);
        if (!second.seek(after_header) ||
            !count_tree_file(second, t.is_standard_information(), counts) || second.failed())
            return;
    }
    if (!t.create_nodes(counts.node_count)) return;
    t.node_count = counts.node_count;
    t.edge_count = counts.edge_count;

    bool ok = in.seek(counts.body_start) && (t.is_standard_information()
                                                 ? read_standard_body(in, t)
                                                 : read_exception_body(in, t));
    // Every edge gives one more node its parent, so only n - 1 edges link all n nodes to the
    // root; a node left out would have no place in the tree's layout.
    if (!ok || in.failed() || t.edge_count != t.node_count - 1) t.clear();
}

}  // namespace drel
