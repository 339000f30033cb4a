// Inspecting a loaded tree in the program's window (run under an X server, e.g. Xvfb):
// pointer button 3 opening a node information window (the first time after a paint, when the
// nearest-node search indexes the picture and the window is created, and again), and browser
// mode's work per pointer motion (search, highlight, title on the status panel).
//   scripts/gen-trees --dir /tmp/trees
//   tests/support/with-xvfb build/bench/node_window_bench /tmp/trees/bnb-*.tree

#include "BenchWindow.h"
#include "tree/Corvane.h"
#include "frontend/DrawArea.h"
#include "graph/GraphInformation.h"
#include "graph/NodeInformation.h"
#include "tree/NodeWindowPool.h"
#include "tree/NormalModeCmd.h"
#include "tree/SwitchToSearcherCmd.h"
#include "tree/TreeDiagManager.h"
#include "tree/TreeSearcherCmd.h"

#include <X11/Intrinsic.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::msSince;
using bench::settle;

drel::Point<double> at(drel::tree& t, int k)
{
    return drel::Point<double>(t.get_Xcoord(k), t.get_Ycoord(k));
}

// Button 3 at node k until its window is on the screen, then OK; milliseconds to the window.
double openWindow(drel::Corvane* client, int k)
{
    const auto start = Clock::now();
    client->button3Press(at(client->getTree(), k));
    settle();
    const double ms = msSince(start);
    drel::TreeDiagManager* w = client->infoWindows()->window(client->getTree().is_displayed(k) - 1);
    if (w) {
        w->unpost();
        w->okPressed();
    }
    settle();
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s tree-file...\n", argv[0]);
        return 2;
    }
    auto* client = bench::startWindow("node_window_bench", "1000x800", [] { return new drel::Corvane; });

    std::printf("%9s | %12s %9s %9s | %12s %12s | %14s %14s  (ms)\n", "nodes", "first window",
                "index", "its step", "next window", "other node", "search/motion",
                "browse/motion");
    for (int i = 1; i < argc; ++i) {
        if (!bench::loadAndWait(client, argv[i]))
            continue;
        drel::tree& t = client->getTree();
        const int n = t.get_count();
        if (n < 2)
            continue;

        // Clicked at once: the nodes are not indexed yet.
        drel::NodeInformation* nodes = client->graphInformation()->nodeInformation();
        const double first = openWindow(client, 1);
        // The indexing done while idle, step by step.
        double index = 0, longestStep = 0;
        for (bool ready = nodes->indexed(); !ready;) {
            const auto start = Clock::now();
            ready = nodes->indexStep();
            const double ms = msSince(start);
            index += ms;
            longestStep = std::max(longestStep, ms);
        }
        const double next = openWindow(client, 1);
        const double other = openWindow(client, n / 2);

        // Pointer positions over the whole picture.
        std::mt19937 random(3);
        std::uniform_real_distribution<double> x(-0.05 * t.max_x, 1.05 * t.max_x);
        std::uniform_real_distribution<double> y(-0.05 * t.max_y, 1.05 * t.max_y);
        std::vector<drel::Point<double>> path(2000);
        for (auto& p : path)
            p = drel::Point<double>(x(random), y(random));

        auto start = Clock::now();
        volatile int found = 0;
        for (const auto& p : path)
            found = nodes->nodeNearest(p);
        (void)found;
        const double search = msSince(start) / static_cast<double>(path.size());

        client->browserCmd()->execute();
        start = Clock::now();
        for (const auto& p : path)
            client->searcherCmd()->searchAt(p);
        XSync(drel::theApplication->display(), False);
        const double browse = msSince(start) / static_cast<double>(path.size());
        client->searcherCmd()->endSearch();
        client->normalCmd()->execute();
        settle();

        std::printf("%9d | %12.1f %9.1f %9.1f | %12.1f %12.1f | %14.4f %14.4f\n", n, first, index,
                    longestStep, next, other, search, browse);
        std::fflush(stdout);
    }
    std::_Exit(0);
}
