// Loading complete tree files into the tree client, from loadFile to the end of the first complete
// paint, in the program's window (run under an X server, e.g. Xvfb):
//   scripts/gen-trees --dir /tmp/trees
//   tests/support/with-xvfb build/bench/corvane_bench /tmp/trees/bnb-*.tree
// For every file: the whole load, then the same work step by step (reading, layout, handing nodes
// and edges to the picture model, drawing), a full repaint (the "Repaint" command) and a
// RepaintTree (layout, picture model and drawing again).

#include "BenchWindow.h"
#include "Corvane.h"
#include "DrawArea.h"
#include "EdgeInformation.h"
#include "GraphInformation.h"
#include "NodeInformation.h"
#include "tree_reader.h"

#include <X11/Intrinsic.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::msSince;
using bench::settle;

struct Times {
    double load = 0, read = 0, layout = 0, model = 0, draw = 0, repaint = 0, repaintTree = 0;
};

Times measure(drel::Corvane* client, const char* path)
{
    Times t;
    drel::DrawArea* area = drel::theDrawArea;

    // The whole load, as File > Load runs it.
    auto start = Clock::now();
    FILE* f = std::fopen(path, "r");
    if (!f)
        return t;
    client->loadFile(f, path);
    std::fclose(f);
    XSync(drel::theApplication->display(), False);
    t.load = msSince(start);
    settle();

    // The same work again, step by step as PaintTree does it.
    drel::tree& tree = client->getTree();
    start = Clock::now();
    drel::read_complete_tree(path, tree);
    t.read = msSince(start);
    if (tree.is_empty())
        return t;

    start = Clock::now();
    double maxX = 0, maxY = 0;
    tree.position_tree(maxX, maxY);
    t.layout = msSince(start);

    drel::NodeInformation* nodes = client->graphInformation()->nodeInformation();
    drel::EdgeInformation* edges = client->graphInformation()->edgeInformation();
    const int n = tree.get_count();
    start = Clock::now();
    nodes->setNodeCount(n);
    for (int i = 1; i <= n; ++i)
        nodes->setNode(tree.get_node_colour(i), i, tree.get_Xcoord(i), tree.get_Ycoord(i), true,
                       -1);
    for (int i = 1; i <= tree.edge_count; ++i)
        edges->draw(1, tree.getnode_edge_first(i), tree.getnode_edge_sec(i));
    XSync(drel::theApplication->display(), False);
    t.model = msSince(start);

    const double r = client->nodeRadius();
    const double w = maxX + 2 * r, h = maxY + 2 * r, m = n > 12 ? 0.05 : 0.125;
    start = Clock::now();
    area->setWorld(drel::Rect<double>(-m * w, -m * h, w + m * w, h + m * h), false);
    XSync(drel::theApplication->display(), False);
    t.draw = msSince(start);
    settle();

    start = Clock::now();
    area->repaint();
    XSync(drel::theApplication->display(), False);
    t.repaint = msSince(start);
    settle();

    start = Clock::now();
    client->RepaintTree();
    XSync(drel::theApplication->display(), False);
    t.repaintTree = msSince(start);
    settle();
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s tree-file...\n", argv[0]);
        return 2;
    }
    auto* client = bench::startWindow("corvane_bench", "1000x800", [] { return new drel::Corvane; });

    std::printf("%9s %10s | %9s %9s %9s %9s %9s | %9s %11s  (ms)\n", "nodes", "load", "read",
                "layout", "model", "draw", "sum", "Repaint", "RepaintTree");
    for (int i = 1; i < argc; ++i) {
        Times t = measure(client, argv[i]);
        std::printf("%9d %10.1f | %9.1f %9.1f %9.1f %9.1f %9.1f | %9.1f %11.1f\n",
                    client->getTree().get_count(), t.load, t.read, t.layout, t.model, t.draw,
                    t.read + t.layout + t.model + t.draw, t.repaint, t.repaintTree);
        std::fflush(stdout);
    }
    std::_Exit(0);
}
