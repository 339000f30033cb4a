// Search progress without a display:
//   scripts/gen-trees --timed --nodes 1000000 --dir /tmp/trees
//   build/bench/progress_bench /tmp/trees/bnb-1000000-timed.tree
// reports the one pass over the run (events read, samples made, CPU and wall time), the redraw
// of the chart at several window sizes (cairo on an image surface, the replay clock half-way so
// that the faint and the full curves are both drawn), and what feeding the model costs per event
// as the online reader feeds it (the clock read and the model's operation), against reading the
// same events without a model.

#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "tree/core/emulation_time.h"
#include "tree/core/paint_pacer.h"
#include "tree/core/progress_chart.h"
#include "tree/core/progress_model.h"
#include "tree/core/tree_stream.h"

namespace {

using bench::cpuMs;

double wallMs()
{
    return drel::paint_pacer::now_ms();
}

// Reads every event of the file; with a model, feeds it as the online reader does.
long long readAll(const char* path, drel::progress_model* model, bool clockPerEvent)
{
    drel::tree_stream in;
    if (!in.open(path) || !drel::skip_time_stamped_header(in))
        return -1;
    drel::tree_event e;
    drel::time_stamp t;
    long long events = 0;
    const double start = wallMs();
    while (drel::read_time_stamp(in, t)) {
        if (!drel::read_timed_event(in, e))
            continue;
        ++events;
        if (!model)
            continue;
        model->set_time(clockPerEvent ? static_cast<long long>((wallMs() - start) / 10)
                                      : drel::time_stamp_ms(t) / 10);
        drel::apply_progress_event(*model, e);
    }
    return events;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: progress_bench TIMED_TREE_FILE...\n");
        return 2;
    }
    const drel::progress_settings settings = drel::make_progress_settings("3", "bound:");
    for (int a = 1; a < argc; ++a) {
        const char* path = argv[a];
        std::printf("%s\n", path);

        drel::progress_model model(settings);
        drel::progress_file_pass pass;
        if (!pass.open(path)) {
            std::printf("  not a time-stamped tree file\n");
            continue;
        }
        double c0 = cpuMs(), w0 = wallMs();
        while (pass.step(model, 50000)) {
        }
        std::printf("  pass: %zu samples, %.0f ms CPU, %.0f ms wall\n", model.samples().size(),
                    cpuMs() - c0, wallMs() - w0);

        drel::progress_view view;
        view.clock_cs = model.end_time() / 2;
        const int sizes[][2] = {{400, 300}, {1000, 700}, {1920, 1080}, {3840, 2160}};
        for (const auto& size : sizes) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size[0], size[1]);
            cairo_t* cr = cairo_create(s);
            drel::progress_style style;
            drel::draw_progress_chart(cr, size[0], size[1], model, style, view);  // warm up
            const int repeat = 10;
            double worst = 0;
            c0 = cpuMs();
            for (int i = 0; i < repeat; ++i) {
                const double w = wallMs();
                style.log_gap = i % 2 == 1;
                drel::draw_progress_chart(cr, size[0], size[1], model, style, view);
                cairo_surface_flush(s);
                worst = std::max(worst, wallMs() - w);
            }
            std::printf("  redraw %4dx%-4d: %.1f ms CPU each, worst %.1f ms wall\n", size[0], size[1],
                        (cpuMs() - c0) / repeat, worst);
            cairo_destroy(cr);
            cairo_surface_destroy(s);
        }

        c0 = cpuMs();
        const long long events = readAll(path, nullptr, false);
        const double readOnly = cpuMs() - c0;
        drel::progress_model fed(settings);
        c0 = cpuMs();
        readAll(path, &fed, true);
        const double withModel = cpuMs() - c0;
        std::printf("  %lld events read: %.0f ms CPU without a model, %.0f ms CPU feeding it "
                    "(%.0f ns per event for the model and its clock)\n",
                    events, readOnly, withModel, (withModel - readOnly) * 1e6 / std::max(1LL, events));
    }
    return 0;
}
