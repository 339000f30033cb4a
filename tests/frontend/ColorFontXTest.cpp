// Colours and fonts against a real X server (each test case runs on its own Xvfb).
// gtest goes first: Xlib defines macros (None, Bool) that its headers use as names.
#include <gtest/gtest.h>

#include "frontend/ColorTable.h"
#include "frontend/DrawColor.h"
#include "frontend/DrawContext.h"
#include "frontend/core/FontFitting.h"
#include "frontend/core/FontList.h"
#include "frontend/core/ResourceFile.h"
#include "tests/support/TempDir.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using drel::ColorTable;
using drel::DrawColor;
using drel::DrawContext;
using drel::ResourceFile;

namespace {

// Allocates colours and fits fonts on a live X server, then checks the results against what the
// server reports: queried colours, the name of the loaded font and pixels read back from a pixmap.
// SetUp opens the display and builds the colour table from the sample files, and makeContext()
// adds a drawing context with its own colour. Font tests go from setting a font to fitting it and,
// where the position matters, to drawing with the same GC. Contexts and colours borrow the display
// and the table, so they have to be released before these.
class XTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        // Without a display the test body is skipped, but TearDown still runs, which is why it
        // checks the pointer before closing.
        ASSERT_NE(display, nullptr) << "no X display";
        // The table reads its colour file when it is constructed, so the location has to be set
        // first.
        ResourceFile::setLocationForTesting("GRAPH", CORVANE_SOURCE_DIR "/resources/");
        table = std::make_unique<ColorTable>(display, DefaultRootWindow(display));
    }
    void TearDown() override {
        // The context's colour holds a plain pointer to the table, and both use the display.
        // Releasing them in another order would leave a pointer to something already gone.
        context.reset();
        table.reset();
        if (display) XCloseDisplay(display);
        ResourceFile::forgetLocationForTesting();
    }

    // A context with its own colour, as the drawing area registers one.
    DrawContext& makeContext(const char* font) {
        // Replaces the previous context, so a reference returned by an earlier call becomes
        // invalid. Tests that loop over fonts fetch a new one each time.
        context = std::make_unique<DrawContext>(display, "text", nullptr, 100.0);
        context->color = std::make_unique<DrawColor>("text", display, table.get());
        context->color->allocate("black");
        if (font) context->setFont(font);
        return *context;
    }

    // Name of the loaded font as the server reports it.
    std::string loadedFontName(const XFontStruct* font) {
        // The FONT property holds an atom, not text, so the name takes a second request. A font
        // without the property gives an empty string.
        unsigned long atom = 0;
        if (!XGetFontProperty(const_cast<XFontStruct*>(font), XA_FONT, &atom)) return "";
        char* text = XGetAtomName(display, atom);
        std::string name = text ? text : "";
        // Xlib allocated the text, so it is released with XFree once it has been copied into the
        // string.
        if (text) XFree(text);
        return name;
    }

    // The point size field (tenths of a point) of an XLFD.
    static int pointSize(const std::string& name) {
        // Each step moves just past the next dash, and the field after the eighth is the point
        // size. For "-adobe-times-medium-r-normal--12-120-75-75-p-64-iso8859-1" the eighth dash
        // stands before 120, and atoi stops at the dash behind it. The empty field between the
        // double dash counts as well.
        std::size_t p = 0;
        for (int dash = 0; dash < 8 && p != std::string::npos; ++dash)
            p = name.find('-', p) + 1;
        return std::atoi(name.c_str() + p);
    }

    struct Ink {
        // The limits start inside out, so the first ink pixel sets all four. While nothing has
        // been drawn right stays -1, which is what any() tests.
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        bool any() const { return right >= 0; }
    };

    // Draws the text with the fitted font at (x, y) into a cleared pixmap and returns where ink
    // landed.
    Ink render(GC gc, const char* text, int x, int y, int w = 600, int h = 300) {
        // The font is taken from the GC, so fitAndAlign() has to be called with the same GC first.
        // The GC's foreground is left white afterwards.
        const int screen = DefaultScreen(display);
        Pixmap pixmap =
            XCreatePixmap(display, DefaultRootWindow(display), w, h, DefaultDepth(display, screen));
        // A new pixmap has undefined contents. Filling it with black first makes each pixel that
        // is not black count as ink.
        XSetForeground(display, gc, BlackPixel(display, screen));
        XFillRectangle(display, pixmap, gc, 0, 0, w, h);
        XSetForeground(display, gc, WhitePixel(display, screen));
        XDrawString(display, pixmap, gc, x, y, text, static_cast<int>(std::strlen(text)));
        XImage* image = XGetImage(display, pixmap, 0, 0, w, h, AllPlanes, ZPixmap);
        Ink ink;
        for (int py = 0; py < h; ++py)
            for (int px = 0; px < w; ++px)
                if (XGetPixel(image, px, py) != BlackPixel(display, screen)) {
                    ink.left = std::min(ink.left, px);
                    ink.right = std::max(ink.right, px);
                    ink.top = std::min(ink.top, py);
                    ink.bottom = std::max(ink.bottom, py);
                }
        // This frees the client's copy of the pixels; the pixmap lives in the server and has to be
        // freed separately.
        XDestroyImage(image);
        XFreePixmap(display, pixmap);
        return ink;
    }

    // Builds a new table because the old one keeps the rows it has read. The old table is
    // destroyed here, so colours that point to it must not be used afterwards.
    void useColorFile(const std::string& content) {
        ASSERT_FALSE(tempDir.path().empty());
        tempDir.write("GRAPHrgb.txt", content);
        ResourceFile::setLocationForTesting("GRAPH", tempDir.path().c_str());
        table = std::make_unique<ColorTable>(display, DefaultRootWindow(display));
    }

    Display* display = nullptr;
    std::unique_ptr<ColorTable> table;
    std::unique_ptr<DrawContext> context;
    drel_test::TempDir tempDir{"colx"};
};

