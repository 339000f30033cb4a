#ifndef CORVANE_TESTS_PRINTFIXTURE_H
#define CORVANE_TESTS_PRINTFIXTURE_H
// The tree client in-process with a working directory of its own for the files File > Print
// writes, and what judging those files against the canvas needs.

#include "tests/client/TreeClientTest.h"

#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tree/Corvane.h"
#include "frontend/DrawArea.h"
#include "Ghostscript.h"
#include "frontend/MultipleInputField.h"
#include "postscript/core/PageGeometry.h"
#include "frontend/core/PrimitiveWriter.h"
#include "postscript/PrintPopup.h"

namespace print_test {

using client_test::TreeClientTest;
using drel::Rect;

inline std::string text(Widget w)
{
    char* t = XmTextGetString(w);
    std::string s = t ? t : "";
    XtFree(t);
    return s;
}

// Channels within one step of each other: the file carries colours as fractions.
inline bool sameColour(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 1)
            return false;
    return true;
}

class Print : public TreeClientTest {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(workDir.path().empty());
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        oldDir = here;
        ASSERT_EQ(chdir(workDir.path().c_str()), 0);
        drel::leftMargin = drel::rightMargin = drel::topMargin = drel::bottomMargin = 43;
    }
    void TearDown() override
    {
        if (!oldDir.empty() && chdir(oldDir.c_str()) != 0)
            ADD_FAILURE() << "cannot go back to " << oldDir;
    }

    drel::PrintPopup* popup() const
    {
        return dynamic_cast<drel::PrintPopup*>(drel::theDrawArea->printPopup());
    }
    void openDialog() { app.press(app.menuEntry("File", "Print")); }
    void write() { app.press(popup()->dialogChild(XmDIALOG_OK_BUTTON)); }
    void setMargins(const char* left, const char* right, const char* top, const char* bottom)
    {
        const char* texts[] = {left, right, top, bottom};
        popup()->marginsField()->setValues(texts);
    }

    // Where the renderer shows the world point (x, y) of a picture that was fitted to the page
    // area: the world's centre on the area's centre, the smaller of the two scales, y mirrored
    // (the tree's y grows downwards).
    struct Placement {
        double cx, cy, s, pageCx, pageCy;
        int x(double wx) const { return static_cast<int>(std::lround(pageCx + (wx - cx) * s)); }
        int y(double wy) const { return static_cast<int>(std::lround(pageCy - (wy - cy) * s)); }
    };
    static Placement placement(const Rect<double>& world, const Rect<int>& area)
    {
        Placement p;
        p.cx = (world.p1().x() + world.p2().x()) / 2;
        p.cy = (world.p1().y() + world.p2().y()) / 2;
        p.s = std::min(area.width() / world.width(), area.height() / world.height());
        p.pageCx = (area.p1().x() + area.p2().x()) / 2.0;
        p.pageCy = (area.p1().y() + area.p2().y()) / 2.0;
        return p;
    }

    // Every node of the tree shows on the rendering in the colour it has on the canvas.
    void expectNodesAsOnScreen(const ps_test::Rendering& r, const Placement& place,
                               bool landscape = false, int sheetHeight = 592)
    {
        const drel_test::Pixels screen = canvas();
        drel::tree& t = client->getTree();
        for (int k = 1; k <= t.node_count; ++k) {
            int x = place.x(t.get_Xcoord(k)), y = place.y(t.get_Ycoord(k));
            if (landscape) {  // the turned sheet on the upright page
                const int ux = sheetHeight - y;
                y = x;
                x = ux;
            }
            ASSERT_TRUE(x >= 0 && y >= 0 && x < r.width && y < r.height) << "node " << k;
            EXPECT_PRED2(sameColour, r.atPoint(x, y), nodePixel(screen, k))
                << "node " << k << " at " << x << "," << y;
        }
    }

    drel_test::TempDir workDir{"print"};
    std::string oldDir;
};

}  // namespace print_test

#endif
