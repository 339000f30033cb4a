/*
 * Checks how an edge list file becomes a table of parents, and which status a file gets that
 * cannot become one. Each case is a text that goes through a temporary file into the reader, and
 * the returned list is compared with the expected parents or with the status and the orphan. A
 * usable list has one parent entry per node, with 0 for the root; for any other status the table
 * must be empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tree/core/edge_list.h"
#include "tree_test_support.h"

using drel::edge_list;
using tree_test::temp_file;

namespace {

edge_list read_text(const std::string& text) {
    temp_file file(text);
    return drel::read_edge_list(file.path());
}

// The reader passes over two lines before the counts, whatever they say.
const std::string head = "first line of any text\nsecond line\n";

}  // namespace

TEST(EdgeList, UsableFiles) {
    struct usable_case {
        const char* what;
        std::string text;
        std::vector<int> parent;  // entries 1..n
    };
    // In the case of ignored pairs, 2 1 and 3 3 do not go from a smaller to a larger number, 0 2
    // and -1 3 name no node as parent, and 4 is beyond the three nodes. Only 1 2 and 2 3 remain.
    const std::vector<usable_case> cases = {
        {"the four-node example", head + "4 3\n1 2\n1 3\n2 4\n", {0, 1, 1, 2}},
        {"a later pair wins", head + "3 3\n1 2\n1 3\n2 3\n", {0, 1, 2}},
        {"pairs that are no parent link are ignored",
         head + "3 7\n2 1\n0 2\n-1 3\n1 4\n3 3\n1 2\n2 3\n", {0, 1, 2}},
        {"more pairs than counted are not read", head + "2 1\n1 2\n1 3\n", {0, 1}},
        {"a pair count beyond the file", head + "2 2000000000\n1 2\n", {0, 1}},
        {"line breaks anywhere", "\r\n\r\n2\n1 1\n\n2\r\n", {0, 1}},
        {"the root alone", head + "1 0\n", {0}},
        {"no node at all", head + "0 0\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        edge_list list = read_text(c.text);
        ASSERT_EQ(list.status, edge_list::ok);
        ASSERT_EQ(list.node_count, static_cast<int>(c.parent.size()));
        // One entry more than there are nodes, so that node numbers index the table directly;
        // entry 0 is left out of the comparison.
        ASSERT_EQ(list.parent.size(), c.parent.size() + 1);
        EXPECT_EQ(std::vector<int>(list.parent.begin() + 1, list.parent.end()), c.parent);
    }
}

TEST(EdgeList, HostileAndBrokenFiles) {
    struct broken_case {
        const char* what;
        std::string text;
        edge_list::status_code status;
        int orphan;
    };
    // A node count is held against the bytes left before any pair is used. The orphan is the node
    // left without a parent: in the last case 3 2 is no parent link, so node 3 has none.
    const std::vector<broken_case> cases = {
        {"empty file", "", edge_list::no_counts, 0},
        {"ends within the first two lines", "only one line\n", edge_list::no_counts, 0},
        {"no pair count", head + "4\n", edge_list::no_counts, 0},
        {"counts are not numbers", head + "four three\n", edge_list::no_counts, 0},
        {"a count beyond int", head + "99999999999 1\n1 2\n", edge_list::no_counts, 0},
        {"a huge node count", head + "2000000000 1\n1 2\n", edge_list::bad_node_count, 0},
        {"a node count beyond the file's bytes", head + "50 1\n1 2\n",
         edge_list::bad_node_count, 0},
        // "1 2 1 3" is the shortest way to write the pairs of three nodes.
        {"too few bytes left for the pairs of three nodes", head + "3 2\n1 2 1",
         edge_list::bad_node_count, 0},
        {"pairs of three nodes written as tightly as can be", head + "3 2\n1 2 1 3",
         edge_list::ok, 0},
        {"a negative node count", head + "-5 2\n1 2\n", edge_list::bad_node_count, 0},
        {"a negative pair count", head + "2 -1\n1 2\n", edge_list::missing_parent, 2},
        {"truncated within a pair", head + "3 2\n1 2\r\n1", edge_list::missing_parent, 3},
        {"text in place of a pair", head + "3 2\n1 2\nx y\n1 3\n", edge_list::missing_parent, 3},
        {"pairs beyond the table", head + "3 3\n1 2\n1 4\n2 2000000000\n",
         edge_list::missing_parent, 3},
        {"a child named before its parent", head + "3 2\n1 2\n3 2\n", edge_list::missing_parent, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        edge_list list = read_text(c.text);
        EXPECT_EQ(list.status, c.status);
        EXPECT_EQ(list.orphan, c.orphan);
        EXPECT_EQ(list.parent.empty(), c.status != edge_list::ok);
    }
}

TEST(EdgeList, AFileThatCannotBeOpened) {
    EXPECT_EQ(drel::read_edge_list("/nonexistent/corvane/edges.txt").status, edge_list::cannot_open);
    // A null path is a valid argument and counts as a file that cannot be opened.
    EXPECT_EQ(drel::read_edge_list(nullptr).status, edge_list::cannot_open);
    // A directory opens but has no bytes to read.
    EXPECT_NE(drel::read_edge_list("/tmp").status, edge_list::ok);
}
