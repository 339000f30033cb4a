#ifndef DREL_NODE_SEARCH_H
#define DREL_NODE_SEARCH_H

// Finding nodes without a display: a node by its number, nodes by a text in their titles and
// information texts or by their colour, stepping through what was found, and a node's way up
// to the root.

#include <memory>
#include <string>
#include <vector>

#include "basic_tree.h"

namespace re2 {
class RE2;
}

namespace drel {

// What the user asks for: a text, or (by_colour) the nodes of one own colour.
struct search_query {
    std::string text;
    bool regex = false;        // a regular expression instead of a plain text
    bool ignore_case = false;
    bool by_colour = false;
    int colour = 0;            // 1..20, or 0 for every colour outside them (the legend's rows)

    bool operator==(const search_query& o) const
    {
        return by_colour == o.by_colour
               && (by_colour ? colour == o.colour
                             : text == o.text && regex == o.regex && ignore_case == o.ignore_case);
    }
};

// The title a node shows in its window, in a path and to a search: its short text, or
// "node: N" and a line feed when it has none (a tree without texts, or a run's node before its
// first text).
std::string node_title(const basic_tree& t, int k);

// The node number a typed text names: digits with blanks around them and an optional '#'
// before them, as a solver's log writes them ("48213", "#48213"); separators of thousands (','
// '_' and blanks between digits) are skipped. 0 when the text names no number or one beyond int.
int parse_node_number(const std::string& text);

// A typed search text as the texts hold it: "\t" is a tab and "\n" a line feed, as in the tree
// file, since a text field takes neither. For a plain text "\\" is one backslash (and a
// backslash before any other character stands for that character); an expression keeps its
// other escapes for the expression's own syntax.
std::string decode_search_text(const std::string& typed, bool regex);

// One compiled query. A plain text is compared byte by byte (ASCII letters folded when case is
// ignored). An expression is matched in time linear in the text and within MaxMemory: whatever a
// user types, one node's texts cannot hold the window up or take the machine's memory, so
// what needs backtracking (back references) is refused with a message.
class text_matcher {
public:
    text_matcher();
    ~text_matcher();
    text_matcher(const text_matcher&) = delete;
    text_matcher& operator=(const text_matcher&) = delete;

    // False with error() set when the expression does not compile (or the text is empty).
    bool compile(const search_query& query);
    bool matches(const char* text) const;
    bool matches(const std::string& text) const { return matches(text.c_str()); }
    const std::string& error() const { return error_; }

    // What the compiled expression and its matching may take, in bytes.
    static constexpr long long MaxMemory = 32 << 20;
    // How many atoms an expression may stand for with its counted repetitions written out.
    static constexpr long long MaxAtoms = 10000;

private:
    bool compiled_ = false;
    bool fold_ = false;
    std::string needle_;  // folded when case is ignored
    std::unique_ptr<re2::RE2> re_;
    std::string error_;
};

// A search over a tree, run at once or in slices, and the nodes it found in number order. A node
// matches when its title (node_title) or its information text does, or, by colour, when its own
// colour is the one asked for. The last complete result is kept: the same query on the
// unchanged tree is answered without looking at a node.
class node_search {
public:
    // Starts a search; false with error() when the query cannot be compiled (nothing is
    // searched then and the previous matches are dropped). The tree must outlive the search.
    bool begin(const basic_tree& t, const search_query& query);
    // Looks at about `budget` more nodes; true once every node has been looked at. A tree whose
    // texts (or, by colour, colours) changed meanwhile is searched again from its first node.
    bool step(long budget);
    // Runs the search begun to its end.
    void finish();
    bool running() const { return tree_ != nullptr && next_ <= count_; }
    // Drops the matches (and the search in progress); the kept result stays for the next begin.
    void clear();

    const std::string& error() const { return error_; }
    // The matches so far, ascending.
    const std::vector<int>& matches() const { return matches_; }
    // Whether the last begin was answered from the kept result.
    bool from_cache() const { return from_cache_; }

private:
    // What makes a result stale for this query.
    unsigned long generation(const basic_tree& t) const;
    bool matches(int k) const;

    const basic_tree* tree_ = nullptr;
    int count_ = 0;
    int next_ = 1;
    unsigned long generation_ = 0;
    search_query query_;
    text_matcher matcher_;
    std::vector<int> matches_;
    std::string error_;
    bool from_cache_ = false;

    struct kept_result {
        const basic_tree* tree = nullptr;
        int count = 0;
        unsigned long generation = 0;
        search_query query;
        std::vector<int> matches;
    } kept_;
};

// The match after (forward) or before `current` in the ascending list, wrapping around at
// either end; with current 0 (none yet) the first or the last. 0 for an empty list.
int next_match(const std::vector<int>& matches, int current, bool forward);

// The nodes from the root down to node `number`, root first, along the parent links; empty for
// a number that is not a node of the tree. A link that leads outside the tree or back into the
// walk ends it, so that a damaged tree cannot make it run on.
std::vector<int> path_to_root(const basic_tree& t, int number);

}  // namespace drel

#endif
