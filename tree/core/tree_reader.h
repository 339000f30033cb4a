#ifndef DREL_TREE_READER_H
#define DREL_TREE_READER_H

#include <string>

#include "tree.h"
#include "tree_stream.h"

namespace drel {

// Reads the complete tree file at path into t, which is cleared first. Afterwards t is empty
// exactly when the file was rejected (the caller reports "ERROR : FILE CORRUPT\n"); otherwise it
// holds the whole tree, with its standard_information taken from header line 4.
//
// Besides what the format itself rules out, a file is rejected when its counts are not usable:
// a node count below 1, an edge count below 0 or above node count - 1, a node count (declared or
// counted) whose edges the rest of the file is too short to hold (min_edges_length), more "e"
// lines than the edge count, a node that is the child of a second edge, or fewer edges than link
// every node to the root. Only regular files are read (openRegularFile). Lines of any length are
// read; texts and header lines are cut after 1023 characters and the rest of such a line is
// skipped.
void read_complete_tree(const char* path, tree& t);

// What the counting pass learnt: the counts, and where the body starts.
struct tree_file_counts {
    int node_count = 0;
    int edge_count = 0;
    bool declared = false;  // the counts were given by "#NODE_NUMBER: AVAILABLE"
    long long body_start = 0;
};

// read_complete_tree in steps, for a load between other work: step() goes on for at most about
// `budget` lines (or numbers) and is true once the reading is over, t then as read_complete_tree
// leaves it. Meanwhile t is partly read and must be left alone; the reader must not outlive t.
class complete_tree_reader {
public:
    complete_tree_reader(const char* path, tree& t);
    ~complete_tree_reader();
    complete_tree_reader(const complete_tree_reader&) = delete;
    complete_tree_reader& operator=(const complete_tree_reader&) = delete;

    bool step(long budget);

private:
    enum class stage { header, measure, count, create, records, body, done };
    void reject();

    std::string path_;
    tree& t_;
    stage stage_ = stage::header;
    tree_stream in_;     // the body
    tree_stream count_;  // the counting pass, ahead of it
    tree_file_counts counts_;
    int edges_ = 0;
    long long numbers_ = 0;
    int k_ = 1;  // the next edge
};

// The counting pass, on a stream standing at header line 5. False for a corrupt file.
bool count_tree_file(tree_stream& in, int standard_information, tree_file_counts& counts);

// Reads one edge "first second" into edge k of t: valid when both numbers are read,
// 1 <= first < second <= node_count, k is within the edge array, and node second has no parent
// yet. Returns k + 1 for a valid edge and 0, changing nothing, for an invalid one.
int read_edge(tree_stream& in, tree& t, int k);

}  // namespace drel

#endif
