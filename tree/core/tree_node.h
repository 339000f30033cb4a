#ifndef DREL_TREE_NODE_H
#define DREL_TREE_NODE_H

namespace drel {

// A node's information text holds at most node_info_size - 1 characters, its short text at most
// node_short_size - 1; split_node_text decodes into buffers of these sizes.
constexpr int node_info_size = 1024;
constexpr int node_short_size = 128;

// One of a node's texts: NUL-terminated, empty without any storage. The tree keeps the
// characters (basic_tree::store_text) in large blocks of its own rather than in two fixed
// buffers per node or one allocation per text: a tree of a million nodes would otherwise commit
// over a gigabyte, or make two million allocations, while it is read.
class node_text {
public:
    const char* c_str() const { return text_ ? text_ : ""; }
    bool empty() const { return !text_ || !text_[0]; }

private:
    friend class basic_tree;
    char* text_ = nullptr;
};

// One node of the search tree, one cache line. Records are owned by the tree and keep their
// addresses for the tree's life. Links are node numbers (0 for none) rather than pointers: a
// tree of a million nodes holds five million of them.
struct tree_node {
    double x = 0.0;
    double y = 0.0;
    node_text node_info;   // at most 1023 characters
    node_text node_short;  // at most 127 characters
    int parent = 0;
    int firstchild = 0;
    int leftsib = 0;
    int rightsib = 0;
    int leftneighb = 0;      // previous node on the same level, as the layout found it
    int colour = 1;          // current colour; 1..20 draws, any other number is kept as given
    int under_colour = 1;    // own colour, restored when a highlight ends
    short displayed = 0;     // 0, or 1 + the slot of the information window showing the node
    unsigned char highlighted = 0;  // 1 while drawn in the highlight colour
    unsigned char size = 1;  // half-extent in layout units

    tree_node() = default;
    tree_node(const tree_node&) = delete;
    tree_node& operator=(const tree_node&) = delete;
};

static_assert(sizeof(tree_node) == 64, "a node record should fill one cache line");

// An edge from the parent node `first` to the child node `second`.
struct tree_edge {
    int first = 0;
    int second = 0;
};

}  // namespace drel

#endif
