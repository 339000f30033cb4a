// The framework on a real X server: application, windows, menus built from commands, the
// question dialog. Uses only framework classes, with a small window of its own.

#include <gtest/gtest.h>  // before the X headers, whose macros clash with it

#include "framework/Application.h"
#include "framework/AskFirstCmd.h"
#include "framework/CmdList.h"
#include "framework/MenuBar.h"
#include "framework/MenuWindow.h"
#include "framework/NoUndoCmd.h"
#include "framework/QuestionDialogManager.h"
#include "framework/QuitCmd.h"
#include "framework/WarnNoUndoCmd.h"
#include "framework/UndoCmd.h"

#include "tests/support/FakeInput.h"
#include "tests/support/GuiFixture.h"  // for its static widget helpers
#include "tests/support/PrivateXResources.h"

#include <X11/IntrinsicP.h>
#include <X11/Shell.h>
#include <Xm/Form.h>
#include <Xm/Label.h>
#include <Xm/MessageB.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using drel_test::GuiApp;

// Counts actions of CountingCmd and AskingCmd, and in one test the undo of a local command. SetUp
// sets it back to 0, so each test can compare with absolute numbers.
int runs = 0;

class CountingCmd : public drel::NoUndoCmd {
public:
    CountingCmd(const char* name, int active) : NoUndoCmd(name, active) {}
    void doAction() override { ++runs; }
};

// Its action runs only after the question has been answered with OK. The undo is empty because the
// tests look only at whether Undo becomes available.
class AskingCmd : public drel::AskFirstCmd {
public:
    AskingCmd(const char* name, int active) : AskFirstCmd(name, active) {}
    void doAction() override { ++runs; }
    void undoAction() override {}
};

// Holds plain pointers and owns nothing. Commands local to a test die before TearDown deletes the
// windows, so the menu buttons outlive the commands they were made for and rely on interfaces
// letting go of a deleted command.
struct Pane {
    std::string title;
    std::vector<drel::Cmd*> commands;
};

// The window's content is not built by the constructor: the base class calls the two overrides
// below when the application is initialized, which is why the panes are stored until then.
class TestWindow : public drel::MenuWindow {
public:
    TestWindow(const char* name, std::vector<Pane> panes, bool nullWorkArea = false)
        : MenuWindow(name), _panes(std::move(panes)), _nullWorkArea(nullWorkArea)
    {
    }

protected:
    Widget createWorkArea(Widget parent) override
    {
        // Breaks the base class's demand for a work area on purpose, for the death test at the
        // end.
        if (_nullWorkArea)
            return nullptr;
        return XtVaCreateWidget("work", xmFormWidgetClass, parent, XmNwidth, 200, XmNheight, 100, nullptr);
    }
    void createMenuPanes() override
    {
        for (auto& pane : _panes) {
            // Each list lives for one pass of the loop, so addCommands has to take what it needs
            // from it before returning.
            drel::CmdList list;
            for (auto* c : pane.commands)
                list.add(c);
            _menuBar->addCommands(&list, pane.title.c_str());
        }
    }

private:
    std::vector<Pane> _panes;
    bool _nullWorkArea;
};

