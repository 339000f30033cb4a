// Colours, contexts and the primitives of the drawing area, read back from the window and the
// backing pixmap. The world (0, 0)-(20, 10) fills 201 x 101 pixels: ten pixels per unit, y up.

#include "DrawAreaSupport.h"

#include "frontend/DrawColor.h"
#include "frontend/DrawContext.h"
#include "frontend/core/PrimitiveWriter.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace {

using drel::CLEARID;
using drel::Rect;
using drel::XORID;
using drel_test::DrawAreaFixture;
using drel_test::Raw;

// Tests measure by counting the pixels of a colour or taking their bounding box, after putting the
// canvas into a known state. With no callback registered a repaint amounts to wiping the canvas,
// and tests that began with startBlank use it that way between their steps.
class Primitives : public DrawAreaFixture {
protected:
    // A blank canvas: no picture of the client, cleared by a repaint.
    void startBlank()
    {
        // The checkerboard's two colours are registered even so; just its callback is left out.
        startWindow("", false);
        red = area()->addColor("red", "Red");
        area()->repaint();  // registers nothing, so only the clear runs
        ASSERT_EQ(windowPixels().count(backgroundPixel()), 201 * 101);
    }
    // Window and pixmap agree and hold `n` pixels of the colour.
    void expectPixels(int colourId, long n)
    {
        const Raw w = windowPixels();
        EXPECT_EQ(w.count(pixelOf(colourId)), n);
        EXPECT_TRUE(w == pixmapPixels()) << w.firstDifference(pixmapPixels());
    }
    // Bounding box of the pixels of one value: x1, y1, x2, y2.
    static std::vector<int> box(const Raw& r, unsigned long value)
    {
        // The box starts inside out, so a value that does not occur gives 201, 101, -1, -1 on the
        // usual canvas instead of something that looks like a real box.
        std::vector<int> b{r.width, r.height, -1, -1};
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                if (r.at(x, y) == value)
                    b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
        return b;
    }

    int red = 0;
};

TEST_F(Primitives, ALineOutsideTheVisibleRectangleDrawsNothing)
{
    startBlank();
    area()->drawColorLine(red, 30, 1, 40, 9);
    // This one spans the whole width in x but runs below y = 0, so looking at the x range alone
    // would not reject it.
    area()->drawColorLine(red, -5, -1, 25, -0.5);
    expectPixels(red, 0);
}

TEST_F(Primitives, ALineCrossingTheVisibleRectangleIsCutAtItsBorder)
{
    startBlank();
    // Unclipped, the far end (pixel 65636) would wrap around to pixel 100 in the protocol.
    area()->drawColorLine(red, 10, 5, 6563.6, 5);
    const Raw w = windowPixels();
    // Pixels 100 to 200 with both ends make 101. A wrapped line would end where it began, at pixel
    // 100, and leave hardly a dot.
    EXPECT_EQ(w.count(pixelOf(red)), 101);
    EXPECT_EQ(box(w, pixelOf(red)), (std::vector<int>{100, 50, 200, 50}));
    EXPECT_TRUE(w == pixmapPixels());
}

TEST_F(Primitives, ATinyFilledCircleStillDrawsOnePixel)
{
    startBlank();
    // The radius is a tenth of a pixel and rounds to nothing, yet the disc has to stay visible as
    // its centre pixel: (10, 5) maps to (100, 50).
    area()->fillColorCircle(red, 10, 5, 0.01);
    Raw w = windowPixels();
    EXPECT_EQ(w.count(pixelOf(red)), 1);
    EXPECT_EQ(w.at(100, 50), pixelOf(red));
    EXPECT_TRUE(w == pixmapPixels());
    area()->repaint();
    area()->drawColorCircle(red, 10, 5, 0.01);
    w = windowPixels();
    EXPECT_GE(w.count(pixelOf(red)), 1);
    EXPECT_EQ(w.at(100, 50), pixelOf(red));
}

