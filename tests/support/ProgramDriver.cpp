/*
 * Runs the program as a child process and drives it from outside, as a user would. Pointer and key
 * events go in through the X server's test extension; results come back from the window tree, from
 * grabbed pixels and from temporary files that receive standard output and error. The program
 * reacts in its own time, so lookups poll against a deadline and input is followed by short
 * pauses. The exit status is collected once and kept; a negative status means that none has been
 * recorded, and the waiting, killing and destruction code relies on that.
 */
#include "ProgramDriver.h"

#include <filesystem>

#include "FakeInput.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace drel_test {

namespace {

using Clock = std::chrono::steady_clock;

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Creates the file as well as the name: mkstemp replaces the X's with a unique ending, and the
// descriptor is closed at once. The child later opens the path without O_CREAT, so the file must
// already exist. An unset or empty TMPDIR means /tmp.
std::string tempPath(const char* tag)
{
    const char* dir = std::getenv("TMPDIR");
    std::string tmpl = std::string(dir && *dir ? dir : "/tmp") + "/corvane-" + tag + ".XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    int fd = mkstemp(buf.data());
    if (fd >= 0)
        close(fd);
    return buf.data();
}

// Gives what has been written so far if the program is still running, and an empty string if the
// file cannot be opened.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int errorCount = 0;
// Returning normally lets the test continue, whereas Xlib's default handler would end the process.
int countErrors(Display*, XErrorEvent*)
{
    ++errorCount;
    return 0;
}

// Windows may vanish between two requests; such errors are expected and ignored.
struct IgnoreXErrors {
    // The handler found on entry. Guards may nest, because scopes end in reverse order and each
    // puts back what it found.
    XErrorHandler old;
    IgnoreXErrors() : old(XSetErrorHandler(countErrors)) {}
    ~IgnoreXErrors() { XSetErrorHandler(old); }
};

// The order is the server's stacking order, bottom first, so the last child is the topmost. A
// window that has vanished gives an empty list.
std::vector<Window> childrenOf(Display* d, Window w)
{
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    std::vector<Window> out;
    if (XQueryTree(d, w, &root, &parent, &children, &n)) {
        out.assign(children, children + n);
        if (children)
            XFree(children);
    }
    return out;
}

// IsViewable requires every ancestor to be mapped too, not just the window. attrOut is filled
// whenever the attributes could be read, even if the result is false.
bool viewable(Display* d, Window w, XWindowAttributes* attrOut = nullptr)
{
    XWindowAttributes attr;
    if (!XGetWindowAttributes(d, w, &attr))
        return false;
    if (attrOut)
        *attrOut = attr;
    return attr.map_state == IsViewable;
}

std::string windowName(Display* d, Window w)
{
    char* name = nullptr;
    std::string out;
    if (XFetchName(d, w, &name) && name) {
        out = name;
        XFree(name);
    }
    return out;
}

struct Geometry {
    int x = 0, y = 0;  // relative to the root
    int width = 0, height = 0;
};

Geometry geometryOf(Display* d, Window w)
{
    Geometry g;
    XWindowAttributes attr;
    if (!XGetWindowAttributes(d, w, &attr))
        return g;
    Window child;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame; translating the window's origin gives the place on the root that pointer events need.
    XTranslateCoordinates(d, w, attr.root, 0, 0, &g.x, &g.y, &child);
    g.width = attr.width;
    g.height = attr.height;
    return g;
}

// Viewable children sorted by position (left to right, or top to bottom).
std::vector<Window> viewableChildrenSorted(Display* d, Window w, bool byX)
{
    // Pairs compare by position first, then by window id, so equal positions still have a fixed
    // order.
    std::vector<std::pair<int, Window>> v;
    for (Window c : childrenOf(d, w)) {
        XWindowAttributes attr;
        if (viewable(d, c, &attr))
            v.emplace_back(byX ? attr.x : attr.y, c);
    }
    std::sort(v.begin(), v.end());
    std::vector<Window> out;
    for (auto& p : v)
        out.push_back(p.second);
    return out;
}

}  // namespace

