#ifndef DREL_EMULATIONCMD_H
#define DREL_EMULATIONCMD_H

#include <X11/Intrinsic.h>

#include <string>

#include "framework/NoUndoCmd.h"
#include "RunEngine.h"
#include "tree/core/emulation_time.h"
#include "tree/core/tree_stream.h"

namespace drel {

// "Start Emulation": replays a time-stamped tree file against the clock, the intervals between
// its events divided by _timeScale. Events wait for Xt timers, or for the space key in single
// step; "Interrupt", "Continue" and "Stop Emulation" hold, resume and end the replay.
//
// The replay is a run of the tree client's RunEngine: it reads the events and hands them to the
// engine, which applies them and paces the frames; starting it ends any other run.
//
// Replays of big runs: events that are due at once (equal stamps, or a scale that makes every
// wait 0) are performed in a loop, with the file kept open, nodes added without drawing and the
// tree laid out and painted once the run is over, or at most once per frame while it goes on.
// A long run returns to the event loop every slice and goes on from a work
// procedure, so the window, the menus and the space key keep working; events keep their order.
//
// Each wait is measured from the time the event before was due, not from when it was performed,
// so the time spent performing and painting does not add up; an event that is due already is
// performed at once.
//
// At most one thing at a time waits to perform the next event (its timer, the work procedure,
// the poll after "Continue"); whatever performs it cancels the others, so stale timers cannot
// perform events early after a restart, a key press or an interruption.
class EmulationCmd : public NoUndoCmd, private RunSource {
public:
    EmulationCmd(const char* name, int active);
    ~EmulationCmd() override;
    // A replay that ends while it starts (an empty or unreadable file) stays stopped after the
    // activation lists have run.
    void execute() override;
    void doAction() override;
    const char* className() const override { return "EmulationCmd"; }

    // The load hands over a time-stamped file: its path and the total time its check found in
    // the last line (null: none).
    void takeFile(const char* path, const time_stamp* total);
    const std::string& path() const { return _path; }

    // "Interrupt" and "Continue", through the run engine.
    void interrupt();
    void resume();
    // Ends the replay ("Stop Emulation", the end of the file), showing what was performed.
    void stop();
    // A press of the space bar on the canvas.
    void singleStepKey();

    // While no replay runs (before the start, after the end or "Stop Emulation", or while
    // interrupted): shows the tree as it was at file time ms, built without drawing each
    // event, with that moment's bounds on the status panel; "Start Emulation" or "Continue"
    // goes on from there. False when there is no file to replay or a replay runs.
    bool jumpTo(long long ms);
    // The replay's clock in file time: the latest stamp reached, or the moment jumped to.
    long long clockMs() const { return _clockMs; }

    // _total - _current; prints an error when that would be negative.
    void remainingTime(int& h, int& m, int& s, int& f);
    // The rest of the run is to take h:m:s.ms from the next wait on. A file loaded afterwards
    // is replayed in that time as a whole.
    void setChosenTime(int h, int m, int s, int ms);
    void setShowCompleteTree(int flag);

    const time_stamp& total() const { return _total; }
    const time_stamp& current() const { return _current; }
    // File offset of the next event to perform.
    long long position() const { return _position; }
    bool isStopped() const { return _stopped; }
    bool isInterrupted() const { return _interrupted; }
    bool showCompleteTree() const { return _showCompleteTree; }
    double timeScale() const { return _timeScale; }
    // Whole milliseconds between the due times of the event performed last and the next one.
    int delay() const { return _delay; }

    // Lays out and paints after every event that adds a node instead of once per run of
    // events (slow on big trees; for comparison).
    void setPaintEveryEvent(bool on) { _paintEveryEvent = on; }
    bool paintEveryEvent() const { return _paintEveryEvent; }

    // Set by the setup dialog.
    bool _singleStep = false;
    bool _stepPending = false;

private:
    void endRun() override;
    void runInterrupted() override;
    void runResumed() override;
    void stepKey() override { singleStepKey(); }
    // Ends the replay; paint: what was performed is shown first.
    void halt(bool paint);
    RunEngine* engine() const;

    static void eventTimer(XtPointer clientData, XtIntervalId* id);
    static Boolean eventWork(XtPointer clientData);
    static void pollTimer(XtPointer clientData, XtIntervalId* id);

    // Performs the event at _position and those due with it. rebase: the event was asked for
    // now (a key, "Continue") rather than by the clock, which then counts from now.
    void processEvent(bool rebase = false);
    // Reads the next time stamp and arms what performs its event. True when the event is due at
    // once and is left to the caller.
    bool scheduleNextEvent();
    void performEvent();
    void pollInterrupted();
    void buildCompleteTree(long long from);
    // Opens the file when it is not open and places it at `at`.
    bool streamAt(long long at);

    void cancelEventTriggers();
    void cancelTimer(XtIntervalId& id);
    void showStoppedCommands();

    // Applies an event to the tree without drawing (a jump).
    void applyQuietly(const tree_event& e, bool& hasUpper, double& upper, bool& hasLower,
                      double& lower);

    std::string _path;
    long long _clockMs = 0;
    // A jump while stopped: the next start goes on from _position instead of the beginning.
    bool _startFromJump = false;
    time_stamp _current;
    time_stamp _total;
    long long _position = 0;
    bool _stopped = true;
    bool _interrupted = false;
    bool _showCompleteTree = false;
    bool _completeTreePending = false;
    long long _previousTime = 0;
    int _delay = 0;
    int _pollInterval = 500;
    double _timeScale = 1.0;
    XtAppContext _appContext = nullptr;

    tree_stream _stream;
    bool _paintEveryEvent = false;
    bool _performing = false;
    // The next event's trigger came while interrupted: the poll after "Continue" performs it.
    bool _held = false;
    XtIntervalId _eventTimer = 0;
    XtWorkProcId _workProc = 0;
    XtIntervalId _pollTimer = 0;
    tree_event _event;
    // When events are due on paint_pacer's clock, and the next one: waits are measured from due
    // times, so neither the time spent performing events nor waits cut to whole milliseconds
    // add up to a drift.
    replay_schedule _schedule;
    double _nextDue = 0.0;
    // The time last chosen in the setup dialog, in milliseconds; -1: none (real time).
    long long _chosenMs = -1;
};

}  // namespace drel

#endif
