// View > Statistics and View > Overview on a loaded tree (run under an X server, e.g. Xvfb):
// counting the whole tree and a subtree, the statistics window's count and chart, the
// overview's image built anew, and panning the main view from the overview (a drag of the
// rectangle, one step per frame, each step waited for until the server has drawn it), beside
// the same pans made with the middle button's drag for comparison.
//   scripts/gen-trees --nodes 1000000 --dir /tmp/trees
//   tests/support/with-xvfb build/bench/statistics_overview_bench /tmp/trees/bnb-1000000.tree

#include "BenchWindow.h"
#include "frontend/DrawArea.h"
#include "frontend/ViewCmds.h"
#include "tree/Corvane.h"
#include "tree/ShowDialogCmd.h"
#include "tree/OverviewDiag.h"
#include "tree/StatisticsDiag.h"
#include "tree/core/tree_statistics.h"

#include <X11/Intrinsic.h>

#include <algorithm>
#include <cmath>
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

// The median of `runs` runs of fn, each ended by a round trip to the server.
Figure measure(int runs, const std::function<void()>& fn)
{
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        const double c = cpuMs();
        fn();
        XSync(drel::theApplication->display(), False);
        wall.push_back(msSince(start));
        cpu.push_back(cpuMs() - c);
    }
    return {median(wall), median(cpu)};
}

void print(const char* what, const Figure& f)
{
    std::printf("%-44s %9.2f ms  (%.2f ms CPU)\n", what, f.wall, f.cpu);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s tree-file...\n", argv[0]);
        return 2;
    }
    auto* client =
        bench::startWindow("statistics_overview_bench", "1000x800", [] { return new drel::Corvane; });
    for (int i = 1; i < argc; ++i) {
        if (!bench::loadAndWait(client, argv[i]))
            continue;
        drel::tree& t = client->getTree();
        const int n = t.get_count();
        std::printf("%s: %d nodes\n", argv[i], n);

        std::vector<int> scratch;
        print("count, whole tree", measure(9, [&] { drel::count_tree_statistics(t, 1, scratch); }));
        print("count, subtree of a child of the root",
              measure(9, [&] { drel::count_tree_statistics(t, 2, scratch); }));

        client->statisticsCmd()->execute();
        settle();
        drel::StatisticsDiag& stats = *client->statisticsCmd()->dialog();
        print("statistics window: count and chart", measure(9, [&] { stats.refresh(); }));
        stats.okPressed();
        settle();

        client->overviewCmd()->execute();
        settle();
        drel::OverviewDiag& overview = *client->overviewCmd()->dialog();
        print("overview: image built and shown", measure(9, [&] { overview.rebuild(); }));
        print("overview: rectangle redrawn", measure(9, [&] { overview.redraw(); }));

        // Zoomed in some wheel steps around the centre, then panned right and back.
        drel::DrawArea& area = *drel::theDrawArea;
        for (int steps : {3, 8}) {
            area.fitImageCmd()->execute();
            settle();
            const drel::Rect<int> device = area.deviceRect();
            const drel::Point<int> centre((device.p1().x() + device.p2().x()) / 2,
                                          (device.p1().y() + device.p2().y()) / 2);
            for (int k = 0; k < steps; ++k)
                area.wheelZoomCmd()->step(true, centre, 100000u * static_cast<unsigned>(steps)
                                                            + 10u * static_cast<unsigned>(k));
            settle();
            const drel::overview_map::box box = overview.rectangle();
            const int x0 = (box.x0 + box.x1) / 2, y0 = (box.y0 + box.y1) / 2;
            overview.press(x0, y0);
            int x = x0, step = 2;
            double moved = 0;
            const Figure pan = measure(60, [&] {
                // There and back, so that the world's edge never stops the pan.
                if (x + step > x0 + 40 || x + step < x0 - 40)
                    step = -step;
                x += step;
                const double before = area.visibleRect().p1().x();
                overview.drag(x, y0);
                moved += std::abs(area.visibleRect().p1().x() - before);
            });
            overview.release();
            char what[96];
            std::snprintf(what, sizeof what, "pan from the overview, zoom 1.25^%d, 2 px", steps);
            std::printf("%-44s %9.2f ms  (%.2f ms CPU)  %.0f frames per second (view moved %.0f px in all)\n",
                        what, pan.wall, pan.cpu, 1000.0 / std::max(pan.wall, 1e-3),
                        moved * area.transform().sx);
            // The same way in main-window pixels with the middle button's drag.
            const int mainStep =
                std::max(1, static_cast<int>(2 / overview.map().sx * area.transform().sx + 0.5));
            int done = 0, dir = 1;
            const Figure drag = measure(60, [&] {
                if (done + dir > 20 || done + dir < -20)
                    dir = -dir;
                done += dir;
                area.draggingCmd()->scrollBy(dir * mainStep, 0);
            });
            std::snprintf(what, sizeof what, "same pan by the middle button's drag (%d px)", mainStep);
            std::printf("%-44s %9.2f ms  (%.2f ms CPU)  %.0f frames per second\n", what, drag.wall,
                        drag.cpu, 1000.0 / std::max(drag.wall, 1e-3));
        }
        overview.okPressed();
        settle();
        std::fflush(stdout);
    }
    std::_Exit(0);
}
