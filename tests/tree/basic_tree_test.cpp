/*
 * Exercises drel::tree: trees are grown with add_node, made in bulk with create_nodes or
 * begin_nodes and make_nodes, or read from a file, then compared through accessors, links and
 * counters. Much turns on the difference between a record, which exists once the capacity covers
 * its number, and a node, which is a record linked into the tree. get_node reaches unlinked
 * records too, while accessors such as get_node_colour report them on standard output and return a
 * neutral value. Numbers start at 1, and 0 as a link means none. Tests build their own trees; the
 * global theLayoutSettings is restored by the test that changes it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "tree/core/layout_settings.h"
#include "tree/core/tree.h"
#include "tree/core/tree_reader.h"
#include "tree_test_support.h"

using drel::tree;
using drel::tree_node;

namespace {

// Children of a node, left to right, checking the back links on the way.
std::vector<int> children(const tree& t, int k) {
    std::vector<int> order;
    // Starting from 0 makes the loop demand that the first child has no left sibling.
    int previous = 0;
    // The chain ends at a rightsib of 0. A wrong back link is reported but does not stop the walk,
    // so the caller still gets the order to compare.
    for (int c = t.get_node(k)->firstchild; c; c = t.get_node(c)->rightsib) {
        EXPECT_EQ(t.get_node(c)->leftsib, previous) << "left link of node " << c;
        EXPECT_EQ(t.get_node(c)->parent, k) << "parent link of node " << c;
        order.push_back(c);
        previous = c;
    }
    return order;
}

// Googletest allows one capture of standard output at a time, so the action must not start
// another. A failed EXPECT inside the action prints into the captured text as well, which then
// upsets the caller's comparison too.
std::string stdout_of(const std::function<void()>& action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

}  // namespace

// Each table entry pairs the start of a message with a call, so one loop can hold getters and
// setters to the same contract: one line naming the node, a neutral result and no change to the
// tree. Setters return 0.0 from their lambda, so for them the result check is met by the lambda
// itself.
TEST(BasicTree, EveryCheckedAccessorReportsABadNumberAndChangesNothing) {
    tree t;
    t.add_node(0, 1, 3);
    t.add_node(1, 2, 4);
    struct accessor_case {
        const char* message;
        std::function<double(tree&, int)> call;
    };
    // Each result is turned into a number so the neutral value can be checked as well.
    const std::vector<accessor_case> cases = {
        {"basic_tree::get_Xcoord: wrong acces", [](tree& t, int k) { return t.get_Xcoord(k); }},
        {"basic_tree::get_Ycoord: wrong acces", [](tree& t, int k) { return t.get_Ycoord(k); }},
        {"basic_tree::get_node_info: wrong access",
         [](tree& t, int k) { return t.get_node_info(k) == nullptr ? 0.0 : 1.0; }},
        {"basic_tree::get_node_short: wrong access",
         [](tree& t, int k) { return t.get_node_short(k) == nullptr ? 0.0 : 1.0; }},
        {"basic_tree::get_node_colour: wrong access",
         [](tree& t, int k) { return t.get_node_colour(k); }},
        {"basic_tree::get_under_colour: wrong access",
         [](tree& t, int k) { return t.get_under_colour(k); }},
        {"basic_tree::is_displayed: wrong access",
         [](tree& t, int k) { return t.is_displayed(k); }},
        {"basic_tree::is_highlighted: wrong access",
         [](tree& t, int k) { return t.is_highlighted(k); }},
        {"basic_tree::set_node_colour: wrong access",
         [](tree& t, int k) { t.set_node_colour(k, 9); return 0.0; }},
        {"basic_tree::set_under_colour: wrong access",
         [](tree& t, int k) { t.set_under_colour(k, 9); return 0.0; }},
        {"basic_tree::display: wrong access", [](tree& t, int k) { t.display(k, 9); return 0.0; }},
        {"basic_tree::highlight: wrong access",
         [](tree& t, int k) { t.highlight(k, 9); return 0.0; }},
    };
    // Has no records at all, so even node 1, which is valid in t, must be refused here.
    tree empty;
    for (const auto& c : cases) {
        // With nodes 1 and 2 linked, these are the number just below the range, the one just above
        // it, and a negative one.
        for (int k : {0, 3, -7}) {
            // Starts at a value other than the expected 0.0, so the neutral result has to come
            // from the call.
            double result = 1.0;
            std::string out = stdout_of([&] { result = c.call(t, k); });
            EXPECT_EQ(out, std::string(c.message) + " at node " + std::to_string(k) + "\n");
            EXPECT_EQ(result, 0.0) << c.message;
        }
        double result = 1.0;
        std::string out = stdout_of([&] { result = c.call(empty, 1); });
        EXPECT_EQ(out, std::string(c.message) + " at node 1\n");
        EXPECT_EQ(result, 0.0) << c.message;
    }
    // Node 3 exists as a record (capacity 100) but not in the tree: nothing was stored there.
    EXPECT_EQ(t.get_node(3)->colour, 1);
    // The loop passed 9 to display and highlight for node 3; a setter that wrote before checking
    // would leave a trace here.
    EXPECT_EQ(t.get_node(3)->displayed, 0);
    EXPECT_EQ(t.get_node(3)->highlighted, 0);

    // Two nodes make one edge, so 1 is the only valid edge number; 2 lies just above the range and
    // 0 just below it.
    EXPECT_EQ(stdout_of([&] { EXPECT_EQ(t.getnode_edge_first(2), 0); }),
              "tree::getnode_edge_first: wrong access\n");
    EXPECT_EQ(stdout_of([&] { EXPECT_EQ(t.getnode_edge_sec(0), 0); }),
              "tree::getnode_edge_sec: wrong access\n");
    EXPECT_EQ(stdout_of([&] { EXPECT_EQ(empty.get_max_X_coord(), 0.0); }),
              "tree::get_max_X_coord: empty tree\n");
    EXPECT_EQ(stdout_of([&] { EXPECT_EQ(empty.get_max_Y_coord(), 0.0); }),
              "tree::get_max_Y_coord: empty tree\n");
    // The counterpart of the failures above: valid numbers must return their values and print
    // nothing.
    EXPECT_EQ(stdout_of([&] {
                  EXPECT_EQ(t.getnode_edge_first(1), 1);
                  EXPECT_EQ(t.getnode_edge_sec(1), 2);
                  EXPECT_EQ(t.get_node_colour(2), 4);
              }),
              "");
}

TEST(BasicTree, EmptyTree) {
    tree t;
    EXPECT_TRUE(t.is_empty());
    EXPECT_EQ(t.get_count(), 0);
    // Clearing a tree that never had a node must leave it empty and usable.
    t.clear();
    EXPECT_TRUE(t.is_empty());
    // The information setters signal a missing node by returning 0, where success gives 1.
    EXPECT_EQ(t.set_node_info(1, "x"), 0);
    EXPECT_EQ(t.append_node_info(1, "x"), 0);
}

TEST(BasicTree, NodeRecordKeepsTheWholeRangeOfEveryField) {
    // The record packs its fields tightly; the values at the ends of what the setters take come
    // back unchanged, and no field spills into its neighbours or the next record.
    struct field_case {
        int colour;
        int displayed;
        int highlight;
        // Highlighting is read back as 0 or 1: any nonzero argument counts as on, so -1 and 256
        // both return 1.
        int highlighted;  // as read back
    };
    // 256 has an all-zero low byte, so cutting the argument to eight bits before testing it would
    // turn the highlight off. 32767 is the largest value a signed 16-bit field holds.
    const std::vector<field_case> cases = {
        {INT_MIN, 0, 0, 0}, {INT_MAX, 32767, 1, 1}, {21, 1, -1, 1}, {0, 10, 256, 1}, {20, 0, 0, 0}};
    tree t;
    // Node 2 is the one written to; records 1 and 3 lie on either side of it and keep colour 7, so
    // a write that spills over shows up.
    t.add_node(0, 1, 7);
    t.add_node(1, 2, 7);
    t.add_node(1, 3, 7);
    for (const field_case& c : cases) {
        SCOPED_TRACE(c.colour);
        t.set_node_colour(2, c.colour);
        t.set_under_colour(2, c.colour);
        t.display(2, c.displayed);
        t.highlight(2, c.highlight);
        EXPECT_EQ(t.get_node_colour(2), c.colour);
        EXPECT_EQ(t.get_under_colour(2), c.colour);
        EXPECT_EQ(t.is_displayed(2), c.displayed);
        EXPECT_EQ(t.is_highlighted(2), c.highlighted);
        // size is never set here, so it must keep the 1 a new record starts with.
        EXPECT_EQ(t.get_node(2)->size, 1);
        for (int k : {1, 3}) {
            EXPECT_EQ(t.get_node_colour(k), 7);
            EXPECT_EQ(t.is_displayed(k), 0);
            EXPECT_EQ(t.is_highlighted(k), 0);
        }
        // The links are part of the same records: node 2 is the first child of 1, and node 3
        // stands directly right of it.
        EXPECT_EQ(t.get_node(2)->parent, 1);
        EXPECT_EQ(t.get_node(3)->leftsib, 2);
    }
}

TEST(BasicTree, FirstNodeCreatesTheRootAndOneBlock) {
    tree t;
    t.add_node(0, 1, 3);
    EXPECT_FALSE(t.is_empty());
    EXPECT_EQ(t.node_count, 1);
    EXPECT_EQ(t.edge_count, 0);
    EXPECT_EQ(t.capacity, 100);
    EXPECT_EQ(t.root, t.get_node(1));
    EXPECT_EQ(t.get_node_colour(1), 3);
    EXPECT_EQ(t.get_under_colour(1), 3);
    // A single add_node makes the whole first block, so records 2 to 100 exist and can be numbered
    // although only node 1 is linked. The ASSERT ends the test at the first wrong number.
    for (int k = 1; k <= 100; ++k) {
        const tree_node* n = t.get_node(k);
        ASSERT_EQ(t.number_of(n), k);
        EXPECT_EQ(n->size, 1);
    }
    // Any number from 2 to 100 would do: this record was never linked, so it shows the defaults,
    // and the colour 3 given to node 1 must not have reached it.
    const tree_node* fresh = t.get_node(57);
    EXPECT_EQ(fresh->colour, 1);
    EXPECT_EQ(fresh->under_colour, 1);
    EXPECT_STREQ(fresh->node_info.c_str(), "");
    EXPECT_STREQ(fresh->node_short.c_str(), "");
    EXPECT_EQ(fresh->parent, 0);
    EXPECT_EQ(fresh->x, 0.0);
}

TEST(BasicTree, CapacityGrowsInBlocksAndRecordsKeepTheirAddresses) {
    tree t;
    t.add_node(0, 1, 1);
    // Parent k / 2 gives a binary tree, with node 100 under node 50, and fills the first block
    // exactly without starting a second.
    for (int k = 2; k <= 100; ++k) t.add_node(k / 2, k, 2);
    EXPECT_EQ(t.capacity, 100);
    EXPECT_EQ(t.node_count, 100);
    // Taken before the growth, so the comparisons below fail if adding a block moves the existing
    // records.
    const tree_node* fifty = t.get_node(50);
    t.add_node(50, 101, 2);
    EXPECT_EQ(t.capacity, 200);
    EXPECT_EQ(t.node_count, 101);
    EXPECT_EQ(t.get_node(50), fifty);
    EXPECT_EQ(t.get_node(t.get_node(101)->parent), fifty);
    EXPECT_EQ(t.number_of(t.get_node(200)), 200);
    // Edges survive the growth: the edge that adds node n is edge n - 1.
    for (int n = 2; n <= 101; ++n) {
        // For example, edge 99 runs from 50 to 100, and edge 100, added after the growth, from 50
        // to 101.
        EXPECT_EQ(t.getnode_edge_first(n - 1), n == 101 ? 50 : n / 2);
        EXPECT_EQ(t.getnode_edge_sec(n - 1), n);
    }
}

TEST(BasicTree, RecordNumbersFollowFromAddresses) {
    tree t;
    t.add_node(0, 1, 1);
    for (int k = 2; k <= 1000; ++k) t.add_node(k / 3 + 1, k, 1);
    // 1000 nodes are linked, so 2500 is 1500 ahead and within the 10000 allowed. It forces several
    // blocks at once, with records in between that belong to no node.
    t.add_node(7, 2500, 1);
    for (int k = 1; k <= t.record_count(); ++k) ASSERT_EQ(t.number_of(t.get_node(k)), k);

    tree read;
    ASSERT_TRUE(read.create_nodes(50));
    // The bound is written out because create_nodes leaves record_count() at 0 until a reader sets
    // the counts.
    for (int k = 1; k <= 50; ++k) ASSERT_EQ(read.number_of(read.get_node(k)), k);
}

// begin_nodes fixes how many records are wanted, and each make_nodes call makes at most the given
// number, returning true once they are complete. Until then the tree counts as empty, so a
// half-made tree is not seen as usable.
TEST(BasicTree, RecordsMadeInStepsAreThoseOfCreateNodes) {
    tree t;
    ASSERT_TRUE(t.begin_nodes(10));
    EXPECT_FALSE(t.begin_nodes(10)) << "once at a time";
    // Ten records three at a time: the tree stays empty until the fourth step.
    for (int step = 1; step <= 3; ++step) {
        ASSERT_FALSE(t.make_nodes(3)) << step;
        EXPECT_TRUE(t.is_empty());
    }
    // Nine records exist after three steps; this one makes the tenth, and only now does the tree
    // get its root.
    ASSERT_TRUE(t.make_nodes(3));
    EXPECT_EQ(t.root, t.get_node(1));
    EXPECT_EQ(t.record_count(), 0) << "the counts are the reader's to set";
    for (int k = 1; k <= 10; ++k) {
        const tree_node* n = t.get_node(k);
        EXPECT_EQ(t.number_of(n), k);
        EXPECT_EQ(n->colour, 1);
        EXPECT_EQ(n->size, 1);
        EXPECT_EQ(n->parent, 0);
    }
    EXPECT_TRUE(t.make_nodes(3)) << "made stays made";

    // A clear half-way drops the records made so far (the sanitizers see them go), and the
    // tree takes new ones.
    tree half;
    ASSERT_TRUE(half.begin_nodes(10));
    ASSERT_FALSE(half.make_nodes(4));
    half.clear();
    EXPECT_TRUE(half.is_empty());
    // After clear there is no pending request, so the answer is false, unlike the finished tree
    // above, where a further call still returns true.
    EXPECT_FALSE(half.make_nodes(3)) << "nothing begun";
    ASSERT_TRUE(half.create_nodes(4));
    EXPECT_EQ(half.number_of(half.get_node(4)), 4);
    // A request for no records is refused.
    EXPECT_FALSE(tree().begin_nodes(0));
}

TEST(BasicTree, NumberFarBeyondCapacityGrowsByWholeBlocks) {
    struct growth_case {
        int number;
        int capacity;
    };
    // A number beyond the capacity raises it to (number / 100 + 1) * 100, the next multiple of 100
    // strictly above the number: 199 gives 200, but 200 gives 300. A number that still fits causes
    // no growth, which is why node 100 can live in a capacity of 100.
    for (growth_case c : {growth_case{250, 300}, growth_case{200, 300}, growth_case{199, 200},
                          growth_case{101, 200}}) {
        tree t;
        t.add_node(0, 1, 1);
        for (int k = 2; k <= 5; ++k) t.add_node(1, k, 1);
        t.add_node(5, c.number, 6);
        EXPECT_EQ(t.capacity, c.capacity) << "number " << c.number;
        // node_count counts linked nodes, not records: five from before plus this one, however
        // high its number.
        EXPECT_EQ(t.node_count, 6);
        EXPECT_EQ(t.get_node(c.number)->parent, 5);
        EXPECT_EQ(t.get_node(c.number)->colour, 6);
    }
}

TEST(BasicTree, NumbersFarAheadOfTheTreeAreIgnored) {
    // Records are made up to the number given: a number may run ahead of node_count by
    // node_count, or by 10000 in a small tree, and no further.
    struct ahead_case {
        int nodes;   // linked before, in order
        int number;
        bool added;
    };
    // With 5 nodes the allowance is 10000, so 10005 is the last number accepted; with 20000 nodes
    // it is 20000, so 40000 is. The largest int must be refused without the limit check
    // overflowing.
    for (ahead_case c : {ahead_case{5, 10005, true}, ahead_case{5, 10006, false},
                         ahead_case{20000, 40000, true}, ahead_case{20000, 40001, false},
                         ahead_case{1, 2147483647, false}}) {
        SCOPED_TRACE(c.number);
        tree t;
        t.add_node(0, 1, 1);
        // A chain, each node under the one before, so node_count and the highest number stay equal
        // and the allowance is exact.
        for (int k = 2; k <= c.nodes; ++k) t.add_node(k - 1, k, 1);
        const int capacity = t.capacity;
        t.add_node(1, c.number, 6);
        EXPECT_EQ(t.node_count, c.nodes + (c.added ? 1 : 0));
        EXPECT_EQ(t.capacity >= c.number, c.added);
        if (!c.added) {
            // A refused number must not cost memory either: no block is added for it.
            EXPECT_EQ(t.capacity, capacity);
        }
    }
    tree t;
    // An empty tree has the small allowance of 10000, which 20000 exceeds.
    t.add_node(0, 20000, 3);
    EXPECT_TRUE(t.is_empty()) << "not even a root for a first number that far out";
}

// A node is linked once, to a parent that has a lower number and is already in the tree. A call
// that breaks this rule leaves links and counts alone, yet still colours the record it names.
TEST(BasicTree, CallsThatLinkNothingOnlySetColours) {
    tree t;
    t.add_node(0, 1, 1);
    for (int k = 2; k <= 9; ++k) t.add_node(1, k, 1);
    const int count = t.node_count;
    t.add_node(7, 7, 5);   // not its own parent
    t.add_node(9, 4, 6);   // parent not below the node
    t.add_node(0, 5, 8);   // a second root
    t.add_node(1, 3, 9);   // already linked
    t.add_node(-2, 6, 10); // no such parent
    t.add_node(50, 60, 11); // parent a record that is not part of the tree
    EXPECT_EQ(t.node_count, count);
    // Every node but the root brings one edge, so nine nodes have eight.
    EXPECT_EQ(t.edge_count, count - 1);
    EXPECT_EQ(t.get_node_colour(7), 5);
    EXPECT_EQ(t.get_under_colour(4), 6);
    EXPECT_EQ(t.get_node_colour(5), 8);
    EXPECT_EQ(t.get_node_colour(3), 9);
    EXPECT_EQ(t.get_node_colour(6), 10);
    // Node 60 was coloured but not linked, so it is read through its record; get_node_colour would
    // report it as a wrong access.
    EXPECT_EQ(t.get_node(60)->colour, 11);
    EXPECT_EQ(t.get_node(50)->firstchild, 0);
    // Unchanged from the first loop: 2 stays first and each later child was put directly right of
    // it, so the rest run backwards.
    EXPECT_EQ(children(t, 1), (std::vector<int>{2, 9, 8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(t.get_node(7)->firstchild, 0);
    EXPECT_EQ(t.get_node(4)->parent, 1);
    // Numbers without a record are ignored altogether.
    t.add_node(1, 0, 3);
    // There is no record to colour for 0 or a negative number, so here not even a colour is set.
    t.add_node(1, -5, 3);
    EXPECT_EQ(t.node_count, count);
}

TEST(BasicTree, AFirstCallWithAParentStillCountsTheRoot) {
    tree t;
    // The tree is empty, so node 1 becomes the root even though the call names a parent, here
    // itself.
    t.add_node(1, 1, 3);
    ASSERT_FALSE(t.is_empty());
    EXPECT_EQ(t.node_count, 1);
    EXPECT_EQ(t.get_node_colour(1), 3);
    t.add_node(1, 2, 4);
    EXPECT_EQ(t.node_count, 2);
    // The root must not have added an edge, or the edge to node 2 would be number 2 and the
    // lookups below would be off by one.
    ASSERT_EQ(t.edge_count, 1);
    EXPECT_EQ(t.getnode_edge_first(1), 1);
    EXPECT_EQ(t.getnode_edge_sec(1), 2);
}

TEST(BasicTree, FirstCallBeyondTheFirstBlockGetsItsRecord) {
    tree t;
    t.add_node(0, 150, 4);
    EXPECT_EQ(t.node_count, 1);
    // 150 does not fit in one block, and (150 / 100 + 1) * 100 gives 200.
    EXPECT_EQ(t.capacity, 200);
    EXPECT_EQ(t.get_node(150)->colour, 4);
    // The root is record 1 whatever number the first call gives; the colour goes to the record
    // that was named.
    EXPECT_EQ(t.root, t.get_node(1));
}

TEST(BasicTree, LaterChildrenStandRightOfTheFirstChild) {
    tree two;
    two.add_node(0, 1, 1);
    two.add_node(1, 2, 1);
    two.add_node(1, 3, 1);
    EXPECT_EQ(children(two, 1), (std::vector<int>{2, 3}));

    tree four;
    four.add_node(0, 1, 1);
    for (int k = 2; k <= 5; ++k) four.add_node(1, k, 1);
    // Node 3 goes right of 2, then 4 between 2 and 3, then 5 between 2 and 4. Code that relies on
    // sibling order must expect 2, 5, 4, 3 and not the order of the calls.
    EXPECT_EQ(children(four, 1), (std::vector<int>{2, 5, 4, 3}));
    EXPECT_EQ(four.get_node(3)->rightsib, 0);
}

TEST(BasicTree, ClearKeepsTheInformationKindAndTakesTheCurrentLevelDistance) {
    // The settings are global and other tests read them, so they are put back at the end.
    drel::layout_settings saved = drel::theLayoutSettings;
    tree t;
    t.add_node(0, 1, 1);
    t.add_node(1, 2, 1);
    t.set_standard_information(0);
    // None of these values is 12, so the distance read after clear can only come from the global
    // setting changed below.
    t.set_separations(4, 6, 4);
    drel::theLayoutSettings.level_distance = 12;
    // Set by hand so that the reset to 0 by clear can be seen.
    t.max_level = 3;
    t.clear();
    EXPECT_TRUE(t.is_empty());
    EXPECT_EQ(t.get_count(), 0);
    EXPECT_EQ(t.edge_count, 0);
    EXPECT_EQ(t.capacity, 0);
    EXPECT_EQ(t.max_level, 0);
    EXPECT_EQ(t.is_standard_information(), 0);
    EXPECT_EQ(t.get_level_distance(), 12);
    // The cleared tree grows again from scratch.
    t.add_node(0, 1, 2);
    EXPECT_EQ(t.node_count, 1);
    EXPECT_EQ(t.capacity, 100);
    drel::theLayoutSettings = saved;
}

TEST(BasicTree, SetAndAppendInformation) {
    tree t;
    t.add_node(0, 1, 1);
    t.add_node(1, 2, 1);
    // A backslash followed by i switches between the long and the short text, and a backslash
    // followed by t becomes a tab. So "short" goes to the short text and the rest to the long one.
    EXPECT_EQ(t.set_node_info(2, "\\ishort\\ilong\\ttext"), 1);
    EXPECT_STREQ(t.get_node_info(2), "long\ttext");
    EXPECT_STREQ(t.get_node_short(2), "short");
    // Each part is added to its own text: " more" to the long one and " and" to the short one.
    EXPECT_EQ(t.append_node_info(2, " more\\i and\\i"), 1);
    EXPECT_STREQ(t.get_node_info(2), "long\ttext more");
    EXPECT_STREQ(t.get_node_short(2), "short and");
    // Setting replaces both texts, even with a text that has no short part.
    EXPECT_EQ(t.set_node_info(2, "plain"), 1);
    EXPECT_STREQ(t.get_node_info(2), "plain");
    EXPECT_STREQ(t.get_node_short(2), "");
    // A node's own text can be given back to it.
    EXPECT_EQ(t.set_node_info(2, t.get_node_info(2)), 1);
    EXPECT_STREQ(t.get_node_info(2), "plain");
    EXPECT_EQ(t.set_node_info(3, "x"), 0);
    EXPECT_EQ(t.append_node_info(0, "x"), 0);

    // Texts that shrink and grow again, on two nodes whose texts are stored side by side.
    t.set_node_info(1, "first node");
    tree_test::message_capture capture;
    // The lengths go down to nothing and up again, so both shrinking and growing are covered. The
    // longest input is 2 + 509 + 2 + 509 = 1022 characters.
    for (int length : {50, 2, 0, 300, 120, 509}) {
        // Each length gets its own letter, so leftovers of an earlier text would show in the
        // comparison.
        std::string text(static_cast<std::size_t>(length), static_cast<char>('a' + length % 26));
        t.set_node_info(2, ("\\i" + text + "\\i" + text).c_str());
        EXPECT_EQ(std::string(t.get_node_info(2)), text) << length;
        // Short texts are cut at 127 characters, which affects the lengths 300 and 509 here.
        EXPECT_EQ(std::string(t.get_node_short(2)), text.substr(0, 127)) << length;
        EXPECT_STREQ(t.get_node_info(1), "first node");
    }
    // 1023 characters is the most the long text holds, and it must arrive uncut.
    t.set_node_info(2, std::string(1023, 'z').c_str());
    EXPECT_EQ(std::string(t.get_node_info(2)), std::string(1023, 'z'));
    EXPECT_STREQ(t.get_node_short(2), "");
}

// A node whose text is replaced again and again (repeated information events) must not take new
// memory each time: once its room has grown to the limit, every text is stored in place.
TEST(BasicTree, RepeatedTextsReuseTheirRoom) {
    tree t;
    t.add_node(0, 1, 1);
    tree_test::message_capture capture;
    const char* room = nullptr;
    for (int i = 0; i < 2000; ++i) {
        // 37 and 1100 have no common factor, so the lengths jump about and do not repeat for 1100
        // rounds. The limit of 1023 is first passed at i = 29, where the length is 1073, long
        // before the address is noted at i = 1000.
        int length = (i * 37) % 1100;
        t.set_node_info(1, std::string(static_cast<std::size_t>(length), 'a').c_str());
        t.append_node_info(1, "\\imore\\i and more");
        if (i == 1000) room = t.get_node_info(1);
        if (i > 1000) {
            // This compares addresses, not characters: the text must still be stored at the same
            // place.
            ASSERT_EQ(t.get_node_info(1), room) << i;
        }
    }
    t.set_node_info(1, "");
    EXPECT_STREQ(t.get_node_info(1), "");
    EXPECT_TRUE(t.get_node(1)->node_info.empty());
    t.set_node_info(1, "back");
    // Emptying the text must not give up its room, or this would be a new address.
    EXPECT_EQ(t.get_node_info(1), room);
    EXPECT_STREQ(t.get_node_info(1), "back");
}

TEST(BasicTree, AppendingKeepsBothTextsWithinTheirLimitsAndWarnsOnce) {
    tree t;
    t.add_node(0, 1, 1);
    tree_test::message_capture capture;
    std::string part(1000, 'a');
    // 1000 characters stay below the limit, so no warning may appear yet.
    t.append_node_info(1, part.c_str());
    EXPECT_EQ(capture.messages(), "");
    t.append_node_info(1, std::string(100, 'b').c_str());
    std::string info = t.get_node_info(1);
    // Only 23 of the 100 new characters fit, since 1000 + 23 = 1023. The other 77 are dropped with
    // a single warning for the whole call.
    EXPECT_EQ(info, part + std::string(23, 'b'));
    EXPECT_EQ(capture.messages(), "WARNING! Information Array bounds violated!\n");

    // The short text is limited to 127 characters in the same way.
    std::string shorts = "\\i" + std::string(100, 's') + "\\i";
    t.append_node_info(1, shorts.c_str());
    // The first 100 short characters fit; of this second 100 only 27 do, giving 127 and the second
    // warning. The long text is already full, but nothing is added to it, so it raises none.
    t.append_node_info(1, shorts.c_str());
    EXPECT_EQ(std::string(t.get_node_short(1)), std::string(127, 's'));
    EXPECT_EQ(capture.messages(), "WARNING! Information Array bounds violated!\n"
                                  "WARNING! Information Array bounds violated!\n");
}

// The colour counts kept as the tree changes agree with counting the nodes one by one, whatever
// way the tree was made.
TEST(BasicTree, ColourCountsFollowEveryChange) {
    tree t;
    // An independent recount from the nodes' own colours. Slots 1 to 20 hold those colours, and
    // slot 0 collects every value outside that range.
    auto scanned = [&t] {
        tree::colour_table counts{};
        for (int k = 1; k <= t.get_count(); ++k) {
            int c = t.get_under_colour(k);
            ++counts[c >= 1 && c <= 20 ? c : 0];
        }
        return counts;
    };
    struct step {
        const char* what;
        bool counts_may_change;
        std::function<void()> apply;
    };
    // The steps share one tree and build on each other, so their order matters. For instance,
    // adding node 5 a second time links nothing but moves it from colour 1, which 5 % 5 + 1 gave
    // it, to 20.
    const std::vector<step> steps = {
        {"empty", false, [] {}},
        {"root", true, [&] { t.add_node(0, 1, 3); }},
        {"children", true, [&] { for (int k = 2; k <= 40; ++k) t.add_node((k + 1) / 3, k, k % 5 + 1); }},
        {"recolour", true, [&] { t.set_under_colour(7, 14); t.set_under_colour(8, 2); }},
        {"highlight leaves the own colour", false, [&] { t.set_node_colour(9, 2); t.highlight(9, 1); }},
        {"colours outside 1..20", true, [&] { t.add_node(1, 41, 0); t.add_node(2, 42, 25); }},
        {"bad numbers change nothing", false, [&] { testing::internal::CaptureStdout();
                                             // Node 99 is not in the tree, so the setter prints a
                                             // message; capturing it keeps it out of the test's
                                             // output.
                                             t.set_under_colour(99, 4);
                                             testing::internal::GetCapturedStdout(); }},
        {"a number added twice", true, [&] { t.add_node(1, 5, 20); }},
        {"a node beyond the next number", true, [&] { t.add_node(2, 60, 6); }},
        {"cleared", true, [&] { t.clear(); }},
        {"grown again", true, [&] { t.add_node(0, 1, 4); t.add_node(1, 2, 4); }},
    };
    for (const step& s : steps) {
        // Read before the step, because only the difference counts: the generation must change
        // exactly when the step's flag is true, so a needless change fails as well as a missed
        // one.
        const unsigned long generation = t.colour_generation();
        s.apply();
        EXPECT_EQ(t.colour_counts(), scanned()) << s.what;
        EXPECT_EQ(t.colour_generation() != generation, s.counts_may_change) << s.what;
    }

    // Read as a whole, then grown node by node as an online run grows it.
    tree_test::temp_file file("#TYPE: COMPLETE TREE\n#TIME: NOT SET\n#BOUNDS: NONE\n"
                              "#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n"
                              "e 1 2\ne 1 3\ne 2 4\nc 2 5\nc 4 5\nc 3 21\n");
    // The tree still holds two nodes from the last step, so reading must replace them: the file's
    // three edges give four nodes.
    drel::read_complete_tree(file.path(), t);
    ASSERT_EQ(t.get_count(), 4);
    EXPECT_EQ(t.colour_counts(), scanned());
    // Nodes 2 and 4 have colour 5; node 3 has 21, which is counted in slot 0.
    EXPECT_EQ(t.colour_counts()[5], 2);
    // Kept across the next add_node, which has to extend a tree whose records were read as one
    // block, without moving them.
    const tree_node* four = t.get_node(4);
    t.add_node(4, 5, 11);
    // The records read in one block are found through a table from here on.
    EXPECT_EQ(t.get_node(4), four);
    // Links made by the reader and by add_node must fit together: 2 and 3 come from the file, and
    // 5 under 4 from the call above.
    EXPECT_EQ(children(t, 1), (std::vector<int>{2, 3}));
    EXPECT_EQ(children(t, 4), (std::vector<int>{5}));
    for (int k = 1; k <= t.record_count(); ++k) ASSERT_EQ(t.number_of(t.get_node(k)), k);
    t.set_under_colour(1, 11);
    EXPECT_EQ(t.colour_counts(), scanned());
    // Node 5 was added with colour 11 and node 1 has just been given it, so a count kept across
    // both ways of building must be 2.
    EXPECT_EQ(t.colour_counts()[11], 2);
}
