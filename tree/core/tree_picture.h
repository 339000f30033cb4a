#ifndef DREL_TREE_PICTURE_H
#define DREL_TREE_PICTURE_H

// What the tree client's picture of a tree is made of, without a display: the layout values of
// the resource file, the node radius they give, the world that the fitted view shows, and the
// final tree of a time-stamped run.

#include <string>

#include "frontend/core/LargeMemory.h"
#include "frontend/core/Rect.h"
#include "tree.h"

namespace drel {

class ResourceFile;

struct picture_values {
    int level = 2;     // separations, clamped to 0..32
    int subtree = 4;
    int sibling = 4;
    int radius_value = 10;  // tenths of a layout unit
};

// A decimal integer read from the first 32 characters of text; the default when the text does
// not begin with one.
int numeric_value(const char* text, int default_value);
// "TreeLevelSeparationValue", "TreeSubtreeSeparationValue", "TreeSiblingSeparationValue" and
// "TreeNodeRadiusValue" of the resource file.
picture_values read_picture_values(ResourceFile& resources);
// The node radius from the radius value and the clamped separations.
double node_radius_for(int value, int sibling, int level, int subtree);
// The world of a picture of `nodes` nodes laid out up to (max_x, max_y) with node radius r:
// a margin round the tree that is wider for very small trees.
Rect<double> picture_world(int nodes, double max_x, double max_y, double r);

// The numbers of the tree's stored edges with both ends among the nodes 1..n, by parent and in
// the file's order for each parent. The picture keeps one list of edges per parent and draws
// list by list: handed over in this order, the edges lie in memory as they are drawn.
LargeVector<int> edges_by_parent(const tree& t, int n);

// The tree a time-stamped file ends with: every "N" event adds its node in its colour, every "P"
// event recolours one. False, with t empty, when the file cannot be read or holds no tree.
bool read_final_timed_tree(const char* path, tree& t);

}  // namespace drel

#endif