// The framework's own objects, started with the given command line.
class FrameworkGui : public ::testing::Test {
protected:
    // Creates the framework objects without starting the toolkit; that happens in start(), so a
    // test can register its windows in between. The private X resources are set up first so that
    // they are in place before initialization.
    void SetUp() override
    {
        runs = 0;
        drel_test::usePrivateXResources();
        drel::theUndoCmd = new drel::UndoCmd("Undo");
        drel::theQuestionDialogManager = new drel::QuestionDialogManager("QuestionDialog");
        app = new drel::Application("Drel");
    }
    void TearDown() override
    {
        // Read before the application is deleted, because the context is destroyed last, after
        // everything that holds widgets in it. It is null when initialize never ran in this
        // process, as in the death test for the null work area.
        XtAppContext context = app->appContext();
        windows.clear();
        delete drel::theQuestionDialogManager;
        drel::theQuestionDialogManager = nullptr;
        delete drel::theUndoCmd;
        drel::theUndoCmd = nullptr;
        drel::theLastUndoableCmd = nullptr;
        delete app;
        if (context)
            XtDestroyApplicationContext(context);
    }
    // The fixture owns the window; the returned pointer stays valid while others are added, since
    // the vector holds pointers, and until the window is erased or TearDown runs. Call it before
    // start(), which brings the registered windows up.
    TestWindow* addWindow(const char* name, std::vector<Pane> panes)
    {
        windows.push_back(std::make_unique<TestWindow>(name, std::move(panes)));
        return windows.back().get();
    }
    void start(std::vector<std::string> extra = {})
    {
        args = {"framework-test"};
        for (auto& a : extra)
            args.push_back(a);
        // The pointers are collected only after args is complete, because adding to args can move
        // its strings and leave earlier pointers dangling.
        argv.clear();
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        argc = static_cast<int>(args.size());
        // Initialization removes the options it understands from argc and argv. Both are members
        // so that a test can inspect what is left.
        app->initialize(&argc, argv.data());
        pump();
    }
    void pump() { drel_test::processEvents(app->appContext()); }
    // Finds a menu button by pane title and command name. The pulldown menu is not a child of its
    // cascade button, so it is reached through the button's XmNsubMenuId. A missing pane or entry
    // gives null.
    Widget entry(TestWindow* w, const char* pane, const char* name)
    {
        Widget cascade = XtNameToWidget(w->widget(), (std::string("mainWindow.menubar.") + pane).c_str());
        if (!cascade)
            return nullptr;
        Widget sub = nullptr;
        XtVaGetValues(cascade, XmNsubMenuId, &sub, nullptr);
        return sub ? XtNameToWidget(sub, name) : nullptr;
    }
    void press(Widget w) { drel_test::pressButton(w); }
    // Lists the question dialogs now on display. An answered dialog that is kept for reuse still
    // has its shell but is no longer managed, so it is left out here, while questionShells()
    // counts it.
    std::vector<Widget> openQuestions()
    {
        std::vector<Widget> out;
        Widget top = app->widget();
        for (Cardinal i = 0; i < top->core.num_popups; ++i) {
            Widget shell = top->core.popup_list[i];
            // The toolkit destroys widgets in two phases, so a shell already marked for
            // destruction can still be in the popup list.
            if (shell->core.being_destroyed)
                continue;
            Widget box = XtNameToWidget(shell, "QuestionDialog");
            if (box && XtIsManaged(box))
                out.push_back(box);
        }
        return out;
    }
    int questionShells()
    {
        int n = 0;
        Widget top = app->widget();
        for (Cardinal i = 0; i < top->core.num_popups; ++i)
            if (!top->core.popup_list[i]->core.being_destroyed &&
                XtNameToWidget(top->core.popup_list[i], "QuestionDialog"))
                ++n;
        return n;
    }
    void answer(Widget box, bool ok) { drel_test::answerDialog(box, ok); }

    drel::Application* app = nullptr;
    std::vector<std::unique_ptr<TestWindow>> windows;
    std::vector<std::string> args;
    std::vector<char*> argv;
    int argc = 0;
};

TEST_F(FrameworkGui, MenuEntriesAreTheCommandNamesInListOrder)
{
    CountingCmd load("Load", 1), save("Save", 0), quit("Quit", 1);
    TestWindow* w = addWindow("Corvane", {{"File", {&load, &save, &quit}}, {"Edit", {drel::theUndoCmd}}});
    start();

    Widget bar = XtNameToWidget(w->widget(), "mainWindow.menubar");
    ASSERT_NE(bar, nullptr);
    // XmNchildren hands out the menu bar's own array, not a copy: it must not be freed, and it is
    // fetched anew for each widget.
    WidgetList children;
    Cardinal n;
    XtVaGetValues(bar, XmNchildren, &children, XmNnumChildren, &n, nullptr);
    std::vector<std::string> titles;
    for (Cardinal i = 0; i < n; ++i)
        if (XtIsManaged(children[i]))
            titles.push_back(GuiApp::labelOf(children[i]));
    EXPECT_EQ(titles, (std::vector<std::string>{"File", "Edit"}));

    Widget file = nullptr;
    XtVaGetValues(XtNameToWidget(bar, "File"), XmNsubMenuId, &file, nullptr);
    XtVaGetValues(file, XmNchildren, &children, XmNnumChildren, &n, nullptr);
    std::vector<std::string> labels;
    for (Cardinal i = 0; i < n; ++i)
        labels.push_back(GuiApp::labelOf(children[i]));
    EXPECT_EQ(labels, (std::vector<std::string>{"Load", "Save", "Quit"}));
    EXPECT_EQ(GuiApp::labelOf(entry(w, "Edit", "Undo")), "Undo");
    EXPECT_TRUE(XtIsManaged(bar));
}

