// Online mode of the tree client (a solver piped into the viewer), in the program's window (run
// under an X server, e.g. Xvfb):
//   scripts/gen-trees --online --nodes 1000000 --dir /tmp/trees
//   tests/support/with-xvfb build/bench/online_bench /tmp/trees/bnb-1000000.online
// Throughput: a writer thread pushes the stream into standard input as fast as the pipe takes
// it; reported are the lines per second, the time to the final picture and the peak memory.
// A solver that floods its log (a node, 100 MiB of 100-character log lines, a node) is the same
// measurement on another stream:
//   { printf '$#TYPE: COMPLETE TREE\n$#TIME: SET\n$-\n$#INFORMATION: STANDARD\n';
//     printf '$#NODE_NUMBER: NONE\n$N 0 1 4\n'; yes "$(printf '%099d' 0)" | head -n 1048576;
//     printf '$N 1 2 5\n$#END_OF_OUTPUT\n'; } > /tmp/flood.online
//   tests/support/with-xvfb build/bench/online_bench /tmp/flood.online
//   tests/support/with-xvfb build/bench/online_bench --idle /tmp/trees/bnb-10000.online
// Idle cost: the first lines of the stream, then the writer holds the pipe open and writes
// nothing; reported is the viewer's CPU time over 10 s while it reads, then 10 s while the
// reading is interrupted ("Interrupt2").
// The throughput run also reports how long the window waited at worst for its events: the
// lateness of a timer that asks to run every 50 ms, as emulation_bench reports it.

#include "BenchWindow.h"
#include "tree/Corvane.h"
#include "frontend/DrelApplication.h"
#include "tree/StandardInputCmd.h"
#include "tree/StdinContinueCmd.h"
#include "tree/StdinInterruptCmd.h"

#include <X11/Intrinsic.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double processCpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

