// Finding nodes in a tree of a million nodes (or the count given) whose texts look like a SCIP
// run's ("node:\tN (0x...)" as title, depth, branching variable and bound as information):
//
//     find_bench [NODES]
//
// Times a text search over all titles and texts (plain, ignoring case, and two expressions), the
// same search asked a second time (the kept result), the search in slices of the size the window
// uses, a node number typed and the path of the deepest node to the root. Best of five runs,
// wall clock and processor time; on a machine others share the processor time is the steadier.
// The picture's part of a find (moving the view, drawing marks) is timed by find_gui_bench.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "BenchTiming.h"
#include "tree/core/node_search.h"
#include "tree/core/tree.h"

namespace {

using bench::bestOf;
using bench::Clock;
using bench::Figure;
using bench::msSince;

// A binary tree of n nodes, numbered breadth first, with SCIP-like texts.
void build(drel::tree& t, int n)
{
    t.add_node(0, 1, 3);
    for (int k = 2; k <= n; ++k)
        t.add_node(k / 2, k, 3 + k % 3);
    char text[256];
    unsigned seed = 12345;
    for (int k = 1; k <= n; ++k) {
        int depth = 0;
        for (int p = k; p > 1; p /= 2)
            ++depth;
        seed = seed * 1103515245u + 12345u;
        const int var = static_cast<int>(seed >> 16) % 500;
        std::snprintf(text, sizeof text,
                      "\\inode:\\t%d (0x55ee%08x)\\idepth:\\t%d\\nvar:\\tt_x#%d#%d [0,1] %s "
                      "1.000000\\nbound:\\t%d.%06d",
                      k, seed, depth, var, var % 97, (k % 2) ? ">=" : "<=",
                      1000 + static_cast<int>(seed % 300), k % 1000000);
        t.set_node_info(k, text);
    }
}

void report(const char* name, const Figure& t, std::size_t matches)
{
    std::printf("  %-44s %8.1f ms wall %8.1f ms cpu  %zu matches\n", name, t.wall, t.cpu, matches);
}

}  // namespace

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000000;
    drel::tree t;
    const auto began = Clock::now();
    build(t, n);
    std::printf("tree of %d nodes with texts built in %.0f ms\n", t.get_count(), msSince(began));

    struct {
        const char* label;
        const char* text;
        bool regex;
        bool ignore_case;
    } queries[] = {
        {"text \"var:\\tt_x#417#\"", "var:\\tt_x#417#", false, false},
        {"text \"VAR:\\tT_X#417#\", case ignored", "VAR:\\tT_X#417#", false, true},
        {"expression \"^var:\tt_x#41[0-9]#\"", "^var:\tt_x#41[0-9]#", true, false},
        {"expression \"bound:\t1(0|1)[0-9]{2}\\.\", case ign.", "bound:\t1(0|1)[0-9]{2}\\.", true,
         true},
        {"text found nowhere", "no such text", false, false},
    };
    for (const auto& q : queries) {
        drel::search_query query;
        query.text = q.text;
        query.regex = q.regex;
        query.ignore_case = q.ignore_case;
        std::size_t found = 0;
        // A fresh search each run: the kept result is timed below.
        const Figure first = bestOf(5, [&] {
            drel::node_search s;
            s.begin(t, query);
            s.finish();
            found = s.matches().size();
        });
        report(q.label, first, found);
        drel::node_search s;
        s.begin(t, query);
        s.finish();
        const Figure again = bestOf(5, [&] {
            s.begin(t, query);
            s.finish();
        });
        report("  the same again", again, s.matches().size());
        // Slices of 16384 nodes, as the window takes them between its other work.
        double longest = 0;
        const Figure sliced = bestOf(3, [&] {
            drel::node_search p;
            p.begin(t, query);
            bool done = false;
            while (!done) {
                const auto w = Clock::now();
                done = p.step(16384);
                longest = std::max(longest, msSince(w));
            }
        });
        std::printf("  %-44s %8.1f ms wall, longest slice %.2f ms\n", "  in slices of 16384 nodes",
                    sliced.wall, longest);
    }

    int number = 0;
    const Figure parse = bestOf(5, [&] { number = drel::parse_node_number(" #999,999 "); });
    report("number typed \" #999,999 \"", parse, number ? 1 : 0);
    std::size_t length = 0;
    const Figure path = bestOf(5, [&] { length = drel::path_to_root(t, n).size(); });
    std::printf("  %-44s %8.3f ms wall %8.3f ms cpu  %zu nodes\n", "path of the last node", path.wall,
                path.cpu, length);
    return 0;
}
