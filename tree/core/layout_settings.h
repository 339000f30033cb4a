#ifndef DREL_LAYOUT_SETTINGS_H
#define DREL_LAYOUT_SETTINGS_H

namespace drel {

// The separations of the tree layout, shared by the one tree for the life of the process. The
// tree client replaces the start values from the resource file, the scaler later on.
struct layout_settings {
    int sibling_separation;  // gap between two adjacent siblings
    int subtree_separation;  // gap between two adjacent subtrees
    int level_distance;      // vertical distance between two levels: level separation + 2
};

extern layout_settings theLayoutSettings;

// The start values: sibling 4, subtree 4, level distance 2.
constexpr layout_settings default_layout_settings = {4, 4, 2};

}  // namespace drel

#endif
