#include <gtest/gtest.h>

#include <strings.h>

#include <string>
#include <vector>

#include "tree/core/node_search.h"
#include "tree/core/tree.h"
#include "tree/core/emulation_time.h"
#include "tree/core/tree_format.h"
#include "tree/core/tree_stream.h"

using drel::node_search;
using drel::search_query;
using drel::tree;

namespace {

const std::string scip_file =
    std::string(CORVANE_SOLVER_OUTPUT) + "/p1650-2.txt.default_release.tree";

// The tree a time-stamped solver file ends with, texts included, as a replay leaves it.
bool replay(const std::string& path, tree& t)
{
    t.clear();
    drel::tree_stream in(path.c_str());
    if (!in.is_open() || !drel::skip_time_stamped_header(in))
        return false;
    drel::time_stamp stamp;
    drel::tree_event e;
    while (drel::read_time_stamp(in, stamp)) {
        e.letter = 0;
        const bool read = drel::read_timed_event(in, e);
        if (e.letter != 'I' && e.letter != 'A')
            drel::skip_line(in);
        if (!read)
            continue;
        if (e.letter == 'N')
            t.add_node(e.parent, e.node, e.colour);
        else if (e.letter == 'I')
            t.set_node_info(e.node, e.text);
        else if (e.letter == 'A')
            t.append_node_info(e.node, e.text);
    }
    t.set_standard_information(1);
    return !t.is_empty();
}

search_query query(const std::string& text, bool regex = false, bool ignore_case = false)
{
    search_query q;
    q.text = text;
    q.regex = regex;
    q.ignore_case = ignore_case;
    return q;
}

// The nodes whose title or information text contains `needle`, found without the search's code.
std::vector<int> containing(const tree& t, const std::string& needle, bool ignore_case)
{
    std::vector<int> found;
    auto has = [&](const char* text) {
        const std::string s(text);
        if (!ignore_case)
            return s.find(needle) != std::string::npos;
        for (std::size_t i = 0; i + needle.size() <= s.size(); ++i)
            if (strncasecmp(s.c_str() + i, needle.c_str(), needle.size()) == 0)
                return true;
        return false;
    };
    for (int k = 1; k <= t.get_count(); ++k)
        if (has(t.get_node_short(k)) || has(t.get_node_info(k)))
            found.push_back(k);
    return found;
}

std::vector<int> search(const tree& t, const search_query& q)
{
    node_search s;
    EXPECT_TRUE(s.begin(t, q)) << s.error();
    s.finish();
    return s.matches();
}

void chain(tree& t, int length)
{
    t.add_node(0, 1, 1);
    for (int k = 2; k <= length; ++k)
        t.add_node(k - 1, k, 1);
}

}  // namespace

