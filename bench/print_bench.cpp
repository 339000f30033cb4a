// Printing complete trees to PostScript, PDF, SVG and PNG, in the program's window (run under an
// X server, e.g. Xvfb):
//   scripts/gen-trees --dir /tmp/trees
//   tests/support/with-xvfb build/bench/print_bench [--render] [--formats ps,pdf] /tmp/trees/bnb-*.tree
// For every file: load it (not timed), print the whole picture as "Write" does on A4 into each
// format (by default all four), and report the time and the process's CPU time (the wall time of
// a loaded machine misleads), the file's size and, for PostScript, the lines written; then the
// same for a view zoomed into a hundredth of the picture's width. With
// --render the files are also rendered at 72 dpi (Ghostscript, pdftoppm, rsvg-convert; a PNG
// is its own rendering) and that time is reported.

#include "BenchWindow.h"
#include "tree/Corvane.h"
#include "frontend/DrawArea.h"
#include "postscript/Postscript.h"

#include <X11/Intrinsic.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using bench::Clock;
using bench::cpuMs;
using bench::msSince;
using bench::settle;

long lines(const std::string& path)
{
    std::ifstream in(path);
    long n = 0;
    std::string line;
    while (std::getline(in, line))
        ++n;
    return n;
}

struct Result {
    double printMs = 0, cpuMs = 0, renderMs = -1;
    long bytes = 0, lines = 0;
};

Result printTo(const std::string& path, bool render)
{
    Result r;
    auto* writer = static_cast<drel::Postscript*>(drel::theDrawArea->postscript());
    writer->setPage(0, 0, 2);
    const auto start = Clock::now();
    const double cpu = cpuMs();
    writer->print(path.c_str());
    r.printMs = msSince(start);
    r.cpuMs = cpuMs() - cpu;
    struct stat s {};
    if (stat(path.c_str(), &s) == 0)
        r.bytes = static_cast<long>(s.st_size);
    const std::string format = path.substr(path.rfind('.') + 1);
    r.lines = format == "ps" ? lines(path) : -1;
    std::string command;
    if (format == "ps")
        command = "gs -q -dSAFER -dBATCH -dNOPAUSE -r72 -sDEVICE=png16m "
                  "-dDEVICEWIDTHPOINTS=592 -dDEVICEHEIGHTPOINTS=840 -sOutputFile=/dev/null ";
    else if (format == "pdf")
        command = "pdftoppm -r 72 -png ";
    else if (format == "svg")
        command = "rsvg-convert -d 72 -p 72 -f png ";
    if (render && !command.empty()) {
        const auto begin = Clock::now();
        const std::string tail = format == "pdf" ? " " + path + ".rendered" : "";
        if (std::system((command + path + tail + " >/dev/null 2>&1").c_str()) == 0)
            r.renderMs = msSince(begin);
        if (format == "pdf")
            std::remove((path + ".rendered-1.png").c_str());
    }
    return r;
}

}  // namespace

int main(int argc, char** argv)
{
    bool render = false;
    std::vector<const char*> files;
    std::vector<std::string> formats = {"ps", "pdf", "svg", "png"};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--render") == 0) {
            render = true;
        } else if (std::strcmp(argv[i], "--formats") == 0 && i + 1 < argc) {
            formats.clear();
            std::string list = argv[++i];
            for (std::size_t at = 0; at <= list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                formats.push_back(list.substr(at, comma - at));
                at = comma + 1;
            }
        } else {
            files.push_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s [--render] [--formats ps,pdf,svg,png] tree-file...\n",
                     argv[0]);
        return 2;
    }
    auto* client = bench::startWindow("print_bench", "1000x800", [] { return new drel::Corvane; });

    char dir[] = "/tmp/corvane-print-bench.XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    const std::string out = std::string(dir) + "/print.";

    std::printf("%9s %6s %4s | %10s %10s %12s %10s %10s\n", "nodes", "view", "file", "print ms",
                "cpu ms", "bytes", "lines", "render ms");
    auto report = [&](int n, const char* view) {
        for (const std::string& format : formats) {
            const Result r = printTo(out + format, render);
            std::printf("%9d %6s %4s | %10.1f %10.1f %12ld %10ld %10.1f\n", n, view,
                        format.c_str(), r.printMs, r.cpuMs, r.bytes, r.lines, r.renderMs);
            std::fflush(stdout);
            std::remove((out + format).c_str());
        }
    };
    for (const char* path : files) {
        if (!bench::loadAndWait(client, path))
            continue;
        const int n = client->getTree().get_count();
        report(n, "whole");

        const drel::Rect<double> world = drel::theDrawArea->worldRect();
        const double cx = (world.p1().x() + world.p2().x()) / 2;
        const double cy = (world.p1().y() + world.p2().y()) / 2;
        const double w = world.width() / 200;
        drel::theDrawArea->setViewRect(drel::Rect<double>(cx - w, cy - w, cx + w, cy + w));
        drel::theDrawArea->rescale(drel::RESCALE_ZOOM);
        settle();
        report(n, "1/100");
    }
    rmdir(dir);
    std::_Exit(0);
}
