// Emulation of the tree client: a time-stamped run replayed in the program's window (run under
// an X server, e.g. Xvfb):
//   scripts/gen-trees --timed --nodes 10000 100000 1000000 --dir /tmp/trees
//   tests/support/with-xvfb build/bench/emulation_bench /tmp/trees/bnb-100000-timed.tree
// replays the run in a chosen time of 1 ms (every wait 0) and reports the time from
// "Start Emulation" to the stop, the peak memory and how long the window waited for its events
// at worst, and the window's CPU time meanwhile; --every lays out and paints after every event
// instead of once per run of events. A run written as real solvers write theirs (chains of
// ancestors recoloured, many incumbents) comes from
//   scripts/gen-trees --shape solver --timed --nodes 1140000 --dir /tmp/trees
//   tests/support/with-xvfb build/bench/emulation_bench --load /tmp/trees/bnb-1000000.tree
// loads the complete tree file of the same run, for its peak memory and the window's worst wait;
// a time-stamped run or a gzip file ("gzip -k") is loaded as File > Load takes it, the
// progress pass of a run included.
//   build/bench/emulation_bench --checks /tmp/gz/bnb-1000000-timed.tree.gz
// times the reads that a load of a gzip file once made in one call each (no display needed).
//   tests/support/with-xvfb build/bench/emulation_bench --jump /tmp/trees/bnb-1000000-timed.tree
// times the jump of View > Progress to a quarter, half, three quarters and the end of the run.
//   scripts/gen-trees --timed --nodes 20000 --events-per-hundredth 500 --dir /tmp/paced
//   tests/support/with-xvfb build/bench/emulation_bench --scale1 /tmp/paced/bnb-20000-timed.tree
// replays at scale 1.0 and reports how late the events were performed after their due time.
//   tests/support/with-xvfb build/bench/emulation_bench --in 5000 tests/data/solver-output/p18.default_feature.tree
// replays the run in a chosen time (milliseconds) and reports how long it took: the waits
// between its events, each a fraction of a millisecond or more, add up to the chosen time.

#include "BenchWindow.h"
#include "tree/Corvane.h"
#include "frontend/DrelApplication.h"
#include "tree/ShowDialogCmd.h"
#include "tree/EmulationCmd.h"
#include "tree/ProgressData.h"
#include "frontend/core/InputFile.h"
#include "tree/core/emulation_time.h"
#include "tree/core/progress_model.h"

#include <X11/Intrinsic.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::Clock;
using bench::msSince;

double cpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long peakKilobytes()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

using bench::terminalStdin;

drel::Application* startProgram()
{
    terminalStdin();
    bench::startWindow("emulation_bench", "1000x800", [] { return new drel::Corvane; });
    return drel::theApplication;
}

bool loadFile(const char* path)
{
    FILE* f = std::fopen(path, "r");
    if (!f) {
        std::perror(path);
        return false;
    }
    drel::theTreeClient->loadFile(f, path);
    std::fclose(f);
    return true;
}

