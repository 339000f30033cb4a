// Loading complete tree files into the tree client and working with the picture, in the program's
// window (run under an X server, e.g. Xvfb):
//   scripts/gen-trees --dir /tmp/trees
//   tests/support/with-xvfb build/bench/corvane_bench [--repeat N] /tmp/trees/bnb-*.tree
// For every file: the whole load (loadFile to the end of the first complete paint), then the same
// work step by step (reading, layout, handing nodes and edges to the picture model, drawing), a
// full repaint (the "Repaint" command), a RepaintTree (layout, picture model and drawing again),
// a wheel step in at the middle of the fitted view and one back out, a Repaint zoomed in to
// about 1 % of the nodes and a scroll by 10 % of that view, and
// frames per second of a pan of the zoomed-in view dragged with the middle button. Every time is
// the median of N runs (default 3), wall clock and the viewer's own CPU time; the peak resident
// memory of the whole process is taken after the file. With CORVANE_BENCH_SERVER_PID set to the
// X server's process ID, the server's CPU time of every step is shown too. Under callgrind
// (--collect-atstart=no) every step is dumped as its own part, named after the step, for
// repeatable instruction counts.

#include "BenchWindow.h"
#include "tree/Corvane.h"
#include "frontend/DrawArea.h"
#include "frontend/DrelApplication.h"
#include "frontend/ViewCmds.h"
#include "graph/GraphInformation.h"
#include "graph/NodeInformation.h"
#include "tree/core/tree_reader.h"

#include <X11/Intrinsic.h>
#include <sys/resource.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) (void)(name)
#endif

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::cpuMs;
using bench::median;
using bench::msSince;
using bench::settle;

// CPU time of the X server in ms when CORVANE_BENCH_SERVER_PID names its process (clock ticks,
// so steps of a few ms read as 0 or 10), else 0.
double serverMs()
{
    static const char* pid = std::getenv("CORVANE_BENCH_SERVER_PID");
    if (!pid)
        return 0;
    FILE* f = std::fopen((std::string("/proc/") + pid + "/stat").c_str(), "r");
    if (!f)
        return 0;
    char buffer[1024];
    const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    buffer[got] = 0;
    // Fields 14 and 15 (user and system time) follow the command name in parentheses.
    const char* p = std::strrchr(buffer, ')');
    unsigned long utime = 0, stime = 0;
    if (!p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &utime,
                          &stime) != 2)
        return 0;
    return (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
}

struct Figure : bench::Figure {
    double server = 0;
};

int repeats = 3;

// Median wall and CPU time of `step` (ended by an XSync, so that the server's drawing counts),
// with `prepare` run untimed before each run.
Figure time(const char* name, const std::function<void()>& step,
            const std::function<void()>& prepare = [] {})
{
    std::vector<double> wall, cpu, server;
    for (int i = 0; i < repeats; ++i) {
        prepare();
        settle();
        CALLGRIND_TOGGLE_COLLECT;
        const auto start = Clock::now();
        const double cpuStart = cpuMs(), serverStart = serverMs();
        step();
        XSync(drel::theApplication->display(), False);
        cpu.push_back(cpuMs() - cpuStart);
        server.push_back(serverMs() - serverStart);
        wall.push_back(msSince(start));
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(name);
        settle();
    }
    return Figure{{median(wall), median(cpu)}, median(server)};
}

struct Times {
    Figure load, read, layout, model, draw, repaint, repaintTree, wheelIn, wheelOut, zoomed, scroll;
    double panFps = 0;
    long peakKb = 0;
    int zoomedNodes = 0;
};

int nodesIn(drel::Corvane* client, const drel::Rect<double>& view)
{
    const drel::NodeInformation* nodes = client->graphInformation()->nodeInformation();
    int n = 0;
    for (int i = 1; i <= nodes->count(); ++i)
        if (const drel::Node* node = nodes->node(i))
            n += node->x >= view.p1().x() && node->x <= view.p2().x() && node->y >= view.p1().y()
                 && node->y <= view.p2().y();
    return n;
}

// A view of the window's shape around a node in the middle of the numbering that shows about
// 1 % of the nodes, kept inside the world.
drel::Rect<double> zoomedView(drel::Corvane* client)
{
    drel::DrawArea* area = drel::theDrawArea;
    const drel::Rect<double> world = area->worldRect();
    const drel::Rect<int> device = area->deviceRect();
    const double aspect = double(device.width() + 1) / (device.height() + 1);
    const drel::Node* middle =
        client->graphInformation()->nodeInformation()->node(client->getTree().get_count() / 2);
    const double cx = middle ? middle->x : world.p1().x() + world.width() / 2;
    const double cy = middle ? middle->y : world.p1().y() + world.height() / 2;
    const int target = std::max(client->getTree().get_count() / 100, 1);
    double w = std::sqrt(0.01 * world.width() * world.height() * aspect);
    drel::Rect<double> view;
    for (int round = 0; round < 8; ++round) {
        w = std::min(w, world.width());
        const double h = std::min(w / aspect, world.height());
        const double x = std::min(std::max(cx, world.p1().x() + w / 2), world.p2().x() - w / 2);
        const double y = std::min(std::max(cy, world.p1().y() + h / 2), world.p2().y() - h / 2);
        view = drel::Rect<double>(x - w / 2, y - h / 2, x + w / 2, y + h / 2);
        const int shown = nodesIn(client, view);
        if (shown == 0 || std::abs(shown - target) < target / 10)
            break;
        w *= std::sqrt(double(target) / shown);
    }
    return view;
}

