/*
 * Handles a tree's state around its layout: start values, emptying, range-checked edge lookups and
 * the extents the last layout stored. Sibling and subtree separations live only in the
 * process-wide theLayoutSettings, while the level distance is also held per tree, so two trees can
 * differ in it.
 */
#include "tree.h"

#include <iostream>

#include "layout_settings.h"
#include "layout_workspace.h"

namespace drel {

tree::tree() : level_distance(theLayoutSettings.level_distance) {}

// Defaulted here and not in the header, because deleting through unique_ptr needs layout_workspace
// as a complete type.
tree::~tree() = default;

void tree::clear() {
    drop_begun();
    folds.clear();
    if (is_empty()) return;
    max_level = 0;
    level_distance = theLayoutSettings.level_distance;
    max_x = 0.0;
    max_y = 0.0;
    // The job uses the workspace's memory, so it has to go first.
    job_.reset();
    workspace_.reset();
    release();
}

int tree::getnode_edge_first(int k) const {
    if (k < 1 || k > edge_count) {
        std::cout << "tree::getnode_edge_first: wrong access" << std::endl;
        return 0;
    }
    return edges[k].first;
}

int tree::getnode_edge_sec(int k) const {
    if (k < 1 || k > edge_count) {
        std::cout << "tree::getnode_edge_sec: wrong access" << std::endl;
        return 0;
    }
    return edges[k].second;
}

double tree::get_max_X_coord() const {
    if (is_empty()) {
        std::cout << "tree::get_max_X_coord: empty tree" << std::endl;
        return 0.0;
    }
    return max_x;
}

double tree::get_max_Y_coord() const {
    if (is_empty()) {
        std::cout << "tree::get_max_Y_coord: empty tree" << std::endl;
        return 0.0;
    }
    return max_y;
}

// A level of 30 is stored as 32 in both places; other existing trees keep their own
// level_distance.
void tree::set_separations(int sibling, int level, int subtree) {
    theLayoutSettings.sibling_separation = sibling;
    theLayoutSettings.level_distance = level + 2;
    theLayoutSettings.subtree_separation = subtree;
    level_distance = level + 2;
}

int tree::get_sibling_separation() const { return theLayoutSettings.sibling_separation; }

int tree::get_subtree_separation() const { return theLayoutSettings.subtree_separation; }

}  // namespace drel
