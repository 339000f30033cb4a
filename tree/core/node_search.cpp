// Finding nodes. A text search reads every node's two texts once; on a tree of a million nodes
// that is some hundred megabytes of text for strstr or regexec, which is why the search can go
// in slices between the window's other work and why the last complete result is kept: stepping
// through the matches, or asking again after closing the dialog, should not read it all again.

#include "node_search.h"

#include <cctype>
#include <climits>
#include <cstring>

#include <algorithm>

namespace drel {

int parse_node_number(const std::string& text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto blank = [&](std::size_t k) { return text[k] == ' ' || text[k] == '\t'; };
    while (i < n && blank(i))
        ++i;
    if (i < n && text[i] == '#')
        ++i;
    long long value = 0;
    bool digits = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (value > INT_MAX)
                return 0;
            digits = true;
        } else if ((c == ',' || c == '_' || c == ' ') && digits && i + 1 < n && text[i + 1] >= '0'
                   && text[i + 1] <= '9') {
            // a separator of thousands, between two digits
        } else {
            break;
        }
    }
    while (i < n && blank(i))
        ++i;
    if (!digits || i != n)
        return 0;
    return static_cast<int>(value);
}

std::string decode_search_text(const std::string& typed, bool regex)
{
    std::string out;
    out.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c != '\\' || i + 1 == typed.size()) {
            out += c;
            continue;
        }
        const char e = typed[++i];
        if (e == 't')
            out += '\t';
        else if (e == 'n')
            out += '\n';
        else if (regex) {
            out += '\\';
            out += e;
        } else {
            out += e;
        }
    }
    return out;
}

text_matcher::~text_matcher()
{
    release();
}

void text_matcher::release()
{
    if (compiled_ && regex_)
        regfree(&re_);
    compiled_ = false;
}

bool text_matcher::compile(const search_query& query)
{
    release();
    error_.clear();
    regex_ = query.regex;
    fold_ = query.ignore_case;
    needle_ = decode_search_text(query.text, query.regex);
    if (needle_.empty()) {
        error_ = "Nothing to find: the text is empty.";
        return false;
    }
    if (!regex_) {
        compiled_ = true;
        return true;
    }
    // Line by line: "^" and "$" stand at the lines of an information text, and "." keeps to one.
    const int flags = REG_EXTENDED | REG_NOSUB | REG_NEWLINE | (fold_ ? REG_ICASE : 0);
    const int code = regcomp(&re_, needle_.c_str(), flags);
    if (code != 0) {
        char message[256];
        regerror(code, &re_, message, sizeof message);
        error_ = message;
        // regcomp leaves nothing to free after a failure.
        return false;
    }
    compiled_ = true;
    return true;
}

bool text_matcher::matches(const char* text) const
{
    if (!compiled_ || !text || !*text)
        return false;
    if (regex_)
        return regexec(&re_, text, 0, nullptr, 0) == 0;
    return (fold_ ? strcasestr(text, needle_.c_str()) : std::strstr(text, needle_.c_str()))
           != nullptr;
}

bool node_search::begin(const basic_tree& t, const search_query& query)
{
    clear();
    error_.clear();
    from_cache_ = false;
    if (!matcher_.compile(query)) {
        error_ = matcher_.error();
        return false;
    }
    tree_ = &t;
    query_ = query;
    count_ = t.get_count();
    generation_ = t.text_generation();
    next_ = 1;
    if (kept_.tree == &t && kept_.count == count_ && kept_.generation == generation_
        && kept_.query == query) {
        matches_ = kept_.matches;
        next_ = count_ + 1;
        from_cache_ = true;
    }
    return true;
}

bool node_search::step(long budget)
{
    if (!tree_)
        return true;
    if (tree_->get_count() != count_ || tree_->text_generation() != generation_) {
        count_ = tree_->get_count();
        generation_ = tree_->text_generation();
        next_ = 1;
        matches_.clear();
    }
    if (next_ > count_)
        return true;
    const long last = std::min<long>(count_, next_ + std::max(budget, 1L) - 1);
    for (long k = next_; k <= last; ++k) {
        const tree_node* node = tree_->get_node(static_cast<int>(k));
        if (matcher_.matches(node->node_short.c_str()) || matcher_.matches(node->node_info.c_str()))
            matches_.push_back(static_cast<int>(k));
    }
    next_ = static_cast<int>(last + 1);
    if (next_ <= count_)
        return false;
    kept_.tree = tree_;
    kept_.count = count_;
    kept_.generation = generation_;
    kept_.query = query_;
    kept_.matches = matches_;
    return true;
}

void node_search::finish()
{
    while (!step(1L << 20)) {
    }
}

void node_search::clear()
{
    tree_ = nullptr;
    count_ = 0;
    next_ = 1;
    matches_.clear();
}

int next_match(const std::vector<int>& matches, int current, bool forward)
{
    if (matches.empty())
        return 0;
    if (forward) {
        auto at = std::upper_bound(matches.begin(), matches.end(), current);
        return at == matches.end() ? matches.front() : *at;
    }
    if (current == 0)
        return matches.back();
    auto at = std::lower_bound(matches.begin(), matches.end(), current);
    return at == matches.begin() ? matches.back() : *(at - 1);
}

std::vector<int> path_to_root(const basic_tree& t, int number)
{
    std::vector<int> path;
    const int n = t.get_count();
    if (number < 1 || number > n || t.is_empty())
        return path;
    int k = number;
    // Every step goes to a parent; more steps than nodes can only be a loop.
    while (k >= 1 && k <= n && static_cast<int>(path.size()) < n) {
        path.push_back(k);
        const tree_node* node = t.get_node(k);
        if (node == t.root) {
            std::reverse(path.begin(), path.end());
            return path;
        }
        k = node->parent;
    }
    // Not joined to the root (a node of a growing tree whose parent has not come yet).
    path.clear();
    return path;
}

}  // namespace drel
