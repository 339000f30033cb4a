// The tidy layout of class tree: the node-positioning algorithm for general trees (a post-order
// walk computing preliminary positions and apportioning each subtree against its left siblings,
// then a pre-order walk summing the modifiers), computed in linear time: the contours are
// followed along threads with accumulated modifier sums, the left sibling owning a contour node
// is found through an ancestor pointer, and the shares of a move that fall to the siblings in
// between are recorded per subtree and executed once per family. The result is the same as
// comparing the contours level by level, without the quadratic cost on deep or lopsided trees.
// Both walks run iteratively along the tree's links, so a chain a million levels deep needs no
// stack.

#include <vector>

#include "layout_settings.h"
#include "tree.h"

namespace drel {

namespace {

// Working record of one node, by node number; 0 means none.
struct layout_node {
    int parent = 0;
    int first = 0;  // first and last child
    int last = 0;
    int left = 0;  // left and right sibling
    int right = 0;
    int size = 1;
    int index = 1;      // position among its siblings, from 1
    int thread = 0;     // next contour node where the node has no children
    int ancestor = 0;   // candidate for the left sibling that owns a contour
    int dflt = 0;       // default ancestor while the node's children are apportioned
    int level = -1;     // -1 for nodes the layout does not reach
    int neighbour = 0;  // previous node on the same level
    double prelim = 0.0;
    double mod = 0.0;
    double change = 0.0;  // pending shares of moves, executed per family
    double shift = 0.0;
    double mod_sum = 0.0;  // sum of the ancestors' modifiers
};

class linear_layout {
public:
    linear_layout(const basic_tree& t, int sibling, int subtree)
        : t_(t), sibling_(sibling), subtree_(subtree), n_(t.record_count()), v_(n_ + 1) {
        for (int k = 1; k <= n_; ++k) {
            const tree_node* rec = t.get_node(k);
            layout_node& v = v_[k];
            v.parent = number(rec->parent);
            v.first = number(rec->firstchild);
            v.left = number(rec->leftsib);
            v.right = number(rec->rightsib);
            v.size = rec->size;
            v.ancestor = k;
            v.dflt = v.first;
        }
        for (int k = 1; k <= n_; ++k) {
            int index = 0;
            int last = 0;
            for (int c = v_[k].first; c != 0; c = v_[c].right) {
                v_[c].index = ++index;
                last = c;
            }
            v_[k].last = last;
        }
    }

    void first_walk(int root) {
        int v = descend(root);
        for (;;) {
            finish(v);
            if (v == root) break;
            int p = v_[v].parent;
            v_[p].dflt = apportion(v, v_[p].dflt);
            v = v_[v].right ? descend(v_[v].right) : p;
        }
    }

    // Positions every node below root; returns the smallest x.
    void second_walk(int root, double level_distance, int& max_level, double& max_x,
                     double& max_y, double& min_x) {
        std::vector<int> previous;  // last node placed on each level
        int v = root;
        int level = 0;
        v_[root].mod_sum = 0.0;
        for (;;) {
            layout_node& node = v_[v];
            node.level = level;
            if (level == static_cast<int>(previous.size())) previous.push_back(0);
            node.neighbour = previous[level];
            previous[level] = v;
            double x = node.prelim + node.mod_sum;
            double y = level * level_distance;
            node.shift = x;  // the move shares are spent; the field now holds x
            if (x > max_x) max_x = x;
            if (y > max_y) max_y = y;
            if (x < min_x) min_x = x;
            if (node.first) {
                v_[node.first].mod_sum = node.mod_sum + node.mod;
                v = node.first;
                ++level;
                continue;
            }
            while (v != root && !v_[v].right) {
                v = v_[v].parent;
                --level;
            }
            if (v == root) break;
            int r = v_[v].right;
            v_[r].mod_sum = v_[v].mod_sum;
            v = r;
        }
        max_level = static_cast<int>(previous.size()) - 1;
    }

    // Stores the positions in the tree's records, every x moved right by x_offset.
    void store(double x_offset, double level_distance) {
        for (int k = 1; k <= n_; ++k) {
            const layout_node& v = v_[k];
            if (v.level < 0) continue;
            tree_node* rec = t_.get_node(k);
            rec->x = v.shift + x_offset;
            rec->y = v.level * level_distance;
            rec->prelim_x = v.prelim;
            rec->mod = v.mod;
            rec->leftneighb = v.neighbour ? t_.get_node(v.neighbour) : nullptr;
        }
    }

private:
    static int number(const tree_node* node) { return node ? node->number : 0; }

    int descend(int v) {
        while (v_[v].first) v = v_[v].first;
        return v;
    }

    int next_left(int v) const { return v_[v].first ? v_[v].first : v_[v].thread; }
    int next_right(int v) const { return v_[v].last ? v_[v].last : v_[v].thread; }

    // Preliminary position of v, whose children are all placed and apportioned.
    void finish(int v) {
        layout_node& node = v_[v];
        int w = node.left;
        double after_left =
            w ? v_[w].prelim + sibling_ + v_[w].size + node.size : 0.0;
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

    // Separates the subtree of v from the subtrees of its left siblings, depth by depth.
    int apportion(int v, int default_ancestor) {
        int w = v_[v].left;
        if (!w) return default_ancestor;
        int vip = v;                     // inner and outer contour of v's subtree
        int vop = v;
        int vim = w;                     // inner and outer contour of the left siblings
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
            double move = (v_[vim].prelim + sim) + subtree_ + v_[vim].size + v_[vip].size -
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
    double sibling_;
    double subtree_;
    int n_;
    std::vector<layout_node> v_;
};

}  // namespace

void tree::position_tree(double& max_x_out, double& max_y_out) {
    max_x_out = 0.0;
    max_y_out = 0.0;
    double min_x = 0.0;
    if (root) {
        linear_layout layout(*this, theLayoutSettings.sibling_separation,
                             theLayoutSettings.subtree_separation);
        int r = root->number;
        layout.first_walk(r);
        layout.second_walk(r, level_distance, max_level, max_x_out, max_y_out, min_x);
        // Everything moves right so that the leftmost node stands at 0.
        double offset = min_x < 0.0 ? -min_x : 0.0;
        layout.store(offset, level_distance);
        max_x_out += offset;
    }
    max_x = max_x_out;
    max_y = max_y_out;
}

void tree::rescale_levels(int new_distance, double& max_x_out, double& max_y_out) {
    max_y_out = 0.0;
    max_x_out = max_x;
    int count = record_count();
    // With a distance of 0 every y is 0 and only the depths give the levels back; a parent is
    // numbered below its children, so one pass in number order finds them.
    std::vector<int> depth(level_distance == 0 ? count + 1 : 0, 0);
    for (int k = 1; k <= count; ++k) {
        tree_node* node = nodes[k];
        if (level_distance != 0) {
            node->y = node->y / level_distance * new_distance;
        } else {
            const tree_node* p = node->parent;
            if (p && p->number < k) depth[k] = depth[p->number] + 1;
            node->y = static_cast<double>(depth[k]) * new_distance;
        }
        if (node->y > max_y_out) max_y_out = node->y;
    }
    level_distance = new_distance;
    theLayoutSettings.level_distance = new_distance;
    max_y = max_y_out;
}

}  // namespace drel
