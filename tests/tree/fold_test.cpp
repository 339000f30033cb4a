#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "frontend/core/ResourceFile.h"
#include "tree/core/fold_glyph.h"
#include "tree/core/layout_settings.h"
#include "tree/core/tree.h"
#include "tree/core/tree_picture.h"

using drel::fold_summary;
using drel::tree;

namespace {

class Folding : public testing::Test {
protected:
    void SetUp() override { drel::theLayoutSettings = drel::default_layout_settings; }
    void TearDown() override { drel::theLayoutSettings = drel::default_layout_settings; }
};

// Builds a tree from (parent, colour) pairs in creation order; node 1 is the root in colour
// root_colour.
void grow(tree& t, const std::vector<std::pair<int, int>>& nodes, int root_colour = 1) {
    t.add_node(0, 1, root_colour);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        t.add_node(nodes[i].first, static_cast<int>(i) + 2, nodes[i].second);
}

// The summary of v's descendants counted directly from the links.
fold_summary walk_summary(const tree& t, int v, std::uint32_t solutions) {
    fold_summary s;
    std::vector<std::pair<int, int>> stack;  // node, depth
    int depth_v = 0;
    for (int a = t.get_node(v)->parent; a; a = t.get_node(a)->parent) ++depth_v;
    for (int c = t.get_node(v)->firstchild; c; c = t.get_node(c)->rightsib)
        stack.emplace_back(c, depth_v + 1);
    while (!stack.empty()) {
        auto [k, d] = stack.back();
        stack.pop_back();
        const drel::tree_node* n = t.get_node(k);
        const int c = n->under_colour;
        if (s.nodes == 0) s.min_depth = s.max_depth = d;
        s.min_depth = std::min(s.min_depth, d);
        s.max_depth = std::max(s.max_depth, d);
        ++s.nodes;
        ++s.colours[c >= 1 && c <= 20 ? c : 0];
        if (!n->firstchild) ++s.leaves;
        if (c >= 1 && c <= 20 && (solutions >> c & 1u)) ++s.solutions;
        for (int ch = n->firstchild; ch; ch = t.get_node(ch)->rightsib) stack.emplace_back(ch, d + 1);
    }
    return s;
}

void expect_summary(const tree& t, int v, std::uint32_t solutions, const std::string& where) {
    SCOPED_TRACE(where + ", node " + std::to_string(v));
    const fold_summary* got = t.folds.summary(v);
    ASSERT_NE(got, nullptr);
    const fold_summary want = walk_summary(t, v, solutions);
    EXPECT_EQ(got->nodes, want.nodes);
    EXPECT_EQ(got->colours, want.colours);
    EXPECT_EQ(got->min_depth, want.min_depth);
    EXPECT_EQ(got->max_depth, want.max_depth);
    EXPECT_EQ(got->leaves, want.leaves);
    EXPECT_EQ(got->solutions, want.solutions);
}

// The visible nodes relative to the root's place.
std::map<int, std::pair<double, double>> visible_places(const tree& t) {
    std::map<int, std::pair<double, double>> places;
    const drel::tree_node* root = t.get_node(1);
    for (int k = 1; k <= t.get_count(); ++k)
        if (!t.folds.hidden(k))
            places[k] = {t.get_node(k)->x - root->x, t.get_node(k)->y - root->y};
    return places;
}

// A tree of every shape the cases need: the root's children 2, 7 and 10; 2 over 3 and 4, 3 over
// 5 and 6, 6 over 8 and 9; 10 over 11 and 15, 11 over 12, 12 over 13 and 14. Colour 3 is open.
const std::vector<std::pair<int, int>> sample = {
    {1, 2}, {2, 3}, {2, 4}, {3, 14}, {3, 4}, {1, 3}, {6, 4}, {6, 3},
    {1, 2}, {10, 2}, {11, 3}, {12, 4}, {12, 14}, {10, 4}};

TEST_F(Folding, SummariesFollowFoldsAdditionsAndRecolourings) {
    const std::uint32_t solution = 1u << 14;
    struct step {
        const char* what;
        std::vector<int> fold;    // folded in this order
        std::vector<std::pair<int, int>> add;  // nodes added afterwards
        std::vector<std::pair<int, int>> recolour;
    };
    const std::vector<step> cases = {
        {"a leaf folded", {9}, {}, {}},
        {"a leaf folded, then given children", {9}, {{9, 3}, {16, 14}}, {}},
        {"the root folded", {1}, {}, {}},
        {"nested: inner first", {6, 2}, {}, {}},
        {"nested: outer first then inner", {2, 6}, {}, {}},
        {"nested, then nodes added below both", {6, 2, 1}, {{6, 3}, {8, 14}, {7, 4}}, {}},
        {"nested, then recoloured inside", {3, 2}, {}, {{5, 3}, {8, 14}, {3, 4}}},
    };
    for (const step& c : cases) {
        tree t;
        grow(t, sample);
        t.folds.set_solution_colours({14}, t);
        for (int v : c.fold) EXPECT_TRUE(t.folds.fold(t, v)) << c.what;
        int next = t.get_count() + 1;
        for (auto [parent, colour] : c.add) {
            t.add_node(parent, next, colour);
            t.folds.node_added(t, next++);
        }
        for (auto [node, colour] : c.recolour) {
            t.folds.recolouring(t, node, colour);
            t.set_under_colour(node, colour);
        }
        EXPECT_EQ(t.folds.folded_count(), static_cast<int>(c.fold.size())) << c.what;
        for (int v : c.fold) expect_summary(t, v, solution, c.what);
        // A node is hidden exactly when one of its proper ancestors is folded.
        for (int k = 1; k <= t.get_count(); ++k) {
            bool below = false;
            for (int a = t.get_node(k)->parent; a; a = t.get_node(a)->parent)
                below = below || t.folds.is_folded(a);
            EXPECT_EQ(t.folds.hidden(k), below) << c.what << ", node " << k;
        }
    }
}

// The last unfold keeps the per-node arrays for the next fold: nodes added while nothing is
// folded must still count at their true depths.
TEST_F(Folding, FoldsAfterTheLastUnfoldCountNodesAddedMeanwhile) {
    const std::uint32_t solution = 1u << 14;
    for (const bool all : {false, true}) {
        const std::string what = all ? "after Expand All" : "after unfolding the last fold";
        tree t;
        grow(t, sample);
        t.folds.set_solution_colours({14}, t);
        // Node 17 comes before 16, whose record the fold's arrays then hold without a parent.
        auto add = [&t](int parent, int number, int colour) {
            t.add_node(parent, number, colour);
            t.folds.node_added(t, number);
        };
        add(9, 17, 3);
        ASSERT_TRUE(t.folds.fold(t, 6));
        EXPECT_TRUE(all ? t.folds.unfold_all() : t.folds.unfold(t, 6)) << what;
        for (int k = 1; k <= 17; ++k) EXPECT_FALSE(t.folds.hidden(k)) << what << ", node " << k;
        // Below the deepest leaf and below the root, so that depths reach past the old ones.
        add(9, 16, 14);
        add(16, 18, 4);
        add(1, 19, 14);
        ASSERT_TRUE(t.folds.fold(t, 3));
        ASSERT_TRUE(t.folds.fold(t, 1));
        expect_summary(t, 3, solution, what);
        expect_summary(t, 1, solution, what);
    }
}

TEST_F(Folding, UnfoldingAndRevealingGiveTheNodesBack) {
    tree t;
    grow(t, sample);
    ASSERT_TRUE(t.folds.fold(t, 6));
    ASSERT_TRUE(t.folds.fold(t, 2));
    ASSERT_TRUE(t.folds.fold(t, 1));
    EXPECT_FALSE(t.folds.fold(t, 2)) << "folded twice";
    EXPECT_TRUE(t.folds.hidden(9));
    // Revealing node 9 opens its three folded ancestors and nothing else.
    ASSERT_TRUE(t.folds.fold(t, 12));
    EXPECT_TRUE(t.folds.reveal(t, 9));
    EXPECT_FALSE(t.folds.hidden(9));
    EXPECT_FALSE(t.folds.is_folded(6));
    EXPECT_FALSE(t.folds.is_folded(1));
    EXPECT_TRUE(t.folds.is_folded(12));
    EXPECT_TRUE(t.folds.hidden(14));
    EXPECT_FALSE(t.folds.reveal(t, 9)) << "nothing left to open";
    // Unfolding an outer fold leaves an inner one folded and its nodes hidden.
    ASSERT_TRUE(t.folds.fold(t, 6));
    ASSERT_TRUE(t.folds.fold(t, 1));
    ASSERT_TRUE(t.folds.unfold(t, 1));
    EXPECT_FALSE(t.folds.hidden(6));
    EXPECT_TRUE(t.folds.hidden(8));
    EXPECT_EQ(t.folds.visible_folds(), (std::vector<int>{6, 12}));
    EXPECT_TRUE(t.folds.unfold_all());
    for (int k = 1; k <= t.get_count(); ++k) EXPECT_FALSE(t.folds.hidden(k));
    // Numbers outside the tree change nothing.
    EXPECT_FALSE(t.folds.fold(t, 0));
    EXPECT_FALSE(t.folds.fold(t, t.get_count() + 1));
    EXPECT_FALSE(t.folds.unfold(t, -3));
    EXPECT_FALSE(t.folds.reveal(t, 999));
}

// The layout of a tree with folds is that of the tree in which each folded subtree is replaced
// by a chain of nodes as wide as the glyph at their levels; unfolding gives the first layout
// back.
TEST_F(Folding, LayoutTakesAFoldedNodeForALeafAsWideAsItsGlyph) {
    const std::vector<std::vector<int>> cases = {{9}, {2}, {1}, {6, 2}, {3, 10}, {12}};
    for (const std::vector<int>& folds : cases) {
        SCOPED_TRACE("folds starting with " + std::to_string(folds.front()));
        tree t;
        grow(t, sample);
        double mx, my;
        t.position_tree(mx, my);
        const auto before = visible_places(t);
        for (int v : folds) t.folds.fold(t, v);
        t.position_tree(mx, my);
        const auto folded = visible_places(t);

        // The oracle: the visible nodes in number order, each folded node given its chain.
        tree o;
        std::map<int, int> number;  // in t -> in o
        int next = 1;
        for (int k = 1; k <= t.get_count(); ++k) {
            if (t.folds.hidden(k)) continue;
            number[k] = next;
            o.add_node(k == 1 ? 0 : number[t.get_node(k)->parent], next++, 1);
        }
        for (int v : t.folds.visible_folds()) {
            const int levels = t.folds.glyph_levels(v);
            const int w = t.folds.glyph_half_width(v);
            int parent = number[v];
            for (int i = 1; i <= levels; ++i) {
                o.add_node(parent, next, 1);
                o.get_node(next)->size =
                    static_cast<unsigned char>(std::max(1, (w * i + levels - 1) / levels));
                parent = next++;
            }
        }
        o.position_tree(mx, my);
        const drel::tree_node* oroot = o.get_node(1);
        for (const auto& [k, place] : folded) {
            const drel::tree_node* n = o.get_node(number[k]);
            EXPECT_DOUBLE_EQ(place.first, n->x - oroot->x) << "node " << k;
            EXPECT_DOUBLE_EQ(place.second, n->y - oroot->y) << "node " << k;
        }

        t.folds.unfold_all();
        t.position_tree(mx, my);
        EXPECT_EQ(visible_places(t), before);
    }
}

TEST_F(Folding, GlyphGrowsWithItsContentWithinBounds) {
    // Counts grouped by thousands.
    const std::vector<std::pair<long long, std::string>> counts = {
        {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {12345, "12,345"},
        {1234567, "1,234,567"}, {-4000, "-4,000"}};
    for (const auto& [n, text] : counts) EXPECT_EQ(drel::grouped_count(n), text);

    // Chains of d levels under node 2, with w leaves at the bottom: the height follows the
    // depth and the width the logarithm of the count, both capped.
    int last_width = 0;
    int last_levels = 0;
    for (int size : {1, 3, 15, 60, 250, 4000, 70000}) {
        tree t;
        t.add_node(0, 1, 1);
        t.add_node(1, 2, 1);
        int next = 3;
        const int depth = size < 10 ? 1 : size < 100 ? 2 : 6;
        int parent = 2;
        for (int d = 1; d < depth; ++d) {
            t.add_node(parent, next, 1);
            parent = next++;
        }
        for (; next < size + 3; ++next) t.add_node(parent, next, next % 2 ? 3 : 4);
        ASSERT_TRUE(t.folds.fold(t, 2));
        const int levels = t.folds.glyph_levels(2);
        const int width = t.folds.glyph_half_width(2);
        EXPECT_EQ(levels, std::min(depth, drel::fold_set::max_glyph_levels)) << size;
        EXPECT_GE(width, last_width) << size;
        EXPECT_GE(levels, last_levels) << size;
        EXPECT_LE(width, drel::fold_set::max_glyph_half_width) << size;
        last_width = width;
        last_levels = levels;

        double mx, my;
        t.position_tree(mx, my);
        const drel::glyph_shape g = drel::glyph_geometry(t, 2, 1.0);
        EXPECT_EQ(g.label, drel::grouped_count(t.folds.summary(2)->nodes));
        EXPECT_DOUBLE_EQ(g.apex_x, t.get_node(2)->x);
        EXPECT_DOUBLE_EQ(g.base_y, t.get_node(2)->y + levels * t.get_level_distance());
        // The bar spans the base, each colour as wide as its share of the nodes.
        ASSERT_FALSE(g.bar.empty());
        EXPECT_DOUBLE_EQ(g.bar.front().x1, g.apex_x - g.half_width);
        EXPECT_DOUBLE_EQ(g.bar.back().x2, g.apex_x + g.half_width);
        const fold_summary* s = t.folds.summary(2);
        for (const auto& part : g.bar)
            EXPECT_NEAR((part.x2 - part.x1) / (2 * g.half_width),
                        double(s->colours[part.colour]) / s->nodes, 1e-9);
        // The count stays inside the triangle.
        const double top = g.label_box.p1().y();
        const double half_at_top = g.half_width * (top - g.apex_y) / (g.base_y - g.apex_y);
        EXPECT_GE(g.label_box.p1().x(), g.apex_x - half_at_top);
        EXPECT_LE(g.label_box.p2().x(), g.apex_x + half_at_top);
        EXPECT_LE(g.label_box.p2().y(), g.base_y);
        EXPECT_EQ(g.mark_colour, 0) << "no solution colours named";
    }
    EXPECT_EQ(last_width, drel::fold_set::max_glyph_half_width);

    // The mark: only when a node inside is in a solution colour.
    tree t;
    grow(t, sample);
    t.folds.set_solution_colours({14}, t);
    t.folds.fold(t, 3);
    t.folds.fold(t, 6);
    double mx, my;
    t.position_tree(mx, my);
    EXPECT_EQ(drel::glyph_geometry(t, 3, 1.0).mark_colour, 14);
    EXPECT_EQ(drel::glyph_geometry(t, 6, 1.0).mark_colour, 0);
}

std::uint32_t preset_mask(const char* key) {
    drel::ResourceFile::setLocationForTesting(
        "GRAPH", (std::string(CORVANE_SOURCE_DIR) + "/resources/presets/scip/").c_str());
    drel::ResourceFile file("StandardResource.rsc");
    const std::uint32_t mask = drel::colour_mask(file.lookup(key));
    drel::ResourceFile::forgetLocationForTesting();
    return mask;
}

// Collapse Finished on the shared SCIP files with the scip preset: every glyph holds no open
// node and is as large as it can be, every node with children left open has an open node
// below, and the colour counts of the whole tree stay as they were.
TEST_F(Folding, CollapseFinishedOnSolverTrees) {
    const std::uint32_t open = preset_mask("OpenColors");
    const std::uint32_t solutions = preset_mask("SolutionColors");
    ASSERT_EQ(open, 1u << 3);
    ASSERT_EQ(solutions, 1u << 14);
    for (const char* name : {"p18.default_feature.tree", "p1650-2.txt.default_release.tree",
                             "gap4_2.txt.default_release.tree", "TEST0055.default_release.tree",
                             "p2050-1.txt.default_release.tree"}) {
        SCOPED_TRACE(name);
        tree t;
        ASSERT_TRUE(drel::read_final_timed_tree(
            (std::string(CORVANE_SOURCE_DIR) + "/tests/data/solver-output/" + name).c_str(), t));
        const auto counts = t.colour_counts();
        t.folds.set_solution_colours(drel::mask_colours(solutions), t);
        t.folds.collapse_finished(t, open);
        // Whether a subtree holds an open node, from the links.
        std::vector<char> has_open(static_cast<std::size_t>(t.get_count()) + 1, 0);
        for (int k = t.get_count(); k >= 1; --k) {
            const drel::tree_node* n = t.get_node(k);
            if (n->under_colour >= 1 && n->under_colour <= 20 && (open >> n->under_colour & 1u))
                has_open[k] = 1;
            if (n->parent && has_open[k]) has_open[n->parent] = 1;
        }
        int hidden = 0;
        for (int k = 1; k <= t.get_count(); ++k) {
            const drel::tree_node* n = t.get_node(k);
            hidden += t.folds.hidden(k);
            if (t.folds.is_folded(k)) {
                EXPECT_FALSE(has_open[k]) << "node " << k;
                EXPECT_TRUE(n->parent == 0 || has_open[n->parent]) << "not maximal: " << k;
                expect_summary(t, k, solutions, name);
            } else if (!t.folds.hidden(k) && n->firstchild) {
                EXPECT_TRUE(has_open[k]) << "left open: " << k;
            }
        }
        int in_glyphs = 0;
        for (int v : t.folds.visible_folds()) in_glyphs += t.folds.summary(v)->nodes;
        EXPECT_EQ(in_glyphs, hidden);
        EXPECT_EQ(t.colour_counts(), counts);
        double mx, my;
        t.position_tree(mx, my);
        EXPECT_GT(t.folds.folded_count(), 0);
    }
}

TEST_F(Folding, CollapseBelowDepthAndFinishedRoots) {
    tree t;
    grow(t, sample);
    EXPECT_TRUE(t.folds.collapse_below_depth(t, 1));
    for (int k = 1; k <= t.get_count(); ++k) {
        int depth = 0;
        for (int a = t.get_node(k)->parent; a; a = t.get_node(a)->parent) ++depth;
        EXPECT_EQ(t.folds.is_folded(k), depth == 1 && t.get_node(k)->firstchild != 0) << k;
    }
    EXPECT_FALSE(t.folds.collapse_below_depth(t, 1)) << "nothing new";
    EXPECT_FALSE(t.folds.collapse_below_depth(t, -1));

    // Closing the last open node of a subtree finishes the highest subtree it completes.
    tree u;
    grow(u, sample);
    const std::uint32_t open = 1u << 3;
    EXPECT_EQ(u.folds.finished_root(u, 5, open), 0) << "node 3 is open";
    u.set_under_colour(3, 2);
    EXPECT_EQ(u.folds.finished_root(u, 3, open), 0) << "node 9 is still open";
    // Leaves close as pruned (4): one in colour 2, which the nodes with children here have,
    // would be waiting for its children.
    u.set_under_colour(9, 4);
    EXPECT_EQ(u.folds.finished_root(u, 9, open), 2);
    u.set_under_colour(7, 4);
    u.set_under_colour(12, 2);
    EXPECT_EQ(u.folds.finished_root(u, 12, open), 1);
}

// A stream in the order solvers write it: a node is coloured as branched (5) before its
// children come, pruned nodes (4) and solutions (14) stay leaves, 3 is open. Folding as subtrees
// finish (as the client does on every recolouring) never folds a subtree a node is then added to,
// and Collapse Finished in the middle of the run leaves a branched leaf's subtree open.
TEST_F(Folding, SubtreesWaitingForChildrenAreNotFinished) {
    struct event {
        char letter;  // N: parent, node, colour; P: node, colour
        int a, b, c;
    };
    const std::vector<event> stream = {
        {'N', 0, 1, 3}, {'P', 1, 5, 0}, {'N', 1, 2, 3}, {'N', 1, 3, 3}, {'N', 1, 4, 3},
        {'P', 2, 5, 0}, {'P', 3, 4, 0}, {'N', 2, 5, 3}, {'N', 2, 6, 3}, {'P', 5, 5, 0},
        {'P', 6, 4, 0}, {'N', 5, 7, 3}, {'N', 5, 8, 3}, {'P', 7, 4, 0}, {'P', 8, 14, 0}};
    const std::uint32_t open = 1u << 3;
    // Plays the first `count` events; with `as_they_finish` folds as the client does.
    auto play = [&](tree& t, std::size_t count, bool as_they_finish) {
        for (std::size_t i = 0; i < count; ++i) {
            const event& e = stream[i];
            SCOPED_TRACE("event " + std::to_string(i));
            if (e.letter == 'N') {
                EXPECT_FALSE(t.folds.is_folded(e.a) || t.folds.hidden(e.a))
                    << "node " << e.b << " is added inside a glyph";
                t.add_node(e.a, e.b, e.c);
                t.folds.node_added(t, e.b);
            } else {
                t.folds.recolouring(t, e.a, e.b);
                t.set_under_colour(e.a, e.b);
                if (!as_they_finish) continue;
                if (const int top = t.folds.finished_root(t, e.a, open)) t.folds.fold(t, top);
            }
        }
    };
    tree t;
    play(t, stream.size(), true);
    EXPECT_TRUE(t.folds.is_folded(2)) << "its last leaf closed";
    EXPECT_EQ(t.folds.folded_count(), 1);
    ASSERT_NE(t.folds.summary(2), nullptr);
    EXPECT_EQ(t.folds.summary(2)->nodes, 4);

    // Collapse Finished after "P 6 4": node 5 is branched and has no children yet.
    tree half;
    play(half, 11, false);
    EXPECT_TRUE(half.folds.waits_for_children(half, 5));
    EXPECT_FALSE(half.folds.waits_for_children(half, 6)) << "pruned";
    half.folds.collapse_finished(half, open);
    EXPECT_TRUE(half.folds.empty());
    // The rest of the run: the glyph follows once node 5's children are closed.
    tree whole;
    play(whole, stream.size(), false);
    EXPECT_TRUE(whole.folds.collapse_finished(whole, open));
    EXPECT_TRUE(whole.folds.is_folded(2));
}

TEST_F(Folding, DepthsTypedForCollapseBelowDepth) {
    const struct {
        const char* text;
        bool whole;
        int depth;
    } cases[] = {
        {"0", true, 0},           {"3", true, 3},       {" 12 ", true, 12},
        {"2147483647", true, 2147483647},               {"2147483648", false, 0},
        {"99999999999999999999", false, 0},             {"-1", false, 0},
        {"", false, 0},           {"two", false, 0},    {"3x", false, 0},
        {"3 4", false, 0},
    };
    for (const auto& c : cases) {
        int depth = -7;
        EXPECT_EQ(drel::parse_fold_depth(c.text, depth), c.whole) << "'" << c.text << "'";
        EXPECT_EQ(depth, c.whole ? c.depth : -7) << "'" << c.text << "'";
    }
}

// The world of the picture holds every node drawn whole and every glyph, also where folding
// leaves a picture far smaller than the tree: a chain folded at its root or one level down.
TEST_F(Folding, PictureWorldHoldsNodesAndGlyphsOfFoldedChains) {
    for (const int fold_at : {1, 2}) {
        for (const double r : {0.5, 1.0, 1.4}) {
            SCOPED_TRACE("fold " + std::to_string(fold_at) + ", radius " + std::to_string(r));
            tree t;
            t.add_node(0, 1, 5);
            for (int k = 2; k <= 40; ++k) t.add_node(k - 1, k, 5);
            ASSERT_TRUE(t.folds.fold(t, fold_at));
            double mx = 0, my = 0;
            t.position_tree(mx, my);
            const drel::Rect<double> world = drel::picture_world(t.get_count(), mx, my, r);
            auto inside = [&world](double x1, double y1, double x2, double y2) {
                return x1 >= world.p1().x() && y1 >= world.p1().y() && x2 <= world.p2().x()
                       && y2 <= world.p2().y();
            };
            for (int k = 1; k <= fold_at; ++k) {
                const double x = t.get_Xcoord(k), y = t.get_Ycoord(k);
                EXPECT_TRUE(inside(x - r, y - r, x + r, y + r)) << "node " << k;
            }
            const drel::Rect<double> g = drel::glyph_geometry(t, fold_at, r).bounds();
            EXPECT_TRUE(inside(g.p1().x(), g.p1().y(), g.p2().x(), g.p2().y())) << "the glyph";
        }
    }
}

}  // namespace