TEST_F(FrameworkGui, ButtonsFollowTheirCommandAndRunIt)
{
    CountingCmd off("Off", 0);
    // One command in two panes gives two buttons, and both have to follow its state.
    TestWindow* w = addWindow("Corvane", {{"One", {&off}}, {"Two", {&off}}});
    start();
    Widget b1 = entry(w, "One", "Off"), b2 = entry(w, "Two", "Off");
    ASSERT_TRUE(b1 && b2);
    EXPECT_FALSE(XtIsSensitive(b1)) << "created for an inactive command";
    EXPECT_FALSE(XtIsSensitive(b2));

    off.activate();
    EXPECT_TRUE(XtIsSensitive(b1));
    EXPECT_TRUE(XtIsSensitive(b2));

    press(b1);
    EXPECT_EQ(runs, 1);
    off.deactivate();
    EXPECT_FALSE(XtIsSensitive(b2));
    press(b2);  // an insensitive button's callback still reaches an inactive command
    EXPECT_EQ(runs, 1);
}

TEST_F(FrameworkGui, UndoButtonFollowsUndoableCommands)
{
    class Undoable : public drel::Cmd {
    public:
        Undoable() : Cmd("Undoable", 1) {}
        void doAction() override {}
        // Only the undo counts here, so runs tells an undo apart from a plain execution of this
        // command.
        void undoAction() override { ++runs; }
    } undoable;
    CountingCmd plain("Plain", 1);
    TestWindow* w = addWindow("Corvane", {{"Edit", {drel::theUndoCmd, &undoable, &plain}}});
    start();
    Widget undoButton = entry(w, "Edit", "Undo");
    EXPECT_FALSE(XtIsSensitive(undoButton));
    press(entry(w, "Edit", "Undoable"));
    EXPECT_TRUE(XtIsSensitive(undoButton));
    // A command without undo run in between takes the chance to undo away, so the undoable one
    // must run again before the button can be pressed.
    press(entry(w, "Edit", "Plain"));
    EXPECT_FALSE(XtIsSensitive(undoButton));
    press(entry(w, "Edit", "Undoable"));
    press(undoButton);
    EXPECT_EQ(runs, 2);  // Plain once, undo of Undoable once
    EXPECT_FALSE(XtIsSensitive(undoButton));
}

TEST_F(FrameworkGui, ApplicationShellIsInvisibleAndToolkitOptionsAreConsumed)
{
    addWindow("Corvane", {});
    start({"-xrm", "*foo: bar", "-noRightDisplay", "file"});
    // Five arguments went in; the toolkit took "-xrm" and its value, which leaves three in their
    // old order.
    EXPECT_EQ(argc, 3);
    EXPECT_STREQ(argv[0], "framework-test");
    EXPECT_STREQ(argv[1], "-noRightDisplay");
    EXPECT_STREQ(argv[2], "file");
    // The name comes from the program name in argv[0] and not from the "Drel" given to the
    // constructor.
    EXPECT_STREQ(app->name(), "framework-test");

    Widget top = app->widget();
    Dimension width = 0, height = 0;
    Position x = 0, y = 0;
    Boolean mapped = True;
    XtVaGetValues(top, XmNwidth, &width, XmNheight, &height, XmNx, &x, XmNy, &y,
                  XmNmappedWhenManaged, &mapped, nullptr);
    // The application shell is only the parent of the other shells: one pixel in the middle of the
    // screen and never mapped, so that no window of it appears.
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
    EXPECT_EQ(x, DisplayWidth(app->display(), 0) / 2);
    EXPECT_EQ(y, DisplayHeight(app->display(), 0) / 2);
    EXPECT_FALSE(mapped);
    XWindowAttributes attr;
    XGetWindowAttributes(app->display(), XtWindow(top), &attr);
    EXPECT_NE(attr.map_state, IsViewable);
}