Program::Program() : Program(Options{}) {}

Program::Program(Options options) : _options(std::move(options))
{
    _display = XOpenDisplay(nullptr);
    launch(_options);
}

Program::~Program()
{
    // The process goes first, so that it is gone before its input is closed and its output files
    // are removed.
    if (_pid > 0 && _status < 0)
        kill();
    if (_inputFd >= 0)
        close(_inputFd);
    if (_display)
        XCloseDisplay(_display);
    if (!_outPath.empty())
        unlink(_outPath.c_str());
    if (!_errPath.empty())
        unlink(_errPath.c_str());
}

void Program::launch(const Options& options)
{
    std::string binary = options.binary.empty() ? std::string(CORVANE_BINARY) : options.binary;
    std::vector<std::string> args{binary};
    // An unset option means the source tree's resources; one set to an empty string means that no
    // -xrm argument is passed at all.
    std::string resources =
        options.resourceDirectory ? *options.resourceDirectory : std::string(CORVANE_SOURCE_DIR "/resources/");
    if (!resources.empty()) {
        args.push_back("-xrm");
        args.push_back("*ResourceDirectoryPath.labelString: " + resources);
    }
    args.insert(args.end(), options.args.begin(), options.args.end());

    // A program that ends early must not take the test down with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);

    _outPath = tempPath("out");
    _errPath = tempPath("err");

    int childIn = -1;
    if (options.stdinMode == Input::Pipe) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        childIn = fds[0];
        _inputFd = fds[1];
        // The child must not inherit the writing end: holding its own copy, the program would
        // never see end of file after closeInput.
        fcntl(_inputFd, F_SETFD, FD_CLOEXEC);
    } else if (options.stdinMode == Input::Terminal) {
        // The program gets the slave side as its standard input and the driver keeps the master.
        // O_NOCTTY keeps the terminal from becoming the test's controlling one.
        int master = posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            return;
        childIn = open(ptsname(master), O_RDWR | O_NOCTTY);
        _inputFd = master;
        fcntl(_inputFd, F_SETFD, FD_CLOEXEC);
    } else {
        childIn = open("/dev/null", O_RDONLY);
    }

    // Holds pointers into the strings of args, which must not change from here on. Both pointer
    // arrays are built before the fork, leaving the child little more than system calls to make.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> environment = options.environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Keeps the '=' so that whole names are compared: "HOME=/a" gives "HOME=", which does not
        // match an entry "HOMEPAGE=x". Entries from the options win over inherited ones.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& own : options.environment)
            replaced = replaced || own.compare(0, name.size(), name) == 0;
        if (!replaced)
            environment.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    _pid = fork();
    if (_pid == 0) {
        // Makes the child the leader of its own process group, so that kill() also reaches
        // processes it starts, without hitting the test.
        setpgid(0, 0);
        int out = open(_outPath.c_str(), O_WRONLY | O_TRUNC);
        int err = open(_errPath.c_str(), O_WRONLY | O_TRUNC);
        dup2(childIn, 0);
        dup2(out, 1);
        dup2(err, 2);
        // Exit code 126 reports a working directory that could not be entered, 127 a program that
        // could not be executed. _exit skips the test's exit handlers and buffered output, which
        // the fork has copied.
        if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
            _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // With the parent's copy of the reading end closed, writing to a program that has ended fails
    // instead of filling the pipe.
    if (childIn >= 0)
        close(childIn);
    if (_pid > 0 && options.stdinMode == Input::Pipe) {
        if (!options.input.empty())
            writeInput(options.input);
        if (options.closeInputAfterStart)
            closeInput();
    }
}

// Searches the tree level by level, at most three below the root, and stops at the first level
// with a match. Windows of the same name further down are therefore not reported.
std::vector<Window> Program::viewableWindowsNamed(const std::string& name) const
{
    std::vector<Window> out;
    if (!_display)
        return out;
    IgnoreXErrors ignore;
    // Without a window manager the shells are children of the root; with one, grandchildren.
    std::vector<Window> level = childrenOf(_display, DefaultRootWindow(_display));
    for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
        std::vector<Window> next;
        for (Window w : level) {
            if (windowName(_display, w) == name && viewable(_display, w))
                out.push_back(w);
            auto c = childrenOf(_display, w);
            next.insert(next.end(), c.begin(), c.end());
        }
        if (!out.empty())
            break;
        level.swap(next);
    }
    return out;
}

