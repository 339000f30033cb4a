// The program's main window on a private X server: its panes, the client protocol as the window
// drives it, the file commands and Quit.

#include <gtest/gtest.h>  // before the X headers, whose macros clash with it

#include "frontend/ClientInterface.h"
#include "framework/CmdList.h"
#include "frontend/DisplayArea.h"
#include "frontend/DrawArea.h"
#include "frontend/DrelApplication.h"
#include "frontend/DrelWindow.h"
#include "tests/support/GuiFixture.h"
#include "frontend/LoadCmd.h"
#include "framework/MenuBar.h"
#include "frontend/core/ResourceFile.h"
#include "frontend/SaveCmd.h"
#include "framework/UndoCmd.h"

#include <Xm/FileSB.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using drel_test::GuiApp;
namespace fs = std::filesystem;

// Runs the whole main window through a GUI fixture and checks it from outside: menus, widget tree,
// order of client calls, file dialogs and exit. Test clients override the protocol hooks; the
// recording one logs its start-up hooks in this shared list and keeps loads and saves in vectors
// of its own. The list is global, so the fixture empties it before each test, and whole-sequence
// comparisons depend on that. A client must be configured before the app is started with it,
// because the hooks run during the start. Quit ends the process, so its successful path runs in a
// child process.
std::vector<std::string> calls;

// Copies the names in list order, so the result stays valid when the list later changes or goes
// away.
std::vector<std::string> namesOf(drel::CmdList* list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list->size(); ++i)
        out.push_back((*list)[i]->name());
    return out;
}

// Records every protocol call; each init step answers what the test says.
class RecordingClient : public drel::ClientInterface {
public:
    // The defaults let start-up succeed with a display area; 0 from an init step means failure.
    // displayArea is an int rather than a bool because a test answers 2.
    int initResult = 1, graphicInitResult = 1, menuInitResult = 1, displayArea = 1;
    // Off by default, so that Load and Save stay inactive unless a test asks for them before the
    // start.
    bool activateFileCommands = false;
    drel::MenuBar* menuBarSeen = nullptr;
    std::vector<std::string> fileListSeen;
    std::vector<std::string> loaded;  // "path:content"
    std::vector<std::string> saved;

    void createCommands() override
    {
        calls.push_back("createCommands");
        // The base version creates the Load and Save commands. Without this call _loadCmd and
        // _saveCmd would not be set up when init() activates them.
        ClientInterface::createCommands();
    }
    int hasDisplayArea() override
    {
        calls.push_back("hasDisplayArea");
        return displayArea;
    }
    void addToMenus(drel::CmdList* file, drel::CmdList*, drel::CmdList*) override
    {
        calls.push_back("addToMenus");
        // Takes the names at the moment of the call, because the finished File menu also holds
        // Quit, which is not in the list yet.
        fileListSeen = namesOf(file);
    }
    int init() override
    {
        calls.push_back("init");
        // Works here because createCommands comes before init in the protocol order, so both
        // commands exist by now.
        if (activateFileCommands) {
            _loadCmd->activate();
            _saveCmd->activate();
        }
        return initResult;
    }
    int graphicInit() override
    {
        calls.push_back("graphicInit");
        return graphicInitResult;
    }
    int menuInit(drel::MenuBar* bar) override
    {
        calls.push_back("menuInit");
        menuBarSeen = bar;
        return menuInitResult;
    }
    int applicationStarted() override
    {
        calls.push_back("applicationStarted");
        return 0;
    }
    int loadFile(FILE* f, const char* path) override
    {
        // Reads at most 63 bytes; anything longer is cut off. The string is built from the count,
        // so a file holding "content" gives n = 7 and exactly those seven characters.
        char buf[64] = {};
        size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        loaded.push_back(std::string(path) + ":" + std::string(buf, n));
        return 1;
    }
    int saveFile(FILE* f, const char* path) override
    {
        // A fixed text that the Save test reads back from the disk. The file is left open here;
        // closing it is the caller's part.
        std::fputs("written", f);
        saved.push_back(path);
        return 1;
    }
};

