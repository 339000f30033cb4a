#ifndef DREL_RUN_FRAMES_H
#define DREL_RUN_FRAMES_H

#include "paint_pacer.h"

namespace drel {

// When a growing tree gets its next frame. Changes only mark the picture as stale; a frame is
// asked for when the pacer allows it and no frame is under way, and it is over when the painter
// says so. Asking and finishing are two steps, so a frame may take several turns of the event
// loop: changes that come meanwhile wait for the next frame.
class run_frames {
public:
    explicit run_frames(double frame_ms = 40.0) : pacer_(frame_ms) {}

    void start(double now)
    {
        pacer_.start(now);
        pending_ = full_ = in_flight_ = false;
    }
    // The tree changed; root: the change began a new tree, whose picture is made from scratch.
    void changed(bool root)
    {
        pending_ = true;
        full_ = full_ || root;
    }
    bool pending() const { return pending_; }
    bool in_flight() const { return in_flight_; }
    bool due(double now) const { return pending_ && !in_flight_ && pacer_.due(now); }
    // Takes what is pending into a frame; returns whether that frame is a full one.
    bool request()
    {
        in_flight_ = true;
        pending_ = false;
        const bool full = full_;
        full_ = false;
        return full;
    }
    // The frame is on the screen (or was given up). False when none was under way.
    bool done()
    {
        const bool was = in_flight_;
        in_flight_ = false;
        return was;
    }
    // The painter reports a frame's cost here.
    paint_pacer& pacer() { return pacer_; }

private:
    paint_pacer pacer_;
    bool pending_ = false;
    bool full_ = false;
    bool in_flight_ = false;
};

}  // namespace drel

#endif