TEST_F(Primitives, CirclesHaveTheirPixelSize)
{
    startBlank();
    area()->fillColorCircle(red, 10, 5, 2);  // radius 20 pixels
    Raw w = windowPixels();
    // The arc's bounding box starts at 80, 30 and is 40 pixels wide. A filled arc in X ends one
    // short of the far side, at 119 and 69, while the outline below runs on it, at 120 and 70.
    EXPECT_EQ(box(w, pixelOf(red)), (std::vector<int>{80, 30, 119, 69}));
    EXPECT_TRUE(w == pixmapPixels());
    area()->repaint();
    area()->drawColorCircle(red, 10, 5, 2);
    w = windowPixels();
    EXPECT_EQ(box(w, pixelOf(red)), (std::vector<int>{80, 30, 120, 70}));
    EXPECT_EQ(w.at(100, 50), backgroundPixel());  // only the outline
}

TEST_F(Primitives, RectanglesCoverTheirCornersPixels)
{
    startBlank();
    area()->fillColorRectangle(red, 2, 2, 2, 1);  // (2, 2)-(4, 3): pixels 20..40 x 70..80
    Raw w = windowPixels();
    EXPECT_EQ(w.count(pixelOf(red)), 21 * 11);
    EXPECT_EQ(box(w, pixelOf(red)), (std::vector<int>{20, 70, 40, 80}));
    EXPECT_TRUE(w == pixmapPixels());

    area()->repaint();
    // The context gets a colour entry of its own, but one with the same X colour name, so
    // pixelOf(red) finds its pixels too.
    const int thin = area()->addContext("red", "thin");
    area()->drawRectangle(thin, Rect<double>(4, 3, 2, 2));  // the same, given the other way round
    w = windowPixels();
    EXPECT_EQ(box(w, pixelOf(red)), (std::vector<int>{20, 70, 40, 80}));
    // Two full rows of 21, and two columns of 9 because rows 70 and 80 already hold the corners:
    // 60 pixels.
    EXPECT_EQ(w.count(pixelOf(red)), 2 * 21 + 2 * 9);
}

TEST_F(Primitives, FarAwayShapesDoNotWrapIntoTheWindow)
{
    startBlank();
    // Pixel x 65636 is 100 once cut to the protocol's 16 bits.
    area()->fillColorCircle(red, 6563.6, 5, 1);
    // Its sides lie at pixels 65630 and 65650, which would come out as 94 and 114, in the middle
    // of the window.
    area()->fillColorRectangle(red, Rect<double>(6563, 4, 6565, 6));
    const int thin = area()->addContext("red", "thin");
    area()->drawRectangle(thin, Rect<double>(6563, 4, 6565, 6));
    expectPixels(red, 0);

    // One far larger than the window covers all of it, and its sides stay outside.
    area()->fillColorRectangle(red, Rect<double>(-10000, -10000, 10000, 10000));
    expectPixels(red, 201 * 101);
    area()->repaint();
    area()->drawRectangle(thin, Rect<double>(-10000, -10000, 10000, 10000));
    expectPixels(red, 0);
}

// A triangle fills its inside and nothing beyond its sides, on the window and the pixmap alike;
// far-off corners neither wrap around nor leave the part in the window unfilled.
TEST_F(Primitives, PolygonsFillTheirInside)
{
    startBlank();
    const int fill = area()->addContext("red", "fill");
    const double triangle[] = {2, 2, 10, 2, 6, 8};  // pixels (20, 80), (100, 80), (60, 20)
    area()->fillPolygon(fill, triangle, 3);
    Raw w = windowPixels();
    EXPECT_EQ(w.at(60, 60), pixelOf(red)) << "inside";
    // This point lies inside the triangle's bounding box, as does the next, so filling the whole
    // box would be caught.
    EXPECT_NE(w.at(25, 25), pixelOf(red)) << "left of the left side";
    EXPECT_NE(w.at(95, 25), pixelOf(red)) << "right of the right side";
    EXPECT_NE(w.at(60, 90), pixelOf(red)) << "below the base";
    // The fill rule may leave the pixels on the sides themselves out.
    const std::vector<int> b = box(w, pixelOf(red)), corners = {20, 20, 100, 80};
    for (std::size_t i = 0; i < corners.size(); ++i)
        EXPECT_NEAR(b[i], corners[i], 1) << i;
    // About half of its box.
    EXPECT_NEAR(w.count(pixelOf(red)), 81 * 61 / 2, 81 * 61 / 10);
    EXPECT_TRUE(w == pixmapPixels());

    area()->repaint();
    const double far[] = {6563, 4, 6565, 4, 6564, 6};
    area()->fillPolygon(fill, far, 3);
    expectPixels(red, 0);
    // At the height of the window this triangle still reaches about 5000 units to either side of x
    // = 0, so all 201 x 101 pixels lie inside it.
    const double huge[] = {-10000, -10000, 10000, -10000, 0, 10000};
    area()->fillPolygon(fill, huge, 3);
    expectPixels(red, 201 * 101);
    // Fewer than three corners are no polygon.
    area()->repaint();
    area()->fillPolygon(fill, triangle, 2);
    expectPixels(red, 0);
}