class DrelWindowTest : public ::testing::Test {
protected:
    // Runs after the app member is built but before the test body starts the app, so the log holds
    // just the calls of this test.
    void SetUp() override { calls.clear(); }

    // Needs a started app, since it goes through the global window. XmTextGetString hands out an
    // allocated copy that must be freed with XtFree, which also accepts null; a null text reads as
    // empty.
    std::string rightText() const
    {
        drel::DisplayArea* d = drel::theWindow->displayArea();
        char* text = XmTextGetString(d->rightText());
        std::string out = text ? text : "";
        XtFree(text);
        return out;
    }

    GuiApp app;
};

TEST_F(DrelWindowTest, StandardPanesInOrder)
{
    app.start();
    auto titles = app.menuTitles();
    // Stops the test if there are fewer than three menus, as begin() + 3 below would run past the
    // end.
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + 3),
              (std::vector<std::string>{"File", "Edit", "View"}));
    EXPECT_EQ(app.menuEntries("File"), (std::vector<std::string>{"Load", "Save", "Print", "Quit"}));
    EXPECT_EQ(app.menuEntries("Edit"), (std::vector<std::string>{"Undo"}));
    // The drawing area fills "View"; its own tests check the entries.
    auto view = app.menuEntries("View");
    // front() on an empty vector is undefined, so the test must stop here rather than go on.
    ASSERT_FALSE(view.empty());
    EXPECT_EQ(view.front(), "Area Zoom");
    for (const char* label : {"Load", "Save", "Quit"})
        EXPECT_EQ(GuiApp::labelOf(app.menuEntry("File", label)), label);

    // "Load" and "Save" start inactive; a client activates what it supports.
    EXPECT_FALSE(GuiApp::isSensitive(app.menuEntry("File", "Load")));
    EXPECT_FALSE(GuiApp::isSensitive(app.menuEntry("File", "Save")));
    EXPECT_TRUE(GuiApp::isSensitive(app.menuEntry("File", "Quit")));
    EXPECT_FALSE(GuiApp::isSensitive(app.menuEntry("Edit", "Undo")));

    // The work area: display area above the drawing area.
    Widget work = app.find("mainWindow.workArea");
    ASSERT_NE(work, nullptr);
    EXPECT_TRUE(GuiApp::isManaged(app.find("mainWindow.workArea.displayArea")));
    EXPECT_TRUE(GuiApp::isManaged(app.find("mainWindow.workArea.drawArea")));
    EXPECT_EQ(drel::theWindow->displayArea(), drel::theDisplayArea);
    EXPECT_EQ(drel::theWindow->drawArea(), drel::theDrawArea);
    EXPECT_STREQ(XtName(app.shell()), "Corvane");
}

TEST_F(DrelWindowTest, ClientIsDrivenInProtocolOrder)
{
    // Allocated with new and not deleted here: the running program deletes its client, as the Quit
    // tests show.
    auto* client = new RecordingClient;
    app.start(client);
    // Comparing the whole list also catches a missing, repeated or additional call, not just a
    // wrong order.
    EXPECT_EQ(calls, (std::vector<std::string>{"hasDisplayArea", "createCommands", "addToMenus", "init",
                                               "graphicInit", "menuInit", "applicationStarted"}));
    // The client sees the drawing area's entry but not yet "Quit".
    EXPECT_EQ(client->fileListSeen, (std::vector<std::string>{"Load", "Save", "Print"}));
    EXPECT_EQ(client->menuBarSeen, drel::theWindow->menuBar());
}

// One row of the table: the answers of the three init steps and the complete standard output they
// must lead to.
struct InitFailure {
    const char* name;
    int init, graphicInit, menuInit;
    const char* expected;
};

// GoogleTest finds this overload by the argument's namespace, so it must stay beside the struct.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const InitFailure& f, std::ostream* os)
{
    *os << f.name;
}

