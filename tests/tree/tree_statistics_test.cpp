// Tree statistics without a display: the numbers of a tree or subtree against counts made here
// from the parent list alone, and the bar chart's bars.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "frontend/core/Canvas.h"
#include "tree/core/basic_tree.h"
#include "tree/core/tree_statistics.h"

namespace {

using drel::basic_tree;
using drel::tree_statistics;

// A tree of parent[k] for k = 2..n (parent[k] < k), node 1 the root, colour[k] for every node.
struct shape {
    const char* name;
    std::vector<int> parent;  // entries 0 and 1 unused
    std::vector<int> colour;  // entry 0 unused
};

void build(basic_tree& t, const shape& s) {
    t.add_node(0, 1, s.colour[1]);
    for (std::size_t k = 2; k < s.parent.size(); ++k)
        t.add_node(s.parent[k], static_cast<int>(k), s.colour[k]);
}

shape make(const char* name, int n, int (*parent_of)(int, std::mt19937&), unsigned seed) {
    std::mt19937 random(seed);
    shape s{name, std::vector<int>(static_cast<std::size_t>(n) + 1), {}};
    std::uniform_int_distribution<int> colour(0, 23);  // 0 and 21..23 are "other" colours
    for (int k = 0; k <= n; ++k) s.colour.push_back(colour(random));
    for (int k = 2; k <= n; ++k) s.parent[static_cast<std::size_t>(k)] = parent_of(k, random);
    return s;
}

std::vector<shape> shapes() {
    return {
        {"root alone", {0, 0}, {0, 5}},
        make("chain", 60, [](int k, std::mt19937&) { return k - 1; }, 1),
        make("star", 40, [](int, std::mt19937&) { return 1; }, 2),
        make("binary", 127, [](int k, std::mt19937&) { return k / 2; }, 3),
        make("random", 3000,
             [](int k, std::mt19937& r) {
                 // Mostly recent parents, so that the tree gets deep as well as wide.
                 std::uniform_int_distribution<int> near(std::max(1, k - 8), k - 1), any(1, k - 1);
                 return r() % 4 ? near(r) : any(r);
             },
             4),
    };
}

// The same numbers by a walk over child lists built from the parent list.
struct expected {
    int nodes = 0, leaves = 0, min_depth = 0, max_depth = -1, min_leaf = 1 << 30, max_leaf = -1;
    std::map<std::pair<int, int>, int> per_depth_colour;  // (depth, colour slot) -> nodes
};

expected walk(const shape& s, int top) {
    const int n = static_cast<int>(s.parent.size()) - 1;
    std::vector<std::vector<int>> children(static_cast<std::size_t>(n) + 1);
    for (int k = 2; k <= n; ++k) children[static_cast<std::size_t>(s.parent[static_cast<std::size_t>(k)])].push_back(k);
    int top_depth = 0;
    for (int k = top; k != 1; k = s.parent[static_cast<std::size_t>(k)]) ++top_depth;
    expected e;
    e.min_depth = e.max_depth = top_depth;
    std::vector<std::pair<int, int>> stack{{top, top_depth}};
    while (!stack.empty()) {
        const auto [k, d] = stack.back();
        stack.pop_back();
        ++e.nodes;
        e.max_depth = std::max(e.max_depth, d);
        const int c = s.colour[static_cast<std::size_t>(k)];
        ++e.per_depth_colour[{d, c >= 1 && c <= 20 ? c : 0}];
        if (children[static_cast<std::size_t>(k)].empty()) {
            ++e.leaves;
            e.min_leaf = std::min(e.min_leaf, d);
            e.max_leaf = std::max(e.max_leaf, d);
        }
        for (int child : children[static_cast<std::size_t>(k)]) stack.push_back({child, d + 1});
    }
    return e;
}

void expect_same(const tree_statistics& got, const expected& e, int top) {
    EXPECT_EQ(got.top, top);
    EXPECT_EQ(got.nodes, e.nodes);
    EXPECT_EQ(got.leaves, e.leaves);
    EXPECT_EQ(got.inner, e.nodes - e.leaves);
    EXPECT_EQ(got.min_depth, e.min_depth);
    EXPECT_EQ(got.max_depth, e.max_depth);
    EXPECT_EQ(got.min_leaf_depth, e.min_leaf);
    EXPECT_EQ(got.max_leaf_depth, e.max_leaf);
    if (e.nodes > e.leaves)
        EXPECT_DOUBLE_EQ(got.average_branching, double(e.nodes - 1) / (e.nodes - e.leaves));
    else
        EXPECT_EQ(got.average_branching, 0.0);
    ASSERT_EQ(got.per_depth.size(), static_cast<std::size_t>(e.max_depth - e.min_depth + 1));
    std::map<std::pair<int, int>, int> seen;
    for (std::size_t i = 0; i < got.per_depth.size(); ++i)
        for (int c = 0; c <= 20; ++c)
            if (int v = got.per_depth[i][static_cast<std::size_t>(c)])
                seen[{got.min_depth + static_cast<int>(i), c}] = v;
    EXPECT_EQ(seen, e.per_depth_colour);
}

TEST(TreeStatistics, WholeTreeAndSubtreesMatchAWalkOverTheChildLists) {
    std::vector<int> scratch;
    for (const shape& s : shapes()) {
        SCOPED_TRACE(s.name);
        basic_tree t;
        build(t, s);
        const int n = static_cast<int>(s.parent.size()) - 1;
        ASSERT_EQ(t.get_count(), n);
        // The whole tree, a child of the root, a node in the middle and the last node.
        for (int top : {1, std::min(2, n), std::max(1, n / 2), n}) {
            SCOPED_TRACE(top);
            expect_same(drel::count_tree_statistics(t, top, scratch), walk(s, top), top);
        }
    }
}

TEST(TreeStatistics, NothingToCountGivesEmptyNumbers) {
    std::vector<int> scratch;
    basic_tree empty;
    basic_tree t;
    t.add_node(0, 1, 3);
    t.add_node(1, 3, 4);  // number 2 is skipped: its record is part of no tree
    t.add_node(3, 4, 4);
    ASSERT_EQ(t.get_count(), 3);
    struct Case {
        const char* what;
        const basic_tree& tree;
        int top;
    } cases[] = {{"empty tree", empty, 1}, {"top 0", t, 0}, {"top past the nodes", t, 4},
                 {"negative top", t, -7}, {"skipped number", t, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tree_statistics s = drel::count_tree_statistics(c.tree, c.top, scratch);
        EXPECT_EQ(s.top, 0);
        EXPECT_EQ(s.nodes, 0);
        EXPECT_EQ(s.leaves, 0);
        EXPECT_TRUE(s.per_depth.empty());
        EXPECT_EQ(s.nodes_at(0), 0);
    }
    // The skipped record is not counted in the whole tree either: nodes 1 and 3 only.
    const tree_statistics whole = drel::count_tree_statistics(t, 1, scratch);
    EXPECT_EQ(whole.nodes, 2);
    EXPECT_EQ(whole.leaves, 1);
    EXPECT_EQ(whole.nodes_at(1), 1);
}

// A recording canvas: which context filled which rectangles.
struct recorder : drel::Canvas {
    std::map<int, double> filled_width;
    int frames = 0;
    void drawLine(int, double, double, double, double) override {}
    void fillCircle(int, double, double, double) override {}
    void drawCircle(int, double, double, double) override {}
    void fillRectangle(int id, const drel::Rect<double>& r) override { filled_width[id] += r.width(); }
    void drawRectangle(int, const drel::Rect<double>&) override { ++frames; }
    void fillPolygon(int, const double*, int) override {}
    void drawString(int, const char*, int, const drel::Rect<double>&, int, float) override {}
};

TEST(StatisticsChart, BarsRunDownwardByDepthWithSegmentsInProportionToTheColourCounts) {
    std::vector<int> scratch;
    const shape s = shapes()[4];
    basic_tree t;
    build(t, s);
    const tree_statistics stats = drel::count_tree_statistics(t, 1, scratch);
    const int depths = stats.max_depth - stats.min_depth + 1;
    struct Case {
        double width, height;
    } sizes[] = {{400, 600}, {300, 60}};  // a row per depth, and fewer rows than depths
    for (const Case& size : sizes) {
        SCOPED_TRACE(size.height);
        const auto l = drel::layout_statistics_chart(stats, size.width, size.height);
        const int rows = static_cast<int>(l.bars.size());
        ASSERT_EQ(rows, std::min(depths, static_cast<int>(l.plot_bottom - l.plot_top)));
        const double per_node = (l.plot_right - l.plot_left) / l.scale_count;
        int next_depth = stats.min_depth;
        double last_y = l.plot_top - 1;
        double longest = 0;
        for (const auto& bar : l.bars) {
            // Every depth once, in order, top to bottom.
            EXPECT_EQ(bar.first_depth, next_depth);
            next_depth = bar.last_depth + 1;
            EXPECT_GT(bar.y0, last_y);
            last_y = bar.y0;
            const int span = bar.last_depth - bar.first_depth + 1;
            double x = l.plot_left;
            for (const auto& seg : bar.segments) {
                EXPECT_DOUBLE_EQ(seg.x0, x);  // stacked without gaps
                int nodes = 0;
                for (int d = bar.first_depth; d <= bar.last_depth; ++d)
                    nodes += stats.per_depth[static_cast<std::size_t>(d - stats.min_depth)]
                                            [static_cast<std::size_t>(seg.colour)];
                EXPECT_NEAR(seg.x1 - seg.x0, per_node * nodes / span, 1e-9);
                x = seg.x1;
            }
            EXPECT_LE(x, l.plot_right + 1e-9);
            longest = std::max(longest, x - l.plot_left);
        }
        EXPECT_EQ(next_depth, stats.max_depth + 1);
        // The scale is the round number (1, 2 or 5 times a power of ten) next above the longest bar.
        EXPECT_GE(longest, (l.plot_right - l.plot_left) * 0.4 - 1e-9);
    }
}

TEST(StatisticsChart, DrawsEachColourInItsOwnContextAndLeavesOutColoursWithoutOne) {
    std::vector<int> scratch;
    basic_tree t;
    t.add_node(0, 1, 5);
    for (int k = 2; k <= 7; ++k) t.add_node(1, k, k <= 4 ? 5 : 9);  // depth 1: three 5, three 9
    t.add_node(2, 8, 30);  // depth 2: one "other" colour
    const tree_statistics stats = drel::count_tree_statistics(t, 1, scratch);
    drel::statistics_chart_ids ids;
    ids.colours[5] = 105;
    ids.colours[0] = 100;  // colour 9 has no context
    ids.text = 1;
    recorder canvas;
    drel::draw_statistics_chart(canvas, stats, ids, 300, 200);
    const auto l = drel::layout_statistics_chart(stats, 300, 200);
    const double per_node = (l.plot_right - l.plot_left) / l.scale_count;
    EXPECT_NEAR(canvas.filled_width[105], 4 * per_node, 1e-9);  // the root and three at depth 1
    EXPECT_NEAR(canvas.filled_width[100], 1 * per_node, 1e-9);
    EXPECT_EQ(canvas.filled_width.size(), 2u);
    EXPECT_EQ(canvas.frames, 1);
}

}  // namespace
