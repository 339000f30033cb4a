#ifndef CORVANE_LAYOUT_ORACLE_H
#define CORVANE_LAYOUT_ORACLE_H

#include "tree/core/tree.h"

namespace tree_test {

// The tidy layout exactly as the algorithm is written down, step by step and recursively:
// apportion walks compare_depth parents up and searches the leftmost node anew at every level.
// Quadratic on lopsided trees and recursing per level, so only for moderate trees; the product's
// linear layout must give the same coordinates.
void oracle_position_tree(drel::tree& t, double& max_x_out, double& max_y_out);

}  // namespace tree_test

#endif