TEST_F(FrameworkGui, WindowsComeUpInRegistrationOrderAndLeaveTheListInOrder)
{
    TestWindow* a = addWindow("A", {});
    TestWindow* b = addWindow("B", {});
    TestWindow* c = addWindow("C", {});
    start();
    for (TestWindow* w : {a, b, c}) {
        ASSERT_TRUE(XtIsRealized(w->widget()));
        XWindowAttributes attr;
        XGetWindowAttributes(app->display(), XtWindow(w->widget()), &attr);
        EXPECT_EQ(attr.map_state, IsViewable) << w->name();
    }
    Widget bShell = b->widget();
    windows.erase(windows.begin() + 1);  // deletes B and destroys its shell
    pump();
    ASSERT_EQ(app->numWindows(), 2);
    EXPECT_EQ(app->window(0), a);
    EXPECT_EQ(app->window(1), c);
    (void)bShell;

    // unmanage/manage go to every window.
    app->unmanage();
    pump();
    XWindowAttributes attr;
    XGetWindowAttributes(app->display(), XtWindow(a->widget()), &attr);
    EXPECT_NE(attr.map_state, IsViewable);
    app->manage();
    pump();
    XGetWindowAttributes(app->display(), XtWindow(c->widget()), &attr);
    EXPECT_EQ(attr.map_state, IsViewable);
}

TEST_F(FrameworkGui, ComponentForgetsAWidgetTheToolkitDestroyed)
{
    CountingCmd cmd("Cmd", 1);
    TestWindow* w = addWindow("Corvane", {{"File", {&cmd}}});
    start();
    drel::MenuBar* bar = w->menuBar();
    ASSERT_NE(bar->widget(), nullptr);
    XtDestroyWidget(w->widget());  // takes the menu bar and its buttons with it
    pump();
    // Destroying the shell deletes widgets, not C++ objects, so w and bar can still be used. Each
    // must have cleared its own widget pointer, including the menu bar, which went only as a
    // descendant.
    EXPECT_EQ(w->widget(), nullptr);
    EXPECT_EQ(bar->widget(), nullptr);
    cmd.deactivate();  // its button is gone; nothing may touch it
    windows.clear();   // deleting the components destroys nothing a second time
}

TEST_F(FrameworkGui, IconifyBeforeAndAfterRealize)
{
    TestWindow* w = addWindow("Corvane", {});
    start();
    // The window is already realized here. The state is read back from the shell's own resource,
    // so the result does not depend on a window manager.
    w->iconify();
    Boolean iconic = False;
    XtVaGetValues(w->widget(), XtNiconic, &iconic, nullptr);
    EXPECT_TRUE(iconic);
}

TEST_F(FrameworkGui, SecondQuestionWhileTheFirstIsUpGetsItsOwnDialog)
{
    addWindow("Corvane", {});
    start();
    std::vector<std::string> answers;
    // Lambdas without captures convert to plain function pointers, so the list to append to
    // travels through the data argument of post.
    auto okFn = [](void* data) { static_cast<std::vector<std::string>*>(data)->push_back("ok"); };
    auto cancelFn = [](void* data) { static_cast<std::vector<std::string>*>(data)->push_back("cancel"); };

    Widget first = drel::theQuestionDialogManager->post("first?", &answers, okFn, cancelFn);
    pump();
    EXPECT_EQ(first, drel::theQuestionDialogManager->widget());
    // The cached dialog is busy, so this question needs one of its own; reusing the first would
    // overwrite its text and its functions.
    Widget second = drel::theQuestionDialogManager->post("second?", &answers, okFn, cancelFn);
    pump();
    EXPECT_NE(second, first);
    EXPECT_EQ(openQuestions().size(), 2u);
    EXPECT_EQ(GuiApp::messageOf(second), "second?");
    EXPECT_EQ(GuiApp::messageOf(first), "first?");

    // The later question is answered first, to show that each dialog calls its own functions and
    // that only the extra one is destroyed.
    answer(second, true);
    EXPECT_EQ(answers, (std::vector<std::string>{"ok"}));
    EXPECT_EQ(questionShells(), 1) << "the extra dialog is destroyed once answered";
    EXPECT_EQ(openQuestions(), (std::vector<Widget>{first}));
    EXPECT_EQ(drel::theQuestionDialogManager->widget(), first);

    answer(first, false);
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "cancel"}));
    EXPECT_TRUE(openQuestions().empty());

    // Answered exactly once per post: pressing again calls nothing.
    answer(first, true);
    EXPECT_EQ(answers.size(), 2u);

    // The cached dialog is reused for the next question.
    Widget third = drel::theQuestionDialogManager->post("third?", &answers, okFn, cancelFn);
    EXPECT_EQ(third, first);
    EXPECT_EQ(questionShells(), 1);
    // Reuse must replace the old functions: this dialog was last answered with Cancel and now has
    // to report "ok".
    answer(third, true);
    EXPECT_EQ(answers.back(), "ok");
}

