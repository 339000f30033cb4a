#ifndef DREL_FOLD_SET_H
#define DREL_FOLD_SET_H

#include <array>
#include <cstdint>
#include <vector>

namespace drel {

class basic_tree;

// What a folded subtree holds: the descendants of the folded node, which its glyph hides.
struct fold_summary {
    int nodes = 0;
    std::array<int, 21> colours{};  // by own colour 1..20; entry 0 any other colour
    int min_depth = 0;              // depths in the whole tree (the root at 0); 0 when empty
    int max_depth = 0;
    int leaves = 0;
    int solutions = 0;  // nodes in one of the solution colours
};

// The folded nodes of a tree and what each folded subtree holds, kept beside the tree (a node
// record has no room left): the layout treats a folded node as a leaf carrying a glyph, the
// picture leaves the hidden nodes out. Summaries are kept up to date as nodes are added and
// recoloured (node_added, recolouring), at a cost of the folds around the node, not of the
// subtree. A node number outside the tree is ignored by every operation.
class fold_set {
public:
    bool empty() const { return folded_count_ == 0; }
    int folded_count() const { return folded_count_; }
    bool is_folded(int v) const {
        return v >= 1 && v < static_cast<int>(slot_.size()) && slot_[v] != 0;
    }
    // Whether one of the node's ancestors is folded (the node is then in a glyph).
    bool hidden(int v) const {
        return v >= 1 && v < static_cast<int>(up_.size()) && up_[v] != 0;
    }
    // The nearest folded proper ancestor, 0 for none.
    int folded_ancestor(int v) const {
        return v >= 1 && v < static_cast<int>(up_.size()) ? up_[v] : 0;
    }
    // The summary of a folded node, null for any other.
    const fold_summary* summary(int v) const {
        return is_folded(v) ? &summaries_[static_cast<std::size_t>(slot_[v] - 1)] : nullptr;
    }
    // The folded nodes that are not hidden themselves: the glyphs of the picture.
    std::vector<int> visible_folds() const;

    // Colours 1..20 that count as solutions (others are ignored). Summaries count anew.
    void set_solution_colours(const std::vector<int>& colours, const basic_tree& t);
    bool is_solution_colour(int c) const {
        return c >= 1 && c <= 20 && (solution_mask_ >> c & 1u) != 0;
    }

    // Each returns whether anything changed.
    bool fold(const basic_tree& t, int v);
    bool unfold(const basic_tree& t, int v);
    bool toggle(const basic_tree& t, int v) { return is_folded(v) ? unfold(t, v) : fold(t, v); }
    bool unfold_all();
    // Unfolds every folded ancestor of v, so that v is in the picture.
    bool reveal(const basic_tree& t, int v);
    // Folds every maximal finished subtree with children, and keeps the folds already made.
    // A subtree is finished when none of its nodes has an own colour in `open` (a mask of
    // colours 1..20) and none of its leaves waits for children: solvers colour a node as
    // branched before they add its children, so a leaf in a branched colour (one that at
    // least as many nodes with children have as leaves) is taken for one about to get them.
    bool collapse_finished(const basic_tree& t, std::uint32_t open);
    // Folds every node with children at that depth (the root at 0).
    bool collapse_below_depth(const basic_tree& t, int depth);
    // The subtrees that a recolouring has just finished (their last open node closed): the
    // highest ancestor of `v` (v included) whose subtree is finished as collapse_finished has
    // it, when it has children and is not folded yet; 0 otherwise. Costs the subtree walked.
    int finished_root(const basic_tree& t, int v, std::uint32_t open);
    // Whether node k is a leaf in a branched colour: one waiting for children. Counts the
    // tree anew when it grew behind node_added's back.
    bool waits_for_children(const basic_tree& t, int k);

    // Keep the summaries true: call after the tree added node `number`, and before node
    // `number`'s own colour changes to `colour`.
    void node_added(const basic_tree& t, int number);
    void recolouring(const basic_tree& t, int number, int colour);

    // Drops the folds and gives back all memory (a new tree).
    void clear();

    // The glyph's size in the layout: levels below the folded node it reaches (1..3) and its
    // half-width in layout units at its base.
    int glyph_levels(int v) const;
    int glyph_half_width(int v) const;
    static constexpr int max_glyph_levels = 3;
    static constexpr int max_glyph_half_width = 10;

private:
    // Sizes the per-node arrays for the tree's records (depths from the links); false when
    // no memory can be had.
    bool prepare(const basic_tree& t);
    void count_node(fold_summary& s, const basic_tree& t, int k, int sign) const;
    void merge(fold_summary& into, const fold_summary& from) const;
    int make_slot(int v);
    void release_slot(int v);
    void release_all();
    // No fold left: the per-node arrays stay, zeroed.
    void forget_folds();
    void count_inner_colours(const basic_tree& t);
    std::uint32_t branched_colours() const;

    std::vector<int> slot_;   // by node: 1 + index of the summary when folded, else 0
    std::vector<int> up_;     // by node: nearest folded proper ancestor
    std::vector<int> depth_;  // by node
    std::vector<fold_summary> summaries_;
    std::vector<int> free_slots_;
    int folded_count_ = 0;
    std::uint32_t solution_mask_ = 0;
    // Nodes with and without children by own colour (entry 0 any other colour), true while
    // the tree holds inner_counted_ nodes; -1: to be counted anew.
    std::array<int, 21> inner_colours_{};
    std::array<int, 21> leaf_colours_{};
    int inner_counted_ = -1;
};

// The colours named by a resource value such as "3 4": a mask of the numbers 1..20 in it.
std::uint32_t colour_mask(const char* value);
std::vector<int> mask_colours(std::uint32_t mask);

// A depth typed for Collapse Below Depth: a whole number from 0 to the largest int (a node's
// depth is below its number), blanks around it allowed; false for anything else.
bool parse_fold_depth(const char* text, int& depth);

}  // namespace drel

#endif
