// Picture model timings in the program's window (run under an X server, e.g. Xvfb):
// placing nodes, adding edges, a full repaint, and a repaint of a small part of the picture,
// for binary trees and for stars (one node with every other node as its child).
//   tests/support/with-xvfb build/bench/graph_bench [largest node count]

#include "BenchWindow.h"
#include "frontend/DrawArea.h"
#include "graph/EdgeInformation.h"
#include "graph/GraphInformation.h"
#include "graph/NodeInformation.h"
#include "graph/Plexor.h"

#include <X11/Intrinsic.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using bench::Clock;
using bench::msSince;
using bench::settle;

struct Shape {
    const char* name;
    int (*parent)(int node);
    double (*x)(int node, int count);
    double (*y)(int node);
};

int depth(int node)
{
    int d = 0;
    while (node > 1) {
        node /= 2;
        ++d;
    }
    return d;
}

// Binary tree numbered like a heap: level by level, spread over the width of the picture.
const Shape binary{"binary",
                   [](int node) { return node / 2; },
                   [](int node, int count) {
                       const int d = depth(node);
                       const double slots = std::ldexp(1.0, d);
                       return (node - slots + 0.5) / slots * count;
                   },
                   [](int node) { return 4.0 * depth(node); }};

// Every node under node 1, in one row.
const Shape star{"star",
                 [](int node) { return node == 1 ? 0 : 1; },
                 [](int node, int count) { return node == 1 ? count / 2.0 : node; },
                 [](int node) { return node == 1 ? 0.0 : 4.0; }};

void run(const Shape& shape, int count)
{
    drel::NodeInformation* nodes = drel::thePlexor->graphInformation()->nodeInformation();
    drel::EdgeInformation* edges = drel::thePlexor->graphInformation()->edgeInformation();
    drel::DrawArea* area = drel::theDrawArea;
    for (int i = 1; i <= drel::thePlexor->maxNodeCategories(); ++i)
        drel::thePlexor->nodeCategory(i)->setRadius(1.0);

    auto start = Clock::now();
    nodes->setNodeCount(count);
    const double sizing = msSince(start);
    start = Clock::now();
    for (int i = 1; i <= count; ++i)
        nodes->setNode(1 + i % 5, i, shape.x(i, count), shape.y(i), true, -1);
    const double placing = msSince(start);

    start = Clock::now();
    {
        drel::AdjacencyList alone(count, false);
        for (int i = 2; i <= count; ++i)
            alone.insertContent(shape.parent(i), drel::Edge(shape.parent(i), i, nullptr), i);
    }
    const double listAlone = msSince(start);

    start = Clock::now();
    for (int i = 2; i <= count; ++i)
        edges->draw(1, shape.parent(i), i);
    settle();
    const double connecting = msSince(start);

    double height = 0;
    for (int i = 1; i <= count; ++i)
        height = std::max(height, shape.y(i));
    const drel::Rect<double> world(-2, -2, count + 2, height + 2);
    area->setWorld(world, false);
    settle();

    start = Clock::now();
    area->repaint();
    settle();
    const double full = msSince(start);

    // A hundredth of the width at the bottom: the test still runs over everything.
    const double w = count / 100.0;
    area->setViewRect(drel::Rect<double>(count / 2.0, height - 4, count / 2.0 + w, height + 2));
    start = Clock::now();
    area->repaint();
    settle();
    const double part = msSince(start);
    area->setViewRect(world);

    // Both repaint callbacks over an area that nothing meets: the cost of the tests alone.
    drel::Rect<double> away[2] = {drel::Rect<double>(-1e9, -1e9, -1e9 + 1, -1e9 + 1),
                                  drel::Rect<double>()};
    start = Clock::now();
    drel::EdgeInformation::repaint(away, edges);
    drel::NodeInformation::repaint(away, nodes);
    const double scan = msSince(start);

    // The same size again, as every added node of an emulation asks for.
    start = Clock::now();
    nodes->setNodeCount(count);
    const double again = msSince(start);

    start = Clock::now();
    nodes->setNodeCount(0);
    const double dropping = msSince(start);

    std::printf("%-6s %7d nodes (ms): setNodeCount %6.1f, setNode %6.1f, edges %7.1f (list alone "
                "%6.1f), full repaint %7.1f, part repaint %7.1f, tests only %5.1f, setNodeCount again %5.1f, drop %5.1f\n",
                shape.name, count, sizing, placing, connecting, listAlone, full, part, scan,
                again, dropping);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    int largest = 1000000;
    if (argc > 1)
        largest = std::atoi(argv[1]);
    bench::startWindow(argv[0], "", [] { return new drel::Plexor(20, 1); });

    for (int count = 10000; count <= largest; count *= 10)
        for (const Shape* shape : {&binary, &star})
            run(*shape, count);
    return 0;
}
