#include "StandardInputCmd.h"

#include <fcntl.h>
#include <unistd.h>

#include "framework/Application.h"
#include "Corvane.h"
#include "frontend/DisplayArea.h"
#include "ProgressData.h"
#include "frontend/core/TextOutput.h"
#include "tree/core/paint_pacer.h"

namespace drel {

namespace {

// Reading hands control back to the event loop after this long.
constexpr double sliceMs = 8.0;
// Free text waits at most this long (a frame) for the panel.
constexpr unsigned long textFrameMs = 40;

XtAppContext appContext()
{
    return theApplication ? theApplication->appContext() : nullptr;
}

std::size_t panelLines()
{
    return theDisplayArea ? theDisplayArea->maxMessageLines() : DisplayArea::defaultMessageLines;
}

}  // namespace

StandardInputCmd::StandardInputCmd(const char* name, int active)
    : NoUndoCmd(name, active),
      _source(STDIN_FILENO),
      _reader(_source, 1 << 18),
      _stream(_reader, *this),
      // Cut back a quarter at a time: every cut moves the whole batch.
      _textTail(panelLines(), panelLines() / 4)
{
}

StandardInputCmd::~StandardInputCmd()
{
    watchInput(false);
    stopWork();
    if (_textTimer)
        XtRemoveTimeOut(_textTimer);
    if (_discard)
        XtRemoveInput(_discard);
    if (RunEngine* e = engine(); e && e->isCurrent(*this))
        e->endCurrent();
}

RunEngine* StandardInputCmd::engine() const
{
    return theTreeClient ? &theTreeClient->runEngine() : nullptr;
}

void StandardInputCmd::doAction()
{
    if (theTreeClient)
        theTreeClient->ActivateViewCommands();
    runOnline();
}

void StandardInputCmd::beginRun()
{
    if (_begun || _stream.finished())
        return;
    _begun = true;
    _cut = false;
    // Until standard input has given a byte the run may yet turn out to be none (/dev/null, a
    // launcher): a file named on the command line goes on loading meanwhile.
    if (RunEngine* e = engine())
        e->begin(*this, run_kind::online, RunEngine::Load::Keep);
}

void StandardInputCmd::watchInput(bool on)
{
    if (on && !_input && !_reader.source_ended() && appContext()) {
        _input = XtAppAddInput(appContext(), STDIN_FILENO, reinterpret_cast<XtPointer>(XtInputReadMask),
                               inputReady, this);
    } else if (!on && _input) {
        XtRemoveInput(_input);
        _input = 0;
    }
}

void StandardInputCmd::stopWork()
{
    if (_work)
        XtRemoveWorkProc(_work);
    _work = 0;
}

bool StandardInputCmd::waitForInput()
{
    if (!appContext())
        return false;
    // A program started with standard input closed gets descriptor 0 for its next file, which
    // may well be the display connection.
    Display* display = theApplication->display();
    const bool usable =
        fcntl(STDIN_FILENO, F_GETFD) != -1 && !(display && ConnectionNumber(display) == STDIN_FILENO);
    if (usable) {
        watchInput(true);
        theApplication->dispatchUntil([this] {
            return _cut || _reader.peek() != line_reader::no_input_yet || _reader.source_ended();
        });
        if (!_running)
            watchInput(false);
    }
    const bool input = usable && !_cut && _reader.peek() != line_reader::end_of_input;
    if (_cut)
        discardRest();
    if (!input && _begun && !_cut) {
        _begun = false;
        if (RunEngine* e = engine())
            e->finished(*this);
    }
    return input;
}

void StandardInputCmd::runOnline()
{
    if (!appContext() || _running || _stream.finished() || _cut)
        return;
    beginRun();
    // The stream has begun: the tree it grows replaces whatever is still being loaded.
    if (RunEngine* e = engine())
        e->endLoad();
    _running = true;
    readSlice();
    theApplication->dispatchUntil([this] { return _stream.finished() || _cut; });
    finishRun();
}

void StandardInputCmd::finishRun()
{
    watchInput(false);
    stopWork();
    flushText();
    _running = false;
    if (_begun && !_cut) {
        _begun = false;
        if (RunEngine* e = engine())
            e->finished(*this);
    }

    discardRest();
}

void StandardInputCmd::discardRest()
{
    // A solver that goes on writing after its stream (a solution report, or a stream that a
    // load cut short) must not block on a full pipe: what follows is read and dropped.
    if (!_reader.source_ended() && !_discard && appContext())
        _discard = XtAppAddInput(appContext(), STDIN_FILENO,
                                 reinterpret_cast<XtPointer>(XtInputReadMask), discardInput, this);
}

void StandardInputCmd::endRun()
{
    // Reached from a command dispatched inside runOnline: its wait ends on _cut.
    _begun = false;
    _cut = true;
    watchInput(false);
    stopWork();
    flushText();
    if (_running)
        printf("The solver's output is no longer read.\n");
}

void StandardInputCmd::interrupt()
{
    if (RunEngine* e = engine(); e && e->isCurrent(*this))
        e->interrupt();
    else
        runInterrupted();
}

void StandardInputCmd::resume()
{
    if (RunEngine* e = engine(); e && e->isCurrent(*this) && e->isInterrupted())
        e->resume();
    else
        runResumed();
}

void StandardInputCmd::runInterrupted()
{
    _interrupted = 1;
    watchInput(false);
    stopWork();
    flushText();
}

void StandardInputCmd::runResumed()
{
    _interrupted = 0;
    if (!_running || _cut)
        return;
    // Lines that arrived meanwhile may all be buffered already, with nothing left to wake us.
    readSlice();
}

void StandardInputCmd::inputReady(XtPointer clientData, int*, XtInputId*)
{
    auto* self = static_cast<StandardInputCmd*>(clientData);
    // The line being applied lives in the reader's buffer, which a read would move.
    if (self->_reading)
        return;
    if (self->_running) {
        self->readSlice();
        return;
    }
    self->_reader.fill();
    if (self->_reader.source_ended())
        self->watchInput(false);
}

Boolean StandardInputCmd::goOn(XtPointer clientData)
{
    auto* self = static_cast<StandardInputCmd*>(clientData);
    self->_work = 0;
    self->readSlice();
    return True;
}

void StandardInputCmd::discardInput(XtPointer clientData, int*, XtInputId*)
{
    auto* self = static_cast<StandardInputCmd*>(clientData);
    char buffer[1 << 16];
    if (self->_source.read_some(buffer, sizeof buffer) == 0) {
        // A descriptor at its end is always readable; watching it would spin.
        XtRemoveInput(self->_discard);
        self->_discard = 0;
    }
}

void StandardInputCmd::readSlice()
{
    if (_reading || !_running || _cut)
        return;
    stopWork();
    if (frameInProgress()) {
        waitForFrame();
        return;
    }
    RunEngine* engine = this->engine();
    _reading = true;
    if (theTreeClient)
        theTreeClient->progressData().tick();
    if (engine)
        engine->holdFrames(false);
    const double began = paint_pacer::now_ms();
    bool sliceOver = false;
    bool wantInput = false;
    bool sawEnd = false;
    bool framed = false;
    while (!_interrupted && !_cut && !_stream.finished()) {
        const online_stream::step_result r = _stream.step();
        if (r == online_stream::step_result::need_input) {
            // One read per pass: what the pipe holds now, as much as the buffer takes.
            if (!_reader.fill()) {
                if (_reader.source_ended() && !sawEnd) {
                    sawEnd = true;  // the end of the input lets the stream finish
                    continue;
                }
                wantInput = !_reader.source_ended();
                break;
            }
        } else if (r == online_stream::step_result::progressed && engine) {
            engine->frameIfDue();
            if (frameInProgress()) {
                framed = true;
                break;
            }
        }
        if (paint_pacer::now_ms() - began >= sliceMs) {
            sliceOver = true;
            break;
        }
    }
    _reading = false;

    if (_stream.finished() || _cut || _interrupted) {
        watchInput(false);
        // Reached from a work procedure, the end would go unseen by runOnline's wait.
        if (_stream.finished() && theApplication)
            theApplication->wake();
        return;
    }
    if (framed) {
        waitForFrame();
    } else if (sliceOver) {
        // Lines may be buffered that no input event would announce; the rest waits for a turn
        // of the event loop with nothing else to do, and standard input is not watched meanwhile
        // (a full buffer would keep it readable and starve the work procedure).
        watchInput(false);
        if (appContext())
            _work = XtAppAddWorkProc(appContext(), goOn, this);
    } else if (wantInput) {
        watchInput(true);
    }
}

bool StandardInputCmd::frameInProgress() const
{
    return theTreeClient && theTreeClient->frameInProgress();
}

void StandardInputCmd::waitForFrame()
{
    // The stream waits while a frame is drawn in pieces (the solver's pipe holds what comes
    // meanwhile; nothing is late by a clock) and the pipe is left alone, as a readable pipe
    // would keep the toolkit from its idle time.
    watchInput(false);
    theTreeClient->whenFrameDone(this, [this] {
        if (_running && !_interrupted && !_cut)
            readSlice();
    });
}

void StandardInputCmd::flushText()
{
    if (_textTimer) {
        XtRemoveTimeOut(_textTimer);
        _textTimer = 0;
    }
    if (_text.empty())
        return;
    std::string batch;
    batch.swap(_text);
    _textTail.clear();
    drel::printf("%s", batch.c_str());
}

void StandardInputCmd::textTimer(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<StandardInputCmd*>(clientData);
    self->_textTimer = 0;
    self->flushText();
}

void StandardInputCmd::message(const char* text)
{
    const std::size_t before = _text.size();
    _text += text;
    if (const std::size_t cut = _textTail.append(_text.data() + before, _text.size() - before))
        _text.erase(0, cut);
    if (!_textTimer && appContext())
        _textTimer = XtAppAddTimeOut(appContext(), textFrameMs, textTimer, this);
}

void StandardInputCmd::free_text(const char* line)
{
    message(line);
    message("\n");
}

void StandardInputCmd::corrupt()
{
    message("ERROR: StandardInput corrupt.\n");
}

void StandardInputCmd::begin_tree()
{
    if (!theTreeClient)
        return;
    theTreeClient->getTree().clear();
    theTreeClient->getTree().set_standard_information(1);
    // The curves' clock counts from the accepted header.
    theTreeClient->progressData().onlineStarted();
}

void StandardInputCmd::event(const tree_event& e)
{
    if (RunEngine* engine = this->engine())
        engine->apply(e, engine->runTime());
}

void StandardInputCmd::input_ended()
{
    message("Standard input ended without \"$#END_OF_OUTPUT\"; the tree stays as it is.\n");
}

}  // namespace drel
