#ifndef DREL_EDGE_LIST_H
#define DREL_EDGE_LIST_H

#include <vector>

namespace drel {

// A tree given as a plain edge list: two lines of any text, the node count n and the pair count
// m, then m pairs "a b". A pair with 1 <= a < b <= n makes a the parent of b (a later pair wins);
// every other pair is ignored. Node 1 is the root.
struct edge_list {
    enum status_code {
        ok,
        cannot_open,
        no_counts,        // the two counts are missing or are not numbers
        bad_node_count,   // below 0, or more nodes than the rest of the file has pairs for
        missing_parent,   // no pair names a parent for node `orphan`
        unreadable,       // compressed data that is corrupt, cut short or too large
    };

    status_code status = ok;
    int node_count = 0;
    int orphan = 0;
    // Entries 1..node_count; parent[1] is 0. Empty unless status is ok.
    std::vector<int> parent;
};

// Reads the file at path (a regular file only). The table is sized from the node count only once
// that count is known to fit the file (every node but the root needs a pair of its own:
// min_edges_length), so a
// huge or negative count costs no memory; pairs are read up to the file's end whatever m says.
// A count of 0 is a valid, empty tree.
edge_list read_edge_list(const char* path);

}  // namespace drel

#endif
