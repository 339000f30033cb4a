#ifndef CORVANE_TESTS_PROGRAMDRIVER_H
#define CORVANE_TESTS_PROGRAMDRIVER_H
// Drives the built program end to end on the test's own X server (GUI tests run under
// with-xvfb): starts it, finds its windows, clicks and types through XTest, reads the screen,
// and collects its output and exit status. Every wait has a timeout; a program still running
// when the driver goes is killed.
//
//     drel_test::Program p;                       // starts CORVANE_BINARY
//     Window w = p.waitForWindow("Corvane");
//     p.selectMenu(w, 0, p.menuEntryCount(w, 0) - 1);   // File > last entry ("Quit")
//     Window q = p.waitForWindow("QuestionDialog_popup");
//     p.focus(q); p.key("Return");                // OK
//     EXPECT_EQ(p.waitExit(), 0);

#include "Pixels.h"

#include <X11/Xlib.h>
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace drel_test {

class Program {
public:
    enum class Input {
        Terminal,  // a pseudo-terminal, as when started by hand (no online mode)
        Pipe,      // a pipe: `input` is written at start; writeInput/closeInput for more
        Null,      // /dev/null
    };
    struct Options {
        std::vector<std::string> args;  // after the program name
        Input stdinMode = Input::Terminal;
        std::string input;               // written at start when stdinMode is Pipe
        bool closeInputAfterStart = true;
        // Given with -xrm as the "ResourceDirectoryPath" label (must end with "/"); unset means
        // the repository's resources/, an empty text gives no -xrm at all.
        std::optional<std::string> resourceDirectory;
        std::string workingDirectory;    // empty: the test's own
        // Variables set (or replaced) in the program's environment, as NAME=value.
        std::vector<std::string> environment;
        std::string binary;              // empty: CORVANE_BINARY
    };

    Program();  // default options
    explicit Program(Options options);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return _pid; }
    Display* display() const { return _display; }
    bool started() const { return _pid > 0; }

    // A viewable top-level window whose name (WM_NAME) is exactly `name`: the main window is
    // "Corvane", the question dialog "QuestionDialog_popup", a file dialog its title. 0 on timeout.
    Window waitForWindow(const std::string& name, int timeoutMs = 15000);
    // Waits until no viewable window of that name is left.
    bool waitForWindowGone(const std::string& name, int timeoutMs = 15000);
    bool isViewable(Window w) const;
    std::vector<Window> viewableWindowsNamed(const std::string& name) const;

    // The menu bar of a main window: its cascade buttons, left to right.
    std::vector<Window> menuCascades(Window mainWindow) const;
    // Clicks pane `pane` (0-based) open and returns the entry windows of its pulldown, top to
    // bottom (insensitive entries included); empty on timeout. The pane stays posted.
    std::vector<Window> openMenu(Window mainWindow, int pane, int timeoutMs = 5000);
    // The pulldown of pane `pane` while it is posted (its menu shell), else 0; looks once.
    Window postedPane(Window mainWindow, int pane) const;
    // The entry windows of a posted pane's shell, top to bottom; empty while it has none.
    std::vector<Window> paneEntries(Window shell) const;
    int menuEntryCount(Window mainWindow, int pane);  // opens and closes the pane
    // Opens pane `pane` and clicks its entry `entry` (both 0-based); false when not found.
    bool selectMenu(Window mainWindow, int pane, int entry);
    // File > Load, the path typed over the selection the dialog starts with (the working
    // directory), and Return for OK; true when the dialog has gone.
    bool loadThroughDialog(Window mainWindow, const std::string& path);

    // Pointer and keyboard through XTest. x/y relative to the window; -1 means its centre.
    void click(Window w, int x = -1, int y = -1, int button = 1);
    // One button press or release through XTest where the pointer is, sent at once and not
    // waited for (to time how soon the program answers).
    void press(int button = 1);
    void release(int button = 1);
    void moveTo(Window w, int x, int y);
    void focus(Window w);
    void key(const std::string& keysymName);  // "Return", "Escape", "space", "F10", "a", ...
    void typeText(const std::string& text);  // printable ASCII
    void sync();                             // flushes and waits a moment for the program
    // Waits until no client holds the pointer grabbed (tried by grabbing it for a moment), as
    // after a posted menu has run its entry; false on timeout.
    bool waitForNoGrab();

    Pixels screenshot() const;                       // the whole root window
    Pixels grab(Window w) const;                     // one window
    // Grabs the window until `done` holds for the grab or the time is up; returns the last grab.
    Pixels grabUntil(Window w, const std::function<bool(const Pixels&)>& done,
                     int timeoutMs = 10000);
    // Grabs the window (0: the whole screen) until two grabs in a row agree and `done`, when
    // given, holds for the last, or `tries` grabs have been made; returns the last grab.
    Pixels grabSettled(Window w = 0, const std::function<bool(const Pixels&)>& done = {},
                       int tries = 50);
    bool saveScreenshot(const std::string& path) const;  // PPM of the root window
    // Keeps a screenshot as NAME.ppm when CORVANE_SCREENSHOT_DIR names a directory, to look at.
    void keepScreenshot(const std::string& name) const;

    bool running();
    // The exit status (128 + signal for a signal); nothing on timeout (the program is then killed).
    std::optional<int> waitExit(int timeoutMs = 15000);
    void kill();

    void writeInput(const std::string& text);  // Input::Pipe only
    void closeInput();
    std::string output() const;       // everything written to standard output so far
    std::string errorOutput() const;  // ... and to standard error

private:
    void launch(const Options& options);

    Options _options;
    Display* _display = nullptr;
    pid_t _pid = -1;
    int _status = -1;
    int _inputFd = -1;  // pipe writer or pty master
    std::string _outPath;
    std::string _errPath;
};

}  // namespace drel_test

#endif