// Each row gets a fresh fixture, and so a new app and an empty call log.
class InitFailureTest : public DrelWindowTest, public ::testing::WithParamInterface<InitFailure> {};

TEST_P(InitFailureTest, EveryStepRunsAndEachFailureIsReported)
{
    const InitFailure& c = GetParam();
    // Without a display area the messages go to standard output.
    auto* client = new RecordingClient;
    client->initResult = c.init;
    client->graphicInitResult = c.graphicInit;
    client->menuInitResult = c.menuInit;
    client->displayArea = 0;
    // Capturing must begin before the start, because the init steps run and report inside it.
    testing::internal::CaptureStdout();
    app.start(client);
    std::string out = testing::internal::GetCapturedStdout();
    // An exact match: the row with three zeros needs three lines in step order, and the row
    // without failures needs no output at all.
    EXPECT_EQ(out, c.expected);
    // The same seven calls as in a successful start: a failing step does not cut the sequence
    // short, and applicationStarted still follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"hasDisplayArea", "createCommands", "addToMenus", "init",
                                               "graphicInit", "menuInit", "applicationStarted"}));
}

// The lambda turns the row's name into the test's suffix, giving for instance
// Steps/InitFailureTest.EveryStepRunsAndEachFailureIsReported/GraphicInit. GoogleTest requires
// these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, InitFailureTest,
    ::testing::Values(InitFailure{"Init", 0, 1, 1, "ERROR in init!\n"},
                      InitFailure{"GraphicInit", 1, 0, 1, "ERROR in graphicInit!\n"},
                      InitFailure{"MenuInit", 1, 1, 0, "ERROR in menuInit!\n"},
                      InitFailure{"All", 0, 0, 0, "ERROR in init!\nERROR in graphicInit!\nERROR in menuInit!\n"},
                      InitFailure{"None", 1, 1, 1, ""}),
    [](const ::testing::TestParamInfo<InitFailure>& info) { return std::string(info.param.name); });

TEST_F(DrelWindowTest, InitFailureShowsOnTheMessagePanel)
{
    auto* client = new RecordingClient;
    client->initResult = 0;
    app.start(client);
    // With the default displayArea of 1 the message goes to the panel, whereas the table tests
    // above answer 0 and find it on standard output.
    EXPECT_EQ(rightText(), "ERROR in init!\n");
}

TEST_F(DrelWindowTest, WithoutDisplayAreaItIsCreatedButNotManaged)
{
    auto* client = new RecordingClient;
    // 2 is binary 10, so its lowest bit is 0 and it means "no display area", although a plain test
    // for non-zero would say yes.
    client->displayArea = 2;  // only the lowest bit counts
    app.start(client);
    Widget display = app.find("mainWindow.workArea.displayArea");
    // Existence and management are separate: the widget is there, but while unmanaged it takes no
    // part in the layout.
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(GuiApp::isManaged(display));
    EXPECT_TRUE(GuiApp::isManaged(app.find("mainWindow.workArea.drawArea")));
}

TEST_F(DrelWindowTest, QuitAsksAndCancelChangesNothing)
{
    app.start();
    // Remembered before the question opens, so that the check after Cancel can tell whether the
    // client was replaced.
    drel::ClientInterface* client = drel::theClient;
    app.press(app.menuEntry("File", "Quit"));
    Widget q = app.openQuestion();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(GuiApp::messageOf(q), "Do you really want to exit?");
    app.answer(q, false);
    EXPECT_EQ(app.openQuestion(), nullptr);
    EXPECT_NE(drel::theWindow, nullptr);
    EXPECT_EQ(drel::theClient, client);
    EXPECT_TRUE(GuiApp::isSensitive(app.menuEntry("File", "Quit")));
}

class QuitClient : public drel::ClientInterface {
public:
    // Writes to standard error because that is the stream a death test matches. The suffix appears
    // only if both global area pointers are still set, so the expected text proves the order of
    // deletion.
    ~QuitClient() override
    {
        // Deleted first: both areas are still there.
        std::fprintf(stderr, "client deleted%s\n",
                     drel::theDrawArea && drel::theDisplayArea ? " before the areas" : "");
    }
};

