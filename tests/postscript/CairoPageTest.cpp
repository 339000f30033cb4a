// The cairo page against the PostScript page: the same primitives on the same sheet, each file
// rendered by its own program, must mark the same places in the same colours.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "postscript/core/CairoPage.h"
#include "CairoRendering.h"
#include "Ghostscript.h"
#include "PageEntries.h"
#include "postscript/core/PostscriptPage.h"
#include "frontend/core/ResourceFile.h"
#include "tests/support/TempDir.h"

using drel::CairoFormat;
using drel::CairoPage;
using drel::PostscriptPage;
using drel::Rect;
using ps_test::Rendering;

namespace drel {
void PrintTo(CairoFormat f, std::ostream* out)
{
    *out << (f == CairoFormat::pdf ? "pdf" : f == CairoFormat::svg ? "svg" : "png");
}
}  // namespace drel

namespace {

TEST(CairoFormat, ChosenByTheExtensionInAnyCase)
{
    const struct {
        const char* path;
        std::optional<CairoFormat> format;
    } cases[] = {
        {"tree.pdf", CairoFormat::pdf},
        {"/tmp/dir/tree.svg", CairoFormat::svg},
        {"tree.png", CairoFormat::png},
        {"TREE.PDF", CairoFormat::pdf},
        {"a.Png", CairoFormat::png},
        {"tree.ps", std::nullopt},
        {"GRAPHPostscript.ps", std::nullopt},
        {"tree.pdf.ps", std::nullopt},
        {"tree.pdf/", std::nullopt},
        {"treepdf", std::nullopt},
        {"pdf", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drel::cairoFormat(c.path), c.format) << (c.path ? c.path : "(null)");
}

TEST(FontFace, PostscriptNamesMapToFontconfigFamiliesAndStyles)
{
    const struct {
        const char* name;
        const char* family;
        bool bold, italic, oblique;
    } cases[] = {
        {"Times-Roman", "Times", false, false, false},
        {"Times-BoldItalic", "Times", true, true, false},
        {"Helvetica", "Helvetica", false, false, false},
        {"Helvetica-BoldOblique", "Helvetica", true, false, true},
        {"Courier-Oblique", "Courier", false, false, true},
        {"NewCenturySchlbk-Bold", "New Century Schoolbook", true, false, false},
        {"Symbol", "Symbol", false, false, false},
        {"Palatino-Italic", "Palatino", false, true, false},
        // What the PostScript file cannot take falls back to Courier there too.
        {"", "Courier", false, false, false},
        {"NoSuchFont-Bold", "Courier", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const drel::FontFace f = drel::fontFace(c.name);
        EXPECT_EQ(f.family, c.family);
        EXPECT_EQ(f.bold, c.bold);
        EXPECT_EQ(f.italic, c.italic);
        EXPECT_EQ(f.oblique, c.oblique);
    }
}

// Index 0 red, 1 blue six points wide (Times-Roman), 2 green, 3 yellow, 4 grey; 5 the standard
// context. On A4 upright with the default margins the world (0, 0)-(506, 754) fills the page
// area (43, 43)-(549, 797), one point per world unit: world (x, y) is page (x + 43, y + 43).
std::vector<drel::ContextEntry> entries()
{
    std::vector<drel::ContextEntry> e = ps_test::fiveEntries();
    e[1].lineWidth = 6;
    return e;
}

const Rect<int> paper(0, 0, 592, 840);
const Rect<int> area(43, 43, 549, 797);

// The same drawing for both pages.
template <class Page>
void draw(Page& p, bool frame)
{
    if (frame)
        p.writeFrame();
    p.circle(true, 2, 100, 100, 20);                           // green disc
    p.circle(false, 1, 300, 100, 30);                          // thick blue ring
    p.rectangle(true, 3, Rect<double>(100, 300, 200, 350));    // yellow block
    p.rectangle(false, 1, Rect<double>(300, 300, 400, 400));   // thick blue square
    p.line(1, 50, 600, 450, 600);                              // thick blue bar
    p.line(0, 50, 650, 450, 650);                              // red hairline
    p.circle(true, 4, 1e9, 1e9, 5);                            // far off the page: nothing
    p.line(1, -1e12, 700, 1e12, 700);                          // far beyond both sides: cut
    const PostscriptPage::TextBox b = p.textBox(Rect<double>(100, 450, 200, 550));
    p.string(1, "88", b, b.y + 30, 5, 40);                      // centred
}

class CairoPageFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        drel::ResourceFile::setLocationForTesting("GRAPH", CORVANE_SOURCE_DIR "/resources/");
        ASSERT_FALSE(dir.path().empty());
    }
    void TearDown() override { drel::ResourceFile::forgetLocationForTesting(); }

    Rendering postscript(bool frame)
    {
        const std::string path = dir.file("page.ps");
        std::FILE* f = std::fopen(path.c_str(), "w");
        PostscriptPage p(f, paper, area, false);
        p.setRegion(Rect<double>(0, 0, 506, 754), false);
        p.writeHeader();
        p.writeContextArrays(entries());
        p.writeClipping();
        draw(p, frame);
        p.finish();
        std::fclose(f);
        return ps_test::render(path);
    }
    // Writes the page in `format` into `path`; false when the page reported a failure.
    bool write(CairoFormat format, const std::string& path, bool frame,
               const std::function<void(CairoPage&)>& drawing = nullptr)
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return false;
        bool ok;
        {
            CairoPage p(f, format, paper, area);
            p.setRegion(Rect<double>(0, 0, 506, 754), false);
            p.setContexts(entries());
            if (drawing)
                drawing(p);
            else
                draw(p, frame);
            ok = p.finish();
        }
        ok = std::fclose(f) == 0 && ok;
        return ok;
    }
    Rendering cairo(CairoFormat format, bool frame)
    {
        const char* names[] = {"page.pdf", "page.svg", "page.png"};
        const std::string path = dir.file(names[static_cast<int>(format)]);
        if (!write(format, path, frame))
            return Rendering();
        switch (format) {
        case CairoFormat::pdf:
            return ps_test::renderPdf(path);
        case CairoFormat::svg:
            return ps_test::renderSvg(path);
        case CairoFormat::png:
            break;
        }
        return ps_test::readPng(path, drel::pngDpi);
    }

