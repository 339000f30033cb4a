#include "layout_oracle.h"

#include <vector>

#include "layout_settings.h"

using drel::tree_node;

namespace tree_test {

namespace {

class oracle {
public:
    explicit oracle(drel::tree& t)
        : t_(t),
          sibling_separation_(drel::theLayoutSettings.sibling_separation),
          subtree_separation_(drel::theLayoutSettings.subtree_separation) {}

    void position_tree(double& max_x_out, double& max_y_out) {
        max_x_out = 0.0;
        max_y_out = 0.0;
        min_x_ = 0.0;
        max_x_ = &max_x_out;
        max_y_ = &max_y_out;
        if (t_.root) {
            t_.max_level = 0;
            find_max_level(t_.root, 0);
            prev_.assign(t_.max_level + 1, nullptr);
            first_walk(t_.root, 0);
            second_walk(t_.root, 0, 0.0);
        }
        if (min_x_ < 0) {
            for (int k = 1; k <= t_.node_count; ++k) t_.get_node(k)->x -= min_x_;
            max_x_out -= min_x_;
        }
        t_.max_x = max_x_out;
        t_.max_y = max_y_out;
    }

private:
    void find_max_level(tree_node* node, int level) {
        if (level > t_.max_level) t_.max_level = level;
        for (tree_node* c = node->firstchild; c; c = c->rightsib) find_max_level(c, level + 1);
    }

    static double mean_node_size(const tree_node* a, const tree_node* b) {
        return (a ? a->size : 0) + (b ? b->size : 0);
    }

    void first_walk(tree_node* node, int level) {
        node->leftneighb = prev_[level];
        prev_[level] = node;
        node->mod = 0.0;
        if (!node->firstchild) {
            if (tree_node* l = node->leftsib)
                node->prelim_x = l->prelim_x + sibling_separation_ + mean_node_size(l, node);
            else
                node->prelim_x = 0.0;
            return;
        }
        tree_node* last = nullptr;
        for (tree_node* c = node->firstchild; c; c = c->rightsib) {
            first_walk(c, level + 1);
            last = c;
        }
        double mid = (node->firstchild->prelim_x + last->prelim_x) * 0.5;
        if (tree_node* l = node->leftsib) {
            node->prelim_x = l->prelim_x + sibling_separation_ + mean_node_size(l, node);
            node->mod = node->prelim_x - mid;
            apportion(node);
        } else {
            node->prelim_x = mid;
        }
    }

    void apportion(tree_node* node) {
        tree_node* leftmost = node->firstchild;
        tree_node* neighbor = leftmost->leftneighb;
        int compare_depth = 1;
        while (leftmost && neighbor) {
            tree_node* ancestor_leftmost = leftmost;
            tree_node* ancestor_neighbor = neighbor;
            double right_mod_sum = 0.0;
            double left_mod_sum = 0.0;
            for (int i = 0; i < compare_depth; ++i) {
                ancestor_leftmost = ancestor_leftmost->parent;
                ancestor_neighbor = ancestor_neighbor->parent;
                right_mod_sum += ancestor_leftmost->mod;
                left_mod_sum += ancestor_neighbor->mod;
            }
            double move = neighbor->prelim_x + left_mod_sum + subtree_separation_ +
                          mean_node_size(leftmost, neighbor) -
                          (leftmost->prelim_x + right_mod_sum);
            if (move > 0) {
                int left_siblings = 0;
                tree_node* t = node;
                while (t && t != ancestor_neighbor) {
                    ++left_siblings;
                    t = t->leftsib;
                }
                if (t) {
                    double portion = move / left_siblings;
                    for (t = node; t != ancestor_neighbor; t = t->leftsib) {
                        t->prelim_x += move;
                        t->mod += move;
                        move -= portion;
                    }
                }
            }
            ++compare_depth;
            if (!leftmost->firstchild)
                leftmost = get_leftmost(node, 0, compare_depth);
            else
                leftmost = leftmost->firstchild;
            if (!leftmost) break;
            neighbor = leftmost->leftneighb;
        }
    }

    tree_node* get_leftmost(tree_node* node, int level, int depth) {
        if (level >= depth) return node;
        if (!node->firstchild) return nullptr;
        for (tree_node* c = node->firstchild; c; c = c->rightsib)
            if (tree_node* found = get_leftmost(c, level + 1, depth)) return found;
        return nullptr;
    }

    void second_walk(tree_node* node, int level, double mod_sum) {
        node->x = node->prelim_x + mod_sum;
        node->y = level * static_cast<double>(t_.level_distance);
        if (node->x > *max_x_) *max_x_ = node->x;
        if (node->y > *max_y_) *max_y_ = node->y;
        if (node->x < min_x_) min_x_ = node->x;
        if (node->firstchild) second_walk(node->firstchild, level + 1, mod_sum + node->mod);
        if (node->rightsib) second_walk(node->rightsib, level, mod_sum);
    }

    drel::tree& t_;
    double sibling_separation_;
    double subtree_separation_;
    std::vector<tree_node*> prev_;
    double min_x_ = 0.0;
    double* max_x_ = nullptr;
    double* max_y_ = nullptr;
};

}  // namespace

void oracle_position_tree(drel::tree& t, double& max_x_out, double& max_y_out) {
    oracle(t).position_tree(max_x_out, max_y_out);
}

}  // namespace tree_test