TEST_F(Primitives, XorDrawnTwiceRestoresThePicture)
{
    startWindow();
    const Raw before = windowPixels();
    // Inverting the same pixels a second time restores them whatever the picture below was, so the
    // order of taking the shapes back does not matter; here the last goes first. The pixmap has to
    // follow each step, since exposures are answered from it.
    area()->fillCircle(XORID, 10, 5, 3);
    area()->drawLine(XORID, 0, 0, 20, 10);
    const Raw once = windowPixels();
    EXPECT_FALSE(once == before);
    EXPECT_TRUE(once == pixmapPixels());
    area()->drawLine(XORID, 0, 0, 20, 10);
    area()->fillCircle(XORID, 10, 5, 3);
    const Raw twice = windowPixels();
    EXPECT_TRUE(twice == before) << twice.firstDifference(before);
    EXPECT_TRUE(pixmapPixels() == before);
}

TEST_F(Primitives, XorAndClearAreRefusedInsideARepaint)
{
    startWindow();
    // The lambda reads red when the repaint runs, not here, so registering the colour a few lines
    // later is soon enough.
    picture.extra = [this] {
        area()->fillCircle(XORID, 10, 5, 3);
        area()->fillColorRectangle(CLEARID, Rect<double>(0, 0, 20, 10));
        area()->fillColorCircle(red, 1, 1, 0.5);  // unaffected
    };
    red = area()->addColor("red", "Red");
    // The reference is a repaint with the extra drawing switched off; the callback is put back
    // before the lambda returns, ready for the repaint under test.
    const Raw plain = [this] {
        auto keep = picture.extra;
        picture.extra = nullptr;
        Raw r = repaintedPixels();
        picture.extra = keep;
        return r;
    }();
    testing::internal::CaptureStderr();
    area()->repaint();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("WARNING: don't use XORID in Repainting\n"), std::string::npos) << err;
    EXPECT_NE(err.find("WARNING: don't use CLEARID in Repainting\n"), std::string::npos) << err;
    const Raw w = windowPixels();
    EXPECT_GT(w.count(pixelOf(red)), 0);
    // Apart from the red disc the picture is the plain one: nothing inverted, nothing cleared.
    long differing = 0;
    // The disc around (1, 1) with radius 0.5 covers roughly pixels 5 to 15 by 85 to 95 and is
    // skipped by its colour. A square that was cleared or inverted elsewhere would match neither
    // the plain picture nor red and be counted.
    for (std::size_t i = 0; i < w.px.size(); ++i)
        if (w.px[i] != plain.px[i] && w.px[i] != pixelOf(red))
            ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(Primitives, ClearDrawsTheBackground)
{
    startWindow();
    area()->fillColorRectangle(CLEARID, Rect<double>(0, 0, 20, 10));
    expectPixels(picture.dark, 0);
    EXPECT_EQ(windowPixels().count(backgroundPixel()), 201 * 101);
}