TEST(DrelWindowQuitTest, OkDeletesTheClientFirstAndExitsWithZero)
{
    // Makes the child start the test program afresh instead of carrying on from a fork, so it
    // begins without state from the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The app is built inside the statement, so it lives in the child alone. Quit itself must end
    // that process with code 0: if answering returns, abort() ends it by a signal and the check
    // fails.
    EXPECT_EXIT(
        {
            GuiApp app;
            app.start(new QuitClient);
            app.press(app.menuEntry("File", "Quit"));
            app.answerQuestion(true);
            std::fprintf(stderr, "still running\n");
            std::abort();
        },
        ::testing::ExitedWithCode(0), "client deleted before the areas");
}

// The window owns "Quit": it may go only after the command has run to its end, which for a
// command without undo makes "Undo" unavailable.
TEST(DrelWindowQuitTest, QuitFinishesItsCommandBeforeTheWindowGoes)
{
    class UndoWatchingClient : public drel::ClientInterface {
    public:
        // Reads the state of Undo at the very moment the client is deleted, which is the point in
        // time this test is about.
        ~UndoWatchingClient() override
        {
            std::fprintf(stderr, "client deleted with Undo %s\n",
                         drel::theUndoCmd->isActive() ? "available" : "unavailable");
        }
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Undo starts out inactive, so it is switched on by hand first. Otherwise "unavailable" would
    // match even if Quit had not run to its end before the client was deleted.
    EXPECT_EXIT(
        {
            GuiApp app;
            app.start(new UndoWatchingClient);
            drel::theUndoCmd->activate();
            app.press(app.menuEntry("File", "Quit"));
            app.answerQuestion(true);
            std::fprintf(stderr, "still running\n");
            std::abort();
        },
        ::testing::ExitedWithCode(0), "client deleted with Undo unavailable");
}

TEST(ClientInterfaceTest, DefaultsAndButtonThreeActsAsButtonOne)
{
    class Client : public drel::ClientInterface {
    public:
        std::vector<std::pair<double, double>> presses;
        // The only override, so an entry here after button3Press shows that the default passes
        // button 3 on with the same point.
        void button1Press(drel::Point<double> p) override { presses.emplace_back(p.x(), p.y()); }
    };
    Client client;
    // Constructing a client is enough to make it the global one; no app is started in this test.
    EXPECT_EQ(drel::theClient, &client);
    client.button3Press(drel::Point<double>(1.5, -2));
    ASSERT_EQ(client.presses.size(), 1u);
    EXPECT_EQ(client.presses[0], (std::pair<double, double>(1.5, -2)));

    drel::ClientInterface plain;
    // The newer client takes over the global pointer while the first one is still alive.
    EXPECT_EQ(drel::theClient, &plain);
    EXPECT_STREQ(plain.resourceName(), "Drel");
    EXPECT_STREQ(plain.clientName(), "Drel");
    EXPECT_EQ(plain.hasDisplayArea(), 1);
    EXPECT_EQ(plain.init(), 1);
    EXPECT_EQ(plain.graphicInit(), 1);
    // Null arguments are passed on purpose here and below: the defaults must answer without using
    // them.
    EXPECT_EQ(plain.menuInit(nullptr), 1);
    EXPECT_EQ(plain.loadFile(nullptr, "x"), 1);
    EXPECT_EQ(plain.saveFile(nullptr, "x"), 1);
    EXPECT_EQ(plain.applicationStarted(), 0);
    // There is no command until createCommands() has run, so the check after that call has to stop
    // the test before the pointers are used.
    EXPECT_EQ(plain.loadCmd(), nullptr);
    plain.createCommands();
    ASSERT_NE(plain.loadCmd(), nullptr);
    EXPECT_STREQ(plain.loadCmd()->name(), "Load");
    EXPECT_STREQ(plain.saveCmd()->name(), "Save");
    EXPECT_FALSE(plain.loadCmd()->isActive());
    EXPECT_FALSE(plain.saveCmd()->isActive());
    EXPECT_STREQ(plain.loadCmd()->className(), "LoadCmd");
    EXPECT_STREQ(plain.saveCmd()->className(), "SaveCmd");
}

// The file commands, with a resource directory of the test's own.
class FileCmdTest : public DrelWindowTest {
protected:
    void SetUp() override
    {
        // The override replaces the base version, so it must be called by hand or the call log
        // would keep entries from earlier tests.
        DrelWindowTest::SetUp();
        // The process id keeps test programs that run at the same time apart; within one process
        // TearDown removes the directory before the next test.
        dir = fs::temp_directory_path() / ("corvane-filecmd-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // The location was set through a static function, so it is dropped here together with the
        // directory it names.
        drel::ResourceFile::forgetLocationForTesting();
        fs::remove_all(dir);
    }
    void writeResources(const std::string& text)
    {
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the location is set. Tests write the resources before they start the app.
        std::ofstream(dir / "DrelStandardResource.rsc") << text;
        drel::ResourceFile::setLocationForTesting("Drel", (dir.string() + "/").c_str());
    }
    RecordingClient* startWithFileCommands()
    {
        auto* client = new RecordingClient;
        // Must be set before the start, since init() reads it during that call.
        client->activateFileCommands = true;
        app.start(client);
        return client;
    }
    // Types a path into the dialog's selection field and presses one of its buttons.
    void choose(Widget dialog, const std::string& path, unsigned char button)
    {
        // Motif declares the parameter as plain char* but copies the text, which makes the cast
        // harmless.
        XmTextFieldSetString(XmFileSelectionBoxGetChild(dialog, XmDIALOG_TEXT), const_cast<char*>(path.c_str()));
        app.press(XmFileSelectionBoxGetChild(dialog, button));
    }
    // Returns an empty string if the resource is unset or yields no text. Both the compound string
    // and the text extracted from it are copies that have to be freed here.
    static std::string stringResource(Widget w, const char* resource)
    {
        XmString value = nullptr;
        XtVaGetValues(w, resource, &value, nullptr);
        char* text = nullptr;
        std::string out;
        if (value && XmStringGetLtoR(value, XmFONTLIST_DEFAULT_TAG, &text) && text)
            out = text;
        XtFree(text);
        if (value)
            XmStringFree(value);
        return out;
    }
    fs::path dir;
};

TEST_F(FileCmdTest, LoadHandsTheChosenFileToTheClient)
{
    // A resource file with nothing but a comment sets no filter, which is why the pattern further
    // down stays "*".
    writeResources("# no filters\n");
    RecordingClient* client = startWithFileCommands();
    std::ofstream(dir / "tree.txt") << "content";

    app.press(app.menuEntry("File", "Load"));
    drel::LoadCmd* load = client->loadCmd();
    Widget dialog = load->dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(XtName(dialog), "Files");
    EXPECT_TRUE(GuiApp::isManaged(dialog));
    char* title = nullptr;
    // The title belongs to the dialog's shell, hence the parent. The string remains the widget's
    // and is not freed.
    XtVaGetValues(XtParent(dialog), XtNtitle, &title, nullptr);
    EXPECT_STREQ(title, "Load File");
    EXPECT_FALSE(GuiApp::isSensitive(XmFileSelectionBoxGetChild(dialog, XmDIALOG_HELP_BUTTON)));
    unsigned char style = 0;
    XtVaGetValues(dialog, XmNdialogStyle, &style, nullptr);
    EXPECT_EQ(style, XmDIALOG_FULL_APPLICATION_MODAL);
    EXPECT_EQ(stringResource(dialog, XmNpattern), "*") << "Motif's own default mask";

    choose(dialog, (dir / "tree.txt").string(), XmDIALOG_OK_BUTTON);
    EXPECT_FALSE(GuiApp::isManaged(dialog));
    // One entry means one load: the client got the path exactly as typed and a stream positioned
    // at the start of the file.
    EXPECT_EQ(client->loaded, (std::vector<std::string>{(dir / "tree.txt").string() + ":content"}));
    EXPECT_EQ(rightText(), "");
}

TEST_F(FileCmdTest, UnopenableFileAndCancelLoadNothing)
{
    writeResources("LoadFileFilter: *.tree\n");
    RecordingClient* client = startWithFileCommands();
    app.press(app.menuEntry("File", "Load"));
    Widget dialog = client->loadCmd()->dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(stringResource(dialog, XmNpattern), "*.tree");
    // Taken before the failed choice and the reopening, so the last check covers both of them as
    // well as Cancel.
    std::string dirMask = stringResource(dialog, XmNdirMask);

    // The folder "missing" does not exist, so opening the file must fail. The dialog closes all
    // the same.
    choose(dialog, (dir / "missing" / "tree.txt").string(), XmDIALOG_OK_BUTTON);
    EXPECT_FALSE(GuiApp::isManaged(dialog));
    EXPECT_TRUE(client->loaded.empty());
    EXPECT_EQ(rightText(), "") << "a file that does not open is skipped silently";

    app.press(app.menuEntry("File", "Load"));
    EXPECT_EQ(client->loadCmd()->dialog(), dialog) << "the dialog is reused";
    EXPECT_TRUE(GuiApp::isManaged(dialog));
    app.press(XmFileSelectionBoxGetChild(dialog, XmDIALOG_CANCEL_BUTTON));
    EXPECT_FALSE(GuiApp::isManaged(dialog));
    EXPECT_TRUE(client->loaded.empty());
    EXPECT_EQ(stringResource(dialog, XmNdirMask), dirMask);
}

TEST_F(FileCmdTest, SelectionThatIsNoTextIsAnInternalError)
{
    writeResources("");
    RecordingClient* client = startWithFileCommands();
    app.press(app.menuEntry("File", "Load"));
    Widget dialog = client->loadCmd()->dialog();
    // Calls the OK callbacks directly with a structure that has no string, so the command meets a
    // selection it cannot turn into a path. The structure lives on the stack, which is enough
    // because the callbacks run within the call.
    drel_test::runInDispatch(dialog, [dialog] {
        XmFileSelectionBoxCallbackStruct cbs{};
        cbs.reason = XmCR_OK;
        cbs.value = nullptr;
        XtCallCallbacks(dialog, XmNokCallback, &cbs);
    });
    EXPECT_EQ(rightText(), "Internal ERROR!!\n");
    EXPECT_TRUE(client->loaded.empty());
}

TEST_F(FileCmdTest, SaveWritesThroughTheClientWithItsOwnFilter)
{
    // Both filters are set to different values, so a Save dialog that took the Load filter would
    // show "*.tree" and fail.
    writeResources("LoadFileFilter: *.tree\nSaveFileFilter: *.out\n");
    RecordingClient* client = startWithFileCommands();
    app.press(app.menuEntry("File", "Save"));
    Widget dialog = client->saveCmd()->dialog();
    ASSERT_NE(dialog, nullptr);
    char* title = nullptr;
    XtVaGetValues(XtParent(dialog), XtNtitle, &title, nullptr);
    EXPECT_STREQ(title, "Save File");
    EXPECT_EQ(stringResource(dialog, XmNpattern), "*.out");

    // The file does not exist yet, so saving has to create it.
    fs::path target = dir / "new.out";
    choose(dialog, target.string(), XmDIALOG_OK_BUTTON);
    EXPECT_EQ(client->saved, (std::vector<std::string>{target.string()}));
    // Reads back what saveFile() wrote, which shows that the stream given to the client was the
    // chosen file and that its content has reached the disk.
    std::ifstream in(target);
    std::string written;
    std::getline(in, written);
    EXPECT_EQ(written, "written");
}

}  // namespace