Window Program::waitForWindow(const std::string& name, int timeoutMs)
{
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        auto found = viewableWindowsNamed(name);
        // Among siblings the last one found is the topmost. The search runs at least once, even
        // with a timeout of 0, and the wait ends early when the program does.
        if (!found.empty())
            return found.back();
        if (Clock::now() >= end || !running())
            return 0;
        sleepMs(20);
    }
}

// Needs no check of the process: the windows of a program that has ended disappear with its
// connection, which counts as gone.
bool Program::waitForWindowGone(const std::string& name, int timeoutMs)
{
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (viewableWindowsNamed(name).empty())
            return true;
        if (Clock::now() >= end)
            return false;
        sleepMs(20);
    }
}

bool Program::isViewable(Window w) const
{
    IgnoreXErrors ignore;
    return _display && viewable(_display, w);
}

std::vector<Window> Program::menuCascades(Window mainWindow) const
{
    IgnoreXErrors ignore;
    // shell -> Motif main window -> its children; the menu bar is the topmost one with children.
    auto top = childrenOf(_display, mainWindow);
    if (top.empty())
        return {};
    auto parts = viewableChildrenSorted(_display, top.front(), false);
    for (Window part : parts) {
        auto cascades = viewableChildrenSorted(_display, part, true);
        if (!cascades.empty())
            return cascades;
    }
    return {};
}

Window Program::postedPane(Window mainWindow, int pane) const
{
    auto cascades = menuCascades(mainWindow);
    if (pane < 0 || pane >= static_cast<int>(cascades.size()))
        return 0;
    IgnoreXErrors ignore;
    // Position decides which pane belongs to the cascade. For a button at (100, 10) of size 50 x
    // 25, a pane is accepted with x from 98 to 150 and y from 33 to 75.
    const Geometry cg = geometryOf(_display, cascades[pane]);
    // The posted pane is an override-redirect shell just below its cascade button.
    for (Window w : childrenOf(_display, DefaultRootWindow(_display))) {
        XWindowAttributes attr;
        if (!viewable(_display, w, &attr) || !attr.override_redirect)
            continue;
        if (attr.x < cg.x - 2 || attr.x > cg.x + cg.width || attr.y < cg.y + cg.height - 2 ||
            attr.y > cg.y + cg.height + 40)
            continue;
        return w;
    }
    return 0;
}

std::vector<Window> Program::paneEntries(Window shell) const
{
    IgnoreXErrors ignore;
    // menu shell -> row column -> entries
    for (Window rc : viewableChildrenSorted(_display, shell, false)) {
        // Entry indexes elsewhere count these windows from top to bottom, starting at 0.
        auto entries = viewableChildrenSorted(_display, rc, false);
        if (!entries.empty())
            return entries;
    }
    return {};
}

std::vector<Window> Program::openMenu(Window mainWindow, int pane, int timeoutMs)
{
    auto cascades = menuCascades(mainWindow);
    if (pane < 0 || pane >= static_cast<int>(cascades.size()))
        return {};
    // The click posts the pane, but its shell and entries appear some time later, so both are
    // looked up again until entries show or the time is up.
    click(cascades[pane]);

    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (Window shell = postedPane(mainWindow, pane)) {
            auto entries = paneEntries(shell);
            if (!entries.empty())
                return entries;
        }
        if (Clock::now() >= end || !running())
            return {};
        sleepMs(20);
    }
}

int Program::menuEntryCount(Window mainWindow, int pane)
{
    auto entries = openMenu(mainWindow, pane);
    // Takes the menu down again, so that the count leaves no posted pane to catch later input.
    key("Escape");
    sync();
    return static_cast<int>(entries.size());
}