TEST_F(Primitives, ColoursAreRegisteredOncePerIdName)
{
    startBlank();
    // The count is taken now because starting up has already registered several colours, Dark,
    // Light and Red among them.
    const int colours = area()->numColors();
    const int mark = area()->addColor("green", "Mark");
    // Ids start at 1 and follow the order of registration, so the newest id equals the count; 0 is
    // left to mean failure or not found.
    EXPECT_EQ(mark, colours + 1);
    EXPECT_EQ(area()->addColor("blue", "Mark"), mark);  // allocates nothing the second time
    EXPECT_EQ(area()->numColors(), colours + 1);
    EXPECT_EQ(area()->getColor(mark)->colorName, "green");
    EXPECT_EQ(area()->findColor("Mark"), mark);
    EXPECT_EQ(area()->findColor("Nothing"), 0);
    EXPECT_EQ(area()->getColor(0), nullptr);
    // Mark holds the last id, colours + 1, so this is the first one past the end.
    EXPECT_EQ(area()->getColor(colours + 2), nullptr);

    testing::internal::CaptureStderr();
    EXPECT_EQ(area()->addColor("no such colour", "Other"), 0);
    EXPECT_EQ(area()->addContext("Green", "ctx"), 0);  // names are compared exactly
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "no such colour not in your rgb.txt-File\nGreen not in your rgb.txt-File\n");
    EXPECT_EQ(area()->numColors(), colours + 1);
    EXPECT_EQ(area()->numContexts(), 0);
}

TEST_F(Primitives, ContextsAreRegisteredOncePerName)
{
    startBlank();
    const int a = area()->addContext("red", "edge");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(area()->addContext("blue", "edge"), a);
    const int b = area()->addContext("blue", "node", "HelveticaMedium");
    EXPECT_EQ(b, 2);
    drel::DrawContext* ctx = area()->getContext(b);
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(ctx->name, "node");
    // A context registers its colour under the context's own name, so edge and node have separate
    // entries and would have them even with the same X colour.
    EXPECT_EQ(ctx->color->idName, "node");
    EXPECT_EQ(ctx->color->colorName, "blue");
    EXPECT_EQ(ctx->fontName, "HelveticaMedium");
    EXPECT_FALSE(ctx->hidden);
    EXPECT_EQ(ctx->parent, area()->defaultContext());
    EXPECT_DOUBLE_EQ(ctx->maxLineWidth, 10.0);  // the smaller side of the world
    EXPECT_EQ(area()->findContext("node"), b);
    EXPECT_EQ(area()->findContext("none"), 0);
    area()->hideContext(b);
    EXPECT_TRUE(ctx->hidden);
    EXPECT_EQ(area()->setMaxLineWidth(b, 2.5), ctx);
    EXPECT_DOUBLE_EQ(ctx->maxLineWidth, 2.5);
    EXPECT_EQ(area()->setMaxLineWidth(7, 1), nullptr);
    EXPECT_EQ(area()->getContext(3), nullptr);
    EXPECT_TRUE(area()->defaultContext()->hidden);
}

// Rows of the colour in column x.
int thickness(const Raw& r, int x, unsigned long value)
{
    int n = 0;
    for (int y = 0; y < r.height; ++y)
        n += r.at(x, y) == value;
    return n;
}

TEST_F(Primitives, AContextIsLoadedAgainOnlyWhenDirtyOrAfterARescale)
{
    startBlank();
    const int edge = area()->addContext("red", "edge");
    drel::DrawContext* ctx = area()->getContext(edge);
    // Writing the field alone marks nothing as dirty; it takes effect here because the context has
    // not been loaded yet and the first draw does that.
    ctx->lineWidth = 0.3;  // three pixels
    area()->drawLine(edge, 0, 5, 20, 5);
    EXPECT_EQ(thickness(windowPixels(), 50, pixelOf(red)), 3);

    area()->repaint();
    area()->drawLine(edge, 0, 5, 20, 5);
    ctx->lineWidth = 0.7;  // not marked dirty: the loaded width stays
    area()->drawLine(edge, 0, 5, 20, 5);
    EXPECT_EQ(thickness(windowPixels(), 50, pixelOf(red)), 3);

    ctx->dirty = true;
    area()->drawLine(edge, 0, 5, 20, 5);
    // The earlier lines are still on the canvas, but 7 rows cover their 3, so the count shows the
    // new width.
    EXPECT_EQ(thickness(windowPixels(), 50, pixelOf(red)), 7);

    area()->repaint();
    ctx->lineWidth = 0.5;
    area()->drawLine(edge, 0, 5, 20, 5);  // the repaint forgot what was loaded
    // Without the reload the line would keep its loaded 7 pixels, since dirty is not set again
    // here.
    EXPECT_EQ(thickness(windowPixels(), 50, pixelOf(red)), 5);
}