    drel_test::TempDir dir{"cairo-page"};
};

// Channels within a few steps: the renderers smooth edges differently, not colours.
bool near(std::uint32_t a, std::uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 3)
            return false;
    return true;
}

// The centre of the black-ish pixels in the page box (x1, y1)-(x2, y2), in points.
std::pair<double, double> inkCentre(const Rendering& r, int x1, int y1, int x2, int y2)
{
    double sx = 0, sy = 0;
    long n = 0;
    const double step = 1 / r.pixelsPerPoint;
    for (double y = y1; y < y2; y += step)
        for (double x = x1; x < x2; x += step) {
            const std::uint32_t p = r.rgb[static_cast<std::size_t>(r.height - 1 - static_cast<int>(y * r.pixelsPerPoint)) * r.width +
                                          static_cast<int>(x * r.pixelsPerPoint)];
            if ((p & 0xFF) > 0x80 && (p >> 16 & 0xFF) < 0x80) {  // the blue of the text
                sx += x;
                sy += y;
                ++n;
            }
        }
    return n ? std::make_pair(sx / n, sy / n) : std::make_pair(-1.0, -1.0);
}

// The lowest value of the channel (0 blue, 1 green, 2 red) within a point of (x, y).
int palest(const Rendering& r, int x, int y, int channel)
{
    int lowest = 255;
    const double step = 1 / r.pixelsPerPoint;
    for (double dy = -1; dy <= 1; dy += step)
        for (double dx = -1; dx <= 1; dx += step) {
            const int px = static_cast<int>((x + dx) * r.pixelsPerPoint);
            const int py = r.height - 1 - static_cast<int>((y + dy) * r.pixelsPerPoint);
            const std::uint32_t p = r.rgb[static_cast<std::size_t>(py) * r.width + px];
            lowest = std::min(lowest, static_cast<int>(p >> (8 * channel) & 0xFF));
        }
    return lowest;
}

class SameAsPostscript : public CairoPageFile,
                         public ::testing::WithParamInterface<std::tuple<CairoFormat, bool>> {};

TEST_P(SameAsPostscript, EveryShapeWhereAndAsThePostscriptPageHasIt)
{
    const auto [format, frame] = GetParam();
    const Rendering ps = postscript(frame);
    ASSERT_TRUE(ps.ok) << ps.output;
    const Rendering c = cairo(format, frame);
    ASSERT_TRUE(c.ok) << c.output;
    EXPECT_EQ(c.width, static_cast<int>(std::lround(592 * c.pixelsPerPoint)));
    EXPECT_EQ(c.height, static_cast<int>(std::lround(840 * c.pixelsPerPoint)));

    // With a frame the picture shrinks by 2.5 % towards the area's centre.
    const double s = frame ? 0.95 : 1;
    auto X = [&](double wx) { return static_cast<int>(std::lround(296 + (wx - 253) * s)); };
    auto Y = [&](double wy) { return static_cast<int>(std::lround(420 + (wy - 377) * s)); };
    const struct {
        const char* what;
        double x, y;
        std::uint32_t colour;
    } probes[] = {
        {"disc", 100, 100, 0x00FF00},
        {"inside the ring", 300, 100, 0xFFFFFF},
        {"ring", 330, 100, 0x0000FF},
        {"ring, top", 300, 130, 0x0000FF},
        {"block", 150, 325, 0xFFFF00},
        {"inside the square", 350, 350, 0xFFFFFF},
        {"square, left side", 300, 350, 0x0000FF},
        {"square, top side", 350, 400, 0x0000FF},
        {"bar", 250, 600, 0x0000FF},
        {"beside the bar", 250, 606, 0xFFFFFF},
        {"cut line, left end", 1, 700, 0x0000FF},
        {"cut line, right end", 505, 700, 0x0000FF},
        {"off the area", -20, 700, 0xFFFFFF},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.what);
        ASSERT_EQ(ps.atPoint(X(p.x), Y(p.y)), p.colour) << "the PostScript page";
        EXPECT_PRED2(near, c.atPoint(X(p.x), Y(p.y)), p.colour);
    }
    // Hairlines are there, if thinner than a point and smoothed over two pixels.
    EXPECT_LT(palest(c, X(250), Y(650), 1), 0xD0) << "the red hairline";
    if (frame) {
        EXPECT_EQ(ps.atPoint(43, 400), 0x000000u);
        EXPECT_LT(palest(c, 43, 400, 0), 0x90) << "the frame's left side";
        EXPECT_LT(palest(c, 300, 796, 0), 0x90) << "the frame's top";
    }
    // The number stands in the middle of its box on both, within a point or two.
    const auto [px, py] = inkCentre(ps, X(100), Y(450), X(200), Y(550));
    const auto [cx, cy] = inkCentre(c, X(100), Y(450), X(200), Y(550));
    ASSERT_GT(px, 0);
    ASSERT_GT(cx, 0);
    EXPECT_NEAR(cx, px, 2);
    EXPECT_NEAR(cy, py, 2);
    EXPECT_NEAR(cx, X(150), 2);
}

