/*
 * Runs the whole application inside a test and steers it through its widgets. The constructor
 * builds the global managers, the application and the main window, start() hands over a client and
 * the command line, and the destructor takes everything down again. Button presses and dialog
 * answers run from within an event dispatch, and the event queue is drained afterwards. Widgets
 * are looked up by their Xt names, so most queries work only once start() has created them.
 */
#include "GuiFixture.h"
#include "PrivateXResources.h"

#include "frontend/ClientInterface.h"
#include "frontend/DrelApplication.h"
#include "frontend/DrelWindow.h"
#include "postscript/core/PaperFormats.h"
#include "postscript/Printer.h"
#include "framework/QuestionDialogManager.h"
#include "framework/UndoCmd.h"

#include <X11/IntrinsicP.h>
#include <Xm/Label.h>
#include <Xm/MessageB.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>

#include <chrono>
#include <thread>

namespace drel_test {

// Alternates between a round trip to each display, which brings in events the server still holds,
// and dispatching until nothing is pending. It ends at the first round that finds nothing to do,
// and timers that are due count as work.
void processEvents(XtAppContext context)
{
    if (!context)
        return;
    Display** displays = nullptr;
    Cardinal numDisplays = 0;
    XtGetDisplays(context, &displays, &numDisplays);
    // Bounded, so a timer that keeps rescheduling itself cannot hang a test.
    for (int round = 0; round < 200; ++round) {
        for (Cardinal i = 0; i < numDisplays; ++i)
            XSync(displays[i], False);
        if (!XtAppPending(context))
            break;
        for (int n = 0; n < 10000 && XtAppPending(context); ++n)
            XtAppProcessEvent(context, XtIMAll);
    }
    // Xt allocates the array of displays for the caller, who has to free it.
    XtFree(reinterpret_cast<char*>(displays));
}

namespace {

// Lives on the stack of runInDispatch and only points to the function, so the handler must be
// removed before that call returns.
struct DispatchCall {
    const std::function<void()>* fn;
    bool done;
};

void dispatchHandler(Widget, XtPointer clientData, XEvent* event, Boolean*)
{
    auto* call = static_cast<DispatchCall*>(clientData);
    if (event->type == ClientMessage && !call->done) {
        // Set before the call, because the function may run an event loop of its own, and a
        // further client message there must not start it again.
        call->done = true;
        (*call->fn)();
    }
}

}  // namespace

// Sends the top shell a client message and runs the function in the handler for it, so the code
// under test finds itself inside an event dispatch, as after real input.
void runInDispatch(Widget w, const std::function<void()>& fn)
{
    Widget top = w;
    while (XtParent(top))
        top = XtParent(top);
    XtAppContext context = XtWidgetToApplicationContext(top);
    DispatchCall call{&fn, false};
    // Client messages have no event mask; the True asks for such nonmaskable events.
    XtAddEventHandler(top, NoEventMask, True, dispatchHandler, &call);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = XtWindow(top);
    event.xclient.message_type = XInternAtom(XtDisplay(top), "CORVANE_TEST_CALL", False);
    event.xclient.format = 32;
    XSendEvent(XtDisplay(top), XtWindow(top), False, NoEventMask, &event);
    for (int i = 0; i < 100 && !call.done; ++i)
        processEvents(context);
    // Xt finds the handler by the same arguments it was added with.
    XtRemoveEventHandler(top, NoEventMask, True, dispatchHandler, &call);
    if (!call.done)
        fn();  // never seen: run it all the same rather than lose the action
    processEvents(context);
}

void pressButton(Widget button)
{
    runInDispatch(button, [button] {
        XmPushButtonCallbackStruct cbs{};
        cbs.reason = XmCR_ACTIVATE;
        cbs.event = nullptr;
        cbs.click_count = 1;
        // Calls the callbacks directly, without regard to sensitivity: a greyed-out button would
        // act too, so a test that cares has to ask isSensitive first.
        XtCallCallbacks(button, XmNactivateCallback, &cbs);
    });
}

void answerDialog(Widget messageBox, bool ok)
{
    pressButton(XmMessageBoxGetChild(messageBox, ok ? XmDIALOG_OK_BUTTON : XmDIALOG_CANCEL_BUTTON));
}

GuiApp::GuiApp()
{
    // Comes before anything that opens a display, so that the application meets the private
    // resources.
    usePrivateXResources();
    drel::theUndoCmd = new drel::UndoCmd("Undo");
    drel::theQuestionDialogManager = new drel::QuestionDialogManager("QuestionDialog");
    drel::Printer::installFactories();
    new drel::PaperFormats;  // becomes drel::paperFormats
    _application = new drel::DrelApplication("Drel");
    new drel::DrelWindow("Corvane");
}

GuiApp::~GuiApp()
{
    // Fetched first, because it is read through _application, which is deleted before the context
    // is destroyed.
    XtAppContext context = appContext();
    delete drel::theWindow;
    delete drel::theClient;  // a client that never reached a window
    delete drel::theQuestionDialogManager;
    // These globals outlive the fixture, so they are cleared for the next one in the same process.
    drel::theQuestionDialogManager = nullptr;
    delete drel::theUndoCmd;
    drel::theUndoCmd = nullptr;
    drel::theLastUndoableCmd = nullptr;
    delete drel::paperFormats;
    delete _application;
    if (context)
        XtDestroyApplicationContext(context);
}

void GuiApp::start(drel::ClientInterface* client, std::vector<std::string> args)
{
    if (!client)
        client = new drel::ClientInterface;
    (void)client;  // its constructor made it theClient
    _args.clear();
    _args.push_back("corvane");
    for (auto& a : args)
        _args.push_back(std::move(a));
    // Filled only when _args is complete: a push_back could move the strings and leave these
    // pointers dangling. One argument gives _argc 2 and three pointers, the last one null and not
    // counted.
    _argv.clear();
    for (auto& a : _args)
        _argv.push_back(a.data());
    _argv.push_back(nullptr);
    _argc = static_cast<int>(_args.size());
    _application->initialize(&_argc, _argv.data());
    processEvents();
}

drel::DrelWindow* GuiApp::window() const
{
    return drel::theWindow;
}

Display* GuiApp::display() const
{
    return _application ? _application->display() : nullptr;
}

XtAppContext GuiApp::appContext() const
{
    return _application ? _application->appContext() : nullptr;
}

Widget GuiApp::appShell() const
{
    return _application->widget();
}

Widget GuiApp::shell() const
{
    return drel::theWindow ? drel::theWindow->widget() : nullptr;
}

void GuiApp::processEvents() const
{
    drel_test::processEvents(appContext());
}

// Tests the condition at least once, even with a timeout of 0, and each time after the pending
// events. Between tries it sleeps 10 ms.
bool GuiApp::waitUntil(const std::function<bool()>& cond, int timeoutMs)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        processEvents();
        if (cond())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Starts at the main window's shell when no root is given, and returns null when there is no
// window or no match.
Widget GuiApp::find(const std::string& path, Widget root) const
{
    if (!root)
        root = shell();
    if (!root)
        return nullptr;
    return XtNameToWidget(root, path.c_str());
}

Widget GuiApp::menuCascade(const std::string& pane) const
{
    return find("mainWindow.menubar." + pane);
}

Widget GuiApp::menuPane(const std::string& pane) const
{
    Widget cascade = menuCascade(pane);
    if (!cascade)
        return nullptr;
    Widget sub = nullptr;
    // A pulldown pane is not a child of its cascade button, so it is reached through the button's
    // resource.
    XtVaGetValues(cascade, XmNsubMenuId, &sub, nullptr);
    return sub;
}

Widget GuiApp::menuEntry(const std::string& pane, const std::string& entry) const
{
    Widget sub = menuPane(pane);
    if (!sub)
        return nullptr;
    // By the children's names, not XtNameToWidget, which takes the dots of "Scaler..." for a path.
    WidgetList children = nullptr;
    Cardinal n = 0;
    // The child list belongs to the widget and must not be freed.
    XtVaGetValues(sub, XmNchildren, &children, XmNnumChildren, &n, nullptr);
    for (Cardinal i = 0; i < n; ++i)
        if (entry == XtName(children[i]))
            return children[i];
    return nullptr;
}

namespace {

// Unmanaged children are left out, so the menu lists hold what a user can see, while menuEntry
// also finds hidden entries.
std::vector<std::string> managedChildNames(Widget parent)
{
    std::vector<std::string> names;
    WidgetList children = nullptr;
    Cardinal n = 0;
    XtVaGetValues(parent, XmNchildren, &children, XmNnumChildren, &n, nullptr);
    for (Cardinal i = 0; i < n; ++i)
        if (XtIsManaged(children[i]))
            names.push_back(XtName(children[i]));
    return names;
}

}  // namespace

std::vector<std::string> GuiApp::menuTitles() const
{
    Widget bar = find("mainWindow.menubar");
    return bar ? managedChildNames(bar) : std::vector<std::string>{};
}

std::vector<std::string> GuiApp::menuEntries(const std::string& pane) const
{
    Widget sub = menuPane(pane);
    return sub ? managedChildNames(sub) : std::vector<std::string>{};
}

bool GuiApp::isSensitive(Widget w)
{
    // A missing widget counts as insensitive. XtIsSensitive also takes the ancestors into account.
    return w && XtIsSensitive(w);
}

bool GuiApp::isManaged(Widget w)
{
    return w && XtIsManaged(w);
}

std::string GuiApp::labelOf(Widget w)
{
    XmString label = nullptr;
    // Motif hands out a copy of the string, which is why it is freed below.
    XtVaGetValues(w, XmNlabelString, &label, nullptr);
    if (!label)
        return {};
    char* text = nullptr;
    std::string out;
    if (XmStringGetLtoR(label, XmFONTLIST_DEFAULT_TAG, &text) && text) {
        out = text;
        XtFree(text);
    }
    XmStringFree(label);
    return out;
}

void GuiApp::press(Widget button)
{
    pressButton(button);
}

std::vector<Widget> GuiApp::openDialogs(const std::string& name) const
{
    std::vector<Widget> out;
    Widget top = appShell();
    if (!top)
        return out;
    // Dialog shells are popup children of the application shell, in creation order.
    for (Cardinal i = 0; i < top->core.num_popups; ++i) {
        Widget dialogShell = top->core.popup_list[i];
        // Xt destroys widgets in two phases, so a dialog already on its way out can still be in
        // the list.
        if (dialogShell->core.being_destroyed)
            continue;
        Widget box = XtNameToWidget(dialogShell, name.c_str());
        if (box && XtIsManaged(box))
            out.push_back(box);
    }
    return out;
}

Widget GuiApp::openQuestion() const
{
    auto open = openDialogs("QuestionDialog");
    // The list is in creation order, so the last one is the newest question.
    return open.empty() ? nullptr : open.back();
}

std::string GuiApp::messageOf(Widget messageBox)
{
    XmString message = nullptr;
    XtVaGetValues(messageBox, XmNmessageString, &message, nullptr);
    if (!message)
        return {};
    char* text = nullptr;
    std::string out;
    if (XmStringGetLtoR(message, XmFONTLIST_DEFAULT_TAG, &text) && text) {
        out = text;
        XtFree(text);
    }
    XmStringFree(message);
    return out;
}

void GuiApp::answer(Widget messageBox, bool ok)
{
    answerDialog(messageBox, ok);
}

bool GuiApp::answerQuestion(bool ok)
{
    // Returns false without pressing anything when no question is open, so a test can assert that
    // there was one.
    Widget q = openQuestion();
    if (!q)
        return false;
    answer(q, ok);
    return true;
}

Pixels GuiApp::grab(Widget w, int x, int y, int width, int height) const
{
    // Lets pending exposures be drawn before the picture is taken. A null or unrealized widget has
    // no window and gives empty Pixels.
    processEvents();
    if (!w || !XtIsRealized(w))
        return {};
    return grabWindow(XtDisplay(w), XtWindow(w), x, y, width, height);
}

}  // namespace drel_test