// --- colours ---------------------------------------------------------------------------------

TEST_F(XTest, ColorTableReadsTheSampleFileAndDescribesTheScreen) {
    EXPECT_GT(table->count(), 700);
    // The lookup counts from 1 and name() from 0, so the same first row is 1 here and 0 in the
    // next check.
    EXPECT_EQ(table->findColorName("snow"), 1);
    EXPECT_STREQ(table->name(0), "snow");
    EXPECT_EQ(table->depth(), DefaultDepth(display, DefaultScreen(display)));
    EXPECT_EQ(table->colormap(), DefaultColormap(display, DefaultScreen(display)));
}

TEST_F(XTest, UnknownColourNamesAreReported) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(table->checkColorName("blue"));
    EXPECT_FALSE(table->checkColorName("Blue"));
    EXPECT_FALSE(table->checkColorName("no such colour"));
    // The known name adds nothing to the output. "Blue" is reported because case matters, and the
    // messages keep the order of the calls.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Blue not in your rgb.txt-File\nno such colour not in your rgb.txt-File\n");
}

TEST_F(XTest, DrawColorAllocatesTheNamedColour) {
    struct Case {
        const char* name;
        int red, green, blue;
    } cases[] = {{"blue", 0, 0, 65535},
                 {"gray50", 127 * 257, 127 * 257, 127 * 257},
                 {"dark slate gray", 47 * 257, 79 * 257, 79 * 257}};
    // X colour components have 16 bits, those in the file 8. Multiplying by 257 repeats the byte,
    // so 255 becomes 65535 and 127 becomes 32639, or 0x7F7F.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawColor color("id", display, table.get());
        // Before the first allocation the components are -1, which no real component can be, and
        // the colour already counts as dirty.
        EXPECT_EQ(color.red, -1);
        EXPECT_TRUE(color.dirty);
        EXPECT_FALSE(color.hidden);
        ASSERT_TRUE(color.allocate(c.name));
        EXPECT_EQ(color.colorName, c.name);
        EXPECT_EQ(color.idName, "id");
        // rgbIndex counts from 0 and the lookup from 1.
        EXPECT_EQ(color.rgbIndex, table->findColorName(c.name) - 1);
        EXPECT_EQ(color.red, c.red);
        EXPECT_EQ(color.green, c.green);
        EXPECT_EQ(color.blue, c.blue);
        // Not a 1-bit screen: the components are the allocated ones.
        EXPECT_EQ(color.redComponent(), c.red);
        EXPECT_EQ(color.greenComponent(), c.green);
        EXPECT_EQ(color.blueComponent(), c.blue);
        // XQueryColor needs only the pixel and fills in the components the screen really shows.
        // Exact equality needs a visual with at least eight bits for each component.
        XColor shown;
        shown.pixel = color.pixel;
        XQueryColor(display, table->colormap(), &shown);
        EXPECT_EQ(shown.red, c.red);
        EXPECT_EQ(shown.green, c.green);
        EXPECT_EQ(shown.blue, c.blue);
    }
}

