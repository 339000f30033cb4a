#ifndef CORVANE_BENCH_BENCHTIMING_H
#define CORVANE_BENCH_BENCHTIMING_H
// The clocks and figures every benchmark program uses, with a display or without.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time of this process, all its threads, in ms: on a shared machine the steadier figure.
inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The upper middle value; 0 for none.
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Wall clock and CPU time of one step, in ms.
struct Figure {
    double wall = 0, cpu = 0;
};

// The least wall clock and the least CPU time of `runs` runs of `action` (each its own best):
// what the step costs when nothing else disturbs it.
inline Figure bestOf(int runs, const std::function<void()>& action)
{
    Figure best{1e300, 1e300};
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        const double cpu = cpuMs();
        action();
        best.cpu = std::min(best.cpu, cpuMs() - cpu);
        best.wall = std::min(best.wall, msSince(start));
    }
    return best;
}

}  // namespace bench

#endif
