#ifndef DREL_LAYOUT_WORKSPACE_H
#define DREL_LAYOUT_WORKSPACE_H

#include <memory>
#include <vector>

namespace drel {

// Working records of the tree layout (tree_layout.cpp), kept by the tree between layouts.

// Working record of one node, by node number; 0 means none. One cache line.
struct layout_node {
    int parent;
    int first;  // first and last child
    int last;
    int left;  // left and right sibling
    int right;
    int index;     // position among its siblings, from 1
    int thread;    // a leaf's next contour node; a parent's default ancestor (see apportion)
    int ancestor;  // candidate for the left sibling that owns a contour; later the left neighbour
    double prelim;
    double mod;
    double change;  // pending shares of moves, executed per family; later the modifier sum
    double shift;   // later the node's x
};

struct layout_workspace {
    // By node number; left unset until the layout writes every field of the records it uses.
    std::unique_ptr<layout_node[]> nodes;
    std::unique_ptr<int[]> level;    // by node number; -1 where the layout did not reach
    int room = 0;                    // entries of both arrays
    std::vector<int> previous;       // last node placed on each level
};

}  // namespace drel

#endif