TEST_F(XTest, DrawColorTakesANewColourName) {
    DrawColor color("id", display, table.get());
    ASSERT_TRUE(color.allocate("blue"));
    // Cleared by hand so that the check below can tell whether the second allocation sets it
    // again.
    color.dirty = false;
    ASSERT_TRUE(color.allocate("red"));
    EXPECT_TRUE(color.dirty);
    EXPECT_EQ(color.colorName, "red");
    EXPECT_EQ(color.red, 65535);
    // Blue was 65535 after the first allocation, so 0 shows that the components are replaced and
    // not merged.
    EXPECT_EQ(color.blue, 0);
    EXPECT_EQ(color.rgbIndex, table->findColorName("red") - 1);
}

TEST_F(XTest, TableValuesStandInForNamesTheServerDoesNotKnow) {
    // The table now has a single row, which is why the index expected below is 0. The server does
    // not know the name, so the components come from the file: 128 * 257 = 32896.
    useColorFile("0 128 128 corvane teal\n");
    DrawColor color("id", display, table.get());
    ASSERT_TRUE(color.allocate("corvane teal"));
    EXPECT_EQ(color.rgbIndex, 0);
    EXPECT_EQ(color.red, 0);
    EXPECT_EQ(color.green, 128 * 257);
    EXPECT_EQ(color.blue, 128 * 257);

    // Known to neither: the black pixel, nothing allocated.
    DrawColor unknown("id", display, table.get());
    // The call fails but still leaves a pixel that can be drawn with, so a caller that ignores the
    // result gets black.
    EXPECT_FALSE(unknown.allocate("no such colour"));
    EXPECT_EQ(unknown.rgbIndex, -1);
    EXPECT_EQ(unknown.pixel, BlackPixel(display, DefaultScreen(display)));
}

TEST_F(XTest, PreviewCellsShowTheNamedColour) {
    for (int cell = 0; cell < ColorTable::numPreviewCells; ++cell) {
        // Even cells take one colour and odd cells the other, so neighbouring cells have to hold
        // their colours independently.
        const char* name = cell % 2 ? "orange" : "LightGreen";
        XColor shown;
        shown.pixel = table->allocColor(name, cell);
        XQueryColor(display, table->colormap(), &shown);
        XColor wanted;
        ASSERT_TRUE(table->lookupColor(name, wanted));
        // Only the upper eight bits are compared, because the shown colour may differ from the
        // requested one in the lower byte.
        EXPECT_EQ(shown.red >> 8, wanted.red >> 8) << name;
        EXPECT_EQ(shown.green >> 8, wanted.green >> 8) << name;
        EXPECT_EQ(shown.blue >> 8, wanted.blue >> 8) << name;
    }
    // A second colour in the same cell replaces the first.
    XColor shown;
    shown.pixel = table->allocColor("blue", 0);
    XQueryColor(display, table->colormap(), &shown);
    EXPECT_EQ(shown.blue, 65535);
    EXPECT_EQ(shown.red, 0);
    // An unknown name gives the black pixel and no error value, so the caller cannot tell it from
    // a request for black.
    EXPECT_EQ(table->allocColor("no such colour", 1), BlackPixel(display, DefaultScreen(display)));
}

