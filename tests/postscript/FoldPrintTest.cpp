// Glyphs of folded subtrees on paper: File > Print writes them through the same primitives as
// the window draws, into PostScript and the cairo files alike.

#include "PrintFixture.h"

#include <Xm/Text.h>

#include <string>

#include "CairoRendering.h"
#include "postscript/core/CairoPage.h"
#include "frontend/InputField.h"
#include "tree/Corvane.h"
#include "tree/core/fold_glyph.h"

namespace {

using print_test::Print;
using ps_test::Rendering;

constexpr std::uint32_t GlyphFill = 0xD9D9D9;  // gray85

class FoldPrint : public Print {
protected:
    void writeTo(const char* name)
    {
        openDialog();
        XmTextSetString(popup()->fileNameField()->text(), const_cast<char*>(name));
        write();
    }
};

TEST_F(FoldPrint, GlyphIsPrintedWhereTheWindowShowsIt)
{
    start();
    load(client_test::examplePath("knapsack-node-limit.tree"));
    drel::tree& t = client->getTree();
    const int folded = t.get_node(1)->firstchild;
    client->FoldNode(folded);
    ASSERT_TRUE(t.folds.is_folded(folded));
    const drel_test::Pixels screen = canvas();
    EXPECT_GT(screen.count(GlyphFill), 0);

    // A point well inside the triangle, above the count: filled on the page as on the screen.
    const drel::glyph_shape g = drel::glyph_geometry(t, folded, client->nodeRadius());
    const double wx = g.apex_x, wy = g.apex_y + 0.3 * (g.base_y - g.apex_y);
    EXPECT_EQ(screen.at(px(wx), py(wy)), GlyphFill);
    const Placement place = placement(drel::theDrawArea->worldRect(), drel::Rect<int>(43, 43, 549, 797));

    for (const char* name : {"glyph.ps", "glyph.pdf", "glyph.svg", "glyph.png"}) {
        SCOPED_TRACE(name);
        writeTo(name);
        const std::string path = workDir.file(name);
        const auto format = drel::cairoFormat(path.c_str());
        const Rendering r = !format                              ? ps_test::render(path)
                            : *format == drel::CairoFormat::pdf ? ps_test::renderPdf(path)
                            : *format == drel::CairoFormat::svg ? ps_test::renderSvg(path)
                                                                : ps_test::readPng(path, drel::pngDpi);
        ASSERT_TRUE(r.ok) << r.output;
        EXPECT_PRED2(print_test::sameColour, r.atPoint(place.x(wx), place.y(wy)), GlyphFill);
        // The nodes still visible print as on the screen; the hidden ones are not printed.
        for (int k = 1; k <= t.get_count(); ++k) {
            if (t.folds.hidden(k))
                continue;
            EXPECT_PRED2(print_test::sameColour,
                         r.atPoint(place.x(t.get_Xcoord(k)), place.y(t.get_Ycoord(k))),
                         nodePixel(screen, k))
                << "node " << k;
        }
    }
    // The PostScript file fills the triangle as a path of its own.
    const std::string file = ps_test::readFile(workDir.file("glyph.ps"));
    EXPECT_NE(file.find("setcontext newpath"), std::string::npos);
    EXPECT_NE(file.find("closepath fill end"), std::string::npos);
}

}  // namespace
