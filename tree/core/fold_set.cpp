#include "fold_set.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>

#include "basic_tree.h"

namespace drel {

namespace {

// The next node of a pre-order walk of the subtree of `top` after k; 0 at its end. With
// `skip` the walk does not go below k.
int next_in_subtree(const basic_tree& t, int top, int k, bool skip) {
    const tree_node* n = t.get_node(k);
    if (!skip && n->firstchild) return n->firstchild;
    while (k != top) {
        n = t.get_node(k);
        if (n->rightsib) return n->rightsib;
        k = n->parent;
    }
    return 0;
}

}  // namespace

std::uint32_t colour_mask(const char* value) {
    std::uint32_t mask = 0;
    if (!value) return mask;
    const char* p = value;
    while (*p) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p) {
            ++p;
            continue;
        }
        if (v >= 1 && v <= 20) mask |= 1u << v;
        p = end;
    }
    return mask;
}

void fold_set::release_all() {
    std::vector<int>().swap(slot_);
    std::vector<int>().swap(up_);
    std::vector<int>().swap(depth_);
    std::vector<fold_summary>().swap(summaries_);
    std::vector<int>().swap(free_slots_);
    folded_count_ = 0;
}

bool parse_fold_depth(const char* text, int& depth) {
    if (!text) return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (end == text || errno != 0 || value < 0 || value > INT_MAX) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return false;
    depth = static_cast<int>(value);
    return true;
}

std::vector<int> mask_colours(std::uint32_t mask) {
    std::vector<int> colours;
    for (int c = 1; c <= 20; ++c)
        if (mask >> c & 1u) colours.push_back(c);
    return colours;
}

void fold_set::clear() {
    release_all();
    inner_colours_.fill(0);
    leaf_colours_.fill(0);
    inner_counted_ = -1;
}

namespace {

std::size_t colour_index(int c) {
    return static_cast<std::size_t>(c >= 1 && c <= 20 ? c : 0);
}

}  // namespace

void fold_set::count_inner_colours(const basic_tree& t) {
    inner_colours_.fill(0);
    leaf_colours_.fill(0);
    const int n = t.record_count();
    for (int k = 1; k <= n; ++k) {
        const tree_node* node = t.get_node(k);
        if (k == 1 || node->parent)
            ++(node->firstchild ? inner_colours_ : leaf_colours_)[colour_index(node->under_colour)];
    }
    inner_counted_ = t.get_count();
}

bool fold_set::waits_for_children(const basic_tree& t, int k) {
    if (k < 1 || k > t.record_count()) return false;
    if (inner_counted_ != t.get_count()) count_inner_colours(t);
    const tree_node* node = t.get_node(k);
    const int c = node->under_colour;
    return !node->firstchild && c >= 1 && c <= 20 && (branched_colours() >> c & 1u) != 0;
}

std::uint32_t fold_set::branched_colours() const {
    std::uint32_t mask = 0;
    for (std::size_t c = 1; c <= 20; ++c)
        if (inner_colours_[c] > 0 && inner_colours_[c] >= leaf_colours_[c]) mask |= 1u << c;
    return mask;
}

bool fold_set::prepare(const basic_tree& t) {
    const std::size_t n = static_cast<std::size_t>(t.record_count()) + 1;
    if (slot_.size() == n) return true;
    const std::size_t old = slot_.size();
    try {
        slot_.resize(n, 0);
        up_.resize(n, 0);
        depth_.resize(n, 0);
    } catch (const std::bad_alloc&) {
        release_all();
        return false;
    }
    // A parent is numbered below its children, so one pass in number order finds the depths.
    for (std::size_t k = std::max<std::size_t>(old, 1); k < n; ++k) {
        const int p = t.get_node(static_cast<int>(k))->parent;
        depth_[k] = p > 0 && static_cast<std::size_t>(p) < k ? depth_[static_cast<std::size_t>(p)] + 1 : 0;
    }
    return true;
}

void fold_set::count_node(fold_summary& s, const basic_tree& t, int k, int sign) const {
    const tree_node* n = t.get_node(k);
    const int c = n->under_colour;
    s.nodes += sign;
    s.colours[c >= 1 && c <= 20 ? c : 0] += sign;
    if (!n->firstchild) s.leaves += sign;
    if (is_solution_colour(c)) s.solutions += sign;
    if (sign > 0) {
        const int d = depth_[static_cast<std::size_t>(k)];
        if (s.nodes == 1) {
            s.min_depth = s.max_depth = d;
        } else {
            s.min_depth = std::min(s.min_depth, d);
            s.max_depth = std::max(s.max_depth, d);
        }
    }
}

