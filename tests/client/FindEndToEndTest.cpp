// The built program finding a text in a real solver tree: a SCIP run piped in, Edit > Find...,
// the text typed with its tab written "\t", Return, and the matches ringed in the mark colour.

#include "TreeClientTest.h"

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ProgramDriver.h"

namespace client_test {
namespace {

constexpr int EditPane = 1;
constexpr std::uint32_t Cyan = 0x00FFFF;  // FindMarkColor below

// A time-stamped SCIP file in the online form: the same header and events, each line with "$"
// instead of its time stamp, and the end line.
std::string onlineForm(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        if (line[0] == '#') {
            out << '$' << line << '\n';
            continue;
        }
        const std::size_t blank = line.find(' ');
        if (blank != std::string::npos)
            out << '$' << line.substr(blank + 1) << '\n';
    }
    out << "$#END_OF_OUTPUT\n";
    return out.str();
}

// The text field of the dialog: the widest window without children of at least a line's height
// (the separator and the labels are lower) that does not start its row (the radio box of
// gadgets does, and so does the field's label).
Window widestLeaf(Display* d, Window w, int& width)
{
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return 0;
    Window best = 0;
    if (n == 0) {
        XWindowAttributes a;
        XGetWindowAttributes(d, w, &a);
        if (a.map_state == IsViewable && a.height >= 24 && a.x > 10 && a.width > width) {
            width = a.width;
            best = w;
        }
    }
    for (unsigned int i = 0; i < n; ++i)
        if (Window found = widestLeaf(d, children[i], width))
            best = found;
    if (children)
        XFree(children);
    return best;
}

TEST(FindEndToEnd, ATextWithATabIsFoundAndRingedInASolverTree)
{
    ResourceDir resources((testResourceText() + "FindMarkColor: cyan\n").c_str());
    drel_test::Program::Options options;
    options.resourceDirectory = resources.path();
    options.args = {"-noRightDisplay", "-xrm", "*Corvane.geometry: 800x600"};
    options.stdinMode = drel_test::Program::Input::Pipe;
    options.input = onlineForm(std::string(CORVANE_SOLVER_OUTPUT) + "/p1650-2.txt.default_release.tree");
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    // The whole run is in when the picture of its nodes (red, yellow, orange: solved, open, cut
    // off) stops changing.
    auto nodes = [](const drel_test::Pixels& s) {
        return s.count(0xFF0000) + s.count(0xFFFF00) + s.count(0xFFA500);
    };
    drel_test::Pixels previous;
    drel_test::Pixels shot = p.grabUntil(w, [&](const drel_test::Pixels& s) {
        const bool same = !previous.empty() && s.rgb == previous.rgb && nodes(s) > 0;
        previous = s;
        return same;
    }, 20000);
    ASSERT_GT(nodes(shot), 0) << p.output();
    EXPECT_EQ(shot.count(Cyan), 0);

    // Edit > Find... is the last entry of the pane.
    ASSERT_TRUE(p.selectMenu(w, EditPane, p.menuEntryCount(w, EditPane) - 1));
    Window find = p.waitForWindow("Find Nodes");
    ASSERT_NE(find, 0u);
    p.sync();
    int width = 0;
    const Window field = widestLeaf(p.display(), find, width);
    ASSERT_NE(field, 0u);
    p.click(field);
    p.typeText("var:\\tt_x#33#33");

    p.key("Return");
    p.sync();
    shot = p.grabUntil(w, [](const drel_test::Pixels& s) { return s.count(Cyan) > 0; });
    EXPECT_GT(shot.count(Cyan), 0);

    // A text that no node has takes the rings away.
    for (int i = 0; i < 4; ++i)
        p.key("BackSpace");
    p.typeText("nowhere");
    p.key("Return");
    shot = p.grabUntil(w, [](const drel_test::Pixels& s) { return s.count(Cyan) == 0; });
    EXPECT_EQ(shot.count(Cyan), 0);
    EXPECT_TRUE(p.running());
    p.kill();
}

}  // namespace
}  // namespace client_test