bool writeAll(int fd, const char* p, std::size_t n)
{
    while (n > 0) {
        ssize_t k = write(fd, p, n);
        if (k <= 0)
            return false;
        p += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

// Standard input becomes the read end of a new pipe; returns the write end.
int pipeIntoStdin()
{
    int fds[2];
    if (pipe(fds) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    dup2(fds[0], STDIN_FILENO);
    close(fds[0]);
    return fds[1];
}

using bench::terminalStdin;

drel::Application* startProgram()
{
    bench::startWindow("online_bench", "1000x800", [] { return new drel::Corvane; });
    return drel::theApplication;
}

void settle()
{
    XSync(drel::theApplication->display(), False);
}

long peakKilobytes()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// How late a timer that asks to run every 50 ms runs at worst: how long the window may wait
// for its events while the stream is read.
struct Lateness {
    Clock::time_point due;
    double worst = 0;
};
Lateness lateness;
constexpr unsigned long tickMs = 50;

void tick(XtPointer, XtIntervalId*)
{
    const double late = std::chrono::duration<double>(Clock::now() - lateness.due).count();
    lateness.worst = std::max(lateness.worst, late);
    lateness.due = Clock::now() + std::chrono::milliseconds(tickMs);
    XtAppAddTimeOut(drel::theApplication->appContext(), tickMs, tick, nullptr);
}

int throughput(const char* path)
{
    FILE* in = std::fopen(path, "r");
    if (!in) {
        std::perror(path);
        return 2;
    }
    const int writer = pipeIntoStdin();
    std::atomic<long long> lines{0};
    std::atomic<long long> bytes{0};
    std::atomic<double> writtenAt{0};
    std::atomic<double> feederCpu{0};
    const Clock::time_point start = Clock::now();
    const double cpuStart = processCpuSeconds();
    std::thread feeder([&] {
        std::vector<char> chunk(1 << 16);
        long long count = 0;
        long long size = 0;
        std::size_t n;
        while ((n = std::fread(chunk.data(), 1, chunk.size(), in)) > 0) {
            size += static_cast<long long>(n);
            for (std::size_t i = 0; i < n; ++i)
                count += chunk[i] == '\n';
            if (!writeAll(writer, chunk.data(), n))
                break;
        }
        writtenAt = secondsSince(start);
        lines = count;
        bytes = size;
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        feederCpu = t.tv_sec + t.tv_nsec / 1e9;
        // The pipe stays open: the viewer is done at the end line, not at the end of the input.
    });

    // The window comes up from a terminal first, so that the ticks run during the whole read.
    const int savedStdin = dup(STDIN_FILENO);
    terminalStdin();
    drel::Application* application = startProgram();
    dup2(savedStdin, STDIN_FILENO);
    lateness.due = Clock::now() + std::chrono::milliseconds(tickMs);
    XtAppAddTimeOut(application->appContext(), tickMs, tick, nullptr);
    drel::theTreeClient->applicationStarted();  // the online run
    // The final picture may still be in the making, in pieces.
    while (drel::theTreeClient->frameInProgress())
        XtAppProcessEvent(application->appContext(), XtIMAll);
    settle();
    const double total = secondsSince(start);
    feeder.join();
    // The viewer's own CPU time, which a busy machine stretches less than the wall clock; the
    // X server's drawing is not in it.
    const double viewerCpu = processCpuSeconds() - cpuStart - feederCpu.load();

    drel::Corvane* client = drel::theTreeClient;
    std::printf("stream           %s\n", path);
    std::printf("lines            %lld\n", lines.load());
    std::printf("nodes            %d (painted %d)\n", client->getTree().get_count(),
                client->paintedNodes());
    std::printf("last byte in     %.2f s\n", writtenAt.load());
    std::printf("final picture    %.2f s after start, %.2f s after the last byte\n", total,
                total - writtenAt.load());
    std::printf("throughput       %.0f lines/s, %.1f MB/s\n", lines.load() / total,
                bytes.load() / total / 1e6);
    std::printf("viewer CPU       %.2f s (%.0f lines per CPU second)\n", viewerCpu,
                lines.load() / viewerCpu);
    std::printf("peak memory      %.1f MB\n", peakKilobytes() / 1024.0);
    std::printf("window waited    %.0f ms at worst for a 50 ms timer (longest piece of a frame %.0f ms, %.0f ms CPU)\n",
                lateness.worst * 1000.0, client->longestPiece(), client->longestPieceCpu());
    // For comparison: what laying out and painting the final tree once costs.
    const Clock::time_point paintStart = Clock::now();
    const double paintCpu = processCpuSeconds();
    client->RepaintTree();
    settle();
    std::printf("one paint        %.2f s, %.2f s CPU (the final tree laid out and painted again)\n",
                secondsSince(paintStart), processCpuSeconds() - paintCpu);
    std::fflush(stdout);
    close(writer);
    std::_Exit(0);
}

struct IdleRun {
    int writer = -1;
    double cpuMark = 0;
    double listening = 0;
    double interrupted = 0;
};
IdleRun idle;

constexpr unsigned long idleWindowMs = 10000;

void afterInterrupted(XtPointer, XtIntervalId*)
{
    idle.interrupted = processCpuSeconds() - idle.cpuMark;
    drel::theTreeClient->stdinContinueCmd()->execute();
    const char end[] = "$#END_OF_OUTPUT\n";
    writeAll(idle.writer, end, sizeof end - 1);
}

void afterListening(XtPointer, XtIntervalId*)
{
    idle.listening = processCpuSeconds() - idle.cpuMark;
    drel::theTreeClient->stdinInterruptCmd()->execute();
    idle.cpuMark = processCpuSeconds();
    XtAppAddTimeOut(drel::theApplication->appContext(), idleWindowMs, afterInterrupted, nullptr);
}

void startListening(XtPointer, XtIntervalId*)
{
    idle.cpuMark = processCpuSeconds();
    XtAppAddTimeOut(drel::theApplication->appContext(), idleWindowMs, afterListening, nullptr);
}

int idleCost(const char* path)
{
    // The first lines of the stream, as many as the pipe takes before anyone reads it.
    std::string head;
    {
        FILE* in = std::fopen(path, "r");
        if (!in) {
            std::perror(path);
            return 2;
        }
        char line[2048];
        while (head.size() < 32768 && std::fgets(line, sizeof line, in))
            head += line;
        std::fclose(in);
    }
    terminalStdin();
    drel::Application* application = startProgram();
    settle();

    idle.writer = pipeIntoStdin();
    writeAll(idle.writer, head.data(), head.size());
    // One second to apply and paint the lines, then the measured windows.
    XtAppAddTimeOut(application->appContext(), 1000, startListening, nullptr);
    drel::theTreeClient->applicationStarted();

    std::printf("stream           first %zu bytes of %s\n", head.size(), path);
    std::printf("nodes            %d\n", drel::theTreeClient->getTree().get_count());
    std::printf("idle, reading    %.3f s CPU over %.0f s\n", idle.listening, idleWindowMs / 1000.0);
    std::printf("idle, interrupted %.3f s CPU over %.0f s\n", idle.interrupted,
                idleWindowMs / 1000.0);
    std::fflush(stdout);
    std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    signal(SIGPIPE, SIG_IGN);
    if (argc == 2)
        return throughput(argv[1]);
    if (argc == 3 && std::strcmp(argv[1], "--idle") == 0)
        return idleCost(argv[2]);
    std::fprintf(stderr, "usage: %s stream | --idle stream\n", argv[0]);
    return 2;
}