void fold_set::merge(fold_summary& into, const fold_summary& from) const {
    if (from.nodes == 0) return;
    if (into.nodes == 0) {
        into.min_depth = from.min_depth;
        into.max_depth = from.max_depth;
    } else {
        into.min_depth = std::min(into.min_depth, from.min_depth);
        into.max_depth = std::max(into.max_depth, from.max_depth);
    }
    into.nodes += from.nodes;
    for (std::size_t c = 0; c < into.colours.size(); ++c) into.colours[c] += from.colours[c];
    into.leaves += from.leaves;
    into.solutions += from.solutions;
}

int fold_set::make_slot(int v) {
    int index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
        summaries_[static_cast<std::size_t>(index)] = fold_summary();
    } else {
        index = static_cast<int>(summaries_.size());
        summaries_.emplace_back();
    }
    slot_[static_cast<std::size_t>(v)] = index + 1;
    ++folded_count_;
    return index;
}

void fold_set::release_slot(int v) {
    free_slots_.push_back(slot_[static_cast<std::size_t>(v)] - 1);
    slot_[static_cast<std::size_t>(v)] = 0;
    --folded_count_;
}

bool fold_set::fold(const basic_tree& t, int v) {
    if (v < 1 || v > t.record_count() || is_folded(v)) return false;
    const tree_node* node = t.get_node(v);
    if (v != 1 && !node->parent) return false;  // a record the tree does not hold
    if (!prepare(t)) return false;
    fold_summary s;
    // Folds inside keep their summaries: their subtrees are taken whole and not walked.
    if (node->firstchild) {
        for (int k = node->firstchild; k != 0;) {
            const std::size_t i = static_cast<std::size_t>(k);
            up_[i] = v;
            count_node(s, t, k, 1);
            const bool inner = slot_[i] != 0;
            if (inner) merge(s, summaries_[static_cast<std::size_t>(slot_[i] - 1)]);
            k = next_in_subtree(t, v, k, inner);
        }
    }
    const int index = make_slot(v);
    summaries_[static_cast<std::size_t>(index)] = s;
    return true;
}

bool fold_set::unfold(const basic_tree& t, int v) {
    if (!is_folded(v)) return false;
    const int outer = up_[static_cast<std::size_t>(v)];
    release_slot(v);
    if (folded_count_ == 0) {
        forget_folds();
        return true;
    }
    // Only the nodes whose nearest fold was v change; below inner folds nothing does.
    const tree_node* node = t.get_node(v);
    if (node->firstchild) {
        for (int k = node->firstchild; k != 0;) {
            const std::size_t i = static_cast<std::size_t>(k);
            up_[i] = outer;
            k = next_in_subtree(t, v, k, slot_[i] != 0);
        }
    }
    return true;
}

bool fold_set::unfold_all() {
    if (folded_count_ == 0) return false;
    forget_folds();
    return true;
}

void fold_set::forget_folds() {
    // The per-node arrays stay for the next fold of the same tree: made anew (fresh pages, the
    // depths walked) they cost a big tree more than the fold itself. clear() gives them back.
    std::fill(slot_.begin(), slot_.end(), 0);
    std::fill(up_.begin(), up_.end(), 0);
    summaries_.clear();
    free_slots_.clear();
    folded_count_ = 0;
}

bool fold_set::reveal(const basic_tree& t, int v) {
    bool changed = false;
    // Outermost first would walk the inner folds twice; nearest first walks each subtree once
    // less deep.
    for (int a = folded_ancestor(v); a != 0; a = folded_ancestor(v)) changed |= unfold(t, a);
    return changed;
}

std::vector<int> fold_set::visible_folds() const {
    std::vector<int> folds;
    folds.reserve(static_cast<std::size_t>(folded_count_));
    for (std::size_t k = 1; k < slot_.size(); ++k)
        if (slot_[k] != 0 && up_[k] == 0) folds.push_back(static_cast<int>(k));
    return folds;
}

