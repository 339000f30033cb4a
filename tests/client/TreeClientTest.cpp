/*
 * Runs the tree client inside the test process and gives tests the means to feed it, wait for it
 * and read what it shows. start() has to come first: it replaces standard input, points the
 * resource lookup at a directory and creates the client, which the other members reach through
 * client, app and the drel globals. load() can return with a big file half read, so
 * finishLoading() goes between it and a look at the picture. World coordinates pass through px()
 * and py() to the pixels that nodePixel() reads. The destructor restores standard input and joins
 * the pipe's writer thread.
 */
#include "TreeClientTest.h"

#include <Xm/Text.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "framework/Cmd.h"
#include "tree/Corvane.h"
#include "frontend/DisplayArea.h"
#include "frontend/DrawArea.h"
#include "tests/support/FakeInput.h"
#include "frontend/core/ResourceFile.h"

namespace client_test {

ResourceDir::ResourceDir(const char* standardResource)
    : TempDir("client")
{
    const std::string repo = std::string(CORVANE_SOURCE_DIR) + "/resources/";
    // A failed link is only recorded, so the other tables are still tried; the ASSERT macros
    // contain a return that a constructor does not allow.
    for (const char* table : {"GRAPHrgb.txt", "GRAPHFonts.ft", "GRAPHHeader.ps"})
        if (symlink((repo + table).c_str(), file(table).c_str()) != 0)
            ADD_FAILURE() << "cannot link " << table;
    if (standardResource)
        write("GRAPHStandardResource.rsc", standardResource);
}

std::string testResourceText()
{
    // A file that cannot be opened gives an empty string, not a test failure.
    std::ifstream in(dataPath("GRAPHStandardResource.rsc"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string examplePath(const std::string& name)
{
    return std::string(CORVANE_SOURCE_DIR) + "/examples/" + name;
}

std::string dataPath(const std::string& name)
{
    return std::string(CORVANE_TEST_DATA) + "/client/" + name;
}

namespace {

std::string longText(int node)
{
    std::string text = "\\inode " + std::to_string(node) + "\\ibound: " + std::to_string(node % 97);
    // The prefix is far shorter than 1000 characters, so this only pads and each text comes out at
    // exactly 1000.
    text.resize(1000, 'x');
    return text;
}

}  // namespace

std::string bigTreeText()
{
    std::string t = "#TYPE: COMPLETE TREE\n#TIME: NONE\n#BOUNDS: NONE\n#INFORMATION: STANDARD\n"
                    "#NODE_NUMBER: NONE\n";
    // The size is tested before a node is added, so the text ends with the node that carries it
    // past 4194304 + 4096 bytes. At a little over 1000 bytes a node that is about 4100 nodes.
    for (int k = 1; t.size() <= slicedLoadSize + 4096; ++k) {
        // Node 1 is the root and gets no edge; node 7, for example, gets "e 3 7".
        if (k > 1)
            t += "e " + std::to_string(k / 2) + " " + std::to_string(k) + "\n";
        t += "c " + std::to_string(k) + " 5\nn " + std::to_string(k) + " " + longText(k) + "\n";
    }
    return t;
}

std::string bigRunText()
{
    std::string t = "#TYPE: COMPLETE TREE\n#TIME: SET\n#BOUNDS: SET\n#INFORMATION: STANDARD\n"
                    "#NODE_NUMBER: NONE\n";
    // 4194304 / 1000 + 100 = 4294 nodes, each with a text of 1000 characters, which is enough to
    // pass slicedLoadSize.
    const int nodes = static_cast<int>(slicedLoadSize / 1000) + 100;
    char stamp[32];
    for (int k = 1; k <= nodes; ++k) {
        // The last field rises evenly from 0 to 50 and never falls: node 1 gets 00, node 2147 gets
        // 25 and node 4294 gets 50.
        std::snprintf(stamp, sizeof stamp, "0:00:00:%02d ", 50 * k / nodes);
        t += stamp + ("N " + std::to_string(k / 2) + " " + std::to_string(k) + " 3\n");
        t += stamp + ("I " + std::to_string(k) + " " + longText(k) + "\n");
    }
    return t;
}

TreeClientTest::~TreeClientTest()
{
    // Closing the reading end first lets a writer still blocked on the pipe give up.
    if (_savedStdin >= 0) {
        dup2(_savedStdin, STDIN_FILENO);
        close(_savedStdin);
    }
    // Destroying a joinable thread would end the process. With a terminal as input no writer was
    // started and there is nothing to join.
    if (_pipeWriter.joinable())
        _pipeWriter.join();
}

void TreeClientTest::start(Stdin input, const std::string& pipeText)
{
    // Held by the fixture, not by this call, because the program goes on using the directory after
    // start returns.
    _ownResources = std::make_unique<ResourceDir>(testResourceText().c_str());
    start(*_ownResources, input, pipeText);
}

void TreeClientTest::start(const ResourceDir& resources, Stdin input, const std::string& pipeText)
{
    start(resources.path(), input, pipeText);
}

void TreeClientTest::start(const std::string& resourceDirectory, Stdin input,
                           const std::string& pipeText)
{
    // applicationStarted looks at standard input, so each test decides what it is.
    _savedStdin = dup(STDIN_FILENO);
    if (input == Stdin::Terminal) {
        int master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
        dup2(slave, STDIN_FILENO);
        close(slave);
        // The master stays open for the test's life, so the terminal does not hang up.
    } else {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        dup2(fds[0], STDIN_FILENO);
        // Descriptor 0 is now the only reading end, so restoring standard input in the destructor
        // makes a blocked write fail.
        close(fds[0]);
        // A text longer than the pipe holds is written while the program reads it.
        signal(SIGPIPE, SIG_IGN);
        const int writer = fds[1];
        // Both captures are copies, since the thread may still be writing after start and its
        // arguments are gone.
        _pipeWriter = std::thread([writer, pipeText] {
            const char* p = pipeText.data();
            std::size_t left = pipeText.size();
            while (left > 0) {
                ssize_t n = write(writer, p, left);
                if (n <= 0)
                    break;
                p += n;
                left -= static_cast<std::size_t>(n);
            }
            // The reader sees end of file only once the writing end is closed, at once when the
            // text is empty.
            close(writer);
        });
    }
    ASSERT_EQ(isatty(STDIN_FILENO) != 0, input == Stdin::Terminal);

    drel::ResourceFile::setLocationForTesting("GRAPH", resourceDirectory.c_str());
    client = new drel::Corvane;
    app.start(client, startArgs);
    ASSERT_EQ(drel::theTreeClient, client);
    ASSERT_NE(drel::theDrawArea, nullptr);
}

void TreeClientTest::load(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "r");
    ASSERT_NE(f, nullptr) << path;
    client->loadFile(f, path.c_str());
    // The stream is closed although a big file may still be loading, so loadFile must not need it
    // after returning.
    std::fclose(f);
    app.processEvents();
}

bool TreeClientTest::finishLoading()
{
    for (int turn = 0; turn < 100000; ++turn) {
        if (!client->loadInProgress() && !client->frameInProgress()) {
            app.processEvents();
            return true;
        }
        bool fired = false;
        // XtAppProcessEvent blocks while nothing but idle work is left, so a 1 ms timer makes sure
        // each turn ends. The inner loop waits for that timer, which keeps its pointer to the
        // local flag valid.
        XtAppAddTimeOut(app.appContext(), 1,
                        [](XtPointer p, XtIntervalId*) { *static_cast<bool*>(p) = true; }, &fired);
        while (!fired)
            XtAppProcessEvent(app.appContext(), XtIMAll);
    }
    return false;
}

std::string textIn(Widget w)
{
    if (!w)
        return {};
    char* text = XmTextGetString(w);
    std::string out = text ? text : "";
    // XmTextGetString returns a copy that the caller must free; XtFree accepts null.
    XtFree(text);
    return out;
}

std::string TreeClientTest::messages() const
{
    return textIn(drel::theDisplayArea ? drel::theDisplayArea->rightText() : nullptr);
}

std::string TreeClientTest::status() const
{
    return textIn(drel::theDisplayArea ? drel::theDisplayArea->leftText() : nullptr);
}

void TreeClientTest::clearPanels() const
{
    drel::theDisplayArea->clearStatus();
    drel::theDisplayArea->clearMessages();
}

drel_test::Pixels TreeClientTest::canvas() const
{
    app.processEvents();
    return app.grab(drel::theDrawArea->drawingWidget());
}

drel_test::Pixels TreeClientTest::picture() const
{
    app.processEvents();
    Dimension width = 0, height = 0;
    XtVaGetValues(drel::theDrawArea->drawingWidget(), XmNwidth, &width, XmNheight, &height,
                  nullptr);
    return drel_test::grabPixmap(app.display(), drel::theDrawArea->pixmap(), width, height);
}

int TreeClientTest::px(double x) const
{
    return drel::theDrawArea->worldToDeviceX(x);
}

int TreeClientTest::py(double y) const
{
    return drel::theDrawArea->worldToDeviceY(y);
}

std::uint32_t TreeClientTest::nodePixel(const drel_test::Pixels& p, int k) const
{
    drel::tree& t = client->getTree();
    int x = px(t.get_Xcoord(k));
    int y = py(t.get_Ycoord(k));
    // A node outside the picture yields a value that no 0xRRGGBB colour equals, so colour
    // comparisons fail cleanly.
    if (x < 0 || y < 0 || x >= p.width || y >= p.height)
        return 0xFFFFFFFF;
    return p.at(x, y);
}

std::uint32_t TreeClientTest::colour(const char* name) const
{
    return drel_test::colourOf(app.display(), name);
}

void TreeClientTest::pointerToNode(int k)
{
    drel::tree& t = client->getTree();
    drel_test::fakeMotion(drel::theDrawArea->drawingWidget(), px(t.get_Xcoord(k)),
                          py(t.get_Ycoord(k)));
    app.processEvents();
}

void TreeClientTest::pointerButton(unsigned int button, bool press)
{
    drel_test::fakeButton(app.display(), button, press);
    app.processEvents();
}

bool TreeClientTest::active(const drel::Cmd* cmd)
{
    return cmd && cmd->isActive();
}

}  // namespace client_test