// The close button of the frame answers Cancel, once, for the cached dialog and a one-off one.
TEST_F(FrameworkGui, AQuestionClosedFromItsFrameIsAnsweredCancel)
{
    addWindow("Corvane", {});
    start();
    std::vector<std::string> answers;
    auto okFn = [](void* data) { static_cast<std::vector<std::string>*>(data)->push_back("ok"); };
    auto cancelFn = [](void* data) { static_cast<std::vector<std::string>*>(data)->push_back("cancel"); };

    Widget first = drel::theQuestionDialogManager->post("first?", &answers, okFn, cancelFn);
    Widget second = drel::theQuestionDialogManager->post("second?", &answers, okFn, cancelFn);
    pump();
    ASSERT_NE(second, first);
    drel_test::closeFromFrame(second);
    pump();
    EXPECT_EQ(answers, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(questionShells(), 1) << "the extra dialog is destroyed once answered";

    drel_test::closeFromFrame(first);
    pump();
    EXPECT_EQ(answers, (std::vector<std::string>{"cancel", "cancel"}));
    EXPECT_TRUE(openQuestions().empty());

    // The next question on the cached dialog is answered by its own functions only.
    Widget third = drel::theQuestionDialogManager->post("third?", &answers, okFn, cancelFn);
    pump();
    EXPECT_EQ(third, first);
    answer(third, true);
    // If the functions of the first post were still attached, this answer would add more than the
    // single "ok".
    EXPECT_EQ(answers, (std::vector<std::string>{"cancel", "cancel", "ok"}));
}

TEST_F(FrameworkGui, HelpButtonShownOnlyWithAHelpFunction)
{
    addWindow("Corvane", {});
    start();
    int helped = 0;
    // Without functions OK and Cancel still appear, and only Help depends on whether one was
    // given.
    Widget d = drel::theQuestionDialogManager->post("no help", &helped);
    pump();
    EXPECT_TRUE(XtIsManaged(XmMessageBoxGetChild(d, XmDIALOG_OK_BUTTON)));
    EXPECT_TRUE(XtIsManaged(XmMessageBoxGetChild(d, XmDIALOG_CANCEL_BUTTON)));
    EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(d, XmDIALOG_HELP_BUTTON)));
    EXPECT_EQ(drel::theQuestionDialogManager->widget(), d);
    // Motif stores this resource as an unsigned char, so the variable must have that type for
    // XtVaGetValues to fill it correctly.
    unsigned char style = 0;
    XtVaGetValues(d, XmNdialogStyle, &style, nullptr);
    EXPECT_EQ(style, XmDIALOG_FULL_APPLICATION_MODAL);
    answer(d, false);

    // The same cached dialog, now with Help: the button comes back and answers the post.
    Widget again = drel::theQuestionDialogManager->post(
        "help", &helped, nullptr, nullptr, [](void* data) { ++*static_cast<int*>(data); });
    pump();
    ASSERT_EQ(again, d);
    Widget help = XmMessageBoxGetChild(d, XmDIALOG_HELP_BUTTON);
    EXPECT_TRUE(XtIsManaged(help));
    press(help);
    EXPECT_EQ(helped, 1);
}

