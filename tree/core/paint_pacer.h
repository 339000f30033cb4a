#ifndef DREL_PAINT_PACER_H
#define DREL_PAINT_PACER_H

#include <algorithm>
#include <chrono>

namespace drel {

// Decides when a tree that grows event by event (a replay, a piped solver) is laid out and
// painted again: at most once per frame so that it looks live, and never sooner than twice the
// last paint's cost after it, so that painting takes at most a third of the time on big trees.
class paint_pacer {
public:
    explicit paint_pacer(double frame_ms = 40.0) : _frame(frame_ms) {}

    // Milliseconds on a clock that never goes backwards.
    static double now_ms()
    {
        using namespace std::chrono;
        return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    }

    // The first paint of a run is due one frame after it starts.
    void start(double now) { _last_end = now; _last_cost = 0.0; }
    bool due(double now) const { return now - _last_end >= std::max(_frame, 2.0 * _last_cost); }
    void painted(double began, double ended)
    {
        _last_end = ended;
        _last_cost = std::max(0.0, ended - began);
    }

private:
    double _frame;
    double _last_end = 0.0;
    double _last_cost = 0.0;
};

}  // namespace drel

#endif
