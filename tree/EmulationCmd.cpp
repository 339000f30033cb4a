#include "EmulationCmd.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "framework/Application.h"
#include "Corvane.h"
#include "EmlContinueCmd.h"
#include "EmlInterruptCmd.h"
#include "ShowDialogCmd.h"
#include "EmlSetupDiag.h"
#include "EmlStopCmd.h"
#include "ProgressData.h"
#include "frontend/core/TextOutput.h"

namespace drel {

namespace {

// A run of events due at once hands control back to the event loop after this long.
constexpr double sliceMs = 10.0;

}  // namespace

EmulationCmd::EmulationCmd(const char* name, int active)
    : NoUndoCmd(name, active), _appContext(theApplication ? theApplication->appContext() : nullptr)
{
}

EmulationCmd::~EmulationCmd()
{
    cancelEventTriggers();
    cancelTimer(_pollTimer);
    if (RunEngine* e = engine(); e && e->isCurrent(*this))
        e->endCurrent();
}

RunEngine* EmulationCmd::engine() const
{
    return theTreeClient ? &theTreeClient->runEngine() : nullptr;
}

void EmulationCmd::cancelTimer(XtIntervalId& id)
{
    if (id)
        XtRemoveTimeOut(id);
    id = 0;
}

void EmulationCmd::cancelEventTriggers()
{
    cancelTimer(_eventTimer);
    if (theTreeClient)
        theTreeClient->forgetAfterFramePiece(this);
    if (_workProc)
        XtRemoveWorkProc(_workProc);
    _workProc = 0;
}

void EmulationCmd::execute()
{
    const bool ran = isActive();
    Cmd::execute();
    // The activation lists assume a replay that runs on; one that ended at once has not.
    if (ran && _stopped)
        showStoppedCommands();
}

void EmulationCmd::showStoppedCommands()
{
    activate();
    if (Corvane* client = theTreeClient) {
        if (client->interruptCmd())
            client->interruptCmd()->deactivate();
        if (client->stopCmd())
            client->stopCmd()->deactivate();
    }
}

void EmulationCmd::takeFile(const char* path, const time_stamp* total)
{
    _path = path ? path : "";
    _clockMs = 0;
    _startFromJump = false;
    _total = total ? *total : time_stamp();
    // The time chosen in the setup dialog, which goes on showing it, is the new run's.
    if (_chosenMs >= 0)
        _timeScale = time_scale(time_stamp_ms(_total), _chosenMs);
}

void EmulationCmd::doAction()
{
    cancelEventTriggers();
    cancelTimer(_pollTimer);
    // A walk or another run would change the tree the replay builds.
    if (RunEngine* e = engine())
        e->begin(*this, run_kind::replay);
    if (theTreeClient)
        theTreeClient->progressData().changed();  // the replay clock moves from now on
    if (_startFromJump && streamAt(_position)) {
        // The tree stands as the jump left it; go on with the event after the moment.
        _startFromJump = false;
        _stopped = false;
        _interrupted = false;
        _held = false;
        _schedule.anchor(paint_pacer::now_ms(), _previousTime, _timeScale);
        if (scheduleNextEvent())
            processEvent();
        return;
    }
    _startFromJump = false;
    _clockMs = 0;
    _stopped = false;
    _interrupted = false;
    _held = false;
    _position = 0;
    _previousTime = 0;
    _current = time_stamp();
    if (theTreeClient)
        theTreeClient->ShowBounds(false, 0, false, 0);  // the run's bounds begin anew
    else
        printStatus("%s", "");

    _stream.close();
    if (_stream.open(_path.c_str()))
        skip_time_stamped_header(_stream);
    if (theTreeClient) {
        // Windows opened on the last run's nodes would stay with nodes that are gone.
        theTreeClient->CloseNodeWindows();
        theTreeClient->getTree().clear();
    }
    if (_showCompleteTree)
        _completeTreePending = true;
    if (RunEngine* e = engine()) {
        e->setPreview(_showCompleteTree);
        e->setPaintEveryEvent(_paintEveryEvent);
    }
    if (_completeTreePending) {
        _completeTreePending = false;
        buildCompleteTree(0);
    }
    _schedule.anchor(paint_pacer::now_ms(), 0, _timeScale);
    if (scheduleNextEvent())
        processEvent();
}

bool EmulationCmd::streamAt(long long at)
{
    if (!_stream.is_open() && !_stream.open(_path.c_str()))
        return false;
    return _stream.tell() == at || _stream.seek(at);
}

bool EmulationCmd::scheduleNextEvent()
{
    if (_stopped)
        return false;
    time_stamp t;
    if (!_stream.is_open() || !read_time_stamp(_stream, t)) {
        stop();
        return false;
    }
    _current = t;
    _position = _stream.tell();
    // The replay's clock does not go back with a stamp that does.
    const long long ms = std::max(_previousTime, time_stamp_ms(t));
    const long long offset = _schedule.due_offset_ms(ms);
    const long long previousOffset = _schedule.due_offset_ms(_previousTime);
    _delay = static_cast<int>(std::min<long long>(offset - previousOffset, INT_MAX));
    _nextDue = _schedule.due(ms);
    _previousTime = ms;
    _clockMs = _previousTime;

    if (_delay != 0 && theTreeClient && theTreeClient->setupCmd()) {
        EmlSetupDiag* setup = theTreeClient->setupCmd()->dialog();
        if (setup && setup->_isPosted == 1)
            setup->showRemainingTime();
    }
    if (_singleStep)
        return false;
    const double wait = std::ceil(_nextDue - paint_pacer::now_ms());
    if (!(wait >= 1.0))
        return true;  // due now, or late already
    if (_appContext)
        _eventTimer = XtAppAddTimeOut(
            _appContext, static_cast<unsigned long>(std::min(wait, static_cast<double>(INT_MAX))),
            eventTimer, this);
    return false;
}

void EmulationCmd::eventTimer(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<EmulationCmd*>(clientData);
    self->_eventTimer = 0;
    self->processEvent();
}

Boolean EmulationCmd::eventWork(XtPointer clientData)
{
    auto* self = static_cast<EmulationCmd*>(clientData);
    self->_workProc = 0;
    self->processEvent();
    return True;
}

void EmulationCmd::processEvent(bool rebase)
{
    // Whatever brings us here performs the event the others were waiting for.
    cancelEventTriggers();
    if (_stopped)
        return;
    if (_performing) {
        // Reached from an event loop nested in a paint: go on once that is over.
        if (_appContext)
            _workProc = XtAppAddWorkProc(_appContext, eventWork, this);
        return;
    }
    if (_completeTreePending) {
        _completeTreePending = false;
        buildCompleteTree(_position);
    }
    if (_stopped)
        return;
    if (_interrupted) {
        _held = true;
        return;
    }
    _held = false;

    _performing = true;
    RunEngine* engine = this->engine();
    if (engine)
        engine->holdFrames(true);
    const double began = paint_pacer::now_ms();
    if (rebase)
        _schedule.shift(began, _previousTime);
    bool behind = false;
    while (!_stopped) {
        performEvent();
        if (!scheduleNextEvent() || _interrupted)
            break;
        if (paint_pacer::now_ms() - began >= sliceMs) {
            behind = true;
            break;
        }
    }
    _performing = false;
    if (engine) {
        engine->holdFrames(false);
        if (!_stopped)
            engine->frameIfDue();
    }
    if (behind && !_stopped) {
        // Still behind the clock: go on as soon as the window had its turn, taking turns with
        // the pieces of a frame under way (a work procedure of ours would run before them).
        if (theTreeClient && theTreeClient->frameInProgress())
            theTreeClient->afterFramePiece(this, [this] { processEvent(); });
        else if (_appContext)
            _workProc = XtAppAddWorkProc(_appContext, eventWork, this);
    }
}

void EmulationCmd::performEvent()
{
    if (!streamAt(_position))
        return;
    tree_event& e = _event;
    RunEngine* engine = this->engine();
    if (!read_timed_event(_stream, e) || !engine)
        return;
    if (e.letter == 'D')
        return;  // no letter of a time-stamped file
    engine->apply(e, static_cast<double>(time_stamp_ms(_current)));
    if (_singleStep && e.letter == 'I')
        printf("New Information received at node %d.\n", e.node);
    if (_singleStep && e.letter == 'A')
        printf("New Information added at node %d.\n", e.node);
}

void EmulationCmd::buildCompleteTree(long long from)
{
    Corvane* client = theTreeClient;
    tree_stream in;
    if (!client || !in.open(_path.c_str()))
        return;
    auto addNode = [&] {
        int parent, node, colour;
        if (read_int_field(in, parent) && read_int_field(in, node) && read_int_field(in, colour))
            client->AddNode(parent, node, 3, 0);
        else
            skip_line(in);
    };
    if (from == 0) {
        skip_time_stamped_header(in);
    } else if (in.seek(from)) {
        if (next_nonblank(in) == 'N')
            addNode();
        else
            skip_line(in);
    }
    time_stamp t;
    while (read_time_stamp(in, t)) {
        if (next_nonblank(in) == 'N')
            addNode();
        else
            skip_line(in);
    }
    in.close();
    RunEngine* engine = this->engine();
    if (client->getTree().is_empty() || !engine) {
        client->RepaintTree();
        return;
    }
    // The whole tree as one fresh frame; from here on node lines only recolour.
    engine->setPreview(true);
    engine->changed(true);
    engine->frameNow();
}

void EmulationCmd::interrupt()
{
    if (_stopped)
        return;
    if (RunEngine* e = engine(); e && e->isCurrent(*this))
        e->interrupt();
    else
        runInterrupted();
}

void EmulationCmd::runInterrupted()
{
    _interrupted = true;
    cancelTimer(_pollTimer);
    if (_appContext)
        _pollTimer = XtAppAddTimeOut(_appContext, static_cast<unsigned long>(_pollInterval),
                                     pollTimer, this);
    if (Corvane* client = theTreeClient) {
        if (client->interruptCmd())
            client->interruptCmd()->deactivate();
        if (client->continueCmd())
            client->continueCmd()->activate();
    }
}

void EmulationCmd::pollTimer(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<EmulationCmd*>(clientData);
    self->_pollTimer = 0;
    self->pollInterrupted();
}

void EmulationCmd::pollInterrupted()
{
    if (_stopped)
        return;
    if (_interrupted) {
        if (_appContext)
            _pollTimer = XtAppAddTimeOut(_appContext, static_cast<unsigned long>(_pollInterval),
                                         pollTimer, this);
        return;
    }
    // An event whose time has not come yet is still waited for by its own timer.
    if (_held)
        processEvent(true);
}

void EmulationCmd::resume()
{
    if (_stopped)
        return;
    if (RunEngine* e = engine(); e && e->isCurrent(*this) && e->isInterrupted())
        e->resume();
    else
        runResumed();
}

void EmulationCmd::runResumed()
{
    _interrupted = false;
    if (Corvane* client = theTreeClient) {
        client->progressData().changed();
        if (client->interruptCmd())
            client->interruptCmd()->activate();
        if (client->continueCmd())
            client->continueCmd()->deactivate();
    }
}

void EmulationCmd::stop()
{
    halt(true);
}

void EmulationCmd::endRun()
{
    halt(false);
}

void EmulationCmd::halt(bool paint)
{
    const bool wasStopped = _stopped;
    cancelEventTriggers();
    cancelTimer(_pollTimer);
    _held = false;
    _stopped = true;
    if (RunEngine* e = engine(); paint && e)
        e->finished(*this);
    _stream.close();
    if (!wasStopped)
        printStatus("\n Emulation Stopped.\n\n");
    _current = time_stamp();
    showStoppedCommands();
}

void EmulationCmd::singleStepKey()
{
    if (_singleStep) {
        processEvent(true);
    } else if (_stepPending) {
        _stepPending = false;
        processEvent(true);
    }
}

void EmulationCmd::remainingTime(int& h, int& m, int& s, int& f)
{
    bool negative = false;
    const time_stamp r = remaining_time(_total, _current, negative);
    if (negative)
        printf("ERROR in EmulationCmd while computing Time-Difference.\n");
    h = r.hours;
    m = r.minutes;
    s = r.seconds;
    f = r.hundredths;
}

void EmulationCmd::setChosenTime(int h, int m, int s, int ms)
{
    time_stamp r;
    remainingTime(r.hours, r.minutes, r.seconds, r.hundredths);
    const long long chosen = h * 3600000LL + m * 60000LL + s * 1000LL + ms;
    _chosenMs = chosen;
    _timeScale = time_scale(time_stamp_ms(r), chosen);
    // The event already waited for keeps its time; the rest follows it at the new scale.
    if (!_stopped)
        _schedule.anchor(_nextDue, _previousTime, _timeScale);
}

void EmulationCmd::setShowCompleteTree(int flag)
{
    if (!_showCompleteTree && flag == 1) {
        _showCompleteTree = true;
        _completeTreePending = true;
    }
    if (_stopped) {
        _showCompleteTree = flag != 0;
        // A "yes" taken back before the start builds nothing.
        _completeTreePending = _showCompleteTree;
    }
}

void EmulationCmd::applyQuietly(const tree_event& e, bool& hasUpper, double& upper, bool& hasLower,
                                double& lower)
{
    Corvane* client = theTreeClient;
    switch (e.letter) {
    case 'N':
        if (_showCompleteTree)
            client->PaintNodeQuietly(e.node, e.colour);
        else
            client->AddNode(e.parent, e.node, e.colour, 0);
        break;
    case 'P':
        client->PaintNodeQuietly(e.node, e.colour);
        break;
    case 'I':
        client->getTree().set_node_info(e.node, e.text);
        break;
    case 'A':
        client->getTree().append_node_info(e.node, e.text);
        break;
    case 'U':
        hasUpper = true;
        upper = e.value;
        break;
    case 'L':
        hasLower = true;
        lower = e.value;
        break;
    default:
        break;
    }
}

bool EmulationCmd::jumpTo(long long ms)
{
    Corvane* client = theTreeClient;
    if (!client || _path.empty() || (!_stopped && !_interrupted))
        return false;
    cancelEventTriggers();
    _held = false;
    _stream.close();
    if (!_stream.open(_path.c_str()) || !skip_time_stamped_header(_stream))
        return false;
    client->CloseNodeWindows();
    client->getTree().clear();
    if (_showCompleteTree)
        buildCompleteTree(0);
    bool hasUpper = false, hasLower = false;
    double upper = 0, lower = 0;
    long long clock = 0;
    long long next = -1;  // offset of the first event after the moment
    time_stamp t;
    for (;;) {
        const long long lineStart = _stream.tell();
        if (!read_time_stamp(_stream, t))
            break;
        // Stamps that go back count at the latest time seen, as in the replay.
        const long long stamp = std::max(clock, time_stamp_ms(t));
        if (stamp > ms) {
            next = lineStart;
            break;
        }
        clock = stamp;
        if (read_timed_event(_stream, _event))
            applyQuietly(_event, hasUpper, upper, hasLower, lower);
    }
    client->ShowBounds(hasUpper, upper, hasLower, lower);
    if (client->getTree().is_empty())
        client->ClearPicture();
    else
        client->PaintTree(true);

    const long long moment = next < 0 ? clock : ms;
    _clockMs = moment;
    client->progressData().changed();
    _previousTime = moment;
    _current = time_stamp();
    _current.hours = static_cast<int>(moment / 3600000);
    _current.minutes = static_cast<int>(moment / 60000 % 60);
    _current.seconds = static_cast<int>(moment / 1000 % 60);
    _current.hundredths = static_cast<int>(moment / 10 % 100);
    if (EmlSetupDiag* setup = client->setupCmd() ? client->setupCmd()->dialog() : nullptr)
        if (setup->_isPosted == 1)
            setup->showRemainingTime();
    if (next < 0) {
        // Past the last event: the run is over, and a start begins it again.
        _stream.close();
        _startFromJump = false;
        if (!_stopped)
            stop();
        return true;
    }
    _position = next;
    if (_stopped) {
        _startFromJump = true;
        return true;
    }
    // Interrupted: the event after the moment waits for "Continue".
    _stream.seek(next);
    _schedule.anchor(paint_pacer::now_ms(), _previousTime, _timeScale);
    if (scheduleNextEvent())
        processEvent();
    return true;
}

}  // namespace drel
