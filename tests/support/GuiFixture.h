#ifndef CORVANE_TESTS_GUIFIXTURE_H
#define CORVANE_TESTS_GUIFIXTURE_H
// The program's real objects in-process, built as the start-up builds them, on the test's own
// X server (GUI tests run under with-xvfb). Typical use:
//
//     drel_test::GuiApp app;                  // Undo, question dialog manager, "Drel", "Corvane"
//     app.start(new MyClient, {"-noRightDisplay"});   // the window deletes the client
//     app.press(app.menuEntry("File", "Quit"));
//     app.answerQuestion(false);              // Cancel

#include "Pixels.h"

#include <X11/Intrinsic.h>

#include <functional>
#include <string>
#include <vector>

namespace drel {
class ClientInterface;
class DrelApplication;
class DrelWindow;
}  // namespace drel

namespace drel_test {

// Dispatches X events, timers and Xt work of a context until nothing is pending any more.
void processEvents(XtAppContext context);
// Runs fn from inside Xt's event dispatch, as a callback of a real event runs (widgets destroyed
// there are destroyed only when the dispatch ends), then processes events.
void runInDispatch(Widget realizedWidget, const std::function<void()>& fn);
// Presses a push button or gadget: its activate callbacks run inside the dispatch.
void pressButton(Widget button);
// Presses OK (true) or Cancel (false) of a message box.
void answerDialog(Widget messageBox, bool ok);

class GuiApp {
public:
    // Creates theUndoCmd ("Undo"), theQuestionDialogManager ("QuestionDialog"), the paper formats
    // (with the factories of the PostScript writer and the print dialog), a DrelApplication
    // "Drel" and a DrelWindow "Corvane", in the program's order. No widget yet.
    GuiApp();
    // Deletes the window (and so the client and both areas) unless a test already did, then the
    // rest, and closes the display.
    ~GuiApp();
    GuiApp(const GuiApp&) = delete;
    GuiApp& operator=(const GuiApp&) = delete;

    // Runs the application's initialize with {"corvane", args...}: the window comes up with its
    // work area, menus and client. `client` becomes theClient; it must have been created with
    // new (the window deletes it); null makes a plain ClientInterface.
    void start(drel::ClientInterface* client = nullptr, std::vector<std::string> args = {});

    drel::DrelApplication* application() const { return _application; }
    drel::DrelWindow* window() const;  // theWindow (null once deleted)
    Display* display() const;
    XtAppContext appContext() const;
    Widget appShell() const;  // the invisible application shell
    Widget shell() const;     // the "Corvane" popup shell
    int argc() const { return _argc; }  // as the toolkit left them
    char** argv() { return _argv.data(); }

    // Dispatches X events, timers and Xt work until nothing is pending any more.
    void processEvents() const;
    // Processes events until cond() holds or the time is up; returns cond().
    bool waitUntil(const std::function<bool()>& cond, int timeoutMs = 5000);

    // XtNameToWidget relative to `root` (default: the "Corvane" shell), e.g.
    // "mainWindow.workArea.displayArea" or "*rightDisplay". Null when not found.
    Widget find(const std::string& path, Widget root = nullptr) const;
    // The cascade button of a menu-bar pane, its pulldown pane, and one entry of it.
    Widget menuCascade(const std::string& pane) const;
    Widget menuPane(const std::string& pane) const;
    Widget menuEntry(const std::string& pane, const std::string& entry) const;
    // Names (= labels) of the menu-bar panes, left to right, and of one pane's entries, top to bottom.
    std::vector<std::string> menuTitles() const;
    std::vector<std::string> menuEntries(const std::string& pane) const;

    static bool isSensitive(Widget w);
    static bool isManaged(Widget w);
    // The label text of a label, button or cascade button.
    static std::string labelOf(Widget w);

    // Runs a push button's (or gadget's) activate callbacks as a click does, then processes events.
    void press(Widget button);

    // Message dialogs (children of the application shell) named `name` that are on the screen,
    // oldest first; the question dialog is named "QuestionDialog".
    std::vector<Widget> openDialogs(const std::string& name = "QuestionDialog") const;
    // The most recently opened of them, or null.
    Widget openQuestion() const;
    static std::string messageOf(Widget messageBox);
    // Presses OK (true) or Cancel (false) of a message dialog, then processes events.
    void answer(Widget messageBox, bool ok);
    // Answers the most recently opened question dialog; false when none is open.
    bool answerQuestion(bool ok);

    // Pixels of a widget's window (see grabWindow).
    Pixels grab(Widget w, int x = 0, int y = 0, int width = 0, int height = 0) const;

private:
    drel::DrelApplication* _application = nullptr;
    std::vector<std::string> _args;
    std::vector<char*> _argv;
    int _argc = 0;
};

}  // namespace drel_test

#endif