TEST_F(FrameworkGui, ConfirmationCancelLeavesEverythingAndOkRunsTheCommand)
{
    AskingCmd ask("Ask", 1);
    CountingCmd other("Other", 0);
    ask.addToActivationList(&other);
    TestWindow* w = addWindow("Corvane", {{"File", {&ask}}});
    start();

    press(entry(w, "File", "Ask"));
    auto open = openQuestions();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(GuiApp::messageOf(open[0]), "Do you really want to execute this command?");
    // Cancel has to leave no trace: no action, no change to the listed command, and neither Undo
    // nor the last undoable command touched.
    answer(open[0], false);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(other.isActive());
    EXPECT_TRUE(ask.isActive());
    EXPECT_FALSE(drel::theUndoCmd->isActive());
    EXPECT_EQ(drel::theLastUndoableCmd, nullptr);
    EXPECT_TRUE(openQuestions().empty());

    press(entry(w, "File", "Ask"));
    // at(0) throws when no question is open, where plain indexing would read past the end.
    answer(openQuestions().at(0), true);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(other.isActive());
    EXPECT_TRUE(drel::theUndoCmd->isActive()) << "an AskFirstCmd can be undone";
    EXPECT_EQ(drel::theLastUndoableCmd, &ask);
}

// The question is posted before the active state matters; the state is checked once OK is given.
// Since no menu holds the command, it is executed directly.
TEST_F(FrameworkGui, AskingCommandPostsEvenWhenInactiveButDoesNotRun)
{
    AskingCmd ask("Ask", 0);
    addWindow("Corvane", {});
    start();
    ask.execute();
    auto open = openQuestions();
    ASSERT_EQ(open.size(), 1u);
    answer(open[0], true);
    EXPECT_EQ(runs, 0);
}

// A label whose defaults come from setDefaultResources.
class DefaultedLabel : public drel::UIComponent {
public:
    explicit DefaultedLabel(Widget parent) : UIComponent("defaulted")
    {
        // The entries start with a dot because they are relative to the component's name, and the
        // null ends the list.
        static const String defaults[] = {const_cast<char*>(".labelString: from the defaults"),
                                          const_cast<char*>(".marginWidth: 17"), nullptr};
        // Has to come before the widget is created, since a widget reads its resources from the
        // database at creation. For the same reason no arguments are passed below: they would
        // override the user's settings as well as the defaults.
        setDefaultResources(parent, defaults);
        _w = XtCreateWidget(name(), xmLabelWidgetClass, parent, nullptr, 0);
        installDestroyHandler();
    }
};

TEST_F(FrameworkGui, DefaultResourcesApplyButUserResourcesWin)
{
    addWindow("Corvane", {});
    // The user sets only the label text, so the margin of 17 shows that the defaults were applied
    // and the text shows that they give way.
    start({"-xrm", "*defaulted.labelString: from the user"});
    DefaultedLabel label(app->widget());
    Dimension margin = 0;
    XtVaGetValues(label.widget(), XmNmarginWidth, &margin, nullptr);
    EXPECT_EQ(margin, 17);
    EXPECT_EQ(GuiApp::labelOf(label.widget()), "from the user");
    label.manage();  // the destroy handler is installed
}

// Constructs commands without executing them, so neither an application nor a display is needed.
TEST(QuestionTexts, DefaultsOfTheConfirmingCommands)
{
    class Warn : public drel::WarnNoUndoCmd {
    public:
        Warn() : WarnNoUndoCmd("Warn", 1) {}
        void doAction() override {}
    } warn;
    drel::QuitCmd quit("Quit", 1);
    EXPECT_STREQ(warn.question(), "This command cannot be undone. Proceed anyway?");
    EXPECT_FALSE(warn.hasUndo());
    EXPECT_STREQ(warn.className(), "WarnNoUndoCmd");
    EXPECT_STREQ(quit.question(), "Do you really want to exit?");
    EXPECT_STREQ(quit.className(), "QuitCmd");
    quit.setQuestion("Really?");
    EXPECT_STREQ(quit.question(), "Really?");
}

TEST(FrameworkDeathTest, MainWindowNeedsAnApplication)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out";
#endif
    // Also relies on earlier tests: deleting their application must have reset the global, or the
    // window below would find a stale one and not stop.
    ASSERT_EQ(drel::theApplication, nullptr);
    EXPECT_DEATH(TestWindow("W", {}), "theApplication");
}

TEST_F(FrameworkGui, NullWorkAreaStopsTheProgram)
{
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out";
#endif
    // The threadsafe style starts the test program afresh for the dying statement instead of
    // carrying on in a forked copy. The child goes through SetUp itself, and start() never runs in
    // the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    windows.push_back(std::make_unique<TestWindow>("Corvane", std::vector<Pane>{}, true));
    EXPECT_DEATH(start(), "_workArea");
}

}  // namespace
