// Finding nodes in a loaded tree, in the program's window (run under an X server, e.g. Xvfb):
//   scripts/gen-trees --dir /tmp/trees
//   tests/support/with-xvfb build/bench/find_gui_bench /tmp/trees/bnb-*.tree
// For every file, each the median of five runs, wall clock and the viewer's CPU time, every step
// ended by an XSync so that the server's drawing counts:
//   number   Find of a node number from the fitted view: the view moved and zoomed so that the
//            node is 12 pixels across, the picture drawn, the node ringed
//   next     Next to the following match of a text (a move within the zoomed view)
//   text     a text search over all titles and texts with its rings drawn (the slices run one
//            after the other), and the longest turn of the event loop while it runs from the
//            toolkit in slices
//   again    the same search asked again, its rings still on the picture
//   path     the path of the deepest node drawn and listed (one run)
// The texts are those of scripts/gen-trees ("var:\tx490" and so on).

#include "BenchWindow.h"
#include "frontend/DrawArea.h"
#include "frontend/ViewCmds.h"
#include "graph/GraphInformation.h"
#include "graph/NodeInformation.h"
#include "tree/Corvane.h"
#include "tree/FindMarks.h"
#include "tree/Finder.h"

#include <X11/Intrinsic.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::Clock;
using bench::cpuMs;
using bench::Figure;
using bench::median;
using bench::msSince;
using bench::settle;

Figure time(const std::function<void()>& step, const std::function<void()>& prepare = [] {})
{
    std::vector<double> wall, cpu;
    for (int i = 0; i < 5; ++i) {
        prepare();
        settle();
        const auto start = Clock::now();
        const double c = cpuMs();
        step();
        XSync(drel::theApplication->display(), False);
        cpu.push_back(cpuMs() - c);
        wall.push_back(msSince(start));
    }
    settle();
    return Figure{median(wall), median(cpu)};
}

Figure time1(const std::function<void()>& step)
{
    settle();
    const auto start = Clock::now();
    const double c = cpuMs();
    step();
    XSync(drel::theApplication->display(), False);
    Figure f{msSince(start), cpuMs() - c};
    settle();
    return f;
}

// One turn of the event loop: whatever is due, work procedures included (a process that waits
// for an event with nothing else to come would not run them).
void spinOnce(XtAppContext context)
{
    bool fired = false;
    XtAppAddTimeOut(context, 1, [](XtPointer p, XtIntervalId*) { *static_cast<bool*>(p) = true; },
                    &fired);
    while (!fired)
        XtAppProcessEvent(context, XtIMAll);
}

void fit()
{
    drel::theDrawArea->setViewRect(drel::theDrawArea->worldRect());
    drel::theDrawArea->rescale(drel::RESCALE_REPAINT);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s tree-file...\n", argv[0]);
        return 2;
    }
    auto* client = bench::startWindow("find_gui_bench", "1000x800", [] { return new drel::Corvane; });
    std::printf("%9s | %15s %15s | %15s %9s %15s | %15s  (ms wall/cpu)\n", "nodes", "number",
                "next", "text", "slice", "again", "path");
    for (int i = 1; i < argc; ++i) {
        if (!bench::loadAndWait(client, argv[i]))
            continue;
        drel::tree& t = client->getTree();
        const int n = t.get_count();
        if (n < 2)
            continue;
        drel::Finder& finder = *client->finder();

        int k = n / 3;
        const Figure number = time([&] { finder.findNumber(k); }, [&] {
            fit();
            k += 7;
        });

        drel::search_query query;
        query.text = "var:\\tx49";
        Figure text = time([&] {
            finder.findText(query);
            finder.finishSearch();
        }, [&] {
            // A fresh search each time, not the kept result: an unrelated search in between.
            // The rings are forgotten rather than cleared: they are drawn the same again, and
            // a repaint of the whole picture for each run would take longer than the runs.
            finder.treeReplaced();
            drel::search_query other;
            other.text = "no such text";
            finder.findText(other);
            finder.finishSearch();
        });
        const std::size_t matches = finder.matches().size();
        const Figure again = time([&] {
            finder.findText(query);
            finder.finishSearch();
        });

        // The same search from the toolkit, slice by slice, as the window runs it.
        finder.treeReplaced();
        drel::search_query other;
        other.text = "no such text";
        finder.findText(other);
        finder.finishSearch();
        settle();
        double slice = 0;
        finder.findText(query);
        while (finder.searching()) {
            const auto start = Clock::now();
            spinOnce(drel::theApplication->appContext());
            slice = std::max(slice, msSince(start));
        }
        settle();

        fit();
        finder.findNumber(n / 2);
        settle();
        const Figure next = time([&] { finder.step(true); });

        int deepest = 1, depth = 0;
        for (int c = 1; c <= n; c += std::max(1, n / 5000)) {
            const int d = static_cast<int>(drel::path_to_root(t, c).size());
            if (d > depth) {
                depth = d;
                deepest = c;
            }
        }
        // One run: a path where there was none.
        fit();
        settle();
        const Figure path = time1([&] { finder.showPath(deepest); });

        std::printf("%9d | %7.1f/%7.1f %7.1f/%7.1f | %7.1f/%7.1f %9.1f %7.1f/%7.1f | %7.1f/%7.1f"
                    "  (%zu matches, path of %d)\n",
                    n, number.wall, number.cpu, next.wall, next.cpu, text.wall, text.cpu, slice,
                    again.wall, again.cpu, path.wall, path.cpu, matches, depth);
        std::fflush(stdout);
    }
    std::_Exit(0);
}