void fold_set::set_solution_colours(const std::vector<int>& colours, const basic_tree& t) {
    std::uint32_t mask = 0;
    for (int c : colours)
        if (c >= 1 && c <= 20) mask |= 1u << c;
    if (mask == solution_mask_) return;
    solution_mask_ = mask;
    for (std::size_t k = 1; k < slot_.size(); ++k) {
        if (slot_[k] == 0) continue;
        fold_summary& s = summaries_[static_cast<std::size_t>(slot_[k] - 1)];
        s.solutions = 0;
        for (int c = 1; c <= 20; ++c)
            if (is_solution_colour(c)) s.solutions += s.colours[static_cast<std::size_t>(c)];
    }
    (void)t;
}

namespace {

// Marks, by node number, whether the node's subtree holds a node of an open colour or a leaf
// in a colour of `waiting` (a mask of 0..20): children come after their parents, so a pass
// from the highest number down hands each answer on.
std::vector<unsigned char> open_below(const basic_tree& t, std::uint32_t open,
                                      std::uint32_t waiting) {
    const int n = t.record_count();
    std::vector<unsigned char> has_open(static_cast<std::size_t>(n) + 1, 0);
    for (int k = n; k >= 1; --k) {
        const tree_node* node = t.get_node(k);
        const int c = node->under_colour;
        if (c >= 1 && c <= 20 && ((open | (node->firstchild ? 0u : waiting)) >> c & 1u))
            has_open[static_cast<std::size_t>(k)] = 1;
        const int p = node->parent;
        if (p > 0 && p < k && has_open[static_cast<std::size_t>(k)])
            has_open[static_cast<std::size_t>(p)] = 1;
    }
    return has_open;
}

}  // namespace

