#include "RunEngine.h"

#include "framework/Application.h"
#include "Corvane.h"

namespace drel {

namespace {

// How long a frame that the pacer holds back waits before it is looked at again.
constexpr unsigned long frameRecheckMs = 40;

}  // namespace

RunEngine::RunEngine(Corvane& client) : _client(client) {}

RunEngine::~RunEngine()
{
    cancelFrameTimer();
}

void RunEngine::begin(RunSource& source, run_kind kind, Load load)
{
    if (load == Load::End)
        endLoad();
    if (_source && _source != &source)
        endCurrent();
    const bool fresh = _source != &source;
    _source = &source;
    _kind = kind;
    _interrupted = false;
    _hold = false;
    _startedAt = paint_pacer::now_ms();
    _frames.start(_startedAt);
    cancelFrameTimer();
    if (fresh)
        _observers.each([kind](run_observer& o) { o.run_started(kind); });
}

void RunEngine::endLoad()
{
    _client.cancelLoad();
}

void RunEngine::ended()
{
    const run_kind kind = _kind;
    _source = nullptr;
    _interrupted = false;
    _hold = false;
    _preview = false;
    _observers.each([kind](run_observer& o) { o.run_ended(kind); });
}

void RunEngine::finished(RunSource& source)
{
    if (_source != &source)
        return;
    _hold = false;
    // A frame under way shows the tree of a while ago: the last picture starts at once instead.
    if (_frames.pending() && _frames.in_flight()) {
        _client.cancelFrame();
        _frames.done();
    }
    frameNow();
    cancelFrameTimer();
    ended();
}

void RunEngine::endCurrent()
{
    RunSource* source = _source;
    if (!source)
        return;
    cancelFrameTimer();
    // The picture of a run that is cut short is of no use to what comes next.
    _frames.start(paint_pacer::now_ms());
    ended();
    source->endRun();
}

double RunEngine::runTime() const
{
    return _source ? paint_pacer::now_ms() - _startedAt : 0.0;
}

void RunEngine::notify(const run_event& e)
{
    if (!_observers.empty())
        _observers.each([&e](run_observer& o) { o.applied(e); });
}

void RunEngine::changed(bool root)
{
    _frames.changed(root);
}

void RunEngine::fromOperation(run_event e)
{
    if (_applying || !_source || _kind != run_kind::user_algorithm || _observers.empty())
        return;
    e.time_ms = runTime();
    notify(e);
}

void RunEngine::apply(const tree_event& e, double timeMs)
{
    _applying = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_applying};
    switch (e.letter) {
    case 'N':
    case 'D': {
        if (_preview) {
            _client.PaintNode(e.node, e.colour);
            break;
        }
        const bool redraw = e.letter == 'N' || e.redraw != 0;
        // The picture must stay the one that painting after every line gives, which does not
        // show a node added without a redraw until a later line asks for one.
        if (!redraw && _frames.pending())
            frameNow();
        if (_paintEveryEvent && redraw) {
            _client.AddNode(e.parent, e.node, e.colour);
        } else {
            _client.AddNode(e.parent, e.node, e.colour, 0);
            if (redraw)
                changed(e.parent == 0);
        }
        break;
    }
    case 'P':
        _client.PaintNode(e.node, e.colour);
        break;
    case 'I':
        _client.SetNodeInformation(e.node, e.text);
        break;
    case 'A':
        _client.AddNodeInformation(e.node, e.text);
        break;
    case 'U':
        _client.SetUpperBound(e.value);
        break;
    case 'L':
        _client.SetLowerBound(e.value);
        break;
    default:
        return;
    }
    if (!_observers.empty()) {
        run_event r;
        if (to_run_event(e, timeMs, r))
            notify(r);
    }
}

void RunEngine::frameIfDue()
{
    if (!_frames.pending())
        return;
    if (!_hold && _frames.due(paint_pacer::now_ms()))
        frameNow();
    else
        armFrameTimer();
}

void RunEngine::frameNow()
{
    if (!_frames.pending() || _frames.in_flight())
        return;
    cancelFrameTimer();
    const bool full = _frames.request();
    _client.PaintTreePaced(full, _frames.pacer());
    // A big tree's frame is made in pieces from idle time and ends later.
    if (_client.frameInProgress())
        _client.whenFrameDone(this, [this] { frameDone(); });
    else
        frameDone();
}

void RunEngine::frameDone()
{
    if (_frames.done() && _frames.pending())
        armFrameTimer();
}

void RunEngine::armFrameTimer()
{
    XtAppContext context = theApplication ? theApplication->appContext() : nullptr;
    if (!_frameTimer && context)
        _frameTimer = XtAppAddTimeOut(context, frameRecheckMs, frameTimer, this);
}

void RunEngine::cancelFrameTimer()
{
    if (_frameTimer)
        XtRemoveTimeOut(_frameTimer);
    _frameTimer = 0;
}

void RunEngine::frameTimer(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<RunEngine*>(clientData);
    self->_frameTimer = 0;
    self->frameIfDue();
}

void RunEngine::interrupt()
{
    if (!_source || _interrupted)
        return;
    _interrupted = true;
    _source->runInterrupted();
    // What was performed is shown while the run waits.
    if (!_hold)
        frameNow();
}

void RunEngine::resume()
{
    if (!_source || !_interrupted)
        return;
    _interrupted = false;
    _source->runResumed();
}

void RunEngine::stepKey()
{
    if (_source)
        _source->stepKey();
}

}  // namespace drel