TEST_F(Primitives, IdsOutsideTheRegisteredRangeDrawNothing)
{
    startBlank();
    area()->fillColorRectangle(99, Rect<double>(0, 0, 20, 10));
    area()->fillRectangle(1, Rect<double>(0, 0, 20, 10));  // no context registered
    area()->drawColorLine(-7, 0, 0, 20, 10);
    EXPECT_EQ(windowPixels().count(backgroundPixel()), 201 * 101);
}

TEST_F(Primitives, TextIsFittedIntoItsBox)
{
    startBlank();
    const int text = area()->addContext("red", "text", "HelveticaMedium");
    // The final 5 is the alignment and here means centred; it is unrelated to the text's five
    // characters.
    area()->drawString(text, "12345", Rect<double>(5, 3, 15, 7), 5);  // 100 x 40 pixels
    const Raw w = windowPixels();
    const std::vector<int> b = box(w, pixelOf(red));
    ASSERT_GT(w.count(pixelOf(red)), 0) << "no font of the family fits (fonts installed?)";
    EXPECT_GE(b[0], 50);
    EXPECT_LE(b[2], 150);
    EXPECT_GE(b[1], 30);
    EXPECT_LE(b[3], 70);
    // Centred: about as much room on the left as on the right.
    EXPECT_LE(std::abs((b[0] - 50) - (150 - b[2])), 2);
    EXPECT_TRUE(w == pixmapPixels());

    // A box of a few pixels takes no text.
    area()->repaint();
    area()->drawString(text, "12345", Rect<double>(5, 3, 5.3, 3.3), 5);
    expectPixels(red, 0);
}

// Stands in for the PostScript writer: records what reaches it.
class RecordingWriter : public drel::PrimitiveWriter {
public:
    // The factory gives the writer away in a unique_ptr, so this is how a test gets at it. The
    // constructor sets it and the destructor clears it.
    static RecordingWriter* last;
    RecordingWriter() { last = this; }
    ~RecordingWriter() override
    {
        // If a newer writer was made before this one goes, last already points to the newer and
        // must stay.
        if (last == this)
            last = nullptr;
    }
    bool isPrinting() const override { return printing; }
    void writeLine(int id, double x1, double y1, double x2, double y2) override
    {
        log << "line " << id << " " << x1 << " " << y1 << " " << x2 << " " << y2 << "\n";
    }
    void writeFillCircle(int id, double x, double y, double r) override
    {
        log << "fillcircle " << id << " " << x << " " << y << " " << r << "\n";
    }
    void writeCircle(int id, double x, double y, double r) override
    {
        log << "circle " << id << " " << x << " " << y << " " << r << "\n";
    }
    void writeRectangle(int id, const Rect<double>& r) override { rect("rectangle", id, r); }
    void writeFillRectangle(int id, const Rect<double>& r) override { rect("fillrectangle", id, r); }
    void writeFillPolygon(int id, const double* xy, int corners) override
    {
        log << "fillpolygon " << id;
        for (int i = 0; i < 2 * corners; ++i)
            log << " " << xy[i];
        log << "\n";
    }
    void writeString(int id, const char* text, const Rect<double>& box, int alignment, int count,
                     float tolerance) override
    {
        log << "string " << id << " " << text << " " << alignment << " " << count << " " << tolerance
            << " ";
        rect("", id, box);
    }
    void writeColorLine(int id, double x1, double y1, double x2, double y2) override
    {
        log << "colorline " << id << " " << x1 << " " << y1 << " " << x2 << " " << y2 << "\n";
    }
    void writeColorFillCircle(int id, double x, double y, double r) override
    {
        log << "colorfillcircle " << id << " " << x << " " << y << " " << r << "\n";
    }
    void writeColorCircle(int id, double x, double y, double r) override
    {
        log << "colorcircle " << id << " " << x << " " << y << " " << r << "\n";
    }
    void writeColorFillRectangle(int id, const Rect<double>& r) override
    {
        rect("colorfillrectangle", id, r);
    }
    void writeBackground(int colorId) override { log << "background " << colorId << "\n"; }
    void setBackgroundName(const char* name) override { backgroundName = name; }

