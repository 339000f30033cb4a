// The tidy layout of class tree: the node-positioning algorithm for general trees (a post-order
// walk computing preliminary positions and apportioning each subtree against its left siblings,
// then a pre-order walk summing the modifiers), computed in linear time: the contours are
// followed along threads with accumulated modifier sums, the left sibling owning a contour node
// is found through an ancestor pointer, and the shares of a move that fall to the siblings in
// between are recorded per subtree and executed once per family. The result is the same as
// comparing the contours level by level, without the quadratic cost on deep or lopsided trees.
// Both walks run iteratively along the tree's links, so a chain a million levels deep needs no
// stack.
// A folded node is a leaf to the walks, with its glyph's room held by a short chain of working
// records below it (glyph_chain); the nodes inside the fold are not visited and keep their
// places.

#include <algorithm>
#include <climits>
#include <vector>

#include "layout_settings.h"
#include "layout_workspace.h"
#include "tree.h"

namespace drel {

namespace {

// Room for the working records of n nodes; false when the memory cannot be had.
bool make_room(layout_workspace& w, int n) {
    if (w.room >= n + 1) return true;
    // The old arrays go first, so that old and new never take memory at once.
    w = layout_workspace();
    std::size_t entries = static_cast<std::size_t>(n) + 1;
    w.position = allocate_array<int>(entries);
    w.number = allocate_array<int>(entries);
    w.nodes = allocate_array<layout_node>(entries);
    if (!w.position || !w.number || !w.nodes) {
        w = layout_workspace();
        return false;
    }
    w.room = n + 1;
    return true;
}

// The walks run on the nodes renumbered in pre-order (positions 1..m, the root at 1): a node's
// first child is then the next position and most steps of the walks go to a neighbouring
// record, where node numbers, given in creation order, would scatter them over the memory.
class linear_layout {
public:
    // The workspace must have room for the tree's records.
    linear_layout(const basic_tree& t, const fold_set& folds, int sibling, int subtree,
                  layout_workspace& w)
        : t_(t), folds_(folds), sibling_(sibling), subtree_(subtree), n_(t.record_count()),
          position_(w.position.get()), number_(w.number.get()),
          v_(w.nodes.get()), previous_(w.previous) {
        if (!folds_.empty()) uniform_size_ = false;
    }

    // Runs the walks on, about `budget` node steps at most; true when all four are done (the
    // extremes then known). A layout done in one piece passes an unlimited budget.
    bool run(long budget, double level_distance) {
        while (phase_ != phase::done) {
            if (budget <= 0) return false;
            switch (phase_) {
            case phase::clear:
                budget = clear(budget);
                break;
            case phase::prepare:
                budget = prepare(budget);
                break;
            case phase::first:
                budget = first_walk(budget);
                break;
            case phase::second:
                budget = second_walk(budget, level_distance);
                break;
            case phase::store:
                budget = store(budget, level_distance);
                break;
            case phase::done:
                break;
            }
        }
        return true;
    }

    int max_level() const { return max_level_; }
    double max_x() const { return max_x_ + offset_; }
    double max_y() const { return max_y_; }

private:
    enum class phase { clear, prepare, first, second, store, done };

    // The positions by node number start as 0 (not reached), cleared in pieces as well: a
    // million of them take longer than a piece of a frame may. A step clears 16 entries.
    long clear(long budget) {
        long take = n_ + 1L - cursor_;
        long cost = take / 16 + 1;
        if (cost > budget) {
            take = budget * 16;
            cost = budget;
        }
        std::fill(position_ + cursor_, position_ + cursor_ + take, 0);
        cursor_ += static_cast<int>(take);
        if (cursor_ > n_) {
            cursor_ = 0;
            phase_ = phase::prepare;
        }
        return budget - cost;
    }