// The window's own CPU time (its thread's) on the wall clock, sampled every millisecond by a
// thread of its own: on a loaded machine the wall clock shows how long other programs held the
// processor too, the CPU time between a moment and now only the work the window did.
class CpuTrace {
public:
    void start()
    {
        pthread_getcpuclockid(pthread_self(), &_clock);
        _origin = Clock::now();
        _sampler = std::thread([this] {
            while (!_stop) {
                sample();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~CpuTrace()
    {
        _stop = true;
        if (_sampler.joinable())
            _sampler.join();
    }
    double now() const
    {
        timespec t{};
        clock_gettime(_clock, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
    // The window's CPU time at the last sample not after `when` (before the first: 0).
    double at(Clock::time_point when)
    {
        const double ms = std::chrono::duration<double, std::milli>(when - _origin).count();
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = std::upper_bound(_samples.begin(), _samples.end(), std::make_pair(ms, 1e300));
        return it == _samples.begin() ? 0.0 : std::prev(it)->second;
    }

private:
    void sample()
    {
        const double cpu = now();
        const double ms = msSince(_origin);
        std::lock_guard<std::mutex> lock(_mutex);
        _samples.emplace_back(ms, cpu);
    }
    clockid_t _clock{};
    Clock::time_point _origin;
    std::mutex _mutex;
    std::vector<std::pair<double, double>> _samples;
    std::thread _sampler;
    std::atomic<bool> _stop{false};
};
CpuTrace* cpuTrace = nullptr;

// How late a timer that asks to run every 50 ms runs at worst: how long the window may wait
// for its events during the replay, and how much of that the window itself worked.
struct Ticks {
    Clock::time_point due;
    double worst = 0;
    double worstCpu = 0;
};
Ticks ticks;
constexpr unsigned long tickMs = 50;

void tick(XtPointer, XtIntervalId*)
{
    ticks.worst = std::max(ticks.worst, msSince(ticks.due));
    if (cpuTrace)
        ticks.worstCpu = std::max(ticks.worstCpu, cpuTrace->now() - cpuTrace->at(ticks.due));
    ticks.due = Clock::now() + std::chrono::milliseconds(tickMs);
    XtAppAddTimeOut(drel::theApplication->appContext(), tickMs, tick, nullptr);
}

// At scale 1.0: how long after its due time the next event was still waiting, sampled every
// millisecond.
struct Lag {
    Clock::time_point start;
    double worst = 0;
    double sum = 0;
    long samples = 0;
};
Lag lag;

void sample(XtPointer, XtIntervalId*)
{
    drel::EmulationCmd* e = drel::theTreeClient->emulationCmd();
    if (e->isStopped())
        return;
    const double late = msSince(lag.start) - static_cast<double>(drel::time_stamp_ms(e->current()));
    if (late > 0) {
        lag.worst = std::max(lag.worst, late);
        lag.sum += late;
    }
    ++lag.samples;
    XtAppAddTimeOut(drel::theApplication->appContext(), 1, sample, nullptr);
}

// chosenMs: the time chosen for the replay; 1 makes every wait 0, below 0 the scale stays 1.0.
int replay(const char* path, bool every, long long chosenMs)
{
    const bool scaleOne = chosenMs < 0;
    drel::Application* application = startProgram();
    XtAppContext context = application->appContext();
    if (!loadFile(path))
        return 2;
    drel::EmulationCmd* e = drel::theTreeClient->emulationCmd();
    e->setPaintEveryEvent(every);
    if (!scaleOne)
        e->setChosenTime(static_cast<int>(chosenMs / 3600000), static_cast<int>(chosenMs / 60000 % 60),
                         static_cast<int>(chosenMs / 1000 % 60), static_cast<int>(chosenMs % 1000));
    XSync(application->display(), False);
    const long before = peakKilobytes();
    static CpuTrace trace;
    trace.start();
    cpuTrace = &trace;

    ticks.due = Clock::now() + std::chrono::milliseconds(tickMs);
    XtAppAddTimeOut(context, tickMs, tick, nullptr);
    const Clock::time_point start = Clock::now();
    const double cpuStart = cpuSeconds();
    lag.start = start;
    if (scaleOne)
        XtAppAddTimeOut(context, 1, sample, nullptr);
    e->execute();
    // The run is over when the last frame of it is shown.
    while (!e->isStopped() || drel::theTreeClient->frameInProgress())
        XtAppProcessEvent(context, XtIMAll);
    XSync(application->display(), False);
    const double total = msSince(start);

    drel::Corvane* client = drel::theTreeClient;
    std::printf("run              %s%s\n", path,
                every ? " (painted after every event)" : scaleOne ? " (scale 1.0)" : "");
    std::printf("nodes            %d (painted %d)\n", client->getTree().get_count(),
                client->paintedNodes());
    std::printf("start to stop    %.2f s (%.2f s CPU)", total / 1000.0, cpuSeconds() - cpuStart);
    if (chosenMs > 1)
        std::printf(" for a chosen time of %.2f s", chosenMs / 1000.0);
    std::printf("\n");
    std::printf("peak memory      %.1f MB (%.1f MB before the start)\n", peakKilobytes() / 1024.0,
                before / 1024.0);
    std::printf("window waited    %.0f ms at worst for a 50 ms timer (longest piece of a frame %.0f ms, %.0f ms CPU)\n",
                ticks.worst, client->longestPiece(), client->longestPieceCpu());
    std::printf("window worked    %.0f ms of CPU at worst while the timer was due\n", ticks.worstCpu);
    if (scaleOne)
        std::printf("events late      %.1f ms at worst, %.2f ms on average over %ld samples\n",
                    lag.worst, lag.samples ? lag.sum / lag.samples : 0.0, lag.samples);
    const Clock::time_point paintStart = Clock::now();
    client->RepaintTree();
    XSync(application->display(), False);
    std::printf("one paint        %.2f s (the final tree laid out and painted again)\n",
                msSince(paintStart) / 1000.0);
    std::fflush(stdout);
    std::_Exit(0);
}

// The jump of View > Progress: the tree of a moment built from the file, before the start, at
// a quarter, half, three quarters and the end of the run.
int jump(const char* path)
{
    drel::Application* application = startProgram();
    if (!loadFile(path))
        return 2;
    drel::EmulationCmd* e = drel::theTreeClient->emulationCmd();
    const long long total = drel::time_stamp_ms(e->total());
    std::printf("run              %s (%.2f s of file time)\n", path, total / 1000.0);
    for (int quarter = 1; quarter <= 4; ++quarter) {
        const long long ms = total * quarter / 4;
        XSync(application->display(), False);
        const Clock::time_point start = Clock::now();
        const double cpu = cpuSeconds();
        e->jumpTo(ms);
        XSync(application->display(), False);
        std::printf("jump to %3d%%     %.2f s wall, %.2f s CPU, %d nodes\n", quarter * 25,
                    msSince(start) / 1000.0, cpuSeconds() - cpu,
                    drel::theTreeClient->getTree().get_count());
    }
    std::fflush(stdout);
    std::_Exit(0);
}

int loadComplete(const char* path)
{
    drel::Application* application = startProgram();
    XtAppContext context = application->appContext();
    // A big file is read and its picture made in pieces while the window answers: the
    // timer's worst wait from the start of the load is the window's.
    ticks.due = Clock::now() + std::chrono::milliseconds(tickMs);
    XtAppAddTimeOut(context, tickMs, tick, nullptr);
    const Clock::time_point start = Clock::now();
    const double cpuStart = cpuSeconds();
    if (!loadFile(path))
        return 2;
    while (drel::theTreeClient->loadInProgress()
           || drel::theTreeClient->progressData().passRunning())
        XtAppProcessEvent(context, XtIMAll);
    const double read = msSince(start);
    while (drel::theTreeClient->frameInProgress())
        XtAppProcessEvent(context, XtIMAll);
    XSync(application->display(), False);
    std::printf("file             %s\n", path);
    std::printf("nodes            %d\n", drel::theTreeClient->getTree().get_count());
    std::printf("load and paint   %.2f s (%.2f s CPU; read %.2f s)\n", msSince(start) / 1000.0,
                cpuSeconds() - cpuStart, read / 1000.0);
    std::printf("window waited    %.0f ms at worst for a 50 ms timer while loading (longest piece %.0f ms, %.0f ms CPU)\n",
                ticks.worst, drel::theTreeClient->longestPiece(), drel::theTreeClient->longestPieceCpu());
    std::printf("load pieces      the longest %.0f ms (%.0f ms CPU) checking and reading the file\n",
                drel::theTreeClient->longestLoadPiece(), drel::theTreeClient->longestLoadPieceCpu());
    std::printf("peak memory      %.1f MB\n", peakKilobytes() / 1024.0);
    std::fflush(stdout);
    std::_Exit(0);
}

// The reads a load once made of a gzip file in one call each, on the event loop: the check,
// the total time of a run and the length of the content (the counting pass of a complete tree
// with counts, the progress pass of a run). What the window waited for, each.
int checksAtOnce(const char* path)
{
    const auto timed = [](const char* what, const std::function<void()>& work) {
        const Clock::time_point start = Clock::now();
        const double cpu = cpuSeconds();
        work();
        std::printf("%-16s %.0f ms (%.0f ms CPU) in one call\n", what, msSince(start),
                    (cpuSeconds() - cpu) * 1000.0);
    };
    std::printf("file             %s\n", path);
    timed("check", [path] {
        drel::InputFile in;
        if (!in.open(path) || !in.verify())
            std::printf("(refused)\n");
    });
    timed("total time", [path] {
        drel::time_stamp t;
        drel::read_last_time_stamp(path, t);
    });
    timed("content size", [path] {
        drel::InputFile in;
        if (in.open(path))
            in.size();
    });
    // The progress pass of a run: its opening, then pieces of 50,000 events (what View >
    // Progress once read between two looks at the window) and of 4,000 (between two looks at
    // the clock now).
    drel::progress_file_pass pass;
    timed("pass opening", [&] { pass.open(path); });
    for (long long events : {50000LL, 4000LL}) {
        drel::progress_model model;
        pass.open(path);
        double worst = 0.0;
        long pieces = 0;
        while (!pass.done()) {
            const double cpu = cpuSeconds();
            pass.step(model, events);
            worst = std::max(worst, (cpuSeconds() - cpu) * 1000.0);
            ++pieces;
        }
        std::printf("pass pieces      %ld of %lld events, the longest %.1f ms CPU\n", pieces, events, worst);
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2)
        return replay(argv[1], false, 1);
    if (argc == 3 && std::strcmp(argv[1], "--every") == 0)
        return replay(argv[2], true, 1);
    if (argc == 3 && std::strcmp(argv[1], "--scale1") == 0)
        return replay(argv[2], false, -1);
    if (argc == 4 && std::strcmp(argv[1], "--in") == 0 && std::atoll(argv[2]) > 1)
        return replay(argv[3], false, std::atoll(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--jump") == 0)
        return jump(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0)
        return loadComplete(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--checks") == 0)
        return checksAtOnce(argv[2]);
    std::fprintf(stderr, "usage: %s [--every | --scale1 | --jump | --in MS] timed-run | --load tree-file | --checks gzip-file\n",
                 argv[0]);
    return 2;
}
