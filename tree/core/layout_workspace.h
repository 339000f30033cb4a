#ifndef DREL_LAYOUT_WORKSPACE_H
#define DREL_LAYOUT_WORKSPACE_H

#include <memory>
#include <vector>

#include "frontend/core/LargeMemory.h"

namespace drel {

// Working records of the tree layout (tree_layout.cpp), kept by a growing tree between layouts.

// Working record of one node, by pre-order position; 0 means none. One cache line.
struct layout_node {
    int parent;
    int first;  // first and last child
    int last;
    int left;  // left and right sibling
    int right;
    int index;     // position among its siblings, from 1; later the level
    int thread;    // a leaf's next contour node; a parent's default ancestor (see apportion)
    int ancestor;  // candidate for the left sibling that owns a contour; later the left
                   // neighbour's node number
    double prelim;
    double mod;
    double change;  // pending shares of moves, executed per family; later the modifier sum
    double shift;   // later the node's x
};

struct layout_workspace {
    // Left unset until the layout writes what it uses. By node number: the pre-order position
    // (0 where the layout does not reach); by position: the node number and the working record.
    std::unique_ptr<int[], free_deleter> position;
    std::unique_ptr<int[], free_deleter> number;
    std::unique_ptr<layout_node[], free_deleter> nodes;
    int room = 0;                // entries of each array
    std::vector<int> previous;   // last node placed on each level
};

}  // namespace drel

#endif