    // Numbers the nodes reachable from the root (record 1) in pre-order and fills their
    // working records, in one pass over the tree's records: a left sibling and a parent come
    // before a node, so the node tells them about itself.
    long prepare(long budget) {
        const int root = 1;
        int v = cursor_ ? cursor_ : root;
        int m = m_;
        bool climb = cursor_ && moving_;
        while (budget > 0) {
            if (!climb) {
                const tree_node* rec = t_.get_node(v);
                const int p = ++m;
                position_[v] = p;
                number_[p] = v;
                if (rec->size != 1) uniform_size_ = false;
                const bool folded = folds_.is_folded(v);
                const int child = first_child(rec);
                layout_node& node = v_[p];
                node.parent = p == 1 ? 0 : position_[rec->parent];
                node.first = child || folded ? p + 1 : 0;
                node.last = 0;   // set by the last child, which comes later
                node.right = 0;  // set by the right sibling, which comes later
                node.left = p == 1 ? 0 : position_[left_sibling(rec)];
                node.index = node.left ? v_[node.left].index + 1 : 1;
                if (node.left) v_[node.left].right = p;
                if (!right_sibling(rec) && node.parent) v_[node.parent].last = p;
                node.thread = node.first;  // the default ancestor of the first child's family
                node.ancestor = p;
                node.prelim = 0.0;
                node.mod = 0.0;
                node.change = 0.0;
                node.shift = 0.0;
                --budget;
                if (folded) {
                    m = glyph_chain(v, p);
                } else if (child) {
                    v = child;
                    continue;
                }
                climb = true;
            }
            // Up from a finished subtree to the next right sibling: on a deep chain a long way,
            // so it counts against the budget as well.
            while (budget > 0 && v != root && !right_sibling(t_.get_node(v))) {
                v = t_.get_node(v)->parent;
                --budget;
            }
            if (v == root) {
                m_ = m;
                cursor_ = 0;
                moving_ = false;
                phase_ = phase::first;
                return budget;
            }
            const int right = right_sibling(t_.get_node(v));
            if (!right) break;  // still on the way up
            v = right;
            climb = false;
        }
        cursor_ = v;
        m_ = m;
        moving_ = climb;
        return 0;
    }

    // The links as they were when the frame began: nodes linked since are passed over. A new
    // child goes right of its parent's first child, so a first child is never late unless all
    // its siblings are.
    int first_child(const tree_node* rec) const {
        int c = rec->firstchild;
        while (c && t_.late(c)) c = t_.get_node(c)->rightsib;
        return c;
    }
    int right_sibling(const tree_node* rec) const {
        int c = rec->rightsib;
        while (c && t_.late(c)) c = t_.get_node(c)->rightsib;
        return c;
    }
    int left_sibling(const tree_node* rec) const {
        int c = rec->leftsib;
        while (c && t_.late(c)) c = t_.get_node(c)->leftsib;
        return c;
    }

    long first_walk(long budget) {
        const int root = 1;
        int v = cursor_ ? cursor_ : root;
        // Down to the leftmost leaf of v's subtree first: on a deep chain a long way, so it
        // counts against the budget as well.
        bool down = cursor_ ? moving_ : true;
        while (budget > 0) {
            if (down) {
                while (budget > 0 && v_[v].first) {
                    v = v_[v].first;
                    --budget;
                }
                if (v_[v].first || budget <= 0) break;
                down = false;
            }
            finish(v);
            --budget;
            if (v == root) {
                cursor_ = 0;
                moving_ = false;
                phase_ = phase::second;
                previous_.clear();
                return budget;
            }
            int p = v_[v].parent;
            v_[p].thread = apportion(v, v_[p].thread);
            if (v_[v].right) {
                v = v_[v].right;
                down = true;
            } else {
                v = p;
            }
        }
        cursor_ = v;
        moving_ = down;
        return 0;
    }

    // x, the level and the left neighbour of every node, in pre-order; the extremes.
    long second_walk(long budget, double level_distance) {
        int p = cursor_ ? cursor_ : 1;
        for (; budget > 0 && p <= m_; --budget, ++p) {
            layout_node& node = v_[p];
            // From here on change holds the sum of the ancestors' modifiers.
            node.change = p == 1 ? 0.0 : v_[node.parent].change + v_[node.parent].mod;
            // A node's level is its parent's plus one; the parent, placed before it, holds its
            // own in index by now.
            const int level = p == 1 ? 0 : v_[node.parent].index + 1;
            double x = node.prelim + node.change;
            double y = level * level_distance;
            node.shift = x;  // from here on x
            node.index = level;  // from here on the level
            if (number_[p] < 0) {
                // A glyph's link: the picture reaches its width, but no node stands there.
                const double half = size(p) - 1;
                if (x + half > max_x_) max_x_ = x + half;
                if (x - half < min_x_) min_x_ = x - half;
                if (y > max_y_) max_y_ = y;
                continue;
            }
            if (level == static_cast<int>(previous_.size())) previous_.push_back(0);
            // From here on ancestor holds the left neighbour's node number, so that the store,
            // which goes by node number, reads one record per node.
            node.ancestor = previous_[level];
            previous_[level] = number_[p];
            if (x > max_x_) max_x_ = x;
            if (y > max_y_) max_y_ = y;
            if (x < min_x_) min_x_ = x;
        }
        if (p <= m_) {
            cursor_ = p;
            return 0;
        }
        max_level_ = static_cast<int>(previous_.size()) - 1;
        // Everything moves right so that the leftmost node stands at 0.
        offset_ = min_x_ < 0.0 ? -min_x_ : 0.0;
        cursor_ = 0;
        phase_ = phase::store;
        return budget;
    }

