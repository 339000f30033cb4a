#ifndef DREL_TREE_NODE_H
#define DREL_TREE_NODE_H

namespace drel {

// Sizes of a node's two information buffers, terminating NUL included.
constexpr int node_info_size = 1024;
constexpr int node_short_size = 128;

// One node of the search tree. Records are owned by the tree and keep their addresses for the
// tree's life, so the links between them stay valid while the tree grows.
struct tree_node {
    int number = 0;        // equal to the record's index in the tree's node array
    int size = 1;          // half-extent in layout units
    int displayed = 0;     // 0, or 1 + the slot of the information window showing the node
    int highlighted = 0;   // 1 while drawn in the highlight colour
    int colour = 1;        // current colour, 1..20
    int under_colour = 1;  // own colour, restored when a highlight ends
    double x = 0.0;
    double y = 0.0;
    double prelim_x = 0.0;  // layout working values
    double mod = 0.0;
    // Only the text up to the NUL is meaningful; the rest of each buffer is left untouched, since
    // a million records would otherwise cost a million kilobyte-sized clears.
    char node_info[node_info_size];
    char node_short[node_short_size];
    tree_node* parent = nullptr;
    tree_node* firstchild = nullptr;
    tree_node* leftsib = nullptr;
    tree_node* rightsib = nullptr;
    tree_node* leftneighb = nullptr;  // previous node on the same level, as the layout found it

    tree_node() { node_info[0] = '\0'; node_short[0] = '\0'; }
    explicit tree_node(int n) : number(n) { node_info[0] = '\0'; node_short[0] = '\0'; }
    tree_node(const tree_node&) = delete;
    tree_node& operator=(const tree_node&) = delete;
};

// An edge from the parent node `first` to the child node `second`.
struct tree_edge {
    int first = 0;
    int second = 0;
};

}  // namespace drel

#endif
