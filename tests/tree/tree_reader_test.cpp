/*
 * Checks how a tree file becomes a linked tree: which headers and bodies are accepted, which tree
 * they give, and that a rejected file leaves an empty one. Most tests build a header, append a
 * body, write both to a temporary file and read it, then follow the parent, child and sibling
 * links or the edge array. Others drive the parts below the full read: the stepwise reader, the
 * counting pass, the single edge reader, the length bound on declared counts and the field readers
 * for event lines. Test data comes from literals, stored example files and a directory of solver
 * output.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <climits>

#include <string>
#include <vector>

#include "tree/core/tree.h"
#include "tree/core/tree_format.h"
#include "tree/core/tree_reader.h"
#include "tree/core/tree_stream.h"
#include "tree_test_support.h"
#include "tests/support/GzipFiles.h"

using drel::tree;
using tree_test::temp_file;
using namespace std::string_literals;

namespace {

const std::string standard_header =
    "#TYPE: COMPLETE TREE\n#TIME: NONE\nany text\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n";
// Bodies under this header are bare number pairs, "1 2" for an edge from 1 to 2, with no leading
// letter and no colour or text lines.
const std::string exception_header =
    "#TYPE: COMPLETE TREE\n#TIME: NONE\nany text\n#INFORMATION: EXCEPTION\n#NODE_NUMBER: NONE\n";

// The counts go in verbatim, so the caller supplies their line ends and chooses the layout:
// "4\n3\n" puts nodes and edges on two lines, "4 3\n" on one. An empty or damaged count is passed
// the same way.
std::string counted_header(const char* information, const std::string& counts) {
    return std::string("#TYPE: COMPLETE TREE\n#TIME: NONE\nany text\n") + information +
           "\n#NODE_NUMBER: AVAILABLE\n" + counts;
}

// Follows firstchild and then rightsib until 0, which stands for no node. On the way it checks the
// back links: the first child must have leftsib 0, each later one its predecessor, and each child
// must name k as its parent.
std::vector<int> children(const tree& t, int k) {
    std::vector<int> order;
    int previous = 0;
    for (int c = t.get_node(k)->firstchild; c; c = t.get_node(c)->rightsib) {
        EXPECT_EQ(t.get_node(c)->leftsib, previous);
        EXPECT_EQ(t.get_node(c)->parent, k);
        order.push_back(c);
        previous = c;
    }
    return order;
}

// Reads a file made of text; the tree is reused so that a rejected file also shows it clears.
void read_text(const std::string& text, tree& t) {
    temp_file file(text);
    drel::read_complete_tree(file.path(), t);
}

// Expects the edges 1-2, 1-3 and 2-4 in that order, so edge 3 runs from 2 to 4. A failed ASSERT
// leaves only this helper; the calling test goes on.
void expect_four_node_example(const tree& t) {
    ASSERT_FALSE(t.is_empty());
    EXPECT_EQ(t.node_count, 4);
    EXPECT_EQ(t.edge_count, 3);
    EXPECT_EQ(t.capacity, 0);
    EXPECT_EQ(children(t, 1), (std::vector<int>{2, 3}));
    EXPECT_EQ(children(t, 2), (std::vector<int>{4}));
    EXPECT_EQ(t.getnode_edge_first(3), 2);
    EXPECT_EQ(t.getnode_edge_sec(3), 4);
}

}  // namespace

TEST(ReadCompleteTree, StandardExample) {
    tree t;
    drel::read_complete_tree(tree_test::data_path("standard.tree").c_str(), t);
    ASSERT_FALSE(t.is_empty());
    EXPECT_EQ(t.is_standard_information(), 1);
    EXPECT_EQ(t.node_count, 3);
    EXPECT_EQ(t.edge_count, 2);
    EXPECT_EQ(children(t, 1), (std::vector<int>{2, 3}));
    EXPECT_EQ(t.get_node_colour(1), 1);
    EXPECT_EQ(t.get_node_colour(2), 5);
    // A colour line sets both colours of a node, hence the same value as the node colour above.
    EXPECT_EQ(t.get_under_colour(2), 5);
    EXPECT_EQ(t.get_node_colour(3), 7);
    EXPECT_STREQ(t.get_node_short(3), "important node: 3");
    EXPECT_STREQ(t.get_node_info(3), "TestInformation");
    EXPECT_STREQ(t.get_node_info(2), "");
}

TEST(ReadCompleteTree, BothInformationKindsGiveTheSameTree) {
    tree standard;
    read_text(standard_header + "e 1 2\ne 1 3\ne 2 4\n", standard);
    expect_four_node_example(standard);

    tree exception;
    // Preset to the opposite value, so that the 0 expected after the read can only come from the
    // file's own header.
    exception.set_standard_information(1);
    drel::read_complete_tree(tree_test::data_path("exception.tree").c_str(), exception);
    expect_four_node_example(exception);
    EXPECT_EQ(exception.is_standard_information(), 0);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(exception.get_node_colour(k), 1);
        EXPECT_STREQ(exception.get_node_info(k), "");
    }

    // With counts, on two lines or on one.
    tree counted;
    read_text(counted_header("#INFORMATION: EXCEPTION", "4\n3\n") + "1 2\n1 3\n2 4\n", counted);
    expect_four_node_example(counted);
    // Two edges share one line and the last one ends at the end of the file without a line break;
    // fields are separated by white space, not by lines.
    read_text(counted_header("#INFORMATION: STANDARD", "4 3\n") + "e 1 2 e 1 3\ne 2 4", counted);
    expect_four_node_example(counted);
}

TEST(ReadCompleteTree, TheOrderOfEdgeLinesDecidesTheChildOrder) {
    // The first child keeps its place and each later one is inserted directly behind it. With the
    // edges to 2, 3, 4 the list grows as 2, then 2 3, then 2 4 3. Only the order in the file
    // counts, not the node numbers, as the second read shows.
    tree t;
    read_text(standard_header + "e 1 2\ne 1 3\ne 1 4\n", t);
    EXPECT_EQ(children(t, 1), (std::vector<int>{2, 4, 3}));
    read_text(standard_header + "e 1 4\ne 1 2\ne 1 3\n", t);
    EXPECT_EQ(children(t, 1), (std::vector<int>{4, 3, 2}));
}

TEST(ReadCompleteTree, ColoursAndTexts) {
    tree t;
    testing::internal::CaptureStdout();
    drel::read_complete_tree(tree_test::data_path("counts.tree").c_str(), t);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_FALSE(t.is_empty());
    EXPECT_EQ(t.node_count, 5);
    EXPECT_EQ(t.get_node_colour(4), 1);
    EXPECT_EQ(t.get_node_colour(5), 1);
    EXPECT_STREQ(t.get_node_info(5), "hello");
    // A blank at the start of a text belongs to the text and is kept.
    EXPECT_STREQ(t.get_node_info(4), " hello");

    // A colour line for a node outside the tree reports it through both setters; a text line
    // for such a node is dropped silently.
    testing::internal::CaptureStdout();
    // The single edge makes a tree of two nodes; colour and text lines for 7, 9 and 0 do not
    // enlarge it. The last line has no line break and must still be stored.
    read_text(standard_header + "e 1 2\nc 7 3\nn 9 lost\nn 0 lost\nc 2 20\nn 2 kept", t);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "basic_tree::set_node_colour: wrong access at node 7\n"
              "basic_tree::set_under_colour: wrong access at node 7\n");
    ASSERT_FALSE(t.is_empty());
    EXPECT_EQ(t.get_node_colour(2), 20);
    EXPECT_STREQ(t.get_node_info(2), "kept");
    EXPECT_STREQ(t.get_node_info(1), "");
}

// Beyond the int range a colour is out of range and a node does not exist; the file stays good.
TEST(ReadCompleteTree, NumbersBeyondTheIntRangeInColourAndTextLines) {
    tree t;
    testing::internal::CaptureStdout();
    // 2147483648 is the first number above the int range. Wrapped instead of limited, such numbers
    // could land on an existing node or a valid colour.
    read_text(standard_header + "e 1 2\nc 2 99999999999\nc 1 -99999999999\n"
                                "n 2147483648 lost\nn -99999999999 lost\nn 2 kept\n"
                                "c 99999999999 3\n",
              t);
    // The node number 99999999999 arrives at the setters limited to 2147483647, the largest int.
    // The two bad colours and the lost texts print nothing.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "basic_tree::set_node_colour: wrong access at node 2147483647\n"
              "basic_tree::set_under_colour: wrong access at node 2147483647\n");
    ASSERT_FALSE(t.is_empty());
    EXPECT_EQ(t.node_count, 2);
    // Both nodes keep colour 1, the one a node has without a colour line.
    EXPECT_EQ(t.get_node_colour(1), 1);
    EXPECT_EQ(t.get_node_colour(2), 1);
    EXPECT_EQ(t.get_under_colour(2), 1);
    EXPECT_STREQ(t.get_node_info(1), "");
    EXPECT_STREQ(t.get_node_info(2), "kept");
}

TEST(ReadCompleteTree, RejectedFilesLeaveTheTreeEmpty) {
    struct rejected_case {
        const char* why;
        std::string text;
    };
    const std::string standard_ok = standard_header + "e 1 2\n";
    // Cases run from header faults through body faults to counts that disagree with the body.
    // Texts holding a NUL byte need the s suffix: built from a plain literal, the string would end
    // at that byte and the rest of the file would be missing. Declared counts must fit a tree,
    // edges = nodes - 1, so "3 3" has too many edges and "5 2" too few.
    const std::vector<rejected_case> cases = {
        {"line 4 with a trailing blank",
         "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD \n"
         "#NODE_NUMBER: NONE\ne 1 2\n"},
        {"line 4 with a carriage return",
         "#TYPE: COMPLETE TREE\r\n#TIME: NONE\r\nx\r\n#INFORMATION: STANDARD\r\n"
         "#NODE_NUMBER: NONE\r\ne 1 2\r\n"},
        {"line 5 with a trailing blank",
         "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD\n"
         "#NODE_NUMBER: NONE \ne 1 2\n"},
        {"line 4 with a NUL byte and more",
         "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD\0junk\n"
         "#NODE_NUMBER: NONE\ne 1 2\n"s},
        {"line 5 with a NUL byte and more",
         "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD\n"
         "#NODE_NUMBER: NONE\0junk\ne 1 2\n"s},
        {"unknown line 5",
         "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD\n"
         "#NODE_NUMBER: SOME\ne 1 2\n"},
        {"only three lines", "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n"},
        {"edge to itself", standard_header + "e 2 2\n"},
        {"edge upwards", standard_header + "e 1 2\ne 3 2\n"},
        {"node beyond the count", standard_header + "e 1 2\ne 1 3\ne 2 9\n"},
        {"node 0", standard_header + "e 0 2\n"},
        {"unknown letter", standard_header + "e 1 2\nx 1 2\n"},
        {"unknown letter after the fields", standard_header + "e 1 2 3\n"},
        {"edge without its second number", standard_header + "e 1\n"},
        {"edge to a node beyond the int range", standard_header + "e 1 2\ne 1 99999999999\n"},
        {"child of two edges", standard_header + "e 1 2\ne 1 3\ne 2 3\n"},
        {"text line without a number", standard_header + "e 1 2\nn hello\n"},
        {"colour line without a colour", standard_header + "e 1 2\nc 2 x\n"},
        {"exception body with a word", exception_header + "1 2 1 x\n"},
        {"exception body with an odd number", exception_header + "1 2 1 3 2\n"},
        {"exception body with a bad edge", exception_header + "1 2 3 1\n"},
        {"node count 0", counted_header("#INFORMATION: STANDARD", "0 0\n")},
        {"negative edge count", counted_header("#INFORMATION: EXCEPTION", "3 -1\n")},
        {"edge count beyond node count - 1",
         counted_header("#INFORMATION: EXCEPTION", "3 3\n") + "1 2 1 3 2 3\n"},
        {"more edge lines than declared",
         counted_header("#INFORMATION: STANDARD", "4 2\n") + "e 1 2\ne 1 3\ne 1 4\n"},
        {"counts missing", counted_header("#INFORMATION: STANDARD", "\ne 1 2\n")},
        {"node count larger than the file",
         counted_header("#INFORMATION: STANDARD", "100000000 1\n") + "e 1 2\n"},
        {"declared exception body too short",
         counted_header("#INFORMATION: EXCEPTION", "4 3\n") + "1 2 1 3\n"},
        {"declared nodes not linked to the root",
         counted_header("#INFORMATION: STANDARD", "5\n4\n") + "e 1 2\ne 1 3\n"},
        {"declared edge count below node count - 1",
         counted_header("#INFORMATION: EXCEPTION", "5\n2\n") + "1 2\n1 3\n"},
    };
    // A good tree is read first, so the empty result shows that the failed read cleared the old
    // nodes and edges, not merely that it added none.
    for (const auto& c : cases) {
        tree t;
        read_text(standard_ok, t);
        ASSERT_FALSE(t.is_empty());
        // Gives the old tree a layout too, so the rejected file meets a tree already positioned
        // and not just linked.
        t.position_tree(t.max_x, t.max_y);
        read_text(c.text, t);
        EXPECT_TRUE(t.is_empty()) << c.why;
        EXPECT_EQ(t.get_count(), 0) << c.why;
        EXPECT_EQ(t.edge_count, 0) << c.why;
    }
    tree t;
    drel::read_complete_tree("/nonexistent/tree/file", t);
    EXPECT_TRUE(t.is_empty());
}

// Everything a read leaves in the tree, to compare two reads.
std::vector<std::string> snapshot(const tree& t) {
    // A rejected file gives an empty list, so two rejected reads compare equal. Otherwise one
    // string per node comes first, then one per edge in the order of the edge array, so a
    // different edge order shows up even where the links agree.
    std::vector<std::string> out;
    if (t.is_empty()) return out;
    for (int k = 1; k <= t.node_count; ++k) {
        const drel::tree_node* n = t.get_node(k);
        const char* info = t.get_node_info(k);
        out.push_back(std::to_string(n->parent) + " " + std::to_string(n->firstchild) + " " +
                      std::to_string(n->rightsib) + " " + std::to_string(t.get_node_colour(k)) +
                      " " + (info ? info : "-"));
    }
    for (int k = 1; k <= t.edge_count; ++k)
        out.push_back(std::to_string(t.getnode_edge_first(k)) + "-" +
                      std::to_string(t.getnode_edge_sec(k)));
    return out;
}

TEST(ReadCompleteTree, ReadInStepsIsTheSameRead) {
    // Every kind of body, accepted and rejected at each stage, read in steps of one and two
    // lines (or numbers): the same tree as one read, and a tree read beforehand goes either way.
    const std::vector<std::string> files = {
        standard_header + "e 1 2\ne 1 3\nn 2 two\nc 3 7\ne 2 4\nn 4 four\nc 4 30\n",
        exception_header + "1 2\n1 3 2 4\n",
        counted_header("#INFORMATION: STANDARD", "4 3\n") + "e 1 2\nc 2 5\ne 1 3\ne 2 4\n",
        counted_header("#INFORMATION: EXCEPTION", "3 2\n") + "1 2 1 3\n",
        standard_header + "e 1 2\ne 1 3\nx 1 2\n",
        standard_header + "e 1 2\ne 1 3\ne 2 3\n",
        exception_header + "1 2 1 x\n",
        counted_header("#INFORMATION: STANDARD", "5\n4\n") + "e 1 2\ne 1 3\n",
        "#TYPE: COMPLETE TREE\n#TIME: NONE\nx\n#INFORMATION: STANDARD\n#NODE_NUMBER: SOME\n",
    };
    // The reference is one full read of the plain file; both the plain and the packed copy are
    // compared with it at each budget.
    for (const std::string& text : files) {
        temp_file file(text);
        tree whole;
        drel::read_complete_tree(file.path(), whole);
        // Its gzip copy, whose counts and length take passes of their own, reads the same.
        temp_file packed(drel_test::gzip(text));
        for (const temp_file* read : {&file, &packed}) {
            std::vector<int> calls;
            // The order of the budgets matters: calls[0] belongs to the unlimited one and calls[2]
            // to steps of one, which the check on the number of calls relies on.
            for (long budget : {LONG_MAX, 2L, 1L}) {
                tree t;
                // Leaves an older tree in place, which the stepwise reader must replace when it
                // accepts the file and clear when it rejects it.
                read_text(standard_header + "e 1 2\n", t);
                drel::complete_tree_reader reader(read->path(), t);
                // Starts at 1 for the call that returns true, since the loop body counts only the
                // calls that return false.
                calls.push_back(1);
                while (!reader.step(budget)) ++calls.back();
                EXPECT_EQ(snapshot(t), snapshot(whole)) << text << budget;
                EXPECT_EQ(t.is_empty(), whole.is_empty()) << text;
                EXPECT_TRUE(reader.step(budget)) << "a reading that is over stays over";
            }
            // An accepted file of several lines came in pieces.
            if (!whole.is_empty()) {
                // Rejected files are left out because they may be over after very few steps at any
                // budget.
                EXPECT_GT(calls[2], calls[0]) << text;
            }
        }
    }
}

TEST(ReadCompleteTree, CountsNeedABodyThatCanHoldTheirEdges) {
    // The shortest bodies that link n nodes: a file the bound refuses can hold no tree.
    struct length_case {
        // Wide enough for the largest int as node count, whose shortest body exceeds the 32-bit
        // range. Counts below 2 need no edge and so no bytes.
        long long nodes;
        long long bytes;
        std::string tightest;  // a body of that length, when given
    };
    // The shortest body hangs every node under 1, with one blank between numbers. For 10 nodes,
    // the children 2 to 9 take "1 2 " with 4 bytes each, 32 in all, and "1 10" ends the body with
    // 4 more: 36. For 100 nodes it is 32 + 90 * 5 + 5 = 487.
    const std::vector<length_case> lengths = {
        {-3, 0, ""}, {1, 0, ""}, {2, 3, "1 2"}, {3, 7, "1 2 1 3"},
        {10, 36, "1 2 1 3 1 4 1 5 1 6 1 7 1 8 1 9 1 10"},
        {100, 487, ""},
        {2147483647LL, 26806176305LL, ""},
    };
    for (const length_case& c : lengths) {
        EXPECT_EQ(drel::min_edges_length(c.nodes), c.bytes) << c.nodes;
        if (c.tightest.empty()) continue;
        // Checks the table itself: only a body of exactly the bound's length shows that the bound
        // is not one byte too strict. For the same reason no line break is appended.
        ASSERT_EQ(static_cast<long long>(c.tightest.size()), c.bytes);
        const std::string counts = std::to_string(c.nodes) + " " + std::to_string(c.nodes - 1);
        tree t;
        read_text(counted_header("#INFORMATION: EXCEPTION", counts + "\n") + c.tightest, t);
        EXPECT_EQ(t.get_count(), c.nodes) << "the tightest body is read";
    }
    // Counted from the body, the edges need room as well.
    tree t;
    // The number may follow the letter directly. These 9 bytes pass the 7 needed for three nodes.
    read_text(standard_header + "e1 2\ne1 3", t);
    EXPECT_EQ(t.get_count(), 3);
}

// Declared counts end the reading after the second pair, so the word is never reached. Without
// counts a word in that place rejects the file, and a standard body with more edges than declared
// is rejected as well.
TEST(ReadCompleteTree, AnExceptionBodyIsReadUpToTheDeclaredCount) {
    tree t;
    // What follows the declared edges is not looked at.
    read_text(counted_header("#INFORMATION: EXCEPTION", "3\n2\n") + "1 2 1 3 junk\n", t);
    ASSERT_FALSE(t.is_empty());
    EXPECT_EQ(t.edge_count, 2);
}

TEST(ReadCompleteTree, LongLinesAreCutAndLongShortPartsWarnOnce) {
    tree t;
    tree_test::message_capture capture;
    std::string long_text(3000, 'a');
    // The short part stands between \i and \ii, the info text after it. Only the short part is too
    // long here, so the info must survive its cutting.
    std::string long_short = "\\i" + std::string(200, 's') + "\\iinfo";
    std::string text = "#TYPE: COMPLETE TREE\n#TIME: NONE\n" + std::string(5000, '-') +
                       "\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n"
                       "e 1 2\nn 1 " + long_text + "\nn 2 " + long_short + "\ne 1 3\nc 3 4\n";
    read_text(text, t);
    ASSERT_FALSE(t.is_empty());
    // Node 3 comes from the edge after both long lines, so the cut-off remainder was skipped and
    // not taken for further lines.
    EXPECT_EQ(t.node_count, 3);
    EXPECT_EQ(std::string(t.get_node_info(1)), std::string(1023, 'a'));
    EXPECT_EQ(std::string(t.get_node_short(2)), std::string(127, 's'));
    EXPECT_STREQ(t.get_node_info(2), "info");
    EXPECT_EQ(t.get_node_colour(3), 4);
    // The one warning belongs to the short part of node 2; cutting the 3000 characters of node 1
    // to 1023 is silent.
    EXPECT_EQ(capture.messages(), "WARNING! Information Array bounds violated!\n");
}

TEST(ReadCompleteTree, CountingPassAndEdgeReader) {
    // The blank line and the indented edge lines test skipping of white space, and the letters e
    // inside the text of node 2 must not count as edges.
    temp_file file(standard_header + "\n  e 1 2\nn 2 e e e\nc 2 3\n\te 2 3\n");
    drel::tree_stream in(file.path());
    char line[drel::line_size];
    for (int i = 0; i < 4; ++i) drel::read_rest_of_line(in, line, sizeof line);
    drel::tree_file_counts counts;
    ASSERT_TRUE(drel::count_tree_file(in, 1, counts));
    EXPECT_FALSE(counts.declared);
    EXPECT_EQ(counts.edge_count, 2);
    EXPECT_EQ(counts.node_count, 3);

    tree t;
    // Used without the full reader, read_edge needs the nodes and both counts in place beforehand;
    // the edge count of 2 is what makes index 3 invalid below.
    ASSERT_TRUE(t.create_nodes(3));
    t.node_count = 3;
    t.edge_count = 2;
    temp_file edges("1 2\n1 3\n2 3\n1 2\n");
    drel::tree_stream e(edges.path());
    // The last argument is the index in the edge array. The result is the child's number, or 0
    // when the edge is refused.
    EXPECT_EQ(drel::read_edge(e, t, 1), 2);
    EXPECT_EQ(drel::read_edge(e, t, 2), 3);
    EXPECT_EQ(drel::read_edge(e, t, 2), 0);  // node 3 has its parent already
    EXPECT_EQ(drel::read_edge(e, t, 3), 0);  // beyond the edge array
    // The refused edge 2-3 changed no links: node 3 is still a child of 1.
    EXPECT_EQ(children(t, 1), (std::vector<int>{2, 3}));
}

// One level per node: a read, layout or clear that called itself once per level would need a
// million nested calls and could exhaust the stack.
TEST(ReadCompleteTree, AChainAMillionLevelsDeepLoadsAndLaysOut) {
    const int n = 1000000;
    std::string text = counted_header("#INFORMATION: EXCEPTION", std::to_string(n) + " " +
                                                                   std::to_string(n - 1) + "\n");
    // The longest line, "999999 1000000" with its line break, has 15 characters, so 16 per node
    // avoids regrowing the string.
    text.reserve(text.size() + 16 * static_cast<std::size_t>(n));
    for (int k = 2; k <= n; ++k) {
        text += std::to_string(k - 1);
        text += ' ';
        text += std::to_string(k);
        text += '\n';
    }
    tree t;
    read_text(text, t);
    ASSERT_FALSE(t.is_empty());
    ASSERT_EQ(t.node_count, n);
    double max_x = -1;
    double max_y = -1;
    t.position_tree(max_x, max_y);
    EXPECT_EQ(t.get_max_level(), n - 1);
    EXPECT_EQ(max_x, 0.0);
    // The root is on level 0, so node n lies n - 1 distances down. The distance is asked for
    // because it is a process-wide setting that this test does not set.
    EXPECT_EQ(max_y, (n - 1) * static_cast<double>(t.get_level_distance()));
    EXPECT_EQ(t.get_Ycoord(n), (n - 1) * static_cast<double>(t.get_level_distance()));
    t.clear();
    EXPECT_TRUE(t.is_empty());
}

// Every event line of the real solvers' files goes through the shared field readers.
TEST(TreeFormat, EventLinesOfRealSolverFilesAreRead) {
    std::string dir = CORVANE_SOLVER_OUTPUT;
    DIR* d = opendir(dir.c_str());
    ASSERT_NE(d, nullptr) << dir;
    int files = 0;
    while (dirent* entry = readdir(d)) {
        std::string name = entry->d_name;
        // The length test must come first: for "." or ".." the unsigned size minus 5 would wrap
        // around and substr would throw.
        if (name.size() < 5 || name.substr(name.size() - 5) != ".tree") continue;
        ++files;
        drel::tree_stream in((dir + "/" + name).c_str());
        ASSERT_TRUE(in.is_open()) << name;
        char line[drel::line_size];
        // Skips the five header lines, so the stream stands at the first event.
        for (int i = 0; i < 5; ++i) drel::read_rest_of_line(in, line, sizeof line);
        long long previous = 0;
        int events = 0;
        drel::time_stamp stamp;
        while (drel::read_time_stamp(in, stamp)) {
            long long ms = drel::time_stamp_ms(stamp);
            // Times may repeat but not run backwards; several events can share one stamp.
            EXPECT_GE(ms, previous) << name;
            previous = ms;
            int letter = drel::next_nonblank(in);
            ASSERT_NE(std::string("NPIAUL").find(static_cast<char>(letter)), std::string::npos)
                << name << " event " << events;
            drel::tree_event e;
            ASSERT_TRUE(drel::read_event_fields(in, static_cast<char>(letter), e, true))
                << name << " event " << events;
            if (letter == 'N') {
                EXPECT_GE(e.node, 1);
                // A parent has a lower number than its child, so it comes before the child in
                // numbering.
                EXPECT_LT(e.parent, e.node);
            }
            ++events;
        }
        // The loop ends at anything that is not a time stamp. Only the end of the file is a proper
        // stop; without this check a malformed line would end the reading unnoticed.
        EXPECT_EQ(drel::next_nonblank(in), EOF) << name << " stopped after event " << events;
        EXPECT_GT(events, 0) << name;
    }
    closedir(d);
    // A directory without tree files must fail, or the test would pass having read nothing.
    EXPECT_GT(files, 0);
}
