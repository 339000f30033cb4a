#ifndef DREL_RUNENGINE_H
#define DREL_RUNENGINE_H

#include <X11/Intrinsic.h>

#include "tree/core/run_events.h"
#include "tree/core/run_frames.h"
#include "tree/core/tree_format.h"

namespace drel {

class Corvane;

// Something that grows or recolours the tree over time: the replay, the online reader, the
// Visualize Algorithm walk, the user's algorithm. It reads its own input and hands the events to
// the engine; the engine decides when it stops.
class RunSource {
public:
    virtual ~RunSource() = default;
    // Another run starts or a file is loaded: the source stops reading and lets go of the
    // engine. Called by the engine only, after which the source is no longer current.
    virtual void endRun() = 0;
    // "Interrupt" / "Continue" and the space bar, for the sources that know them.
    virtual void runInterrupted() {}
    virtual void runResumed() {}
    virtual void stepKey() {}
};

// The one run of the tree client at a time. It applies the events its source hands over to the
// tree client, tells the run's observers, and paces the frames: a change marks the picture stale,
// and the frame timer (or the source, between two events) asks for a frame when the pacer allows
// one. A frame is asked for through Corvane::PaintTreePaced and is over with frameDone(), which a
// painter that spreads a frame over several turns of the event loop calls itself; both are
// separate steps, and changes that come while a frame is under way wait for the next one.
class RunEngine {
public:
    explicit RunEngine(Corvane& client);
    ~RunEngine();
    RunEngine(const RunEngine&) = delete;
    RunEngine& operator=(const RunEngine&) = delete;

    // What a run that begins does to a file still being read or checked.
    enum class Load { End, Keep };
    // Makes source the current run; the run under way, if another, ends first. A load in
    // progress ends too, unless the source keeps it: a reader that does not know yet whether
    // its input holds anything ends the load itself once it does (endLoad).
    void begin(RunSource& source, run_kind kind, Load load = Load::End);
    // A tree half read is no tree to run on.
    void endLoad();
    // The source's run is over by itself (the end of its input, "Stop Emulation"): what is
    // pending is painted at once. Nothing happens for a source that is not current.
    void finished(RunSource& source);
    // Ends whatever runs (a file is loaded).
    void endCurrent();
    bool isCurrent(const RunSource& source) const { return _source == &source; }
    RunSource* current() const { return _source; }
    run_kind currentKind() const { return _kind; }

    // Applies an event line of a replay or a stream to the tree client. In the complete-tree
    // preview a node's line only gives the node, already shown, its colour.
    void apply(const tree_event& e, double timeMs);
    void setPreview(bool on) { _preview = on; }
    // Lays out and paints after every added node rather than once per frame (for comparison).
    void setPaintEveryEvent(bool on) { _paintEveryEvent = on; }
    // For sources that change the tree by other means: the observers hear of it.
    void notify(const run_event& e);
    // The client's capitalised operations report here: a user's algorithm changes the tree only
    // through them, and its observers hear of it while it runs (the run's time is filled in).
    void fromOperation(run_event e);
    // The tree changed in a way the next frame shows; root: a new tree began.
    void changed(bool root);
    // Milliseconds since the current run began.
    double runTime() const;

    // Asks for a frame now if the pacer allows one; otherwise the frame timer asks later.
    void frameIfDue();
    // Asks for a frame for what is pending, pacer or not (an interruption, the end of a run,
    // a line that must not show later nodes).
    void frameNow();
    // The frame asked for last is on the screen.
    void frameDone();
    bool framePending() const { return _frames.pending(); }
    // While set, frames are not asked for from the timer: a source is between two events of one
    // batch, reached from an event loop nested inside it.
    void holdFrames(bool on) { _hold = on; }

    // "Interrupt", "Continue" and the space bar go to the current run.
    void interrupt();
    void resume();
    void stepKey();
    bool isInterrupted() const { return _interrupted; }

    run_observers& observers() { return _observers; }

private:
    static void frameTimer(XtPointer clientData, XtIntervalId* id);
    void armFrameTimer();
    void cancelFrameTimer();
    void ended();

    Corvane& _client;
    RunSource* _source = nullptr;
    run_kind _kind = run_kind::replay;
    run_frames _frames;
    run_observers _observers;
    XtIntervalId _frameTimer = 0;
    double _startedAt = 0.0;
    bool _preview = false;
    bool _paintEveryEvent = false;
    bool _hold = false;
    bool _interrupted = false;
    bool _applying = false;
};

}  // namespace drel

#endif