// --- fonts -----------------------------------------------------------------------------------

TEST_F(XTest, SetFontFindsPatternPostscriptNameAndScalableForm) {
    DrawContext& ctx = makeContext("TimesMedium");
    EXPECT_EQ(ctx.fontName, "TimesMedium");
    EXPECT_EQ(ctx.fontPattern, "-adobe-times-medium-r-normal-");
    EXPECT_EQ(ctx.postscriptFontName, "Times-Roman");
    // The scalable name has to begin with the pattern, so both sizes of text come from the same
    // face.
    EXPECT_EQ(ctx.scalableFontName.rfind(ctx.fontPattern, 0), 0u) << ctx.scalableFontName;
    // Setting a font only resolves its names. Nothing is loaded until the first fit, and a
    // lastCount of -1 marks that no fit is cached.
    EXPECT_EQ(ctx.font, nullptr);
    EXPECT_EQ(ctx.lastCount, -1);
}

TEST_F(XTest, FontWithoutEntryDrawsNoText) {
    // The context starts with a font that exists, so the empty strings below show that the old
    // names are cleared and not just never set.
    DrawContext& ctx = makeContext("TimesMedium");
    testing::internal::CaptureStderr();
    ctx.setFont("NoSuchFont");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Cannot find Font associated with 'NoSuchFont'\n");
    EXPECT_EQ(ctx.fontName, "NoSuchFont");
    EXPECT_EQ(ctx.fontPattern, "");
    EXPECT_EQ(ctx.postscriptFontName, "");
    EXPECT_EQ(ctx.scalableFontName, "");
    int x = 0, y = 100;
    EXPECT_FALSE(ctx.fitFont("12", x, y, 100, 40, 5, 1, 2, 0));
    EXPECT_FALSE(ctx.fontFits);
    // Even with centring requested, a failed fit leaves the caller's y as it was.
    EXPECT_EQ(y, 100);
}

TEST_F(XTest, EverySampleFontRendersInBitmapAndScalableSizes) {
    drel::FontList list;
    ASSERT_GT(list.count(), 0);
    for (int i = 0; i < list.count(); ++i) {
        SCOPED_TRACE(list.name(i));
        DrawContext& ctx = makeContext(list.name(i));
        EXPECT_FALSE(ctx.scalableFontName.empty());
        int x = 0, y = 20;
        // The 20 pixel box has to end up with a bitmap font and the 100 pixel box below with a
        // scaled one. The loaded font's point size tells which path was taken.
        EXPECT_TRUE(ctx.fitFont("12", x, y, 100, 20, 1, 1, 2, 0));
        EXPECT_LT(pointSize(loadedFontName(ctx.font.get())), drel::scalableFontSize);
        // The first fit moved y up by the font's descent, so it is set again before the next box.
        y = 100;
        EXPECT_TRUE(ctx.fitFont("12", x, y, 100, 100, 1, 1, 2, 0));
        EXPECT_GE(pointSize(loadedFontName(ctx.font.get())), drel::scalableFontSize);
    }
}

