// The built program reading a solver's output on standard input: button 3 on the root opens its
// information window, a new text for the root arrives while it is open and shows in it, OK gives
// the root its colour back.

#include "TreeClientTest.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ProgramDriver.h"

namespace client_test {
namespace {

constexpr std::uint32_t Red = 0xFF0000;   // highlight
constexpr std::uint32_t Blue = 0x0000FF;  // branched: the root in the end
constexpr std::uint32_t Black = 0x000000;

TEST(NodeWindowEndToEnd, RootWindowShowsItsTextAndTheTextThatArrivesWhileItIsOpen)
{
    // The example stream without its end line: the solver is still running.
    std::ifstream in(examplePath("knapsack-online.txt"));
    std::stringstream all;
    all << in.rdbuf();
    std::string stream = all.str();
    const std::string endLine = "$#END_OF_OUTPUT\n";
    ASSERT_EQ(stream.substr(stream.size() - endLine.size()), endLine);
    stream.resize(stream.size() - endLine.size());

    ResourceDir resources(testResourceText().c_str());
    drel_test::Program::Options options;
    options.resourceDirectory = resources.path();
    options.args = {"-xrm", "*Corvane.geometry: 900x700"};
    options.stdinMode = drel_test::Program::Input::Pipe;
    options.closeInputAfterStart = false;
    options.input = stream;
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    drel_test::Pixels shot = p.grabUntil(w, [](const drel_test::Pixels& s) {
        return s.count(Blue) > 100;
    });
    ASSERT_GT(shot.count(Blue), 100);
    EXPECT_EQ(shot.count(Red), 0);

    // The root is the topmost node; any point near it is nearest to it.
    int rootX = -1, rootY = -1;
    for (int y = 0; y < shot.height && rootY < 0; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.at(x, y) == Blue) {
                rootX = x;
                rootY = y;
                break;
            }
    ASSERT_GE(rootY, 0);
    p.click(w, rootX, rootY + 2, 3);
    Window dialog = p.waitForWindow("Node Information Window");
    ASSERT_NE(dialog, 0u);
    const drel_test::Pixels first = p.grabUntil(dialog, [](const drel_test::Pixels& s) {
        return s.count(Black) > 200;
    });
    EXPECT_GT(first.count(Black), 200) << "no text in the window";
    shot = p.grabUntil(w, [](const drel_test::Pixels& s) { return s.count(Red) > 20; });
    EXPECT_GT(shot.count(Red), 20);
    p.keepScreenshot("node-window");

    // The solver writes a new text for the root.
    p.writeInput("$I 1 \\inode 1: root, revisited\\idepth: 0\\nLP bound: 260.00\\n"
                 "note:\\tthis text came while the window was open\\n"
                 "and has\\tmore\\tlines\\nthan before\n");
    const drel_test::Pixels second = p.grabUntil(dialog, [&](const drel_test::Pixels& s) {
        return s.rgb != first.rgb && s.count(Black) > first.count(Black);
    });
    EXPECT_NE(second.rgb, first.rgb);
    EXPECT_GT(second.count(Black), first.count(Black));
    p.keepScreenshot("node-window-refreshed");

    // OK (the default button) closes it; the root is blue again.
    p.focus(dialog);
    p.key("Return");
    ASSERT_TRUE(p.waitForWindowGone("Node Information Window"));
    shot = p.grabUntil(w, [](const drel_test::Pixels& s) { return s.count(Red) == 0; });
    EXPECT_EQ(shot.count(Red), 0);
    EXPECT_GT(shot.count(Blue), 100);

    p.writeInput(endLine);
    p.closeInput();
    EXPECT_TRUE(p.running());
    p.kill();
}

}  // namespace
}  // namespace client_test
