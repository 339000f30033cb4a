#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "layout_oracle.h"
#include "tree/core/layout_settings.h"
#include "tree/core/tree.h"

using drel::tree;
using drel::tree_node;

namespace {

// Every test starts from the process-wide start values and leaves them so.
class TreeLayout : public testing::Test {
protected:
    void SetUp() override { drel::theLayoutSettings = drel::default_layout_settings; }
    void TearDown() override { drel::theLayoutSettings = drel::default_layout_settings; }
};

// Builds a tree from (parent, node) pairs in creation order, node 1 the root.
void grow(tree& t, const std::vector<int>& parents) {
    t.add_node(0, 1, 1);
    for (std::size_t i = 0; i < parents.size(); ++i)
        t.add_node(parents[i], static_cast<int>(i) + 2, 1);
}

struct point {
    double x;
    double y;
};

void expect_positions(const tree& t, const std::vector<point>& expected) {
    ASSERT_EQ(t.get_count(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const tree_node* n = t.get_node(static_cast<int>(i) + 1);
        EXPECT_EQ(n->x, expected[i].x) << "x of node " << i + 1;
        EXPECT_EQ(n->y, expected[i].y) << "y of node " << i + 1;
    }
}

// Lays t out with the product and with the oracle and compares all that both compute.
void expect_same_as_oracle(tree& t, const std::string& what) {
    double max_x = -1, max_y = -1;
    t.position_tree(max_x, max_y);
    const int n = t.get_count();
    std::vector<point> product(n + 1);
    std::vector<int> neighbours(n + 1);
    for (int k = 1; k <= n; ++k) {
        product[k] = {t.get_node(k)->x, t.get_node(k)->y};
        neighbours[k] = t.get_node(k)->leftneighb;
    }
    const int product_level = t.get_max_level();

    double oracle_x = -1, oracle_y = -1;
    tree_test::oracle_position_tree(t, oracle_x, oracle_y);
    EXPECT_NEAR(max_x, oracle_x, 1e-9) << what;
    EXPECT_EQ(max_y, oracle_y) << what;
    EXPECT_EQ(t.max_x, oracle_x) << what;
    EXPECT_EQ(product_level, t.get_max_level()) << what;
    int mismatches = 0;
    for (int k = 1; k <= n && mismatches < 5; ++k) {
        const tree_node* node = t.get_node(k);
        bool same = std::fabs(product[k].x - node->x) <= 1e-9 && product[k].y == node->y &&
                    neighbours[k] == node->leftneighb;
        if (!same) {
            ++mismatches;
            ADD_FAILURE() << what << ": node " << k << " product (" << product[k].x << ", "
                          << product[k].y << ") oracle (" << node->x << ", " << node->y << ")";
        }
    }
}

// Random trees, each given as the parent of nodes 2..n in creation order.
using shape = std::function<std::vector<int>(int n, std::mt19937& rng)>;

int uniform(std::mt19937& rng, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// Branch and bound: a node is branched into two children; the search dives into the newest
// open node most of the time and jumps to another open node otherwise; children are pruned.
std::vector<int> branch_and_bound(int n, std::mt19937& rng) {
    std::vector<int> parents;
    std::vector<int> open = {1};
    int next = 2;
    while (next <= n) {
        if (open.empty()) open.push_back(uniform(rng, 1, next - 1));
        int last = static_cast<int>(open.size()) - 1;
        int pick = uniform(rng, 0, 9) < 7 ? last : uniform(rng, 0, last);
        int node = open[static_cast<std::size_t>(pick)];
        open.erase(open.begin() + pick);
        for (int c = 0; c < 2 && next <= n; ++c) {
            parents.push_back(node);
            if (uniform(rng, 0, 9) < 6) open.push_back(next);
            ++next;
        }
    }
    return parents;
}

// Any degree: the parent is any earlier node.
std::vector<int> random_recursive(int n, std::mt19937& rng) {
    std::vector<int> parents;
    for (int k = 2; k <= n; ++k) parents.push_back(uniform(rng, 1, k - 1));
    return parents;
}

// Long dives with side branches and bushes of many children.
std::vector<int> dives_and_bushes(int n, std::mt19937& rng) {
    std::vector<int> parents;
    int current = 1;
    for (int k = 2; k <= n; ++k) {
        int r = uniform(rng, 0, 99);
        if (r < 80) {
            parents.push_back(current);  // dive on
        } else if (r < 90) {
            parents.push_back(uniform(rng, std::max(1, k - 20), k - 1));
        } else {
            parents.push_back(uniform(rng, 1, k - 1));
        }
        current = uniform(rng, 0, 9) < 8 ? k : uniform(rng, 1, k);
    }
    return parents;
}

// Nodes near the top get many children; deeper ones few.
std::vector<int> wide_levels(int n, std::mt19937& rng) {
    std::vector<int> parents;
    for (int k = 2; k <= n; ++k) {
        int lo = std::max(1, k / 3);
        parents.push_back(uniform(rng, lo, std::max(lo, k / 2)));
    }
    return parents;
}

}  // namespace

TEST_F(TreeLayout, EmptyTreeAndSingleNode) {
    tree t;
    t.max_level = 7;
    double max_x = -1, max_y = -1;
    t.position_tree(max_x, max_y);
    EXPECT_EQ(max_x, 0.0);
    EXPECT_EQ(max_y, 0.0);
    EXPECT_EQ(t.max_x, 0.0);
    EXPECT_EQ(t.max_y, 0.0);
    EXPECT_EQ(t.max_level, 7);

    t.add_node(0, 1, 1);
    t.get_node(1)->x = 5;
    t.position_tree(max_x, max_y);
    expect_positions(t, {{0, 0}});
    EXPECT_EQ(t.get_max_X_coord(), 0.0);
    EXPECT_EQ(t.get_max_Y_coord(), 0.0);
    EXPECT_EQ(t.get_max_level(), 0);
}

TEST_F(TreeLayout, ExamplesWithTheStartSeparations) {
    tree two;
    grow(two, {1, 1});
    EXPECT_EQ(two.get_level_distance(), 2);
    two.set_separations(4, 2, 4);
    EXPECT_EQ(two.get_level_distance(), 4);
    double max_x, max_y;
    two.position_tree(max_x, max_y);
    expect_positions(two, {{3, 0}, {0, 4}, {6, 4}});
    EXPECT_EQ(max_x, 6);
    EXPECT_EQ(max_y, 4);
    EXPECT_EQ(two.get_max_level(), 1);

    // A (node 2) and B (node 3), each with two leaf children.
    tree four;
    four.set_separations(4, 2, 4);
    grow(four, {1, 1, 2, 2, 3, 3});
    four.position_tree(max_x, max_y);
    expect_positions(four, {{9, 0}, {3, 4}, {15, 4}, {0, 8}, {6, 8}, {12, 8}, {18, 8}});
    EXPECT_EQ(max_x, 18);
    EXPECT_EQ(max_y, 8);
    EXPECT_EQ(four.get_max_X_coord(), 18);
    EXPECT_EQ(four.get_max_Y_coord(), 8);
    EXPECT_EQ(four.get_node(6)->leftneighb, 5);
    EXPECT_EQ(four.get_node(4)->leftneighb, 0);
}

TEST_F(TreeLayout, LeftHeavySubtreeIsShiftedToNonNegativeX) {
    // Root 1 - only child 2 - children A (3, a leaf) and B (4) with five leaves 5..9. B's
    // children spread left of A, where nothing stops them, so everything moves right by 6.
    tree t;
    t.set_separations(4, 2, 4);
    grow(t, {1, 2, 2, 4, 4, 4, 4, 4});
    double max_x, max_y;
    t.position_tree(max_x, max_y);
    // B's children in the order 5, 9, 8, 7, 6.
    expect_positions(t, {{9, 0}, {9, 4}, {6, 8}, {12, 8}, {0, 12}, {24, 12}, {18, 12}, {12, 12},
                         {6, 12}});
    EXPECT_EQ(max_x, 24);
    EXPECT_EQ(max_y, 12);
    expect_same_as_oracle(t, "left heavy");
}

TEST_F(TreeLayout, ZeroSeparationsPutLeavesTwoUnitsApart) {
    tree t;
    t.set_separations(0, 0, 0);
    grow(t, {1, 1, 1, 2, 2});
    double max_x, max_y;
    t.position_tree(max_x, max_y);
    EXPECT_EQ(t.get_level_distance(), 2);
    // Children of 1 stand in the order 2, 4, 3; node 2 has the children 5 and 6.
    expect_positions(t, {{3, 0}, {1, 2}, {5, 2}, {3, 2}, {0, 4}, {2, 4}});
    expect_same_as_oracle(t, "zero separations");
}

TEST_F(TreeLayout, SeparationsAreProcessWide) {
    tree t;
    t.set_separations(3, 5, 7);
    EXPECT_EQ(t.get_sibling_separation(), 3);
    EXPECT_EQ(t.get_subtree_separation(), 7);
    EXPECT_EQ(t.get_level_distance(), 7);
    EXPECT_EQ(drel::theLayoutSettings.level_distance, 7);
    tree later;
    EXPECT_EQ(later.get_level_distance(), 7);
    EXPECT_EQ(later.get_sibling_separation(), 3);
}

TEST_F(TreeLayout, RescaleLevelsChangesOnlyTheHeights) {
    tree t;
    t.set_separations(4, 2, 4);
    grow(t, {1, 1, 2, 2, 3, 3});
    double max_x, max_y;
    t.position_tree(max_x, max_y);
    std::vector<double> xs;
    for (int k = 1; k <= 7; ++k) xs.push_back(t.get_node(k)->x);
    t.rescale_levels(8, max_x, max_y);
    EXPECT_EQ(max_x, 18);
    EXPECT_EQ(max_y, 16);
    EXPECT_EQ(t.max_y, 16);
    EXPECT_EQ(t.get_level_distance(), 8);
    EXPECT_EQ(drel::theLayoutSettings.level_distance, 8);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(t.get_node(k)->x, xs[k - 1]);
        EXPECT_EQ(t.get_node(k)->y, k == 1 ? 0 : k <= 3 ? 8 : 16);
    }
    // From a level distance of 0 the depths give the levels back.
    t.set_separations(4, -2, 4);
    t.position_tree(max_x, max_y);
    EXPECT_EQ(max_y, 0);
    t.rescale_levels(3, max_x, max_y);
    EXPECT_EQ(max_y, 6);
    EXPECT_EQ(t.get_node(7)->y, 6);
}

TEST_F(TreeLayout, SameAsTheOracleOnRandomTrees) {
    const std::vector<std::pair<const char*, shape>> shapes = {
        {"branch and bound", branch_and_bound},
        {"random recursive", random_recursive},
        {"dives and bushes", dives_and_bushes},
        {"wide levels", wide_levels},
    };
    std::mt19937 rng(20240611);
    int trees = 0;
    for (int round = 0; round < 60; ++round) {
        for (const auto& s : shapes) {
            int n = round < 10 ? uniform(rng, 1, 12) : uniform(rng, 2, 1500);
            tree t;
            t.set_separations(uniform(rng, 0, 6), uniform(rng, 0, 4), uniform(rng, 0, 6));
            grow(t, s.second(n, rng));
            expect_same_as_oracle(t, std::string(s.first) + " tree " + std::to_string(round) +
                                         " of " + std::to_string(n) + " nodes");
            ++trees;
            if (HasFailure()) return;
        }
    }
    EXPECT_EQ(trees, 240);
}

TEST_F(TreeLayout, SameAsTheOracleOnDeepAndLopsidedTrees) {
    tree chains;  // a root with two chains
    std::vector<int> parents = {1, 1};
    for (int k = 4; k <= 2 * 1500 + 1; ++k) parents.push_back(k - 2);
    grow(chains, parents);
    expect_same_as_oracle(chains, "two chains");

    tree comb;  // a long chain with a leaf hanging left at every level
    parents.clear();
    for (int k = 2; k <= 3001; ++k) parents.push_back(k % 2 == 0 ? (k > 2 ? k - 2 : 1) : k - 1);
    grow(comb, parents);
    expect_same_as_oracle(comb, "comb");

    tree fan;  // many children, each with a chain of different length
    parents.clear();
    int next = 2;
    std::vector<int> heads;
    for (int c = 0; c < 40; ++c) {
        parents.push_back(1);
        heads.push_back(next++);
    }
    for (int c = 0; c < 40; ++c) {
        int tail = heads[c];
        for (int d = 0; d < (c * 37) % 50; ++d) {
            parents.push_back(tail);
            tail = next++;
        }
    }
    grow(fan, parents);
    expect_same_as_oracle(fan, "fan of chains");
}

TEST_F(TreeLayout, LopsidedTreesTakeLinearTime) {
    // Two chains of 50,000 nodes: the second chain stands at 6 all the way down.
    tree t;
    std::vector<int> parents = {1, 1};
    for (int k = 4; k <= 100001; ++k) parents.push_back(k - 2);
    grow(t, parents);
    double max_x, max_y;
    t.position_tree(max_x, max_y);
    EXPECT_EQ(max_x, 6);
    EXPECT_EQ(t.get_node(1)->x, 3);
    EXPECT_EQ(t.get_node(100000)->x, 0);
    EXPECT_EQ(t.get_node(100001)->x, 6);
    EXPECT_EQ(t.get_max_level(), 50000);

    // A chain a million levels deep is read and laid out in tree_reader_test.cpp.
}

TEST_F(TreeLayout, RepeatedLayoutGivesTheSamePositions) {
    std::mt19937 rng(7);
    tree t;
    grow(t, branch_and_bound(500, rng));
    double max_x, max_y;
    t.position_tree(max_x, max_y);
    std::vector<double> xs;
    for (int k = 1; k <= 500; ++k) xs.push_back(t.get_node(k)->x);
    double again_x, again_y;
    t.position_tree(again_x, again_y);
    EXPECT_EQ(again_x, max_x);
    for (int k = 1; k <= 500; ++k) EXPECT_EQ(t.get_node(k)->x, xs[k - 1]);
}

TEST_F(TreeLayout, LayoutInStepsGivesThePositionsOfOnePiece) {
    // Budgets of one step, of a few steps and of more than the tree stop every walk at odd
    // places, its first and last node included.
    std::mt19937 rng(11);
    struct shape_case {
        const char* name;
        std::vector<int> parents;
    };
    std::vector<int> chain, star;
    for (int k = 2; k <= 700; ++k) {
        chain.push_back(k - 1);
        star.push_back(1);
    }
    const std::vector<shape_case> cases = {
        {"branch and bound", branch_and_bound(900, rng)},
        {"dives and bushes", dives_and_bushes(900, rng)},
        {"chain", chain},
        {"star", star},
        {"single node", {}},
    };
    for (const shape_case& c : cases) {
        tree whole;
        grow(whole, c.parents);
        double max_x, max_y;
        whole.position_tree(max_x, max_y);
        for (long budget : {1L, 7L, 100000L}) {
            tree stepped;
            grow(stepped, c.parents);
            ASSERT_TRUE(stepped.begin_layout());
            int steps = 1;
            while (!stepped.layout_step(budget)) {
                EXPECT_TRUE(stepped.layout_in_progress());
                ++steps;
            }
            EXPECT_FALSE(stepped.layout_in_progress());
            const std::string what = std::string(c.name) + " in steps of " + std::to_string(budget);
            if (budget == 1 && stepped.get_count() > 1) {
                EXPECT_GT(steps, stepped.get_count()) << what;
            }
            EXPECT_EQ(stepped.max_x, max_x) << what;
            EXPECT_EQ(stepped.max_y, max_y) << what;
            EXPECT_EQ(stepped.get_max_level(), whole.get_max_level()) << what;
            for (int k = 1; k <= whole.get_count(); ++k) {
                ASSERT_EQ(stepped.get_node(k)->x, whole.get_node(k)->x) << what << " node " << k;
                ASSERT_EQ(stepped.get_node(k)->y, whole.get_node(k)->y) << what << " node " << k;
                ASSERT_EQ(stepped.get_node(k)->leftneighb, whole.get_node(k)->leftneighb) << what;
            }
        }
    }
}

TEST_F(TreeLayout, ALayoutOfASnapshotIsThatOfTheTreeWhenTheSnapshotBegan) {
    // Nodes linked while a layout is under way (beside a first child of the root, under old
    // leaves, under each other, on records beyond the old ones) are left out of it, wherever
    // the walks stand when they come; without the snapshot they are all laid out again.
    std::mt19937 rng(5);
    const std::vector<int> before = branch_and_bound(600, rng);
    std::vector<int> late;
    for (int k = 0; k < 900; ++k)
        late.push_back(k % 3 == 2 ? 601 + k : 1 + (k * 37) % 601);
    std::vector<int> all = before;
    all.insert(all.end(), late.begin(), late.end());
    tree old_tree, whole;
    grow(old_tree, before);
    grow(whole, all);
    double max_x, max_y;
    old_tree.position_tree(max_x, max_y);
    whole.position_tree(max_x, max_y);
    for (long at : {0L, 1L, 50L, 400L, 1200L, 2500L, 3500L}) {
        const std::string what = "late nodes after " + std::to_string(at) + " steps";
        tree t;
        grow(t, before);
        t.begin_snapshot();
        ASSERT_TRUE(t.begin_layout());
        bool finished = false;
        for (long s = 0; s < at && !finished; ++s) finished = t.layout_step(1);
        for (std::size_t i = 0; i < late.size(); ++i)
            t.add_node(late[i], static_cast<int>(before.size() + i) + 2, 1);
        ASSERT_EQ(t.get_count(), whole.get_count());
        while (!finished) finished = t.layout_step(7);
        EXPECT_EQ(t.max_x, old_tree.max_x) << what;
        EXPECT_EQ(t.max_y, old_tree.max_y) << what;
        for (int k = 1; k <= old_tree.get_count(); ++k) {
            ASSERT_EQ(t.get_node(k)->x, old_tree.get_node(k)->x) << what << " node " << k;
            ASSERT_EQ(t.get_node(k)->y, old_tree.get_node(k)->y) << what << " node " << k;
            ASSERT_EQ(t.get_node(k)->leftneighb, old_tree.get_node(k)->leftneighb) << what;
        }
        t.end_snapshot();
        t.position_tree(max_x, max_y);
        EXPECT_EQ(t.max_x, whole.max_x) << what;
        for (int k = 1; k <= whole.get_count(); ++k)
            ASSERT_EQ(t.get_node(k)->x, whole.get_node(k)->x) << what << ", then all, node " << k;
    }
}

TEST_F(TreeLayout, ClearingDropsALayoutInProgress) {
    tree t;
    std::vector<int> chain;
    for (int k = 2; k <= 50; ++k) chain.push_back(k - 1);
    grow(t, chain);
    ASSERT_TRUE(t.begin_layout());
    EXPECT_FALSE(t.layout_step(10));
    t.clear();
    EXPECT_FALSE(t.layout_in_progress());
    EXPECT_TRUE(t.layout_step(10));  // nothing left to do
    EXPECT_FALSE(t.begin_layout());  // an empty tree has nothing to lay out
}