// Below 240 tenths of a point the bitmap fonts are used, from 240 on the scalable form.
TEST_F(XTest, BitmapAndScalablePaths) {
    DrawContext& ctx = makeContext("HelveticaMedium");
    int x = 0, y = 20;
    ASSERT_TRUE(ctx.fitFont("0123456789", x, y, 100, 20, 1, 1, 10, 0));
    std::string bitmap = loadedFontName(ctx.font.get());
    // The server may report its font names with capitals while the patterns are in lower case.
    std::transform(bitmap.begin(), bitmap.end(), bitmap.begin(), ::tolower);
    EXPECT_EQ(bitmap.rfind(ctx.fontPattern, 0), 0u) << bitmap;
    // A 20 pixel box starts at 140 tenths of a point, as 60 pixels start at 420: seven tenths for
    // each pixel. Stepping down to fit the width can only make it smaller.
    EXPECT_LE(pointSize(bitmap), 140) << bitmap;
    EXPECT_GE(pointSize(bitmap), 70) << bitmap;

    // 60 pixels high: 420 is tried first, on the scalable font.
    y = 60;
    ASSERT_TRUE(ctx.fitFont("42", x, y, 400, 60, 1, 1, 2, 0));
    // The server may report the scaled font under the name its alias points to, and round the
    // point size to its pixel size.
    const std::string scaled = loadedFontName(ctx.font.get());
    const int size = pointSize(scaled);
    // The 5 tenths allow for the rounding to whole pixels.
    EXPECT_LE(size, 420 + 5) << scaled;
    EXPECT_GE(size, drel::scalableFontSize) << scaled;
    EXPECT_LE(ctx.fontHeight, 60);
}

TEST_F(XTest, FittedTextIsNeverWiderThanItsBoxAtToleranceZero) {
    struct Case {
        const char* font;
        const char* text;
        int width, height;
    } cases[] = {
        {"TimesMedium", "0123456789", 100, 20},
        {"TimesMedium", "1", 30, 30},
        {"HelveticaBold", "WWWWWWWW", 90, 40},
        {"HelveticaMedium", "mmmmm", 300, 120},
        {"CourierMedium", "123", 40, 60},
        {"CourierBold", "Node 12345", 250, 35},
        {"NewCenturySchoolbookRoman", "MW", 57, 200},
        {"TimesBold", "www", 33, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " '" + c.text + "' " + std::to_string(c.width) + "x" +
                     std::to_string(c.height));
        DrawContext& ctx = makeContext(c.font);
        GC gc = XCreateGC(display, DefaultRootWindow(display), 0, nullptr);
        // The box stands well inside the 600 by 300 pixmap. The tallest case reaches from 250 up
        // to 50 and the widest from 50 to 350, so ink outside the box is still seen and not
        // clipped.
        const int left = 50, bottom = 250;
        int x = left, y = bottom;
        const int count = static_cast<int>(std::strlen(c.text));
        // x and y go in as the box's bottom left corner and come back as the point to draw at. The
        // count is the full length of the text, so the whole text has to fit.
        ASSERT_TRUE(ctx.fitAndAlign(gc, c.text, x, y, c.width, c.height, 1, 1, count, 0));
        EXPECT_LE(ctx.textWidth, c.width);
        EXPECT_LE(ctx.fontHeight, c.height);
        // The baseline is raised by the descent, so the lowest part of a letter such as g rests on
        // the bottom edge.
        EXPECT_EQ(y, bottom - ctx.font->descent);
        // The ink stays inside the box (glyph bearings may reach one pixel beyond the advance).
        Ink ink = render(gc, c.text, x, y);
        // Without ink the limits keep their starting values, and the comparisons below would say
        // nothing about the text.
        ASSERT_TRUE(ink.any());
        EXPECT_GE(ink.left, left - 1);
        EXPECT_LE(ink.right, left + c.width);
        EXPECT_GE(ink.top, bottom - c.height);
        EXPECT_LE(ink.bottom, bottom);
        XFreeGC(display, gc);
    }
}

