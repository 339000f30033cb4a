// A new user prints: start the program, load an example through File > Load, File > Print, type
// a path, Write; the file, rendered by Ghostscript (PostScript), pdftoppm (PDF) or rsvg-convert
// (SVG), or read as it is (PNG), shows the tree as the canvas does.

#include "tests/client/TreeClientTest.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "postscript/core/CairoPage.h"
#include "CairoRendering.h"
#include "Ghostscript.h"
#include "tests/support/ProgramDriver.h"

namespace {

using client_test::ResourceDir;

constexpr std::uint32_t Blue = 0x0000FF;     // branched
constexpr std::uint32_t Orange = 0xFFA500;   // pruned
constexpr std::uint32_t Magenta = 0xFF00FF;  // infeasible
constexpr std::uint32_t Green = 0x00FF00;    // best
// The position in this array is the index into Layout::share, so both must keep the same length
// and order.
constexpr std::uint32_t colours[] = {Blue, Orange, Magenta, Green};

constexpr int FilePane = 0, PrintEntry = 2;

// Where each node colour lies, relative to the box around all of them (0..1 on both axes, y
// downwards), and how much of that box it fills.
struct Layout {
    // Starting values that the first matching pixel replaces on all sides. x1 stays -1 if no pixel
    // matches, which the test uses to detect a missing tree.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    struct Share {
        double cx = 0, cy = 0, area = 0;
        long pixels = 0;
    } share[4];
    // Needs a box of more than one row, or it divides by zero.
    double aspect() const { return double(x1 - x0) / (y1 - y0); }
};

// at(x, y) must return 0xRRGGBB with y counted from the top. Only exact matches count, so blended
// edge pixels are ignored. Positions are summed first and scaled afterwards, because the box is
// known only after the whole scan: with x from 10 to 110, a mean of 60 becomes (60 - 10) / 100 =
// 0.5. This makes screen and paper comparable whatever their resolution.
template <class At>
Layout layoutOf(int width, int height, At at)
{
    Layout l;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                if (at(x, y) == colours[c]) {
                    l.x0 = std::min(l.x0, x);
                    l.y0 = std::min(l.y0, y);
                    l.x1 = std::max(l.x1, x);
                    l.y1 = std::max(l.y1, y);
                    l.share[c].cx += x;
                    l.share[c].cy += y;
                    ++l.share[c].pixels;
                }
    const double w = l.x1 - l.x0, h = l.y1 - l.y0;
    for (auto& s : l.share)
        if (s.pixels) {
            // Skipped for a colour without pixels, whose mean would be 0 / 0; its share stays
            // zero.
            s.cx = (s.cx / s.pixels - l.x0) / w;
            s.cy = (s.cy / s.pixels - l.y0) / h;
            s.area = s.pixels / (w * h);
        }
    return l;
}

// The file is all there: each format has its own last words.
bool complete(const std::string& path)
{
    const std::string text = ps_test::readFile(path);
    auto endsWith = [&text](const std::string& tail) {
        // Looks at the last characters only, with room for two more behind the tail, such as a
        // line end. For "%%EOF" that is 7 characters, so the same words further up do not count.
        const std::size_t from = text.size() > tail.size() + 2 ? text.size() - tail.size() - 2 : 0;
        return text.find(tail, from) != std::string::npos;
    };
    // An ending that cairoFormat() does not know gives -1, which matches no case and falls through
    // to the PostScript check at the end.
    switch (drel::cairoFormat(path.c_str()).value_or(drel::CairoFormat(-1))) {
    case drel::CairoFormat::pdf:
        return endsWith("%%EOF");
    case drel::CairoFormat::svg:
        return endsWith("</svg>");
    case drel::CairoFormat::png:
        // A PNG closes with a 12-byte chunk: four zero bytes of length, the name IEND and a
        // checksum, which is not compared. The explicit 8 is needed, as the string would otherwise
        // stop at the first zero byte.
        return text.size() > 12 && text.compare(text.size() - 12, 8, std::string("\0\0\0\0IEND", 8)) == 0;
    }
    return !ps_test::trailingBoundingBox(path).empty();
}

ps_test::Rendering renderAny(const std::string& path)
{
    switch (drel::cairoFormat(path.c_str()).value_or(drel::CairoFormat(-1))) {
    case drel::CairoFormat::pdf:
        return ps_test::renderPdf(path);
    case drel::CairoFormat::svg:
        return ps_test::renderSvg(path);
    case drel::CairoFormat::png:
        return ps_test::readPng(path, drel::pngDpi);
    }
    return ps_test::render(path);
}