bool fold_set::collapse_finished(const basic_tree& t, std::uint32_t open) {
    if (t.is_empty()) return false;
    count_inner_colours(t);
    std::vector<unsigned char> has_open;
    try {
        has_open = open_below(t, open, branched_colours());
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Pre-order from the root: a finished node with children is folded and not gone below.
    bool changed = false;
    for (int k = 1; k != 0;) {
        const tree_node* node = t.get_node(k);
        const bool finished = !has_open[static_cast<std::size_t>(k)] && node->firstchild;
        if (finished) changed |= fold(t, k);
        k = next_in_subtree(t, 1, k, finished || is_folded(k));
    }
    return changed;
}

bool fold_set::collapse_below_depth(const basic_tree& t, int depth) {
    if (t.is_empty() || depth < 0) return false;
    bool changed = false;
    int level = 0;
    // Pre-order from the root down to the depth asked for, keeping track of the level.
    for (int k = 1; k != 0;) {
        const tree_node* node = t.get_node(k);
        if (level == depth && node->firstchild) changed |= fold(t, k);
        if (level < depth && node->firstchild && !is_folded(k)) {
            k = node->firstchild;
            ++level;
            continue;
        }
        while (k != 1 && !t.get_node(k)->rightsib) {
            k = t.get_node(k)->parent;
            --level;
        }
        k = k == 1 ? 0 : t.get_node(k)->rightsib;
    }
    return changed;
}

int fold_set::finished_root(const basic_tree& t, int v, std::uint32_t open) {
    if (v < 1 || v > t.record_count() || open == 0) return 0;
    if (inner_counted_ != t.get_count()) count_inner_colours(t);
    const std::uint32_t waiting = branched_colours();
    auto is_open = [&](int k) {
        const tree_node* n = t.get_node(k);
        const int c = n->under_colour;
        return c >= 1 && c <= 20 && ((open | (n->firstchild ? 0u : waiting)) >> c & 1u) != 0;
    };
    // A folded subtree inside is answered by its summary and not walked: with folds made as
    // subtrees finish, the walks stay short.
    auto folded_open = [&](int k) {
        const fold_summary& s = summaries_[static_cast<std::size_t>(slot_[static_cast<std::size_t>(k)] - 1)];
        for (int c = 1; c <= 20; ++c)
            if ((open >> c & 1u) && s.colours[static_cast<std::size_t>(c)] > 0) return true;
        return false;
    };
    auto subtree_open = [&](int top, int skip_child) {
        for (int k = top; k != 0;) {
            bool skip = k == skip_child;
            if (!skip && is_open(k)) return true;
            if (!skip && k != top && is_folded(k)) {
                if (folded_open(k)) return true;
                skip = true;
            }
            k = next_in_subtree(t, top, k, skip);
        }
        return false;
    };
    if (subtree_open(v, 0)) return 0;
    // Up while the parent's subtree is finished as well; the part already known finished is
    // not walked again.
    int top = v;
    for (int p = t.get_node(top)->parent; p > 0 && !is_folded(p); p = t.get_node(top)->parent) {
        if (subtree_open(p, top)) break;
        top = p;
    }
    if (!t.get_node(top)->firstchild || is_folded(top) || hidden(top)) return 0;
    return top;
}

void fold_set::node_added(const basic_tree& t, int number) {
    if (number < 1 || number > t.record_count()) return;
    // The usual growth, one node after those counted, is counted on; any other is counted
    // anew when asked.
    if (inner_counted_ >= 0 && inner_counted_ == t.get_count() - 1) {
        const tree_node* node = t.get_node(number);
        const int p = node->parent;
        const tree_node* pn = p >= 1 && p < number ? t.get_node(p) : nullptr;
        ++leaf_colours_[colour_index(node->under_colour)];
        if (pn && pn->firstchild == number && !node->rightsib) {
            --leaf_colours_[colour_index(pn->under_colour)];
            ++inner_colours_[colour_index(pn->under_colour)];
        }
        inner_counted_ = t.get_count();
    } else {
        inner_counted_ = -1;
    }
    if (folded_count_ == 0) {
        // Arrays kept from earlier folds learn the new node's depth; the next fold sizes them.
        const std::size_t i = static_cast<std::size_t>(number);
        if (i < depth_.size()) {
            const int p = t.get_node(number)->parent;
            depth_[i] = p >= 1 && p < number ? depth_[static_cast<std::size_t>(p)] + 1 : 0;
        }
        return;
    }
    if (!prepare(t)) return;
    const tree_node* node = t.get_node(number);
    const int p = node->parent;
    if (p < 1 || p >= number) return;  // not linked into the tree
    const std::size_t i = static_cast<std::size_t>(number);
    depth_[i] = depth_[static_cast<std::size_t>(p)] + 1;
    up_[i] = is_folded(p) ? p : up_[static_cast<std::size_t>(p)];
    // The parent was a leaf until now when the new node is its only child.
    const bool parent_was_leaf = t.get_node(p)->firstchild == number && !node->rightsib;
    for (int s = up_[i]; s != 0; s = up_[static_cast<std::size_t>(s)]) {
        fold_summary& sum = summaries_[static_cast<std::size_t>(slot_[static_cast<std::size_t>(s)] - 1)];
        count_node(sum, t, number, 1);
        if (parent_was_leaf && p != s) --sum.leaves;
    }
}

void fold_set::recolouring(const basic_tree& t, int number, int colour) {
    if (number < 1 || number > t.record_count()) return;
    const int old = t.get_node(number)->under_colour;
    if (inner_counted_ == t.get_count()) {
        auto& counts = t.get_node(number)->firstchild ? inner_colours_ : leaf_colours_;
        --counts[colour_index(old)];
        ++counts[colour_index(colour)];
    }
    if (folded_count_ == 0 || number >= static_cast<int>(up_.size())) return;
    auto index = colour_index;
    for (int s = up_[static_cast<std::size_t>(number)]; s != 0; s = up_[static_cast<std::size_t>(s)]) {
        fold_summary& sum = summaries_[static_cast<std::size_t>(slot_[static_cast<std::size_t>(s)] - 1)];
        --sum.colours[index(old)];
        ++sum.colours[index(colour)];
        sum.solutions += (is_solution_colour(colour) ? 1 : 0) - (is_solution_colour(old) ? 1 : 0);
    }
}

int fold_set::glyph_levels(int v) const {
    const fold_summary* s = summary(v);
    if (!s || s->nodes == 0) return 1;
    const int below = s->max_depth - depth_[static_cast<std::size_t>(v)];
    return std::min(std::max(below, 1), max_glyph_levels);
}

int fold_set::glyph_half_width(int v) const {
    const fold_summary* s = summary(v);
    const int n = s ? s->nodes : 0;
    // Two units for a glyph of a few nodes, one more for every fourfold of nodes.
    const int grow = static_cast<int>(std::floor(std::log2(1.0 + n) / 2.0));
    return std::min(2 + grow, max_glyph_half_width);
}

}  // namespace drel