TEST_F(XTest, AlignmentFiveCentresTheText) {
    DrawContext& ctx = makeContext("HelveticaBold");
    GC gc = XCreateGC(display, DefaultRootWindow(display), 0, nullptr);
    const int left = 100, bottom = 200, width = 200, height = 80;
    // All three texts are fitted with a count of 4, so the font is sized for four digits and stays
    // the same. Only the horizontal position depends on the text.
    for (const char* text : {"8", "88", "8888"}) {
        SCOPED_TRACE(text);
        int x = left, y = bottom;
        ASSERT_TRUE(ctx.fitAndAlign(gc, text, x, y, width, height, 5, 1, 4, 0));
        // Horizontally the ink, vertically the font's extent are centred.
        Ink ink = render(gc, text, x, y);
        ASSERT_TRUE(ink.any());
        // The middle of the box is at 100 + 200 / 2 = 200. The margin covers the space a glyph
        // leaves beside its ink.
        EXPECT_NEAR((ink.left + ink.right) / 2.0, left + width / 2.0, 2.5);
        const double top = y - ctx.font->ascent, below = y + ctx.font->descent;
        // The middle is at 200 - 80 / 2 = 160. Using ascent and descent keeps the baseline steady
        // whatever letters are drawn.
        EXPECT_NEAR((top + below) / 2.0, bottom - height / 2.0, 1.0);
    }
    XFreeGC(display, gc);
}

TEST_F(XTest, AlignmentOneSitsOnTheBottomLeftCorner) {
    DrawContext& ctx = makeContext("CourierMedium");
    GC gc = XCreateGC(display, DefaultRootWindow(display), 0, nullptr);
    int x = 40, y = 120;
    ASSERT_TRUE(ctx.fitAndAlign(gc, "42", x, y, 120, 50, 1, 1, 2, 0));
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 120 - ctx.font->descent);
    // Page coordinates grow upwards: the baseline moves up by adding the descent.
    int px = 40, py = 120;
    // Count and box are the same as before, so the cached fit has to be dropped for the second
    // call to run a full fit.
    ctx.lastCount = -1;
    ASSERT_TRUE(ctx.fitAndAlign(gc, "42", px, py, 120, 50, 1, -1, 2, 0));
    EXPECT_EQ(py, 120 + ctx.font->descent);
    XFreeGC(display, gc);
}

TEST_F(XTest, SameCountInTheSameBoxReusesTheFont) {
    DrawContext& ctx = makeContext("TimesMedium");
    int x = 0, y = 50;
    ASSERT_TRUE(ctx.fitFont("12", x, y, 100, 50, 1, 1, 2, 0));
    // Kept to compare addresses: the same pointer after the next call means no new font was
    // loaded.
    const XFontStruct* first = ctx.font.get();
    // A box one pixel larger counts as the same box: no new fit, the last box stays.
    y = 50;
    ASSERT_TRUE(ctx.fitFont("WW", x, y, 101, 51, 1, 1, 2, 0));
    EXPECT_EQ(ctx.font.get(), first);
    // The stored width stays 100, so growth by single pixels cannot add up unnoticed. The next box
    // is compared with 100 and not with 101.
    EXPECT_EQ(ctx.lastWidth, 100);
    EXPECT_EQ(y, 50 - first->descent);
    // The font is reused, but the width is measured again for the new text, as alignment depends
    // on it.
    EXPECT_EQ(ctx.textWidth, XTextWidth(const_cast<XFontStruct*>(first), "WW", 2));
    // Two pixels more is a new box.
    ASSERT_TRUE(ctx.fitFont("12", x, y, 102, 50, 1, 1, 2, 0));
    EXPECT_EQ(ctx.lastWidth, 102);
    // Setting the font again forces a new fit.
    ctx.setFont("TimesMedium");
    EXPECT_EQ(ctx.lastCount, -1);
}

TEST_F(XTest, WiderToleranceAllowsAWiderText) {
    DrawContext& ctx = makeContext("TimesMedium");
    int x = 0, y = 40;
    ASSERT_TRUE(ctx.fitFont("0123456789", x, y, 70, 40, 1, 1, 10, 10));
    // The tolerance is a percentage of the box width: 70 plus 10 percent is 77.
    EXPECT_LE(ctx.textWidth, 77);
}

