#ifndef DREL_NODE_SEARCH_H
#define DREL_NODE_SEARCH_H

// Finding nodes without a display: a node by its number, nodes by a text in their titles and
// information texts, stepping through what was found, and a node's way up to the root.

#include <regex.h>

#include <string>
#include <vector>

#include "basic_tree.h"

namespace drel {

// What the user asks for in a text search.
struct search_query {
    std::string text;
    bool regex = false;        // a POSIX extended regular expression instead of a plain text
    bool ignore_case = false;

    bool operator==(const search_query& o) const
    {
        return text == o.text && regex == o.regex && ignore_case == o.ignore_case;
    }
};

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
// ignored); an expression goes to regcomp.
class text_matcher {
public:
    text_matcher() = default;
    ~text_matcher();
    text_matcher(const text_matcher&) = delete;
    text_matcher& operator=(const text_matcher&) = delete;

    // False with error() set when the expression does not compile (or the text is empty).
    bool compile(const search_query& query);
    bool matches(const char* text) const;
    const std::string& error() const { return error_; }

private:
    void release();
    bool compiled_ = false;
    bool regex_ = false;
    bool fold_ = false;
    std::string needle_;  // folded when case is ignored
    regex_t re_{};
    std::string error_;
};

// A text search over a tree, run at once or in slices, and the nodes it found in number order.
// A node matches when its title (short text) or its information text does. The last complete
// result is kept: the same query on the unchanged tree is answered without looking at a text.
class node_search {
public:
    // Starts a search; false with error() when the query cannot be compiled (nothing is
    // searched then and the previous matches are dropped). The tree must outlive the search.
    bool begin(const basic_tree& t, const search_query& query);
    // Looks at about `budget` more nodes; true once every node has been looked at. A tree that
    // changed meanwhile is searched again from its first node.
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
