#ifndef DREL_TREE_H
#define DREL_TREE_H

#include <memory>

#include "basic_tree.h"
#include "fold_set.h"

namespace drel {

struct layout_workspace;
struct layout_job;
struct layout_job_deleter {
    void operator()(layout_job* job) const;
};

// The node store with its layout: a tidy layout of the whole tree (parents centred over their
// children, siblings and subtrees kept apart by the separations of theLayoutSettings, each level
// at its own height), and the edge and extent queries.
class tree : public basic_tree {
public:
    tree();
    ~tree();

    // Empties the tree; the level distance goes back to the process-wide one.
    void clear();

    // Parent and child number of edge k, 1..edge_count; 0 with a message otherwise.
    int getnode_edge_first(int k) const;
    int getnode_edge_sec(int k) const;
    // Largest x and y of the last layout; 0.0 with a message on an empty tree.
    double get_max_X_coord() const;
    double get_max_Y_coord() const;

    // Stores the three separations as given (callers clamp them): the sibling and subtree
    // separations process-wide, level + 2 as the process-wide and this tree's level distance.
    void set_separations(int sibling, int level, int subtree);
    int get_sibling_separation() const;
    int get_subtree_separation() const;
    int get_level_distance() const { return level_distance; }
    int get_max_level() const { return max_level; }

    // Lays the whole tree out: x and y of every node reachable from the root, the leftmost
    // at x 0, the root at y 0. Returns and stores the largest x and y. Runs in time linear in
    // the number of nodes and needs no stack depth proportional to the tree's depth.
    void position_tree(double& max_x_out, double& max_y_out);
    // The same layout in steps, for a picture made between other work: begin_layout starts it
    // (false, with max_x and max_y 0, when there is nothing to lay out or no memory for it);
    // layout_step goes on for about `budget` node steps and is true once the layout is stored
    // (max_x, max_y and max_level set). A tree that grows in between must hold a snapshot
    // (begin_snapshot before begin_layout): the layout is that of the nodes linked before it;
    // clear() drops a layout in progress.
    // A growing tree is laid out again and again and keeps the layout's working records for
    // the next time, unless keep_workspace is false.
    bool begin_layout(bool keep_workspace = true);
    bool layout_step(long budget);
    bool layout_in_progress() const { return job_ != nullptr; }
    // Gives a layout in progress up; the positions are then partly old, partly new.
    void cancel_layout() { end_layout(false); }
    // Changes the level distance (a level separation + 2) without a new layout.
    void rescale_levels(int new_distance, double& max_x_out, double& max_y_out);

    // The folded subtrees: the layout takes a folded node for a leaf as wide as its glyph and
    // reaching as many levels down; the nodes inside keep their last positions.
    fold_set folds;

    int max_level = 0;
    int level_distance;
    double max_x = 0.0;
    double max_y = 0.0;

private:
    // The layout's working memory, kept between layouts of a growing tree: it is laid out anew
    // after every node, and fresh memory for a big tree costs more than the layout.
    std::unique_ptr<layout_workspace> workspace_;
    std::unique_ptr<layout_job, layout_job_deleter> job_;  // declared after the workspace it uses
    void end_layout(bool done);
    bool keep_workspace_ = true;
};

}  // namespace drel

#endif