// True means that the click was sent, not that the command has finished; callers wait for its
// effect themselves.
bool Program::selectMenu(Window mainWindow, int pane, int entry)
{
    auto entries = openMenu(mainWindow, pane);
    if (entry < 0 || entry >= static_cast<int>(entries.size()))
        return false;
    click(entries[entry]);
    return true;
}

bool Program::loadThroughDialog(Window mainWindow, const std::string& path)
{
    if (!selectMenu(mainWindow, 0, 0))
        return false;
    Window dialog = waitForWindow("Load File");
    if (dialog == 0)
        return false;
    focus(dialog);
    const std::string home = _options.workingDirectory.empty()
                                 ? std::filesystem::current_path().string()
                                 : _options.workingDirectory;
    // Clears the text field with one BackSpace per character of the working directory plus two:
    // "/tmp/a" gives 8. Each key is followed by a pause of 100 ms, so a directory of 40 characters
    // takes over four seconds.
    for (std::size_t i = 0; i < home.size() + 2; ++i)
        key("BackSpace");
    typeText(path);
    key("Return");
    return waitForWindowGone("Load File");
}

// A negative coordinate stands for the middle on that axis, so -1 in a window 200 wide becomes
// 100. The pointer moves to a place on the screen; if another window covers that spot, it is the
// one that gets the events.
void Program::moveTo(Window w, int x, int y)
{
    Geometry g;
    {
        IgnoreXErrors ignore;
        g = geometryOf(_display, w);
    }
    if (x < 0)
        x = g.width / 2;
    if (y < 0)
        y = g.height / 2;
    XTestFakeMotionEvent(_display, -1, g.x + x, g.y + y, CurrentTime);
    XFlush(_display);
}

void Program::click(Window w, int x, int y, int button)
{
    moveTo(w, x, y);
    // Lets the program handle the pointer's arrival before the button goes down. The button is
    // then held for 30 ms, so press and release are separate in time.
    sync();
    XTestFakeButtonEvent(_display, static_cast<unsigned>(button), True, CurrentTime);
    XFlush(_display);
    sleepMs(30);
    XTestFakeButtonEvent(_display, static_cast<unsigned>(button), False, CurrentTime);
    sync();
}

// With moveTo() and release() this makes up a drag. The server keeps the button down until
// release(), so every press needs one.
void Program::press(int button)
{
    XTestFakeButtonEvent(_display, static_cast<unsigned>(button), True, CurrentTime);
    XFlush(_display);
}

void Program::release(int button)
{
    XTestFakeButtonEvent(_display, static_cast<unsigned>(button), False, CurrentTime);
    XFlush(_display);
}

void Program::focus(Window w)
{
    // Focusing a window that is not viewable is an X error. The sync below makes it arrive while
    // this guard is still in place.
    IgnoreXErrors ignore;
    XSetInputFocus(_display, w, RevertToParent, CurrentTime);
    sync();
}

void Program::key(const std::string& keysymName)
{
    fakeKey(_display, keysymName);
    sync();
}

void Program::typeText(const std::string& text)
{
    // One character at a time with a pause after each, so text of n characters takes at least n *
    // 100 ms.
    for (char c : text) {
        fakeTyping(_display, std::string(1, c));
        sync();
    }
}

void Program::sync()
{
    if (!_display)
        return;
    // XSync proves that the server has handled the requests, not that the program has reacted; the
    // sleep gives it time for that.
    XSync(_display, False);
    sleepMs(100);
}

bool Program::waitForNoGrab()
{
    if (!_display)
        return false;
    Display* d = _display;
    for (int i = 0; i < 100; ++i) {
        sync();
        // The server grants this grab when no other client holds the pointer, so success shows
        // that a menu or drag has let go. The grab is given back at once, and the XSync makes sure
        // of that before returning. The 100 tries take about ten seconds.
        if (XGrabPointer(d, DefaultRootWindow(d), False, ButtonPressMask, GrabModeAsync,
                         GrabModeAsync, None, None, CurrentTime) == GrabSuccess) {
            XUngrabPointer(d, CurrentTime);
            XSync(d, False);
            return true;
        }
    }
    return false;
}

