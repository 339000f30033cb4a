// The page writer both File > Print and the batch export write through, without a display: of
// the dots far below a pixel of the finest page only the last of each pixel is drawn, a line
// repeated is drawn once unless something came between, and a crowded picture looks as the one
// drawn primitive by primitive.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CairoRendering.h"
#include "Ghostscript.h"
#include "PageEntries.h"
#include "postscript/core/CairoPage.h"
#include "postscript/core/PageWriter.h"
#include "frontend/core/ResourceFile.h"
#include "tests/support/TempDir.h"

namespace {

using drel::PageExport;
using drel::Rect;

const std::string resources = CORVANE_SOURCE_DIR "/resources/";

class PageWriterFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        drel::ResourceFile::setLocationForTesting("GRAPH", resources.c_str());
        ASSERT_FALSE(dir.path().empty());
    }
    void TearDown() override { drel::ResourceFile::forgetLocationForTesting(); }

    // A4 upright with the default margins; the world (0, 0)-(506, 754) fills the page area, one
    // point per world unit. Contexts 1 (red) and 2 (blue).
    template <class Draw>
    std::string write(const std::string& name, Draw draw)
    {
        drel::PageSetup setup;
        setup.paper = Rect<int>(0, 0, 592, 840);
        setup.area = Rect<int>(43, 43, 549, 797);
        const std::vector<drel::ContextEntry> entries = {ps_test::context("red", 65535, 0, 0),
                                                         ps_test::context("blue", 0, 0, 65535)};
        PageExport page;
        const std::string path = dir.file(name);
        EXPECT_EQ(page.begin(path.c_str(), setup, Rect<double>(0, 0, 506, 754), false, entries, 2, 0),
                  PageExport::Outcome::ok);
        draw(page);
        EXPECT_EQ(page.finish(), PageExport::Outcome::ok);
        return path;
    }
    static long count(const std::string& text, const std::string& word)
    {
        long n = 0;
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++n;
        return n;
    }

    drel_test::TempDir dir;
};

TEST_F(PageWriterFile, PrimitivesBelowAPixelAreDrawnOnceUnlessSomethingCameBetween)
{
    // The prolog defines the procedures; what is drawn comes after it.
    const std::string empty = ps_test::readFile(write("empty.ps", [](PageExport&) {}));
    const std::string text = ps_test::readFile(write("thin.ps", [](PageExport& p) {
        // A thousand dots of one look within one pixel of the PNG page: the last is drawn.
        for (int i = 0; i < 1000; ++i)
            p.writeFillCircle(1, 100 + i * 1e-5, 100, 0.01);
        // Red, blue, red on one pixel: the last red, which the pixel shows.
        p.writeFillCircle(1, 200, 200, 0.01);
        p.writeFillCircle(2, 200, 200, 0.01);
        p.writeFillCircle(1, 200, 200, 0.01);
        // Discs a point across or more are never left out.
        for (int i = 0; i < 3; ++i)
            p.writeFillCircle(1, 300, 300, 2);
        // The same line a thousand times: once; after a line of another look, once more.
        for (int i = 0; i < 1000; ++i)
            p.writeLine(2, 10, 10, 400 + i * 1e-5, 500);
        p.writeLine(1, 0, 0, 10, 10);
        p.writeLine(2, 10, 10, 400, 500);
    }));
    EXPECT_EQ(count(text, "fillcircle\n") - count(empty, "fillcircle\n"), 1 + 1 + 3);
    EXPECT_EQ(count(text, " 1 fillcircle\n"), 0);  // entry 1 is the blue one
    EXPECT_EQ(count(text, " line\n") - count(empty, " line\n"), 1 + 1 + 1);
}

// A crowded picture (ten thousand sub-pixel nodes of two looks on a few rows, and their edges)
// looks the same as every one of its primitives drawn onto the page: the PNG written through the
// page writer against the cairo page given them all.
TEST_F(PageWriterFile, ACrowdedPictureLooksAsEveryPrimitiveDrawn)
{
    auto draw = [](auto line, auto disc) {
        for (int i = 1; i < 10000; ++i)
            line(0, (i / 2) * 0.05, 300 + (i / 2) % 3, i * 0.05, 301 + i % 3);
        for (int i = 0; i < 10000; ++i)
            disc((i / 7) % 2, i * 0.05, 301 + i % 3, 0.001);
    };
    const std::string thinned = write("thinned.png", [&](PageExport& p) {
        draw([&](int e, double a, double b, double c, double d) { p.writeLine(e + 1, a, b, c, d); },
             [&](int e, double x, double y, double r) { p.writeFillCircle(e + 1, x, y, r); });
    });
    const std::string every = dir.file("every.png");
    {
        std::FILE* out = std::fopen(every.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        drel::CairoPage page(out, drel::CairoFormat::png, Rect<int>(0, 0, 592, 840),
                             Rect<int>(43, 43, 549, 797));
        page.setRegion(Rect<double>(0, 0, 506, 754), false);
        page.setContexts({ps_test::context("red", 65535, 0, 0), ps_test::context("blue", 0, 0, 65535)});
        draw([&](int e, double a, double b, double c, double d) { page.line(e, a, b, c, d); },
             [&](int e, double x, double y, double r) { page.circle(true, e, x, y, r); });
        EXPECT_TRUE(page.finish());
        std::fclose(out);
    }
    const ps_test::Rendering a = ps_test::readPng(thinned, drel::pngDpi);
    const ps_test::Rendering b = ps_test::readPng(every, drel::pngDpi);
    ASSERT_TRUE(a.ok && b.ok);
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    long inked = 0, differing = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        inked += b.rgb[i] != 0xFFFFFFu;
        const auto channel = [](std::uint32_t c, int s) { return static_cast<int>((c >> s) & 0xFF); };
        int worst = 0;
        for (int s : {0, 8, 16})
            worst = std::max(worst, std::abs(channel(a.rgb[i], s) - channel(b.rgb[i], s)));
        differing += worst > 64;  // a dot left out lies within a pixel of the one drawn
    }
    ASSERT_GT(inked, 1000);
    EXPECT_LT(differing, inked / 20) << differing << " of " << inked;
}

}  // namespace
