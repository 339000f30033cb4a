#include <gtest/gtest.h>

#include <strings.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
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

// Runs fn in a child process under a limit of address space (not under AddressSanitizer, which
// reserves more than any limit at its start): a crash or an exhausted memory stays there. The
// child's exit status (fn's result; 128 + the signal when it died of one) and its peak resident
// size in kilobytes.
struct apart_result {
    int status = -1;
    long peak_kb = 0;
};

apart_result run_apart(const std::function<int()>& fn)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
#if !defined(__SANITIZE_ADDRESS__)
        const rlimit limit{1L << 30, 1L << 30};
        setrlimit(RLIMIT_AS, &limit);
#endif
        _exit(fn());
    }
    apart_result r;
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.peak_kb = usage.ru_maxrss;
    return r;
}

// A tree of `n` nodes in a chain with the given information texts (title "t<k>").
void texts(tree& t, const std::vector<std::string>& infos)
{
    t.clear();
    chain(t, static_cast<int>(infos.size()));
    for (std::size_t i = 0; i < infos.size(); ++i)
        t.set_node_info(static_cast<int>(i + 1),
                        ("\\it" + std::to_string(i + 1) + "\\i" + infos[i]).c_str());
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

namespace {

// Node numbers 1..n as a list.
std::vector<int> numbers(std::initializer_list<int> list)
{
    return std::vector<int>(list);
}

}  // namespace

TEST(NodeSearch, ExpressionsThatWouldCrashHoldOrExhaustAreRefusedPlainly)
{
    // Long texts of a's, as a solver's dump of a vector may be: what backtracking matchers
    // recurse on and repeat over without end.
    tree t;
    texts(t, {std::string(1000, 'a'), std::string(500, 'a') + "y", "x"});
    const struct {
        const char* expression;
        const char* said;  // a part of the message
    } cases[] = {
        {"(|)(\\1\\1)*", "Back references"},
        {"(.*)(.*)\\1\\2y", "Back references"},
        {"a{1000}{1000}{1000}", "too large"},
        {"(a{1000}){1000}", "too large"},
        {"(a{2}b{100,}){200}", "too large"},
        // Within every limit of the syntax, but more than the memory a search may take.
        {"(([^x]{1000}[[:alpha:]]{1000}[[:alnum:]]{1000}x{1000}(a|b|c|d){1000})"
         "([^x]{1000}[[:alpha:]]{1000}[[:alnum:]]{1000}x{1000}(a|b|c|d){1000}){1,2})",
         "too large"},
    };
    for (const auto& c : cases) {
        const apart_result r = run_apart([&] {
            node_search s;
            if (s.begin(t, query(c.expression, true)))
                return 2;
            return s.error().find(c.said) != std::string::npos ? 0 : 3;
        });
        EXPECT_EQ(r.status, 0) << c.expression << " (2: searched, 3: another message, 128+: "
                                                   "died of a signal)";
        // What a search may take, and the program's own pages, and no more.
        EXPECT_LT(r.peak_kb, 256 * 1024) << c.expression;
    }
}

TEST(NodeSearch, ExpressionSyntaxAsTheManualDescribesIt)
{
    tree t;
    texts(t, {"depth:\t12\nvar:\tx_17 <= 0", "VAR:\tX_18 >= 1", "bound: 3.5e+02", "lp iter 1234",
              "varx: 1", "a.b", "line one\nline two"});
    const struct {
        const char* expression;
        bool ignore_case;
        std::vector<int> found;
    } cases[] = {
        // POSIX extended: alternation, groups, counted repetition, bracket classes.
        {"x_1(7|8)", false, numbers({1})},
        {"x_1(7|8)", true, numbers({1, 2})},
        {"[[:digit:]]{4}", false, numbers({4})},
        {"[0-9]{1,1000}4$", false, numbers({4})},
        {"^var:", false, numbers({1})},
        {"e\\+0[0-9]$", false, numbers({3})},
        // Perl's classes and word boundaries.
        {"\\d+\\.\\d+", false, numbers({3})},
        {"\\bvar\\b", false, numbers({1})},
        {"\\bvar\\b", true, numbers({1, 2})},
        {"\\s>=\\s", false, numbers({2})},
        // "^" and "$" at every line of a text; "." never across a line.
        {"^line two$", false, numbers({7})},
        {"one.line", false, numbers({})},
        {"a\\.b", false, numbers({6})},
        // The titles ("t<k>") count too.
        {"^t[35]$", false, numbers({3, 5})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(search(t, query(c.expression, true, c.ignore_case)), c.found) << c.expression;
}

TEST(NodeSearch, NodesWithoutTextsMatchTheTitleTheyShow)
{
    // A run's nodes before their first text, and a tree read without texts.
    for (int standard : {1, 0}) {
        tree t;
        chain(t, 75);
        t.set_standard_information(standard);
        if (standard == 1) {
            ASSERT_TRUE(t.set_node_info(8, "\\inamed\\i"));
        }
        EXPECT_EQ(drel::node_title(t, 7), "node: 7\n");
        EXPECT_EQ(drel::node_title(t, 8), standard == 1 ? "named" : "node: 8\n");
        EXPECT_EQ(search(t, query("node: 7")), numbers({7, 70, 71, 72, 73, 74, 75}));
        EXPECT_EQ(search(t, query("^node: 7$", true)), numbers({7}));
        EXPECT_EQ(search(t, query("node: 8")).empty(), standard == 1) << standard;
    }
}

TEST(NodeSearch, ByOwnColourAsTheLegendCountsThem)
{
    tree t;
    chain(t, 6);
    t.set_under_colour(2, 4);
    t.set_under_colour(3, 4);
    t.set_under_colour(5, 25);  // outside the twenty: the legend's "Other colours"
    t.set_node_colour(1, 4);    // a highlight leaves the own colour alone
    auto colour = [](int c) {
        search_query q;
        q.by_colour = true;
        q.colour = c;
        return q;
    };
    const struct {
        int colour;
        std::vector<int> found;
    } cases[] = {
        {4, numbers({2, 3})}, {1, numbers({1, 4, 6})}, {0, numbers({5})}, {7, numbers({})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(search(t, colour(c.colour)), c.found) << c.colour;
        EXPECT_EQ(static_cast<int>(c.found.size()), t.colour_counts()[c.colour]) << c.colour;
    }
    node_search s;
    for (int bad : {-1, 21}) {
        EXPECT_FALSE(s.begin(t, colour(bad))) << bad;
        EXPECT_FALSE(s.error().empty());
    }

    // Kept until a colour changes; a text query with the same fields is another query.
    ASSERT_TRUE(s.begin(t, colour(4)));
    s.finish();
    ASSERT_TRUE(s.begin(t, colour(4)));
    EXPECT_TRUE(s.from_cache());
    t.set_under_colour(6, 4);
    ASSERT_TRUE(s.begin(t, colour(4)));
    EXPECT_FALSE(s.from_cache());
    s.finish();
    EXPECT_EQ(s.matches(), numbers({2, 3, 6}));
    search_query text = colour(4);
    text.by_colour = false;
    text.text = "node: 6";
    EXPECT_EQ(search(t, text), numbers({6}));
}
