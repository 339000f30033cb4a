// A new user restyles a node colour: load an example, View > Nodes, choose a category, open its
// colour changer, pick another colour, Apply, and see the nodes of that colour number change.

#include "TreeClientTest.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/ProgramDriver.h"

namespace client_test {
namespace {

constexpr std::uint32_t Orange = 0xFFA500;  // colour 4, "pruned", in the test resources
constexpr std::uint32_t Coral = 0xFF7F50;   // three rows after "orange" in GRAPHrgb.txt
constexpr int ViewPane = 2;
constexpr int NodesEntry = 4;

struct Leaf {
    Window w;
    int x, y, width, height;  // relative to the root
};

// The viewable windows below `w` that have no viewable children: the dialog's widgets.
void leavesOf(Display* d, Window w, std::vector<Leaf>& out)
{
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return;
    bool any = false;
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable)
            continue;
        any = true;
        leavesOf(d, children[i], out);
    }
    if (children)
        XFree(children);
    if (!any) {
        XWindowAttributes a;
        Window child;
        int x = 0, y = 0;
        if (XGetWindowAttributes(d, w, &a) &&
            XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child))
            out.push_back({w, x, y, a.width, a.height});
    }
}

// Leaves in rows (by their vertical centre), top to bottom, each row left to right.
std::vector<std::vector<Leaf>> rowsOf(Display* d, Window dialog)
{
    std::vector<Leaf> leaves;
    leavesOf(d, dialog, leaves);
    std::map<int, std::vector<Leaf>> rows;
    for (const Leaf& l : leaves) {
        int centre = l.y + l.height / 2;
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const auto& r) { return std::abs(r.first - centre) <= 8; });
        rows[it == rows.end() ? centre : it->first].push_back(l);
    }
    std::vector<std::vector<Leaf>> out;
    for (auto& r : rows) {
        std::sort(r.second.begin(), r.second.end(),
                  [](const Leaf& a, const Leaf& b) { return a.x < b.x; });
        out.push_back(r.second);
    }
    return out;
}

// A viewable window of that name other than `other`; 0 on timeout.
Window waitForAnother(drel_test::Program& p, const std::string& name, Window other)
{
    for (int i = 0; i < 150; ++i) {
        for (Window w : p.viewableWindowsNamed(name))
            if (w != other)
                return w;
        p.sync();
    }
    return 0;
}

TEST(LookEndToEnd, ANewColourForPrunedNodes)
{
    ResourceDir resources(testResourceText().c_str());
    TempDir home;
    drel_test::Program::Options options;
    options.resourceDirectory = resources.path();
    options.workingDirectory = home.path();
    options.args = {"-xrm", "*Corvane.geometry: 900x700+0+0"};
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();
    Display* d = p.display();

    ASSERT_TRUE(p.loadThroughDialog(w, examplePath("assignment.tree")));
    const drel_test::Pixels loaded = p.grabSettled(0, [](const drel_test::Pixels& s) {
        return s.count(Orange) > 50;
    });
    const long orange = loaded.count(Orange);
    ASSERT_GT(orange, 50);
    ASSERT_EQ(loaded.count(Coral), 0);

    // View > Nodes: the list of categories; the category's name typed, Return for "Change".
    ASSERT_TRUE(p.selectMenu(w, ViewPane, NodesEntry));
    Window list = p.waitForWindow("Look of Nodes");
    ASSERT_NE(list, 0u);
    p.keepScreenshot("look-list");
    p.focus(list);
    p.typeText("pruned");
    p.key("Return");
    Window look = waitForAnother(p, "Look of Nodes", list);
    ASSERT_NE(look, 0u);
    p.keepScreenshot("look-of-nodes");

    // " Color " and " Font " end the last row of widgets with windows of their own (the dialog's
    // buttons below are gadgets).
    auto rows = rowsOf(d, look);
    ASSERT_GE(rows.size(), 3u);
    const std::vector<Leaf>* contextRow = nullptr;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].size() >= 3)
            contextRow = &rows[i];
    ASSERT_NE(contextRow, nullptr);
    p.click((*contextRow)[contextRow->size() - 2].w);
    Window changer = p.waitForWindow("Changer");
    ASSERT_NE(changer, 0u);
    p.keepScreenshot("changer");

    // The colour list shows the category's colour in its top row; its middle row (the fourth of
    // seven) is coral. Then Apply, the second of the four buttons spread over the dialog's foot.
    std::vector<Leaf> leaves;
    leavesOf(d, changer, leaves);
    const Leaf* colours = nullptr;
    for (const Leaf& l : leaves)
        if (l.height > 60 && l.width > 40 && (!colours || l.x < colours->x))
            colours = &l;
    ASSERT_NE(colours, nullptr);
    p.click(colours->w);
    XWindowAttributes dialog;
    ASSERT_TRUE(XGetWindowAttributes(d, changer, &dialog));
    p.click(changer, dialog.width * 3 / 8, dialog.height - 30);

    const drel_test::Pixels after = p.grabSettled(0, [&](const drel_test::Pixels& s) {
        return s.count(Orange) == 0;
    });
    p.keepScreenshot("recoloured");
    EXPECT_EQ(after.count(Orange), 0);
    // The canvas is partly covered by the dialogs; what shows of the nodes is coral.
    EXPECT_GT(after.count(Coral), orange / 3);
    EXPECT_TRUE(p.running());
    p.kill();
}

}  // namespace
}  // namespace client_test