// The parameter is the file name typed into the dialog; its ending also selects the completeness
// check and the renderer.
class PrintEndToEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(PrintEndToEnd, LoadAnExamplePrintItAndTheFileShowsTheCanvasPicture)
{
    ResourceDir resources(client_test::testResourceText().c_str());
    drel_test::TempDir home;
    drel_test::Program::Options options;
    options.resourceDirectory = resources.path();
    options.workingDirectory = home.path();
    options.args = {"-xrm", "*Corvane.geometry: 900x700"};
    drel_test::Program p(options);
    ASSERT_TRUE(p.started());
    Window w = p.waitForWindow("Corvane");
    ASSERT_NE(w, 0u) << p.errorOutput();

    ASSERT_TRUE(p.loadThroughDialog(w, client_test::examplePath("assignment.tree")));
    drel_test::Pixels screen;
    // The tree appears some time after the dialog closes, so the window is grabbed until the best
    // and the branched colour both show. If they do not, the loop just ends and the assertions
    // below decide.
    for (int i = 0; i < 100; ++i) {
        p.sync();
        screen = p.grab(w);
        if (screen.count(Green) > 0 && screen.count(Blue) > 0)
            break;
    }
    // Measured from the picture grabbed before the Print dialog opens, which could otherwise cover
    // part of the tree.
    const Layout shown = layoutOf(screen.width, screen.height,
                                  [&](int x, int y) { return screen.at(x, y); });
    ASSERT_GE(shown.x1, 0) << "no tree on the screen";

    // File > Print: the file name field has the focus and holds "GRAPHPostscript.ps".
    ASSERT_TRUE(p.selectMenu(w, FilePane, PrintEntry));
    Window dialog = p.waitForWindow("Print");
    ASSERT_NE(dialog, 0u);
    p.focus(dialog);
    p.key("End");
    // The default name has 18 characters; the surplus key presses do nothing in an empty field.
    for (int i = 0; i < 30; ++i)
        p.key("BackSpace");
    const std::string path = home.file(GetParam());
    p.typeText(path);
    p.key("Return");
    ASSERT_TRUE(p.waitForWindowGone("Print"));
    // The dialog can vanish before the file is fully written, so its last words are awaited rather
    // than its mere existence.
    for (int i = 0; i < 100 && !complete(path); ++i)
        p.sync();
    ASSERT_TRUE(complete(path)) << "no complete file at " << path;

    const ps_test::Rendering r = renderAny(path);
    ASSERT_TRUE(r.ok) << r.output;
    if (const char* dir = std::getenv("CORVANE_SCREENSHOT_DIR")) {
        r.savePpm(std::string(dir) + "/printed-" + GetParam() + ".ppm");
        screen.savePpm(std::string(dir) + "/canvas.ppm");
    }
    // Reads the rows directly instead of through atPoint(), whose y counts upwards; the layouts
    // agree only if both run downwards.
    const Layout printed = layoutOf(r.width, r.height, [&](int x, int y) {
        return r.rgb[static_cast<std::size_t>(y) * r.width + x];
    });
    ASSERT_GE(printed.x1, 0) << "no tree on the page";
    // Inside the page area, and the same picture: shape, where each colour is, how much of it.
    EXPECT_GE(printed.x0, 43 * r.pixelsPerPoint);
    // The area's limits are in points and the layout is in pixels: at 2 pixels per point the tree
    // must end by 1098.
    EXPECT_LE(printed.x1, 549 * r.pixelsPerPoint);
    EXPECT_NEAR(printed.aspect(), shown.aspect(), shown.aspect() * 0.03);
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(testing::Message() << "colour " << std::hex << colours[c]);
        ASSERT_GT(shown.share[c].pixels, 0);
        ASSERT_GT(printed.share[c].pixels, 0);
        // Centres may differ by 2 % of the tree's box. The area gets a wider, relative tolerance,
        // since the number of unblended pixels in a small node depends on the resolution.
        EXPECT_NEAR(printed.share[c].cx, shown.share[c].cx, 0.02);
        EXPECT_NEAR(printed.share[c].cy, shown.share[c].cy, 0.02);
        EXPECT_NEAR(printed.share[c].area, shown.share[c].area, shown.share[c].area * 0.25);
    }
    // Printing must not have ended the program, which is then stopped from outside.
    EXPECT_TRUE(p.running());
    p.kill();
}

INSTANTIATE_TEST_SUITE_P(, PrintEndToEnd,
                         ::testing::Values("tree.ps", "tree.pdf", "tree.svg", "tree.png"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may not contain a dot, so only the ending is used:
                             // "tree.pdf" gives "pdf".
                             const std::string name = info.param;
                             return name.substr(name.find('.') + 1);
                         });

}  // namespace