    // Stores the positions in the tree's records, every x moved right by the offset.
    long store(long budget, double level_distance) {
        int k = cursor_ ? cursor_ : 1;
        for (; budget > 0 && k <= n_; --budget, ++k) {
            int p = position_[k];
            if (p == 0) continue;
            const layout_node& v = v_[p];
            tree_node* rec = t_.get_node(k);
            rec->x = v.shift + offset_;
            rec->y = v.index * level_distance;
            rec->leftneighb = v.ancestor;
        }
        if (k <= n_) {
            cursor_ = k;
            return 0;
        }
        phase_ = phase::done;
        return budget;
    }

    // A folded node's glyph takes room on the levels it reaches: as a chain of only children
    // below the node (positions after it, numbered by the negated node number), each as wide
    // as the triangle at its level, so that the contours keep every neighbour clear of it.
    // Returns the last position used.
    int glyph_chain(int v, int p) {
        const int levels = folds_.glyph_levels(v);
        int parent = p;
        int q = p;
        for (int i = 1; i <= levels; ++i) {
            q = p + i;
            number_[q] = -v;
            layout_node& node = v_[q];
            node.parent = parent;
            node.first = i < levels ? q + 1 : 0;
            node.last = node.first;
            node.left = 0;
            node.right = 0;
            node.index = 1;
            node.thread = node.first;
            node.ancestor = q;
            node.prelim = 0.0;
            node.mod = 0.0;
            node.change = 0.0;
            node.shift = 0.0;
            v_[parent].last = q;
            parent = q;
        }
        return q;
    }

    int size(int v) const {
        if (uniform_size_) return 1;
        const int k = number_[v];
        if (k > 0) return t_.get_node(k)->size;
        // A link of a glyph's chain: the triangle's half-width at that level.
        const int levels = folds_.glyph_levels(-k);
        const int i = v - position_[-k];  // the chain follows its node
        const int w = folds_.glyph_half_width(-k);
        return std::max(1, (w * i + levels - 1) / levels);
    }

    int next_left(int v) const { return v_[v].first ? v_[v].first : v_[v].thread; }
    int next_right(int v) const { return v_[v].last ? v_[v].last : v_[v].thread; }

    // Preliminary position of v, whose children are all placed and apportioned.
    void finish(int v) {
        layout_node& node = v_[v];
        int w = node.left;
        double after_left = w ? v_[w].prelim + sibling_ + size(w) + size(v) : 0.0;
        if (!node.first) {
            node.prelim = after_left;
            return;
        }
        execute_shifts(v);
        double mid = (v_[node.first].prelim + v_[node.last].prelim) * 0.5;
        if (w) {
            node.prelim = after_left;
            node.mod = node.prelim - mid;
        } else {
            node.prelim = mid;
        }
    }

    void execute_shifts(int v) {
        double shift = 0.0;
        double change = 0.0;
        for (int w = v_[v].last; w != 0; w = v_[w].left) {
            v_[w].prelim += shift;
            v_[w].mod += shift;
            change += v_[w].change;
            shift += v_[w].shift + change;
        }
    }

    // Separates the subtree of v from the subtrees of its left siblings, depth by depth, and
    // returns the family's new default ancestor. Threads are set only on leaves, so a parent's
    // thread field is free to hold the default ancestor of its children.
    int apportion(int v, int default_ancestor) {
        int w = v_[v].left;
        if (!w) return default_ancestor;
        int vip = v;  // inner and outer contour of v's subtree
        int vop = v;
        int vim = w;  // inner and outer contour of the left siblings' subtrees
        int vom = v_[v_[v].parent].first;
        double sip = v_[vip].mod;
        double sop = v_[vop].mod;
        double sim = v_[vim].mod;
        double som = v_[vom].mod;
        while (next_right(vim) && next_left(vip)) {
            vim = next_right(vim);
            vip = next_left(vip);
            vom = next_left(vom);
            vop = next_right(vop);
            v_[vop].ancestor = v;
            double move = (v_[vim].prelim + sim) + subtree_ + size(vim) + size(vip) -
                          (v_[vip].prelim + sip);
            if (move > 0) {
                move_subtree(owner(vim, v, default_ancestor), v, move);
                sip += move;
                sop += move;
            }
            sim += v_[vim].mod;
            sip += v_[vip].mod;
            som += v_[vom].mod;
            sop += v_[vop].mod;
        }
        if (next_right(vim) && !next_right(vop)) {
            v_[vop].thread = next_right(vim);
            v_[vop].mod += sim - sop;
        }
        if (next_left(vip) && !next_left(vom)) {
            v_[vom].thread = next_left(vip);
            v_[vom].mod += sip - som;
            default_ancestor = v;
        }
        return default_ancestor;
    }