Times measure(drel::Corvane* client, const char* path)
{
    Times t;
    drel::DrawArea* area = drel::theDrawArea;

    // The whole load, as File > Load runs it (a big file in pieces).
    t.load = time("load", [&] { bench::loadAndWait(client, path); });

    // The same work again, step by step as PaintTree does it.
    drel::tree& tree = client->getTree();
    t.read = time("read", [&] { drel::read_complete_tree(path, tree); });
    if (tree.is_empty())
        return t;
    drel::NodeInformation* nodes = client->graphInformation()->nodeInformation();
    // PaintTree lets the old picture go before it lays a tree read whole out.
    nodes->setNodeCount(0);
    double maxX = 0, maxY = 0;
    t.layout = time("layout", [&] { tree.position_tree(maxX, maxY); });

    const int n = tree.get_count();
    // The load painted the same tree, so the client hands over all n nodes.
    t.model = time("model", [&] {
        nodes->setNodeCount(n);
        client->HandTreeToPicture();
    });

    const double r = client->nodeRadius();
    const double w = maxX + 2 * r, h = maxY + 2 * r, m = n > 12 ? 0.05 : 0.125;
    t.draw = time("draw", [&] {
        area->setWorld(drel::Rect<double>(-m * w, -m * h, w + m * w, h + m * h), false);
    });

    t.repaint = time("Repaint", [&] { area->repaint(); });
    t.repaintTree = time("RepaintTree", [&] { client->RepaintTree(); });

    // The wheel as the window gets it: steps far apart in time, so that none joins the last.
    const drel::Rect<int> device = area->deviceRect();
    const drel::Point<int> centre((device.p1().x() + device.p2().x()) / 2,
                                  (device.p1().y() + device.p2().y()) / 2);
    unsigned long wheelTime = 0;
    auto wheel = [&](bool in) {
        wheelTime += 100000;
        area->wheelZoomCmd()->step(in, centre, wheelTime);
    };
    auto fit = [&] { area->fitImageCmd()->execute(); };
    t.wheelIn = time("wheel step in", [&] { wheel(true); }, fit);
    t.wheelOut = time("wheel step out", [&] { wheel(false); }, [&] {
        fit();
        wheel(true);
    });
    fit();

    const drel::Rect<double> view = zoomedView(client);
    auto zoomIn = [&] {
        area->setViewRect(view);
        area->rescale(drel::RESCALE_ZOOM);
    };
    zoomIn();
    // The window's aspect may show more than the view asked for.
    t.zoomedNodes = nodesIn(client, area->visibleRect());
    t.zoomed = time("zoomed Repaint", [&] { area->repaint(); });
    t.scroll = time(
        "zoomed scroll", [&] {
            area->translateView(view.width() / 10, view.height() / 10);
            area->rescale(drel::RESCALE_SCROLL);
        },
        zoomIn);

    // A pan: the middle button dragged 5 pixels right and 3 up per motion event, every event
    // drawn to the end before the next.
    zoomIn();
    settle();
    const int frames = 60;
    const auto start = Clock::now();
    area->button2Motion(500, 400);
    for (int i = 1; i <= frames; ++i) {
        area->button2Motion(500 - 5 * i, 400 + 3 * i);
        XSync(drel::theApplication->display(), False);
    }
    area->buttonRelease(Button2);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    t.panFps = frames / seconds;
    area->setViewRect(area->worldRect());
    area->rescale(drel::RESCALE_ZOOM);
    settle();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    t.peakKb = usage.ru_maxrss;
    return t;
}

}  // namespace

int main(int argc, char** argv)
{
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--repeat") == 0) {
        repeats = std::max(std::atoi(argv[2]), 1);
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: %s [--repeat N] tree-file...\n", argv[0]);
        return 2;
    }
    drel::Corvane* client =
        bench::startWindow("corvane_bench", "1000x800", [] { return new drel::Corvane; });

    std::printf("medians of %d runs; ms wall (ms CPU of the viewer, of the X server)\n", repeats);
    for (int i = first; i < argc; ++i) {
        Times t = measure(client, argv[i]);
        auto row = [](const char* name, const Figure& f) {
            std::printf("  %-34s %9.1f  (%9.1f %9.1f)\n", name, f.wall, f.cpu, f.server);
        };
        std::printf("%s: %d nodes\n", argv[i], client->getTree().get_count());
        row("loadFile to end of first paint", t.load);
        row("  read", t.read);
        row("  layout", t.layout);
        row("  picture model", t.model);
        row("  first paint (setWorld)", t.draw);
        row("full-view Repaint", t.repaint);
        row("RepaintTree", t.repaintTree);
        row("wheel step in, fitted view", t.wheelIn);
        row("wheel step out to it", t.wheelOut);
        std::printf("  zoomed in to about 1 %% of the nodes: %d in the window\n", t.zoomedNodes);
        row("  Repaint", t.zoomed);
        row("  10 % scroll", t.scroll);
        std::printf("  %-34s %9.1f frames/s\n", "middle-button pan", t.panFps);
        std::printf("  %-34s %9.1f MB\n", "peak memory (process, so far)", t.peakKb / 1024.0);
        std::fflush(stdout);
    }
    std::_Exit(0);
}
