#include "StandardInputCmd.h"

#include <fcntl.h>
#include <unistd.h>

#include "Application.h"
#include "Corvane.h"
#include "ProgressData.h"
#include "TextOutput.h"

namespace drel {

namespace {

// How long a paint that the pacer holds back waits before it is looked at again.
constexpr unsigned long paintRecheckMs = 40;

XtAppContext appContext()
{
    return theApplication ? theApplication->appContext() : nullptr;
}

}  // namespace

void pumpEvents()
{
    XtAppContext context = appContext();
    if (!context)
        return;
    // XtAppNextEvent would wait for an X event when only a timer is due; XtAppProcessEvent
    // with the pending mask never waits. Bounded, so timers that keep coming due cannot hold us.
    XtInputMask mask;
    for (int n = 0; n < 10000 && (mask = XtAppPending(context)) != 0; ++n)
        XtAppProcessEvent(context, mask);
}

StandardInputCmd::StandardInputCmd(const char* name, int active)
    : NoUndoCmd(name, active), _source(STDIN_FILENO), _reader(_source), _stream(_reader, *this)
{
}

StandardInputCmd::~StandardInputCmd()
{
    watchInput(false);
    stopTimer();
    if (_discard)
        XtRemoveInput(_discard);
}

void StandardInputCmd::doAction()
{
    if (theTreeClient)
        theTreeClient->ActivateViewCommands();
    runOnline();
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

bool StandardInputCmd::waitForInput()
{
    XtAppContext context = appContext();
    if (!context)
        return false;
    // A program started with standard input closed gets descriptor 0 for its next file, which
    // may well be the display connection.
    Display* display = theApplication->display();
    if (fcntl(STDIN_FILENO, F_GETFD) == -1 || (display && ConnectionNumber(display) == STDIN_FILENO))
        return false;
    while (_reader.peek() == line_reader::no_input_yet && !_reader.source_ended()) {
        watchInput(true);
        XtAppProcessEvent(context, XtIMAll);
    }
    if (!_running)
        watchInput(false);
    return _reader.peek() != line_reader::end_of_input;
}

void StandardInputCmd::runOnline()
{
    XtAppContext context = appContext();
    if (!context || _running || _stream.finished())
        return;
    _running = true;
    _pacer.start(paint_pacer::now_ms());
    applyBuffered();
    if (!_interrupted)
        watchInput(true);
    while (!_stream.finished())
        XtAppProcessEvent(context, XtIMAll);
    watchInput(false);
    stopTimer();
    _running = false;

    // A solver that goes on writing after its stream (a solution report) must not block on a
    // full pipe: what follows is read and dropped.
    if (!_reader.source_ended())
        _discard = XtAppAddInput(context, STDIN_FILENO, reinterpret_cast<XtPointer>(XtInputReadMask),
                                 discardInput, this);
}

void StandardInputCmd::interrupt()
{
    _interrupted = 1;
    watchInput(false);
}

void StandardInputCmd::resume()
{
    _interrupted = 0;
    if (!_running)
        return;
    // Lines that arrived meanwhile may all be buffered already, with nothing left to wake us.
    applyBuffered();
    if (!_stream.finished() && !_interrupted)
        watchInput(true);
}

void StandardInputCmd::inputReady(XtPointer clientData, int*, XtInputId*)
{
    auto* self = static_cast<StandardInputCmd*>(clientData);
    // The line being applied lives in the reader's buffer, which a read would move.
    if (self->_applying)
        return;
    self->_reader.fill();
    if (self->_running)
        self->applyBuffered();
    else if (self->_reader.source_ended())
        self->watchInput(false);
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

void StandardInputCmd::applyBuffered()
{
    if (_applying)
        return;
    _applying = true;
    if (theTreeClient)
        theTreeClient->progressData().tick();
    while (!_interrupted) {
        if (_stream.step() != online_stream::step_result::progressed)
            break;
        if (_paintPending && _pacer.due(paint_pacer::now_ms()))
            paintNow();
    }
    _applying = false;

    if (_stream.finished()) {
        watchInput(false);
        if (_paintPending)
            paintNow();
    } else if (_paintPending) {
        schedulePaint();
    }
}

void StandardInputCmd::paintNow()
{
    stopTimer();
    _paintPending = false;
    const bool full = _fullPaint;
    _fullPaint = false;
    if (theTreeClient)
        theTreeClient->PaintTreePaced(full, _pacer);
}

void StandardInputCmd::schedulePaint()
{
    if (!_timer && appContext())
        _timer = XtAppAddTimeOut(appContext(), paintRecheckMs, paintTimer, this);
}

void StandardInputCmd::stopTimer()
{
    if (_timer) {
        XtRemoveTimeOut(_timer);
        _timer = 0;
    }
}

void StandardInputCmd::paintTimer(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<StandardInputCmd*>(clientData);
    self->_timer = 0;
    if (!self->_paintPending)
        return;
    if (!self->_applying && self->_pacer.due(paint_pacer::now_ms()))
        self->paintNow();
    else
        self->schedulePaint();
}

void StandardInputCmd::free_text(const char* line)
{
    printf("%s\n", line);
}

void StandardInputCmd::corrupt()
{
    printf("ERROR: StandardInput corrupt.\n");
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
    Corvane* client = theTreeClient;
    if (!client)
        return;
    switch (e.letter) {
    case 'N':
    case 'D': {
        const bool redraw = e.letter == 'N' || e.redraw != 0;
        // The picture must stay the one that painting after every line gives, which does not
        // show a node added without a redraw until a later line asks for one.
        if (!redraw && _paintPending)
            paintNow();
        client->AddNode(e.parent, e.node, e.colour, 0);
        if (redraw) {
            _paintPending = true;
            _fullPaint = _fullPaint || e.parent == 0;
        }
        break;
    }
    case 'P':
        client->PaintNode(e.node, e.colour);
        break;
    case 'I':
        client->SetNodeInformation(e.node, e.text);
        break;
    case 'A':
        client->AddNodeInformation(e.node, e.text);
        break;
    case 'U':
        client->SetUpperBound(e.value);
        break;
    case 'L':
        client->SetLowerBound(e.value);
        break;
    default:
        break;
    }
}

void StandardInputCmd::input_ended()
{
    printf("Standard input ended without \"$#END_OF_OUTPUT\"; the tree stays as it is.\n");
}

}  // namespace drel