    void rect(const char* what, int id, const Rect<double>& r)
    {
        // Corners are logged as p1 and p2, not as a size, so position 1, 1 with size 2 x 3 reads 1
        // 1 3 4.
        log << what << " " << id << " " << r.p1().x() << " " << r.p1().y() << " " << r.p2().x() << " "
            << r.p2().y() << "\n";
    }

    // The test switches this by hand; the drawing area asks isPrinting and sends the primitives
    // here while it is true.
    bool printing = false;
    std::ostringstream log;
    std::string backgroundName;
};
RecordingWriter* RecordingWriter::last = nullptr;

TEST_F(Primitives, WhilePrintingEveryPrimitiveGoesToTheWriterInstead)
{
    // The factory has to be in place before the window starts, because the area makes its writer
    // during startup.
    drel::DrawArea::setPostscriptFactory(
        []() -> std::unique_ptr<drel::PrimitiveWriter> { return std::make_unique<RecordingWriter>(); });
    startBlank();
    RecordingWriter* writer = RecordingWriter::last;
    ASSERT_NE(writer, nullptr);
    ASSERT_EQ(area()->postscript(), writer);
    const int edge = area()->addContext("red", "edge", "HelveticaMedium");
    const Raw before = windowPixels();

    writer->printing = true;
    area()->clearScreen();
    area()->drawLine(edge, -100, 1, 100, 2);  // not clipped: the page clips itself
    area()->drawColorLine(red, 1, 2, 3, 4);
    area()->fillCircle(edge, 5, 5, 1);
    area()->fillColorCircle(red, 6, 5, 0.5);
    area()->drawCircle(edge, 7, 5, 2);
    area()->drawColorCircle(red, 8, 5, 3);
    area()->fillRectangle(edge, 1, 1, 2, 3);
    area()->fillColorRectangle(red, Rect<double>(4, 4, 2, 2));
    area()->drawRectangle(edge, Rect<double>(0, 0, 1, 1));
    area()->drawString(edge, "abc", Rect<double>(1, 1, 5, 3), 5);
    const double corners[] = {0, 0, 2, 0, 1, 3};
    area()->fillPolygon(edge, corners, 3);
    area()->fillCircle(drel::XORID, 5, 5, 1);  // neither reaches the writer
    area()->drawColorLine(drel::CLEARID, 0, 0, 1, 1);
    writer->printing = false;

    const std::string r = std::to_string(red);
    // Contexts and colours are numbered separately: edge is context 1, whatever id red has. The
    // order of the lines is the order of the calls, and the two refused ids leave no line.
    EXPECT_EQ(writer->log.str(),
              "background 0\n"
              "line 1 -100 1 100 2\n"
              "colorline " + r + " 1 2 3 4\n"
              "fillcircle 1 5 5 1\n"
              "colorfillcircle " + r + " 6 5 0.5\n"
              "circle 1 7 5 2\n"
              "colorcircle " + r + " 8 5 3\n"
              "fillrectangle 1 1 1 3 4\n"
              "colorfillrectangle " + r + " 2 2 4 4\n"
              "rectangle 1 0 0 1 1\n"
              "string 1 abc 5 3 0  1 1 1 5 3\n"
              "fillpolygon 1 0 0 2 0 1 3\n");
    const Raw after = windowPixels();
    EXPECT_TRUE(after == before) << after.firstDifference(before);
    EXPECT_TRUE(pixmapPixels() == before);
    // The factory is static and outlasts the fixture; left in place it would hand recording
    // writers to the areas of later tests.
    drel::DrawArea::setPostscriptFactory(nullptr);
}

TEST_F(Primitives, TheWriterLearnsTheConfiguredBackgroundName)
{
    drel::DrawArea::setPostscriptFactory(
        []() -> std::unique_ptr<drel::PrimitiveWriter> { return std::make_unique<RecordingWriter>(); });
    // This directory's resources name a background colour. The name is handed to the writer during
    // startup, and the colour is registered under the id name Background.
    startWindow(CORVANE_TEST_DATA "/frontend/drawarea/");
    ASSERT_NE(RecordingWriter::last, nullptr);
    EXPECT_EQ(RecordingWriter::last->backgroundName, "light grey");
    EXPECT_NE(area()->findColor("Background"), 0);
    drel::DrawArea::setPostscriptFactory(nullptr);
}

}  // namespace
