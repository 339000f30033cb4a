/*
 * Computes x and y for the nodes of a tree in two recursive walks. first_walk finishes the
 * children before their parent and gives each node a provisional x plus an offset meant for its
 * descendants, with apportion pushing a subtree right where it would come too close to the one on
 * its left. second_walk then adds up the offsets on the way down. Both share prelim_ and mod_, and
 * prev_ is sized by the depth find_max_level finds, so position_tree has to keep this order.
 */
#include "layout_oracle.h"

#include <vector>

#include "tree/core/layout_settings.h"

using drel::tree_node;

namespace tree_test {

namespace {

// Works on node numbers (0 for none); the working values live beside the tree, by number.
class oracle {
public:
    // Node numbers start at 1 and index the vectors directly, hence one entry more than there are
    // records.
    explicit oracle(drel::tree& t)
        : t_(t),
          sibling_separation_(drel::theLayoutSettings.sibling_separation),
          subtree_separation_(drel::theLayoutSettings.subtree_separation),
          prelim_(t.record_count() + 1, 0.0),
          mod_(t.record_count() + 1, 0.0) {}

    void position_tree(double& max_x_out, double& max_y_out) {
        max_x_out = 0.0;
        max_y_out = 0.0;
        min_x_ = 0.0;
        max_x_ = &max_x_out;
        max_y_ = &max_y_out;
        if (t_.root) {
            // find_max_level only raises this value, so a depth left from an earlier layout has to
            // be cleared first.
            t_.max_level = 0;
            find_max_level(1, 0);
            prev_.assign(t_.max_level + 1, 0);
            first_walk(1, 0);
            second_walk(1, 0, 0.0);
        }
        // min_x_ starts at 0, so only a layout that reaches left of 0 is shifted: with x from -2
        // to 10, each node moves by 2 and the maximum becomes 12.
        if (min_x_ < 0) {
            for (int k = 1; k <= t_.node_count; ++k) t_.get_node(k)->x -= min_x_;
            max_x_out -= min_x_;
        }
        t_.max_x = max_x_out;
        t_.max_y = max_y_out;
    }

private:
    tree_node* at(int k) const { return t_.get_node(k); }

    void find_max_level(int node, int level) {
        if (level > t_.max_level) t_.max_level = level;
        for (int c = at(node)->firstchild; c; c = at(c)->rightsib) find_max_level(c, level + 1);
    }

    double mean_node_size(int a, int b) const {
        return (a ? at(a)->size : 0) + (b ? at(b)->size : 0);
    }

    void first_walk(int node, int level) {
        // prev_ holds the node last visited on each level, 0 before the first. The links of a
        // whole subtree are thus in place when apportion follows them.
        at(node)->leftneighb = prev_[level];
        prev_[level] = node;
        mod_[node] = 0.0;
        if (!at(node)->firstchild) {
            if (int l = at(node)->leftsib)
                prelim_[node] = prelim_[l] + sibling_separation_ + mean_node_size(l, node);
            else
                prelim_[node] = 0.0;
            return;
        }
        int last = 0;
        for (int c = at(node)->firstchild; c; c = at(c)->rightsib) {
            first_walk(c, level + 1);
            last = c;
        }
        double mid = (prelim_[at(node)->firstchild] + prelim_[last]) * 0.5;
        if (int l = at(node)->leftsib) {
            prelim_[node] = prelim_[l] + sibling_separation_ + mean_node_size(l, node);
            // Offset that centres the children under the node: with the node at 10 and children at
            // 0 and 6, mid is 3 and the offset 7, which puts them at 7 and 13.
            mod_[node] = prelim_[node] - mid;
            apportion(node);
        } else {
            prelim_[node] = mid;
        }
    }

    // Needs a node with children, all of them walked already. Compares the left edge of its
    // subtree, level by level, with the neighbours to the left.
    void apportion(int node) {
        int leftmost = at(node)->firstchild;
        int neighbor = at(leftmost)->leftneighb;
        int compare_depth = 1;
        while (leftmost && neighbor) {
            int ancestor_leftmost = leftmost;
            int ancestor_neighbor = neighbor;
            double right_mod_sum = 0.0;
            double left_mod_sum = 0.0;
            // Neither prelim_ value includes the offsets of its ancestors, so both are summed up
            // to the level of node before the two can be compared.
            for (int i = 0; i < compare_depth; ++i) {
                ancestor_leftmost = at(ancestor_leftmost)->parent;
                ancestor_neighbor = at(ancestor_neighbor)->parent;
                right_mod_sum += mod_[ancestor_leftmost];
                left_mod_sum += mod_[ancestor_neighbor];
            }
            double move = prelim_[neighbor] + left_mod_sum + subtree_separation_ +
                          mean_node_size(leftmost, neighbor) -
                          (prelim_[leftmost] + right_mod_sum);
            if (move > 0) {
                int left_siblings = 0;
                int t = node;
                // The neighbour may descend from a cousin instead of a sibling; t then runs out at
                // 0 and nothing is moved.
                while (t && t != ancestor_neighbor) {
                    ++left_siblings;
                    t = at(t)->leftsib;
                }
                if (t) {
                    double portion = move / left_siblings;
                    // Spreads the gap over the siblings in between: with move 6 and two steps to
                    // ancestor_neighbor, node shifts by 6, the sibling before it by 3, and
                    // ancestor_neighbor stays.
                    for (t = node; t != ancestor_neighbor; t = at(t)->leftsib) {
                        prelim_[t] += move;
                        mod_[t] += move;
                        move -= portion;
                    }
                }
            }
            ++compare_depth;
            // A leaf here does not end the subtree: a node further right may reach deeper, so the
            // search restarts from node.
            if (!at(leftmost)->firstchild)
                leftmost = get_leftmost(node, 0, compare_depth);
            else
                leftmost = at(leftmost)->firstchild;
            if (!leftmost) break;
            neighbor = at(leftmost)->leftneighb;
        }
    }

    int get_leftmost(int node, int level, int depth) {
        if (level >= depth) return node;
        if (!at(node)->firstchild) return 0;
        for (int c = at(node)->firstchild; c; c = at(c)->rightsib)
            if (int found = get_leftmost(c, level + 1, depth)) return found;
        return 0;
    }

    // Siblings get the same mod_sum; only the children also get the offset of k.
    void second_walk(int k, int level, double mod_sum) {
        tree_node* node = at(k);
        node->x = prelim_[k] + mod_sum;
        node->y = level * static_cast<double>(t_.level_distance);
        if (node->x > *max_x_) *max_x_ = node->x;
        if (node->y > *max_y_) *max_y_ = node->y;
        if (node->x < min_x_) min_x_ = node->x;
        if (node->firstchild) second_walk(node->firstchild, level + 1, mod_sum + mod_[k]);
        if (node->rightsib) second_walk(node->rightsib, level, mod_sum);
    }

    drel::tree& t_;
    double sibling_separation_;
    double subtree_separation_;
    std::vector<double> prelim_;
    std::vector<double> mod_;
    std::vector<int> prev_;
    double min_x_ = 0.0;
    double* max_x_ = nullptr;
    double* max_y_ = nullptr;
};

}  // namespace

void oracle_position_tree(drel::tree& t, double& max_x_out, double& max_y_out) {
    oracle(t).position_tree(max_x_out, max_y_out);
}

}  // namespace tree_test
