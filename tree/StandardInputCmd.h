#ifndef DREL_STANDARDINPUTCMD_H
#define DREL_STANDARDINPUTCMD_H

#include <X11/Intrinsic.h>

#include <string>

#include "frontend/core/MessageTail.h"
#include "framework/NoUndoCmd.h"
#include "RunEngine.h"
#include "tree/core/line_reader.h"
#include "tree/core/online_stream.h"

namespace drel {

// "Standard In": the online reader of standard input. In no menu; the tree client runs it at
// start-up when standard input is not a terminal. It is a run of the tree client's RunEngine:
// it reads lines and hands their events to the engine, which applies them and paces the frames.
//
// The reader never polls. It waits for X events, its timers and standard input at once in the
// application's dispatchUntil, with standard input registered as an Xt input source only while
// it is read (not while interrupted). Input is read and applied in slices of a few milliseconds;
// a slice that ends with lines still buffered goes on from a work procedure, so the window, its
// menus and the keys are served between two slices however fast the solver writes. A "D" line
// that asks for no redraw first paints what earlier lines asked to be painted, so the picture
// after every slice is the one that painting after every line gives.
//
// Free text (the solver's own log) reaches the message panel in batches, at most one per frame;
// a batch keeps no more lines than the panel does, so a flood of log costs neither time nor
// memory out of proportion to what is shown.
class StandardInputCmd : public NoUndoCmd, private online_sink, private RunSource {
public:
    StandardInputCmd(const char* name, int active);
    ~StandardInputCmd() override;
    void doAction() override;
    const char* className() const override { return "StandardInputCmd"; }

    // Makes the online reading the tree client's run; the reading itself is runOnline.
    void beginRun();
    // Dispatches events until standard input has given its first byte or has ended. False when
    // it ended without any: an empty input (/dev/null, a launcher) is no online run, and a run
    // begun for it is over.
    bool waitForInput();
    // Reads the online stream to its end line (or the end of the input, or until another run or
    // a load ends it) and applies it to the tree client. Returns at once when a stream was read
    // to its end before.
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
    static Boolean goOn(XtPointer clientData);
    static void textTimer(XtPointer clientData, XtIntervalId* id);
    static void discardInput(XtPointer clientData, int* fd, XtInputId* id);

    void watchInput(bool on);
    // Reads and applies lines for one slice, as far as the input, the stream and the
    // interruption allow; goes on from a work procedure when the slice ran out first.
    void readSlice();
    // While a frame of the tree is drawn in pieces, the lines wait for it.
    bool frameInProgress() const;
    void waitForFrame();
    void stopWork();
    void finishRun();
    void discardRest();
    // The free text gathered so far, to the message panel.
    void flushText();
    void message(const char* text);

    void free_text(const char* line) override;
    void corrupt() override;
    void begin_tree() override;
    void event(const tree_event& e) override;
    void input_ended() override;

    void endRun() override;
    void runInterrupted() override;
    void runResumed() override;

    RunEngine* engine() const;

    fd_source _source;
    line_reader _reader;
    online_stream _stream;
    XtInputId _input = 0;
    XtInputId _discard = 0;
    XtWorkProcId _work = 0;
    XtIntervalId _textTimer = 0;
    std::string _text;
    MessageTail _textTail;
    bool _running = false;
    bool _begun = false;
    // Another run or a load ended this one before its stream did.
    bool _cut = false;
    bool _reading = false;
};

}  // namespace drel

#endif