TEST(NodeNumber, TypedNumbersAsLogsWriteThem)
{
    const struct {
        const char* typed;
        int number;
    } cases[] = {
        {"48213", 48213},    {"  #48213 ", 48213}, {"48,213", 48213},      {"48_213", 48213},
        {"1 000 000", 1000000}, {"7", 7},          {"0", 0},               {"", 0},
        {"   ", 0},          {"-5", 0},            {"12abc", 0},           {"x17", 0},
        {"48,", 0},          {",48", 0},           {"2147483647", 2147483647},
        {"2147483648", 0},   {"99999999999999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drel::parse_node_number(c.typed), c.number) << '"' << c.typed << '"';
}

TEST(SearchText, EscapesAsTheTreeFileWritesThem)
{
    const struct {
        const char* typed;
        bool regex;
        const char* decoded;
    } cases[] = {
        {"var:\\tx17", false, "var:\tx17"},
        {"depth:\\t2\\nvar:", false, "depth:\t2\nvar:"},
        {"a\\\\b", false, "a\\b"},
        {"t_x\\#3", false, "t_x#3"},
        {"ends\\", false, "ends\\"},
        {"var:\\tx\\.1", true, "var:\tx\\.1"},
        {"a\\\\b", true, "a\\\\b"},
        {"\\n", true, "\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drel::decode_search_text(c.typed, c.regex), c.decoded) << c.typed;
}

TEST(NodeSearch, FindsTabbedVariableNamesOfSolverTexts)
{
    tree t;
    ASSERT_TRUE(replay(scip_file, t));
    // The file's texts carry "\t" escapes; the tree holds tabs, and so does the typed "\t".
    const std::string var = "var:\tt_x#33#33";
    const std::vector<int> expected = containing(t, var, false);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(search(t, query("var:\\tt_x#33#33")), expected);
    EXPECT_EQ(search(t, query("VAR:\\tT_X#33#33", false, true)), expected);
    EXPECT_TRUE(search(t, query("VAR:\\tT_X#33#33")).empty());

    // The same nodes by expression: the name at the start of a line of the information text.
    EXPECT_EQ(search(t, query("^var:\tt_x#33#33 ", true)), expected);
    EXPECT_EQ(search(t, query("^VAR:\\tt_x#33#33 ", true, true)), expected);
    // The titles count too: every node of a SCIP tree has "node:" in its title only.
    const std::vector<int> titled = containing(t, "node:\t", false);
    EXPECT_EQ(static_cast<int>(titled.size()), t.get_count());
    EXPECT_EQ(search(t, query("^node:\t[0-9]+ \\(0x", true)), titled);
    EXPECT_TRUE(search(t, query("no text of any node")).empty());
}

TEST(NodeSearch, ExpressionErrorsAreReportedAndDropTheMatches)
{
    tree t;
    ASSERT_TRUE(replay(scip_file, t));
    for (const char* bad : {"(", "var:[", "a{2,1}", "[z-a]", "*x\\"}) {
        node_search s;
        ASSERT_TRUE(s.begin(t, query("node:", false)));
        s.finish();
        ASSERT_FALSE(s.matches().empty());
        EXPECT_FALSE(s.begin(t, query(bad, true))) << bad;
        EXPECT_FALSE(s.error().empty()) << bad;
        EXPECT_TRUE(s.matches().empty()) << bad;
        EXPECT_FALSE(s.running());
        // As a plain text the same characters are just characters.
        EXPECT_TRUE(s.begin(t, query(bad, false))) << bad;
    }
    node_search s;
    EXPECT_FALSE(s.begin(t, query("")));
    EXPECT_FALSE(s.error().empty());
}

TEST(NodeSearch, SlicesFindWhatOneRunFindsAndRestartWhenTheTreeChanges)
{
    tree t;
    ASSERT_TRUE(replay(scip_file, t));
    const std::vector<int> whole = search(t, query("var:\tt_x#"));
    ASSERT_GT(whole.size(), 2u);

    node_search s;
    ASSERT_TRUE(s.begin(t, query("var:\tt_x#")));
    EXPECT_FALSE(s.from_cache());
    int slices = 0;
    std::size_t seen = 0;
    while (!s.step(3)) {
        ++slices;
        // Matches come in number order as they are found.
        ASSERT_TRUE(std::is_sorted(s.matches().begin(), s.matches().end()));
        ASSERT_GE(s.matches().size(), seen);
        seen = s.matches().size();
        if (slices == 2) {
            // A new text on a node already passed: the search starts over and finds it.
            ASSERT_TRUE(t.set_node_info(1, "\\inode:\t1\\ivar:\tt_x#changed"));
            seen = 0;
        }
    }
    EXPECT_GT(slices, 2);
    std::vector<int> expected = containing(t, "var:\tt_x#", false);
    EXPECT_EQ(s.matches(), expected);
    EXPECT_EQ(expected.front(), 1);

    // Asked again on the unchanged tree, the kept result answers; a change makes it stale.
    ASSERT_TRUE(s.begin(t, query("var:\tt_x#")));
    EXPECT_TRUE(s.from_cache());
    EXPECT_FALSE(s.running());
    EXPECT_EQ(s.matches(), expected);
    ASSERT_TRUE(s.begin(t, query("var:\tt_x#", false, true)));
    EXPECT_FALSE(s.from_cache());
    s.finish();
    ASSERT_TRUE(t.set_node_info(1, "\\inode:\t1"));
    ASSERT_TRUE(s.begin(t, query("var:\tt_x#")));
    EXPECT_FALSE(s.from_cache());
    s.finish();
    EXPECT_EQ(s.matches(), containing(t, "var:\tt_x#", false));
    t.clear();
    ASSERT_TRUE(replay(scip_file, t));
    ASSERT_TRUE(s.begin(t, query("var:\tt_x#")));
    EXPECT_FALSE(s.from_cache());
}

TEST(NodeSearch, NextAndPreviousWrapAroundInNumberOrder)
{
    const std::vector<int> m{3, 8, 20};
    const struct {
        int current;
        bool forward;
        int next;
    } cases[] = {
        {0, true, 3},   {3, true, 8},   {8, true, 20},  {20, true, 3},  {5, true, 8},
        {25, true, 3},  {0, false, 20}, {20, false, 8}, {8, false, 3},  {3, false, 20},
        {1, false, 20}, {9, false, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drel::next_match(m, c.current, c.forward), c.next)
            << c.current << (c.forward ? " forward" : " backward");
    EXPECT_EQ(drel::next_match({}, 4, true), 0);
    EXPECT_EQ(drel::next_match({7}, 7, true), 7);
    EXPECT_EQ(drel::next_match({7}, 7, false), 7);
}

TEST(PathToRoot, DeepChainAndNodesOffTheTree)
{
    tree t;
    EXPECT_TRUE(drel::path_to_root(t, 1).empty());
    const int depth = 200000;
    chain(t, depth);
    const std::vector<int> path = drel::path_to_root(t, depth);
    ASSERT_EQ(static_cast<int>(path.size()), depth);
    for (int i = 0; i < depth; ++i)
        ASSERT_EQ(path[static_cast<std::size_t>(i)], i + 1);
    EXPECT_EQ(drel::path_to_root(t, 1), std::vector<int>{1});
    EXPECT_EQ(drel::path_to_root(t, 4).size(), 4u);
    for (int bad : {0, -1, depth + 1})
        EXPECT_TRUE(drel::path_to_root(t, bad).empty()) << bad;

    // A growing tree makes records for numbers it skipped; they hang from nothing yet.
    t.add_node(depth, depth + 3, 1);
    ASSERT_EQ(t.get_count(), depth + 1);
    EXPECT_TRUE(drel::path_to_root(t, depth + 1).empty());
    EXPECT_TRUE(drel::path_to_root(t, depth + 3).empty());
}
