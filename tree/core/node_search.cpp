// Finding nodes. A text search reads every node's two texts once; on a tree of a million nodes
// that is some hundred megabytes of text for strstr or the expression, which is why the search
// can go in slices between the window's other work and why the last complete result is kept:
// stepping through the matches, or asking again after closing the dialog, should not read it all
// again.

#include "node_search.h"

#include <cctype>
#include <climits>
#include <cstring>

#include <algorithm>

#include <re2/re2.h>

namespace drel {

std::string node_title(const basic_tree& t, int k)
{
    const char* title = t.is_standard_information() == 1 ? t.get_node_short(k) : "";
    return title && *title ? std::string(title) : "node: " + std::to_string(k) + "\n";
}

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

text_matcher::text_matcher() = default;
text_matcher::~text_matcher() = default;

namespace {

// RE2's word for an escape it does not know; a digit after the backslash is a back reference.
std::string expression_error(const re2::RE2& re)
{
    const std::string& arg = re.error_arg();
    if (re.error_code() == re2::RE2::ErrorBadEscape && arg.size() == 2 && arg[1] >= '1'
        && arg[1] <= '9')
        return "Back references such as " + arg + " cannot be searched for.";
    if (re.error_code() == re2::RE2::ErrorPatternTooLarge)
        return "The expression is too large to search for.";
    return "Not an expression: " + re.error() + ".";
}

// At least how many atoms the expression stands for once its counted repetitions are written
// out, as the expression library does before its memory budget is consulted: "[^x]{1000}"
// a hundred times over would take it a hundred megabytes. Stops counting past `limit`.
long long expanded_size(const std::string& e, long long limit)
{
    // Per open group: what it holds so far, and its last item (what a count repeats).
    std::vector<long long> total{0}, last{0};
    for (std::size_t i = 0; i < e.size() && total.front() <= limit; ++i) {
        long long item = 1;
        const char c = e[i];
        if (c == '\\') {
            ++i;
        } else if (c == '[') {
            // A bracket expression is one atom; "]" first in it is a member.
            std::size_t j = i + 1;
            if (j < e.size() && e[j] == '^')
                ++j;
            if (j < e.size() && e[j] == ']')
                ++j;
            for (; j < e.size() && e[j] != ']'; ++j)
                if (e[j] == '\\')
                    ++j;
                else if (e[j] == '[' && j + 1 < e.size() && e[j + 1] != '\0'
                         && std::strchr(":.=", e[j + 1])) {
                    const std::size_t end = e.find(std::string(1, e[j + 1]) + "]", j + 2);
                    j = end == std::string::npos ? e.size() : end + 1;
                }
            i = j;
        } else if (c == '(') {
            total.push_back(0);
            last.push_back(0);
            continue;
        } else if (c == ')' && total.size() > 1) {
            item = total.back();
            total.pop_back();
            last.pop_back();
        } else if (c == '{') {
            // {n} and {n,m} write out n or m copies, {n,} one more than n.
            long long low = 0, high = -1;
            std::size_t j = i + 1;
            for (; j < e.size() && std::isdigit(static_cast<unsigned char>(e[j])); ++j)
                low = std::min(low * 10 + (e[j] - '0'), limit + 1);
            if (j < e.size() && e[j] == ',') {
                const std::size_t from = ++j;
                long long m = 0;
                for (; j < e.size() && std::isdigit(static_cast<unsigned char>(e[j])); ++j)
                    m = std::min(m * 10 + (e[j] - '0'), limit + 1);
                high = j > from ? m : low + 1;
            }
            if (j > i + 1 && j < e.size() && e[j] == '}') {
                const long long copies = std::max({low, high, 1LL});
                total.back() = std::min(total.back() + last.back() * (copies - 1), limit + 1);
                last.back() = std::min(last.back() * copies, limit + 1);
                i = j;
                continue;
            }
        } else if (c == '|' || c == '*' || c == '+' || c == '?') {
            if (c == '|')
                last.back() = 0;
            continue;
        }
        total.back() = std::min(total.back() + item, limit + 1);
        last.back() = item;
    }
    long long all = 0;
    for (long long t : total)
        all = std::min(all + t, limit + 1);
    return all;
}

}  // namespace

bool text_matcher::compile(const search_query& query)
{
    re_.reset();
    compiled_ = false;
    error_.clear();
    fold_ = query.ignore_case;
    needle_ = decode_search_text(query.text, query.regex);
    if (needle_.empty()) {
        error_ = "Nothing to find: the text is empty.";
        return false;
    }
    if (!query.regex) {
        compiled_ = true;
        return true;
    }
    if (expanded_size(needle_, MaxAtoms) > MaxAtoms) {
        error_ = "The expression is too large to search for.";
        return false;
    }
    // The POSIX syntax with Perl's classes (\d, \w, \s) and word boundaries, line by line: "^"
    // and "$" stand at the lines of an information text, and "." keeps to one.
    re2::RE2::Options options;
    options.set_posix_syntax(true);
    options.set_perl_classes(true);
    options.set_word_boundary(true);
    options.set_one_line(false);
    options.set_case_sensitive(!fold_);
    options.set_never_capture(true);
    options.set_max_mem(MaxMemory);
    options.set_log_errors(false);
    auto re = std::make_unique<re2::RE2>(needle_, options);
    if (!re->ok()) {
        error_ = expression_error(*re);
        return false;
    }
    re_ = std::move(re);
    compiled_ = true;
    return true;
}

bool text_matcher::matches(const char* text) const
{
    if (!compiled_ || !text || !*text)
        return false;
    if (re_)
        return re2::RE2::PartialMatch(text, *re_);
    return (fold_ ? strcasestr(text, needle_.c_str()) : std::strstr(text, needle_.c_str()))
           != nullptr;
}

unsigned long node_search::generation(const basic_tree& t) const
{
    return query_.by_colour ? t.colour_generation() : t.text_generation();
}

bool node_search::matches(int k) const
{
    const tree_node* node = tree_->get_node(k);
    if (query_.by_colour) {
        const int c = node->under_colour;
        return query_.colour == 0 ? c < 1 || c > 20 : c == query_.colour;
    }
    if (!node->node_short.empty() && tree_->is_standard_information() == 1)
        return matcher_.matches(node->node_short.c_str())
               || matcher_.matches(node->node_info.c_str());
    return matcher_.matches(node_title(*tree_, k)) || matcher_.matches(node->node_info.c_str());
}

bool node_search::begin(const basic_tree& t, const search_query& query)
{
    clear();
    error_.clear();
    from_cache_ = false;
    if (query.by_colour ? query.colour < 0 || query.colour > 20 : !matcher_.compile(query)) {
        error_ = query.by_colour ? "Not a colour of the legend." : matcher_.error();
        return false;
    }
    tree_ = &t;
    query_ = query;
    count_ = t.get_count();
    generation_ = generation(t);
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
    if (tree_->get_count() != count_ || generation(*tree_) != generation_) {
        count_ = tree_->get_count();
        generation_ = generation(*tree_);
        next_ = 1;
        matches_.clear();
    }
    if (next_ > count_)
        return true;
    const long last = std::min<long>(count_, next_ + std::max(budget, 1L) - 1);
    for (long k = next_; k <= last; ++k)
        if (matches(static_cast<int>(k)))
            matches_.push_back(static_cast<int>(k));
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