    // The left sibling of v whose subtree holds the contour node vim.
    int owner(int vim, int v, int default_ancestor) const {
        int a = v_[vim].ancestor;
        return v_[a].parent == v_[v].parent ? a : default_ancestor;
    }

    // Moves the subtree of wp right by move and spreads the move evenly over the siblings
    // between wm and wp, to be executed with the family's shifts.
    void move_subtree(int wm, int wp, double move) {
        int subtrees = v_[wp].index - v_[wm].index;
        double portion = move / subtrees;
        v_[wp].change -= portion;
        v_[wp].shift += move;
        v_[wm].change += portion;
        v_[wp].prelim += move;
        v_[wp].mod += move;
    }

    const basic_tree& t_;
    const fold_set& folds_;
    double sibling_;
    double subtree_;
    int n_;
    int m_ = 0;  // nodes reached from the root
    int* position_;
    int* number_;
    layout_node* v_;
    std::vector<int>& previous_;
    bool uniform_size_ = true;
    phase phase_ = phase::clear;
    int cursor_ = 0;  // where the current walk goes on; 0 at its start
    bool moving_ = false;  // the cursor is on its way up (prepare) or down (first walk)
    int max_level_ = 0;
    double max_x_ = 0.0;
    double max_y_ = 0.0;
    double min_x_ = 0.0;
    double offset_ = 0.0;
};

}  // namespace

// A layout in progress, with the workspace it runs on.
struct layout_job {
    layout_job(const tree& t, layout_workspace& w)
        : walks(t, t.folds, theLayoutSettings.sibling_separation,
                theLayoutSettings.subtree_separation, w) {}
    linear_layout walks;
};

void layout_job_deleter::operator()(layout_job* job) const { delete job; }

bool tree::begin_layout(bool keep_workspace) {
    job_.reset();
    keep_workspace_ = keep_workspace;
    if (!workspace_) workspace_.reset(new layout_workspace);
    // Without the memory for the working records the tree keeps its old positions.
    // Each glyph adds a chain of at most max_glyph_levels working records.
    const long long glyph_records =
        static_cast<long long>(folds.folded_count()) * fold_set::max_glyph_levels;
    const long long records = record_count() + glyph_records;
    if (!root || records >= INT_MAX || !make_room(*workspace_, static_cast<int>(records))) {
        end_layout(false);
        max_x = 0.0;
        max_y = 0.0;
        return false;
    }
    job_.reset(new layout_job(*this, *workspace_));
    return true;
}

bool tree::layout_step(long budget) {
    if (!job_) return true;
    if (!job_->walks.run(budget, level_distance)) return false;
    max_level = job_->walks.max_level();
    max_x = job_->walks.max_x();
    max_y = job_->walks.max_y();
    end_layout(true);
    return true;
}

void tree::end_layout(bool) {
    job_.reset();
    // A tree read whole is laid out again only when asked to; its working records would
    // otherwise stay beside the picture of it for good. A growing tree is laid out again and
    // again and keeps them.
    if (!is_growing() || !keep_workspace_) workspace_.reset();
}

void tree::position_tree(double& max_x_out, double& max_y_out) {
    if (begin_layout()) layout_step(LONG_MAX);
    max_x_out = max_x;
    max_y_out = max_y;
}

void tree::rescale_levels(int new_distance, double& max_x_out, double& max_y_out) {
    max_y_out = 0.0;
    max_x_out = max_x;
    int count = record_count();
    // With a distance of 0 every y is 0 and only the depths give the levels back; a parent is
    // numbered below its children, so one pass in number order finds them.
    std::vector<int> depth(level_distance == 0 ? count + 1 : 0, 0);
    for (int k = 1; k <= count; ++k) {
        tree_node* node = get_node(k);
        if (level_distance != 0) {
            node->y = node->y / level_distance * new_distance;
        } else {
            const int p = node->parent;
            if (p && p < k) depth[k] = depth[p] + 1;
            node->y = static_cast<double>(depth[k]) * new_distance;
        }
        if (node->y > max_y_out) max_y_out = node->y;
    }
    level_distance = new_distance;
    theLayoutSettings.level_distance = new_distance;
    max_y = max_y_out;
}

}  // namespace drel
