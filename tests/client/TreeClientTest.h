#ifndef CORVANE_TESTS_TREECLIENTTEST_H
#define CORVANE_TESTS_TREECLIENTTEST_H
// The tree client in-process on the test's own X server, with a resource directory whose colours
// the tests know.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/GuiFixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempDir.h"

namespace drel {
class Corvane;
class Cmd;
}  // namespace drel

namespace client_test {

using drel_test::TempDir;

// A resource directory: the given "StandardResource.rsc" text (none when null) beside the
// repository's colour and font tables and PostScript prolog.
class ResourceDir : public TempDir {
public:
    explicit ResourceDir(const char* standardResource);
};

// The "StandardResource.rsc" of tests/data/client.
std::string testResourceText();
std::string examplePath(const std::string& name);
std::string dataPath(const std::string& name);
// Files just over the size (decompressed) beyond which files are read in pieces from idle
// time, with few nodes to lay out: every node has an information text as long as a line holds.
// A complete tree of branched nodes (colour 5), each the child of node number / 2, and the same
// nodes as a recorded run of half a second, open nodes (colour 3).
constexpr std::size_t slicedLoadSize = 4u << 20;
std::string bigTreeText();
std::string bigRunText();
// The text of a text widget; empty for none.
std::string textIn(Widget textWidget);

// Standard input for applicationStarted: a terminal, or a pipe that gives the text passed to
// start (none by default) and then its end.
enum class Stdin { Terminal, Pipe };

class TreeClientTest : public ::testing::Test {
public:
    ~TreeClientTest() override;

    // Brings the program up with a Corvane as its client, reading resources from `resources`.
    void start(const ResourceDir& resources, Stdin input = Stdin::Terminal,
               const std::string& pipeText = {});
    void start(Stdin input = Stdin::Terminal, const std::string& pipeText = {});
    // The same with a resource directory of the repository's (ending in "/").
    void start(const std::string& resourceDirectory, Stdin input = Stdin::Terminal,
               const std::string& pipeText = {});

    // Loads as the Load command does: an open stream and the path. A big file is still being
    // read afterwards: finishLoading turns the event loop, idle time included, until it is read
    // and drawn (false if that never happens).
    void load(const std::string& path);
    bool finishLoading();

    std::string messages() const;  // the message panel
    std::string status() const;    // the status panel
    void clearPanels() const;

    drel_test::Pixels canvas() const;
    // The picture as the backing pixmap holds it: dialogs may cover the window.
    drel_test::Pixels picture() const;
    // Window pixel of a world point on the canvas.
    int px(double x) const;
    int py(double y) const;
    // Canvas pixel at the centre of node k of the tree.
    std::uint32_t nodePixel(const drel_test::Pixels& p, int k) const;
    std::uint32_t colour(const char* name) const;
    // Real pointer input on the canvas (XTest), dispatched before they return: the pointer to
    // the centre of node k, a button pressed or released where the pointer is.
    void pointerToNode(int k);
    void pointerButton(unsigned int button, bool press);

    static bool active(const drel::Cmd* cmd);

    drel_test::GuiApp app;
    drel::Corvane* client = nullptr;
    // The command line after the program name, given to start.
    std::vector<std::string> startArgs;

private:
    std::unique_ptr<ResourceDir> _ownResources;
    int _savedStdin = -1;
    std::thread _pipeWriter;
};

}  // namespace client_test

#endif