Pixels Program::screenshot() const
{
    return _display ? grabWindow(_display, DefaultRootWindow(_display)) : Pixels{};
}

Pixels Program::grab(Window w) const
{
    return _display ? grabWindow(_display, w) : Pixels{};
}

// Returns the last picture even if done never accepted it, so the caller still has to check. done
// must cope with an empty picture, which is what a window that is not viewable gives.
Pixels Program::grabUntil(Window w, const std::function<bool(const Pixels&)>& done, int timeoutMs)
{
    Pixels shot;
    for (int waited = 0;; waited += 100) {
        sync();
        shot = grab(w);
        if (done(shot) || waited >= timeoutMs)
            return shot;
        usleep(100000);
    }
}

// Waits until two pictures in a row, at least 100 ms apart, are equal and done, if given, accepts
// them. A window of 0 means the whole screen. When the tries run out the latest picture is
// returned all the same.
Pixels Program::grabSettled(Window w, const std::function<bool(const Pixels&)>& done, int tries)
{
    Pixels last = w ? grab(w) : screenshot();
    for (int i = 0; i < tries; ++i) {
        sync();
        Pixels now = w ? grab(w) : screenshot();
        const bool still = now.rgb == last.rgb;
        last = std::move(now);
        if (still && (!done || done(last)))
            break;
    }
    return last;
}

bool Program::saveScreenshot(const std::string& path) const
{
    return screenshot().savePpm(path);
}

void Program::keepScreenshot(const std::string& name) const
{
    if (const char* dir = std::getenv("CORVANE_SCREENSHOT_DIR"))
        saveScreenshot(std::string(dir) + "/" + name + ".ppm");
}

// waitpid can collect an ended child just once, so the outcome is stored and later calls answer
// from it.
bool Program::running()
{
    if (_pid <= 0 || _status >= 0)
        return false;
    int status = 0;
    pid_t r = waitpid(_pid, &status, WNOHANG);
    if (r == 0)
        return true;
    // An exit code is kept as it is and a signal becomes 128 plus its number: exit(3) gives 3,
    // signal 11 gives 139. If waitpid itself fails, the 255 below still marks the process as
    // ended.
    if (r == _pid)
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    else
        _status = 255;
    return false;
}

// No value means either that the time ran out and the program was killed, or that it was never
// started.
std::optional<int> Program::waitExit(int timeoutMs)
{
    auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (running()) {
        if (Clock::now() >= end) {
            kill();
            return std::nullopt;
        }
        sleepMs(20);
    }
    if (_status < 0)
        return std::nullopt;
    return _status;
}

void Program::kill()
{
    // Once a status is recorded the process id may belong to another process, so no signal is
    // sent. Otherwise the group is signalled first, then the process itself in case it has not yet
    // entered its own group.
    if (_pid <= 0 || _status >= 0)
        return;
    ::kill(-_pid, SIGKILL);
    ::kill(_pid, SIGKILL);
    int status = 0;
    // Blocks until the killed child is collected, so no zombie remains. The status recorded is 128
    // + 9 = 137.
    waitpid(_pid, &status, 0);
    _status = 128 + SIGKILL;
}

void Program::writeInput(const std::string& text)
{
    if (_inputFd < 0)
        return;
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A write may take just part of the text, so the rest is offered again; an error ends the
        // loop quietly. With a full pipe the call waits until the program reads.
        ssize_t n = write(_inputFd, p, left);
        if (n <= 0)
            break;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void Program::closeInput()
{
    // Ends the program's input in pipe mode; a terminal's master stays open until destruction.
    // Setting the descriptor to -1 turns later writes into no-ops and prevents a second close.
    if (_inputFd >= 0 && _options.stdinMode == Input::Pipe) {
        close(_inputFd);
        _inputFd = -1;
    }
}

// Reads the file afresh on each call, so it can be polled while the program runs, though text
// still in the program's own buffers does not show yet.
std::string Program::output() const
{
    return readFile(_outPath);
}

std::string Program::errorOutput() const
{
    return readFile(_errPath);
}

}  // namespace drel_test
