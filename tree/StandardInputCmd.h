#ifndef DREL_STANDARDINPUTCMD_H
#define DREL_STANDARDINPUTCMD_H

#include <X11/Intrinsic.h>

#include "NoUndoCmd.h"
#include "line_reader.h"
#include "online_stream.h"
#include "paint_pacer.h"

namespace drel {

// Dispatches every X event that is pending, without waiting.
void pumpEvents();

// "Standard In": the online reader of standard input. In no menu; the tree client runs it at
// start-up when standard input is not a terminal.
//
// The reader never polls. It waits for X events, its timers and standard input at once in a
// nested event loop, with standard input registered as an Xt input source only while it is read
// (not while interrupted). Every batch of input that arrives is applied line by line, nodes being
// added without drawing; the tree is laid out and painted once afterwards, at most once per frame
// while lines keep coming (paint_pacer), and at once when the stream ends. A "D" line that asks
// for no redraw first paints what earlier lines asked to be painted, so the picture after every
// batch is the one that painting after every line gives.
class StandardInputCmd : public NoUndoCmd, private online_sink {
public:
    StandardInputCmd(const char* name, int active);
    ~StandardInputCmd() override;
    void doAction() override;
    const char* className() const override { return "StandardInputCmd"; }

    // Dispatches events until standard input has given its first byte or has ended. False when
    // it ended without any: an empty input (/dev/null, a launcher) is no online run.
    bool waitForInput();
    // Reads the online stream to its end line (or the end of the input) and applies it to the
    // tree client. Returns at once when a stream was read to its end before.
    void runOnline();

    // "Interrupt2": no line is applied, and standard input is not watched, until resume().
    void interrupt();
    // "Continue2": applies the lines that waited, then reads on.
    void resume();

    bool isRunning() const { return _running; }
    online_stream::outcome outcome() const { return _stream.result(); }

    // While 1 the reader reads nothing ("Interrupt2" / "Continue2").
    unsigned char _interrupted = 0;

private:
    static void inputReady(XtPointer clientData, int* fd, XtInputId* id);
    static void paintTimer(XtPointer clientData, XtIntervalId* id);
    static void discardInput(XtPointer clientData, int* fd, XtInputId* id);

    void watchInput(bool on);
    // Applies the lines already read, as far as the stream and the interruption allow.
    void applyBuffered();
    // While a frame of the tree is drawn in pieces, the lines wait for it.
    bool frameInProgress() const;
    void waitForFrame();
    void paintNow();
    void schedulePaint();
    void stopTimer();

    void free_text(const char* line) override;
    void corrupt() override;
    void begin_tree() override;
    void event(const tree_event& e) override;
    void input_ended() override;

    fd_source _source;
    line_reader _reader;
    online_stream _stream;
    paint_pacer _pacer;
    XtInputId _input = 0;
    XtInputId _discard = 0;
    XtIntervalId _timer = 0;
    bool _running = false;
    bool _applying = false;
    bool _paintPending = false;
    bool _fullPaint = false;
};

}  // namespace drel

#endif