std::string formatName(const ::testing::TestParamInfo<std::tuple<CairoFormat, bool>>& info)
{
    const char* names[] = {"Pdf", "Svg", "Png"};
    return std::string(names[static_cast<int>(std::get<0>(info.param))]) +
           (std::get<1>(info.param) ? "WithFrame" : "");
}

INSTANTIATE_TEST_SUITE_P(, SameAsPostscript,
                         ::testing::Combine(::testing::Values(CairoFormat::pdf, CairoFormat::svg,
                                                              CairoFormat::png),
                                            ::testing::Bool()),
                         formatName);

// Primitives of one entry and kind in a row share one path; another entry, kind or a text starts
// the next.
TEST_F(CairoPageFile, TheSvgHasOnePathPerRunOfOneLook)
{
    const std::string path = dir.file("count.svg");
    ASSERT_TRUE(write(CairoFormat::svg, path, false, [](CairoPage& p) {
        for (int i = 0; i < 7; ++i)
            p.circle(true, 2, 10 + 20 * i, 10, 5);
        for (int i = 0; i < 5; ++i)
            p.line(0, 0, 100 + i, 500, 100 + i);
        p.rectangle(false, 1, Rect<double>(10, 200, 50, 250));
        p.rectangle(true, 3, Rect<double>(60, 200, 90, 250));
        p.circle(false, 0, 200, 200, 10);
        for (int entry : {2, 3, 2})
            p.circle(true, entry, 300, 100, 5);
        p.line(0, 1000, 1000, 2000, 2000);  // off the page: not written
        p.circle(true, 9, 10, 10, 5);       // no such entry: not written
        p.writeFrame();
        // Characters that XML reserves come out as glyphs, and the file stays well-formed.
        const PostscriptPage::TextBox b = p.textBox(Rect<double>(100, 300, 300, 340));
        p.string(1, "<a & \"b\">", b, b.y + 10, 5, 20);
        p.string(1, "17", b, b.y + 10, 1, 20);
    }));
    const ps_test::SvgShapes shapes = ps_test::svgShapes(path);
    ASSERT_TRUE(shapes.wellFormed) << shapes.output;
    EXPECT_EQ(shapes.paths, 1 + 1 + 1 + 1 + 1 + 3 + 1);
    EXPECT_EQ(shapes.texts, 2);
}

// A stream that takes nothing (a full disk) makes the page report failure, for every format.
TEST_F(CairoPageFile, AWriteThatFailsIsReported)
{
    for (CairoFormat format : {CairoFormat::pdf, CairoFormat::svg, CairoFormat::png}) {
        SCOPED_TRACE(static_cast<int>(format));
        EXPECT_FALSE(write(format, "/dev/full", false));
    }
}

// Zoomed far in, the world's coordinates on the page run into the billions: a disc that covers
// the page fills it, and a line through it is cut to it, as on the PostScript page.
TEST_F(CairoPageFile, AHugeZoomStillDrawsWhatCrossesThePage)
{
    const std::string path = dir.file("zoom.png");
    ASSERT_TRUE(write(CairoFormat::png, path, false, [](CairoPage& p) {
        p.setRegion(Rect<double>(0, 0, 1e-6, 1e-6), false);
        p.circle(true, 3, 0, 0, 1);
        p.line(1, -1, 0.5e-6, 1, 0.5e-6);
        p.circle(false, 1, 0, 0, 1);  // its outline lies far off the page
    }));
    const Rendering r = ps_test::readPng(path, drel::pngDpi);
    ASSERT_TRUE(r.ok) << r.output;
    EXPECT_EQ(r.atPoint(100, 100), 0xFFFF00u);
    EXPECT_EQ(r.atPoint(500, 700), 0xFFFF00u);
    EXPECT_EQ(r.atPoint(20, 20), 0xFFFFFFu) << "outside the page area";
    EXPECT_EQ(r.atPoint(296, 420), 0x0000FFu) << "the line across the middle";
}

}  // namespace
