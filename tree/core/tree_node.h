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
    node_text node_info;   // at most 1023 characters
    node_text node_short;  // at most 127 characters
    tree_node* parent = nullptr;
    tree_node* firstchild = nullptr;
    tree_node* leftsib = nullptr;
    tree_node* rightsib = nullptr;
    tree_node* leftneighb = nullptr;  // previous node on the same level, as the layout found it

    tree_node() = default;
    explicit tree_node(int n) : number(n) {}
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