TEST_F(XTest, BoxesNoFontFitsEndWithoutAFit) {
    DrawContext& ctx = makeContext("TimesMedium");
    struct Case {
        int width, height;
        double tolerance;
    } cases[] = {
        {3, 100, 0},     // too narrow to try
        {100, 8, 0},     // estimate below the smallest size
        {100, 20, -100}, // bitmap sizes, no width allowed
        {400, 60, -100}, // scalable sizes, no width allowed
        {400, 300, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        int x = 0, y = 0;
        // Each case has to run its own fit and not meet the result cached for the one before.
        ctx.lastCount = -1;
        testing::internal::CaptureStderr();
        // A tolerance of -100 takes the whole width away, so each size tried is too wide and the
        // search has to end by itself.
        EXPECT_FALSE(ctx.fitFont("42", x, y, c.width, c.height, 5, 1, 2, c.tolerance));
        // A box that is too small is an ordinary result and prints nothing, unlike a font that
        // cannot be loaded.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(ctx.fontFits);
        EXPECT_EQ(y, 0);
    }
}

TEST_F(XTest, ScalableFontThatDoesNotLoadIsReported) {
    DrawContext& ctx = makeContext("TimesMedium");
    // The name is well formed, with all fourteen fields, but matches no font. The pattern is left
    // alone, so only the scaled path fails.
    ctx.scalableFontName = "-nobody-nofont-medium-r-normal--0-0-0-0-p-0-iso8859-1";
    int x = 0, y = 100;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ctx.fitFont("42", x, y, 400, 100, 5, 1, 2, 0));
    // The message names the pattern and not the scalable name that failed to load.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ERROR: font -adobe-times-medium-r-normal- not found!\n");
    EXPECT_FALSE(ctx.fontFits);
    EXPECT_EQ(y, 100);
    // Small boxes still use the bitmap fonts.
    EXPECT_TRUE(ctx.fitFont("42", x, y, 100, 20, 5, 1, 2, 0));
}

TEST_F(XTest, PrintingShrinksTheCountButKeepsTheCachedOne) {
    DrawContext& ctx = makeContext("CourierMedium");
    int x = 0, y = 0;
    ASSERT_TRUE(ctx.fitFont("0123456789", x, y, 90, 40, 1, 1, 10, 0));
    // Saved now because the second fit overwrites it.
    const int screenHeight = ctx.fontHeight;
    // Without this the second call would find the same count and box and reuse the screen font.
    ctx.lastCount = -1;
    // While printing nine of the ten monospaced characters have to fit: a larger font, in which
    // all ten are wider than the box.
    ASSERT_TRUE(ctx.fitFont("0123456789", x, y, 90, 40, 1, -1, 10, 0, true));
    // Only the fit uses the smaller count. The cache stores the 10 that was passed in, so a later
    // call with 10 still matches.
    EXPECT_EQ(ctx.lastCount, 10);
    EXPECT_GT(ctx.fontHeight, screenHeight);
    // Nine characters within 90 pixels allow an advance of 10 at most, and ten beyond 90 need more
    // than 9. With an advance of 10 the widths are 90 and 100.
    EXPECT_LE(XTextWidth(ctx.font.get(), "012345678", 9), 90);
    EXPECT_GT(XTextWidth(ctx.font.get(), "0123456789", 10), 90);
}

TEST_F(XTest, LoadScaledFontRejectsMalformedNames) {
    DrawContext& ctx = makeContext("HelveticaMedium");
    ASSERT_FALSE(ctx.scalableFontName.empty());
    // The size is given in tenths of a point, so 300 asks for 30 points.
    drel::FontPtr font = drel::loadScaledFont(display, 0, ctx.scalableFontName.c_str(), 300);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(pointSize(loadedFontName(font.get())), 300);
    // This name has only thirteen fields where a full X font name has fourteen, and the next has
    // no dashes at all. Both give null and no font.
    EXPECT_EQ(drel::loadScaledFont(display, 0, "-a-b-c-d-e-f-0-0-0-0-p-0-x", 300), nullptr);
    EXPECT_EQ(drel::loadScaledFont(display, 0, "helvetica", 300), nullptr);
    EXPECT_EQ(drel::loadScaledFont(display, 5, ctx.scalableFontName.c_str(), 300), nullptr);
}

} // namespace
