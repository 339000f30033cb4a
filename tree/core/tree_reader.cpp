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

// The body passes below go on for at most `budget` lines (or numbers) and return
// pass::more when the budget ran out before the end; a whole pass is one unlimited call.
enum class pass { failed, done, more };

pass count_standard_body(tree_stream& in, int& edges, long budget) {
    for (int c = next_nonblank(in); c != EOF; c = next_nonblank(in)) {
        if (c == 'e') {
            if (edges == INT_MAX - 1) return pass::failed;
            ++edges;
        } else if (c != 'n' && c != 'c') {
            return pass::failed;
        }
        skip_line(in);
        if (--budget <= 0) return pass::more;
    }
    return pass::done;
}

pass count_exception_numbers(tree_stream& in, long long& numbers, long budget) {
    for (;;) {
        while (is_space(in.peek())) in.get();
        if (in.peek() == EOF) break;
        int value;
        if (!read_int(in, value)) return pass::failed;
        ++numbers;
        if (--budget <= 0) return pass::more;
    }
    return pass::done;
}

// A number left over at the end counts as a pair of its own.
bool exception_edges(long long numbers, int& edges) {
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

pass read_standard_body(tree_stream& in, tree& t, int& k, long budget) {
    char text[line_size];
    for (int c = next_nonblank(in); c != EOF; c = next_nonblank(in)) {
        switch (c) {
        case 'e':
            k = read_edge(in, t, k);
            if (k == 0) return pass::failed;
            break;
        case 'n': {
            int node;
            if (!read_node_or_colour(in, node)) return pass::failed;
            if (in.peek() == ' ') in.get();
            read_rest_of_line(in, text, sizeof text);
            t.set_node_info(node, text);  // ignores a node that does not exist
            break;
        }
        case 'c': {
            int node;
            int colour;
            if (!read_node_or_colour(in, node) || !read_node_or_colour(in, colour))
                return pass::failed;
            if (colour < 1 || colour > 20) colour = 1;
            t.set_node_colour(node, colour);
            t.set_under_colour(node, colour);
            break;
        }
        default:
            return pass::failed;
        }
        if (--budget <= 0) return pass::more;
    }
    t.edge_count = k - 1;
    return pass::done;
}

pass read_exception_body(tree_stream& in, tree& t, int& k, long budget) {
    while (k <= t.edge_count) {
        k = read_edge(in, t, k);
        if (k == 0) return pass::failed;
        if (--budget <= 0 && k <= t.edge_count) return pass::more;
    }
    return pass::done;
}

// The counts of a body without declared counts, from its edges.
bool counted(tree_stream& in, int edges, tree_file_counts& counts) {
    counts.edge_count = edges;
    counts.node_count = edges + 1;
    // Lines like "e" alone are counted as edges all the same.
    return body_can_hold(in, counts.body_start, counts.node_count);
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
    long long numbers = 0;
    const bool ok = standard_information
                        ? count_standard_body(in, edges, LONG_MAX) == pass::done
                        : count_exception_numbers(in, numbers, LONG_MAX) == pass::done &&
                              exception_edges(numbers, edges);
    if (!ok) return false;
    return counted(in, edges, counts);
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
    complete_tree_reader reader(path, t);
    while (!reader.step(LONG_MAX)) {
    }
}

complete_tree_reader::complete_tree_reader(const char* path, tree& t)
    : path_(path ? path : ""), t_(t) {}

complete_tree_reader::~complete_tree_reader() = default;

void complete_tree_reader::reject() {
    t_.clear();
    stage_ = stage::done;
}

bool complete_tree_reader::step(long budget) {
    switch (stage_) {
    case stage::header: {
        if (!t_.is_empty()) t_.clear();
        stage_ = stage::done;
        // A compressed file whose data breaks off is rejected even where what came before
        // would make a tree of its own.
        if (!in_.open(path_.c_str())) return true;
        char line[line_size];
        std::size_t length = 0;
        for (int i = 0; i < 4; ++i) length = read_rest_of_line(in_, line, sizeof line);
        const long long after_header = in_.tell();
        if (header_line_is(line, length, header_information_standard)) {
            t_.set_standard_information(1);
        } else if (header_line_is(line, length, header_information_exception)) {
            t_.set_standard_information(0);
        } else {
            return true;
        }
        if (!count_.open(path_.c_str()) || !count_.seek(after_header)) return true;
        char line5[line_size];
        length = read_rest_of_line(count_, line5, sizeof line5);
        if (header_line_is(line5, length, header_node_number_available)) {
            counts_.declared = true;
            if (!read_declared_counts(count_, counts_)) return true;
            counts_.body_start = count_.tell();
            // The length of compressed content takes a pass through it: one of its own.
            stage_ = stage::measure;
        } else if (header_line_is(line5, length, header_node_number_none)) {
            counts_.body_start = count_.tell();
            stage_ = stage::count;
        }
        return stage_ == stage::done;
    }
    case stage::measure:
        // A budget of lines, as bytes at some hundred a line.
        if (!count_.verify_step(budget > LONG_MAX / 128 ? LONG_MAX : budget * 128)) return false;
        stage_ = stage::done;
        if (!body_can_hold(count_, counts_.body_start, counts_.node_count)) return true;
        stage_ = stage::create;
        return false;
    case stage::count: {
        const pass r = t_.is_standard_information()
                           ? count_standard_body(count_, edges_, budget)
                           : count_exception_numbers(count_, numbers_, budget);
        if (r == pass::more) return false;
        stage_ = stage::done;
        if (r == pass::failed) return true;
        if (!t_.is_standard_information() && !exception_edges(numbers_, edges_)) return true;
        if (!counted(count_, edges_, counts_)) return true;
        stage_ = stage::create;
        return false;
    }
    case stage::create:
        stage_ = stage::done;
        if (count_.failed()) return true;
        count_.close();
        if (!t_.begin_nodes(counts_.node_count)) return true;
        stage_ = stage::records;
        return false;
    case stage::records:
        // Making a record costs far less than reading a line.
        if (!t_.make_nodes(budget > LONG_MAX / 64 ? LONG_MAX : budget * 64)) return false;
        stage_ = stage::done;
        t_.node_count = counts_.node_count;
        t_.edge_count = counts_.edge_count;
        if (!in_.seek(counts_.body_start)) {
            reject();
            return true;
        }
        stage_ = stage::body;
        return false;
    case stage::body: {
        const pass r = t_.is_standard_information() ? read_standard_body(in_, t_, k_, budget)
                                                    : read_exception_body(in_, t_, k_, budget);
        if (r == pass::more) return false;
        stage_ = stage::done;
        // Every edge gives one more node its parent, so only n - 1 edges link all n nodes to
        // the root; a node left out would have no place in the tree's layout.
        if (r == pass::failed || in_.failed() || t_.edge_count != t_.node_count - 1) reject();
        in_.close();
        return true;
    }
    case stage::done:
        break;
    }
    return true;
}

}  // namespace drel
