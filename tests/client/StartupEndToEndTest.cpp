// The built program started again and again, each time under an X server of its own that has
// just come up, as a desktop or a test run starts it: its window must be mapped every time.
// The times to map are printed (they depend on the machine's load and are not judged).

#include "TreeClientTest.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ProgramDriver.h"

namespace client_test {
namespace {

// A fresh Xvfb; it picks a free display number itself and says which once it accepts clients.
class XServer {
public:
    XServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // Generous: a loaded machine may take long to bring a server up.
        while (_pid > 0 && poll(&p, 1, 60000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty())
            _display = ":" + number;
    }
    ~XServer()
    {
        if (_pid <= 0)
            return;
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N", empty when the server did not come up.
    const std::string& display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

struct StartKind {
    const char* name;
    std::vector<std::string> args;  // after the resource directory
};

struct Started {
    std::unique_ptr<XServer> server;
    std::unique_ptr<drel_test::Program> program;
    std::chrono::steady_clock::time_point at;
};

void printTimes(const char* what, std::vector<double> ms)
{
    if (ms.empty())
        return;
    std::sort(ms.begin(), ms.end());
    std::printf("time to map, %s (%zu starts): min %.0f ms, median %.0f ms, max %.0f ms\n", what,
                ms.size(), ms.front(), ms[ms.size() / 2], ms.back());
}

TEST(StartupEndToEnd, TheWindowMapsOnEveryStartUnderAFreshServer)
{
    const std::string geometry = "*Corvane.geometry: 1100x900+0+0";
    const StartKind kinds[] = {
        {"no file", {"-xrm", geometry}},
        {"a file named", {"-xrm", geometry, examplePath("assignment.tree")}},
    };
    constexpr int starts = 50;
    // A few at a time: each server and program costs the machine a start-up.
    constexpr int together = 4;
    std::vector<double> times[2];
    const char* const savedDisplay = std::getenv("DISPLAY");
    const std::string ownDisplay = savedDisplay ? savedDisplay : "";

    for (int first = 0; first < starts; first += together) {
        // The servers first, so that each program's time to map is its own.
        std::vector<Started> batch;
        for (int i = first; i < std::min(starts, first + together); ++i) {
            Started s;
            s.server = std::make_unique<XServer>();
            ASSERT_FALSE(s.server->display().empty()) << "Xvfb did not come up for start " << i;
            batch.push_back(std::move(s));
        }
        for (std::size_t k = 0; k < batch.size(); ++k) {
            Started& s = batch[k];
            drel_test::Program::Options options;
            options.stdinMode = drel_test::Program::Input::Null;
            options.args = kinds[(first + k) % 2].args;
            // The driver opens the display that DISPLAY names; the program inherits it.
            setenv("DISPLAY", s.server->display().c_str(), 1);
            s.at = std::chrono::steady_clock::now();
            s.program = std::make_unique<drel_test::Program>(options);
            ASSERT_TRUE(s.program->started());
            ASSERT_NE(s.program->display(), nullptr);
        }
        // All of the batch are watched at once, so that each one's time is its own.
        std::vector<double> mapped(batch.size(), -1.0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (bool waiting = true; waiting && std::chrono::steady_clock::now() < deadline;) {
            waiting = false;
            for (std::size_t k = 0; k < batch.size(); ++k) {
                if (mapped[k] >= 0)
                    continue;
                if (!batch[k].program->viewableWindowsNamed("Corvane").empty())
                    mapped[k] = std::chrono::duration<double, std::milli>(
                                    std::chrono::steady_clock::now() - batch[k].at)
                                    .count();
                else
                    waiting = waiting || batch[k].program->running();
            }
            if (waiting)
                usleep(10000);
        }
        for (std::size_t k = 0; k < batch.size(); ++k) {
            const int i = first + static_cast<int>(k);
            Started& s = batch[k];
            EXPECT_GE(mapped[k], 0.0) << "start " << i << " (" << kinds[i % 2].name << ") on "
                                      << s.server->display() << ": no window mapped; "
                                      << (s.program->running() ? "still running" : "ended")
                                      << "\n" << s.program->errorOutput();
            if (mapped[k] >= 0)
                times[i % 2].push_back(mapped[k]);
        }
        // The programs go before their servers.
        for (Started& s : batch)
            s.program.reset();
    }
    if (ownDisplay.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", ownDisplay.c_str(), 1);

    printTimes(kinds[0].name, times[0]);
    printTimes(kinds[1].name, times[1]);
    std::vector<double> all = times[0];
    all.insert(all.end(), times[1].begin(), times[1].end());
    printTimes("all", all);
}

}  // namespace
}  // namespace client_test
