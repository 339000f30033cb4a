/*
 * Writes small PostScript pages through PostscriptPage and checks the resulting text, the closing
 * bounding box and, in several tests, the pixels Ghostscript makes of them. A test opens a page in
 * a temporary directory, writes header, context arrays and clipping, draws its primitives and then
 * closes the page; only after that can the file be read or rendered. The expected numbers rest on
 * the fixture's scale of one point per unit: world (1, 2) is written as 44 45, or as 44 795 when y
 * points down. Primitives name their colour, line width and font by an index into the arrays,
 * where 3 is yellow and 4 is grey.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Ghostscript.h"
#include "PageEntries.h"
#include "postscript/core/PostscriptPage.h"
#include "frontend/core/ResourceFile.h"
#include "tests/support/TempDir.h"

using drel::ContextEntry;
using drel::PostscriptPage;
using drel::Rect;
using ps_test::readFile;
using ps_test::colour;
using ps_test::context;
using ps_test::fiveEntries;

namespace {

// CORVANE_SOURCE_DIR has to be a string literal, because it is joined to "/resources/" at compile
// time. The trailing slash is needed too, as file names are appended directly.
const std::string resources = CORVANE_SOURCE_DIR "/resources/";

// A file written through PostscriptPage, on A4 upright (or turned) with the default margins:
// the page area is (43, 43)-(549, 797), and the world (0, 0)-(506, 754) fills it exactly, one
// point per world unit.
class PageFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The location is set by a static call and so outlives the fixture object; TearDown has to
        // undo it. It must be in place before writeHeader() runs, which fetches the prolog from
        // there.
        drel::ResourceFile::setLocationForTesting("GRAPH", resources.c_str());
        ASSERT_FALSE(dir.path().empty());
    }
    // Also undoes the second change of location made by the test without a prolog, so that later
    // tests do not inherit a directory that lacks one.
    void TearDown() override { drel::ResourceFile::forgetLocationForTesting(); }

    // Truncates page.ps and replaces the page, so a test can loop over it as long as close() or
    // body() ran in between. Only the paper turns with landscape; a caller that wants the turned
    // sheet filled has to pass area and region to match.
    PostscriptPage& open(bool yDown = false, bool landscape = false,
                         Rect<int> area = Rect<int>(43, 43, 549, 797),
                         Rect<double> region = Rect<double>(0, 0, 506, 754))
    {
        file = std::fopen(path.c_str(), "w");
        const Rect<int> paper = landscape ? Rect<int>(0, 0, 840, 592) : Rect<int>(0, 0, 592, 840);
        page = std::make_unique<PostscriptPage>(file, paper, area, landscape);
        // With the default arguments the scale is 506/506 = 754/754 = 1, and the margins add 43:
        // world x 10 becomes 53. With yDown, y counts from the top edge, so world y 20 becomes 797
        // - 20 = 777.
        page->setRegion(region, yDown);
        return *page;
    }
    // Header, arrays and clipping, as a print starts.
    PostscriptPage& start(bool yDown = false, bool landscape = false)
    {
        // The clipping has to be the last of the three, since body() takes everything after it as
        // primitives. Tests that need another area call open() and repeat the same three writers.
        PostscriptPage& p = open(yDown, landscape);
        p.writeHeader();
        p.writeContextArrays(fiveEntries());
        p.writeClipping();
        return p;
    }
    std::string close()
    {
        // finish() still writes showpage and the bounding box to the FILE, so it must precede
        // fclose(), which in turn flushes what readFile() then sees. One call per open(): the FILE
        // is gone afterwards.
        page->finish();
        std::fclose(file);
        return readFile(path);
    }
    // The primitive lines: what follows the clipping, up to "showpage".
    std::string body()
    {
        // Closes the page itself, so a test uses either body() or close(). The 10 is the length of
        // "rectclip" plus two newlines. The end mark begins with the newline of the blank line
        // before showpage, so the newline that ends the last primitive stays in the result.
        const std::string text = close();
        const std::size_t from = text.find("rectclip\n\n") + 10;
        return text.substr(from, text.find("\nshowpage\n") - from);
    }

    // Declared before path, whose initialiser uses it. Members are destroyed in reverse order, so
    // the page goes before the directory does.
    drel_test::TempDir dir{"ps"};
    std::string path = dir.file("page.ps");
    std::FILE* file = nullptr;
    std::unique_ptr<PostscriptPage> page;
};

// What writeHeader() puts ahead of the prolog on an upright sheet. The bounding box is announced
// as (atend) because it depends on what is drawn later.
const char* const header =
    "%!PS-Adobe-3.0\n%%Creator: set the Creator\n%%Title: set the Title\n"
    "%%CreationDate: set the Date\n%%BoundingBox: (atend)\n%%Orientation: Portrait\n"
    "%%DocumentFonts: Fonts\n%%Pages: 1\n%%EndComments\n\n\n%%Page: 1\n\n";

TEST_F(PageFile, HeaderThenTheWholePrologThenTheArrays)
{
    start();
    const std::string text = close();
    const std::string prolog = readFile(resources + "GRAPHHeader.ps");
    ASSERT_FALSE(prolog.empty());
    EXPECT_EQ(text.substr(0, std::string(header).size() + prolog.size()), header + prolog);
    // 29 characters reach just into the name /redarray, which shows that nothing comes between the
    // prolog and the arrays.
    EXPECT_EQ(text.substr(std::string(header).size() + prolog.size(), 29),
              "\n% create Context Arrays\n\n/re");
}

TEST_F(PageFile, ALandscapeSheetIsTurnedOntoAnUprightPage)
{
    start(false, true);
    const std::string text = close();
    EXPECT_NE(text.find("%%Orientation: Landscape\n"), std::string::npos);
    // Rotation by 90 degrees sends (x, y) to (-y, x); the shift by -592, applied to the point
    // first, makes that (592 - y, x). The sheet's corner (840, 592) thus lands on (0, 840), the
    // upper left of the upright page. Without the shift the drawing would lie left of the page.
    EXPECT_NE(text.find("%%Page: 1\n\n90 rotate\n0 -592 translate\n\n%"), std::string::npos);
    EXPECT_EQ(text.find("%%Orientation: Portrait"), std::string::npos);
}

TEST_F(PageFile, WithoutAPrologTheFileIsStillComplete)
{
    // Has to come before start(), because the header writer looks for the prolog there.
    drel::ResourceFile::setLocationForTesting("GRAPH", dir.file("nowhere/").c_str());
    PostscriptPage& p = start();
    p.line(0, 1, 1, 2, 2);
    const std::string text = close();
    // 26 is the length of the array heading alone: without a prolog it follows the header
    // directly, and the primitives and the closing box are still written.
    EXPECT_EQ(text.substr(0, std::string(header).size() + 26),
              header + std::string("\n% create Context Arrays\n\n"));
    EXPECT_NE(text.find("44 44 45 45 0 line\n\nshowpage\n%%BoundingBox: 43 43 46 46\n"),
              std::string::npos);
}

TEST_F(PageFile, ContextsThenColoursThenTheStandardContext)
{
    PostscriptPage& p = open();
    p.writeContextArrays(fiveEntries());
    // The five entries take indices 0 to 4, and the standard context is appended behind them.
    // writeFrame() draws with this index.
    EXPECT_EQ(p.standardIndex(), 5);
    const std::string text = close();
    // Index i must mean the same context in each of the arrays, since a primitive carries nothing
    // but that index. Components are fractions of full intensity: grey's 128 of 255 is written as
    // 0.501961.
    EXPECT_NE(text.find("/redarray[\n"
                        " 1.000000 \t% 0\tColor: colour of edge\tName: edge\n"
                        " 0.000000 \t% 1\tColor: colour of numbers\tName: numbers\n"
                        " 0.000000 \t% 2\tColor: colour of Green\tName: Green\n"
                        " 1.000000 \t% 3\tColor: colour of Yellow\tName: Yellow\n"
                        " 0.501961 \t% 4\tColor: colour of Grey\tName: Grey\n"
                        " 0.000000 \t% 5\tStandard Context\n"
                        "] def\n\n/greenarray[\n"),
              std::string::npos)
        << text;
    // Line widths in points through the page transform; colours and the standard context 0.
    EXPECT_NE(text.find("/linewidtharray[\n 0 \t% 0\t"), std::string::npos);
    EXPECT_NE(text.find(" 2 \t% 1\tColor: colour of numbers"), std::string::npos);
    EXPECT_NE(text.find("/capstylearray[\n 1 \t% 0"), std::string::npos);
    EXPECT_NE(text.find("/fontarray[\n /Courier findfont \t% 0\tColor: colour of edge\tName: edge\n"
                        " /Times-Roman findfont \t% 1\t"),
              std::string::npos);
    EXPECT_NE(text.find(" /Courier findfont \t% 5\tStandard Context\n] def\n"), std::string::npos);
    const char* order[] = {"/redarray[", "/greenarray[", "/bluearray[", "/linewidtharray[",
                           "/linestylearray[", "/capstylearray[", "/joinstylearray[",
                           "/fontarray["};
    // Each search starts where the previous name was found, so an array that comes too early is
    // reported as missing, even though it is in the file.
    std::size_t at = 0;
    for (const char* name : order) {
        const std::size_t next = text.find(name, at);
        ASSERT_NE(next, std::string::npos) << name << " missing or out of order";
        at = next;
    }
}

TEST_F(PageFile, NamesFromResourceFilesCannotBreakOutOfCommentsOrFontNames)
{
    PostscriptPage& p = open();
    // A carriage return ends a PostScript comment just as a newline does, so the rest of the name
    // would be run as code. It is written as a space instead, which is why a space precedes the
    // tab and the newline in the expected text.
    ContextEntry crlf = context("edge\r", 0, 0, 0, 0, "Times Roman");
    crlf.colorName = "light grey\r";
    // A blank or a parenthesis or brace would end the font name and start a new token. Such a name
    // is replaced as a whole by Courier rather than stripped of the characters.
    ContextEntry braces = context("x", 0, 0, 0, 0, "Times)show{");
    p.writeContextArrays({crlf, braces});
    const std::string text = close();
    EXPECT_NE(text.find("% 0\tColor: light grey \tName: edge \n"), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("/fontarray[\n /Courier findfont \t% 0\t"), std::string::npos);
    EXPECT_NE(text.find(" /Courier findfont \t% 1\t"), std::string::npos);
}

TEST(PostscriptString, BackslashBeforeParenthesesAndBackslashes)
{
    // The C++ literals double each backslash: the text f(x) = \y has to come out as f\(x\) = \\y.
    // Percent signs stay as they are, so the text must not be used as a format later. A null
    // pointer counts as empty text.
    const struct {
        const char* text;
        const char* literal;
    } cases[] = {{"123", "123"}, {"a)b", "a\\)b"}, {"(", "\\("}, {"\\", "\\\\"},
                 {"f(x) = \\y", "f\\(x\\) = \\\\y"}, {"", ""}, {"%d %s", "%d %s"}};
    for (const auto& c : cases)
        EXPECT_EQ(drel::postscriptString(c.text), c.literal) << c.text;
    EXPECT_EQ(drel::postscriptString(nullptr), "");
}

TEST_F(PageFile, OneLinePerPrimitiveInPointsAndArrayIndices)
{
    for (bool yDown : {false, true}) {
        PostscriptPage& p = start(yDown);
        p.line(0, 1, 2, 3, 4);
        p.circle(true, 1, 25, 30, 10);
        // Radii are rounded to whole points: 10.4 is written as 10.
        p.circle(false, 2, 25, 30, 10.4);
        p.rectangle(false, 3, Rect<double>(10, 20, 40, 60));
        p.rectangle(true, 4, Rect<double>(10, 20, 40, 60));
        // The box is in page points with y at its lower edge, whichever way the world's y runs: 43
        // + 200 = 243 upright, 797 - 220 = 577 with y down. Adding 3 gives the 246 and 580
        // expected below.
        const PostscriptPage::TextBox b = p.textBox(Rect<double>(100, 200, 130, 220));
        p.string(1, "f(x)", b, b.y + 3, 5, 14);
        const double triangle[] = {10, 20, 40, 20, 25, 60};
        p.polygon(3, triangle, 3);
        // Fewer than three corners enclose nothing, so no line is written.
        p.polygon(3, triangle, 2);  // no polygon
        // Valid indices run from 0 to 5, the standard context included. 6 and -1 would read past
        // the arrays in the interpreter, so the primitive is dropped.
        p.line(6, 0, 0, 1, 1);  // no such entry
        p.line(-1, 0, 0, 1, 1);
        // With y down a rectangle keeps its first corner and gets a negative height: y 20 becomes
        // 777 and y 60 becomes 737, hence -40.
        const std::string expected = yDown ? "44 795 46 793 0 line\n"
                                             "68 767 10 1 fillcircle\n"
                                             "68 767 10 2 circle\n"
                                             "53 777 30 -40 3 rectangle\n"
                                             "53 777 30 -40 4 fillrectangle\n"
                                             "(f\\(x\\)) 143 580 30 20 5 14 1 drawstring\n"
                                             "GRAPHdict begin 3 setcontext newpath 53 777 moveto "
                                             "83 777 lineto 68 737 lineto closepath fill end\n"
                                           : "44 45 46 47 0 line\n"
                                             "68 73 10 1 fillcircle\n"
                                             "68 73 10 2 circle\n"
                                             "53 63 30 40 3 rectangle\n"
                                             "53 63 30 40 4 fillrectangle\n"
                                             "(f\\(x\\)) 143 246 30 20 5 14 1 drawstring\n"
                                             "GRAPHdict begin 3 setcontext newpath 53 63 moveto "
                                             "83 63 lineto 68 103 lineto closepath fill end\n";
        EXPECT_EQ(body(), expected) << "yDown " << yDown;
    }
}

TEST_F(PageFile, BoundingBoxOfWhatWasDrawnInsideTheClipping)
{
    // Lines and circles widen the box by a point: the disc of radius 10 around 143 gives 132 to
    // 154, not 133 to 153. Filled rectangles and polygons add no such margin. The result is then
    // cut to the page area, and 0 0 0 0 stands for no marks at all. Asking for a text box is
    // enough to count it, even if no string follows.
    const struct {
        const char* name;
        void (*draw)(PostscriptPage&);
        const char* box;
    } cases[] = {
        {"nothing", [](PostscriptPage&) {}, "0 0 0 0"},
        {"a hairline reaches a point past its ends",
         [](PostscriptPage& p) { p.line(0, 10, 20, 30, 20); }, "52 62 74 64"},
        {"a wide line half its width",
         [](PostscriptPage& p) { p.line(1, 10, 20, 30, 20); }, "52 62 74 64"},
        {"a disc",
         [](PostscriptPage& p) { p.circle(true, 2, 100, 100, 10); }, "132 132 154 154"},
        {"a rectangle",
         [](PostscriptPage& p) { p.rectangle(true, 2, Rect<double>(0, 0, 5, 7)); }, "43 43 48 50"},
        {"a polygon",
         [](PostscriptPage& p) {
             const double xy[] = {0, 0, 10, 0, 5, 8};
             p.polygon(2, xy, 3);
         },
         "43 43 53 51"},
        {"a polygon wholly outside",
         [](PostscriptPage& p) {
             const double xy[] = {-300, -300, -200, -300, -250, -200};
             p.polygon(2, xy, 3);
         },
         "0 0 0 0"},
        {"a text box",
         [](PostscriptPage& p) { p.textBox(Rect<double>(100, 200, 130, 220)); }, "143 243 173 263"},
        {"what lies beyond the page area is cut off",
         [](PostscriptPage& p) { p.line(0, -1000, 10, 2000, 10); }, "43 52 549 54"},
        {"wholly outside",
         [](PostscriptPage& p) { p.circle(true, 0, -100, -100, 5); }, "0 0 0 0"},
    };
    for (const auto& c : cases) {
        // Reopens and truncates the same file, so each case starts with an empty bounding box.
        PostscriptPage& p = start();
        c.draw(p);
        const std::string text = close();
        EXPECT_EQ(ps_test::trailingBoundingBox(path), c.box) << c.name;
        EXPECT_NE(text.find("\nshowpage\n%%BoundingBox: "), std::string::npos);
    }
}

TEST_F(PageFile, LandscapeBoundingBoxIsGivenOnTheUprightPage)
{
    // The turned sheet's (x, y) is (592 - y, x) on the upright page.
    PostscriptPage& p = open(false, true, Rect<int>(43, 43, 797, 549), Rect<double>(0, 0, 754, 506));
    p.writeHeader();
    p.writeContextArrays(fiveEntries());
    p.writeClipping();
    // On the sheet this covers x 43 to 143 and y 43 to 93. Turned, x runs from 592 - 93 = 499 to
    // 592 - 43 = 549, and y from 43 to 143.
    p.rectangle(true, 2, Rect<double>(0, 0, 100, 50));
    close();
    EXPECT_EQ(ps_test::trailingBoundingBox(path), "499 43 549 143");
    const ps_test::Box marked = ps_test::markedBox(path);
    ASSERT_TRUE(marked.found);
    EXPECT_NEAR(marked.x1, 499, 1);
    EXPECT_NEAR(marked.y1, 43, 1);
    EXPECT_NEAR(marked.x2, 549, 1);
    EXPECT_NEAR(marked.y2, 143, 1);
}

TEST_F(PageFile, FrameAroundThePageAreaAndThePictureInsideIt)
{
    PostscriptPage& p = start();
    // Has to precede the picture: it shrinks the page area, and only primitives written afterwards
    // use the new mapping. The frame itself keeps the old area. On the left, 43 + 0.025 * 506 =
    // 55.65 gives 55.
    p.writeFrame();
    // 2.5 % less on every side: (55, 61)-(536, 778); the world now fits into that.
    EXPECT_EQ(p.pageArea().p1().x(), 55);
    EXPECT_EQ(p.pageArea().p2().y(), 778);
    p.line(0, 0, 0, 506, 754);
    const std::string b = body();
    EXPECT_EQ(b.substr(0, 30), "\n% Frame\n43 43 506 754 5 recta");
    EXPECT_NE(b.find("\n\n55 61 536 778 0 line\n"), std::string::npos) << b;
    EXPECT_EQ(ps_test::trailingBoundingBox(path), "43 43 549 797");
    const ps_test::Rendering r = ps_test::render(path);
    ASSERT_TRUE(r.ok) << r.output;
    // The frame is black on all four sides of the page area.
    EXPECT_EQ(r.atPoint(300, 43), 0x000000u);
    // Pixel 796 covers the points 796 to 797 and is the topmost row inside the clipping; 548 is
    // likewise the last column. Row 797 would already be outside.
    EXPECT_EQ(r.atPoint(300, 796), 0x000000u);
    EXPECT_EQ(r.atPoint(43, 400), 0x000000u);
    EXPECT_EQ(r.atPoint(548, 400), 0x000000u);
}

TEST_F(PageFile, BackgroundFillsThePageAreaAndThePictureKeepsOffItsEdge)
{
    PostscriptPage& p = start();
    p.writeBackground(4, false);
    EXPECT_EQ(p.pageArea().p1().x(), 55);
    p.writeBackground(9, false);  // no such entry: nothing, and no second shrink
    EXPECT_EQ(p.pageArea().p1().x(), 55);
    // The fill starts one point below and left of the area and ends on its far edges: 42 + 507 =
    // 549 and 42 + 755 = 797. The clipping cuts the surplus, so the box below is still the page
    // area.
    EXPECT_EQ(body(), "42 42 507 755 4 fillrectangle\t% set the Background-Color\n\n");
    EXPECT_EQ(ps_test::trailingBoundingBox(path), "43 43 549 797");
    const ps_test::Rendering r = ps_test::render(path);
    ASSERT_TRUE(r.ok) << r.output;
    EXPECT_EQ(r.atPoint(44, 44), 0x808080u);
    EXPECT_EQ(r.atPoint(548, 796), 0x808080u);
    EXPECT_EQ(r.atPoint(30, 30), 0xFFFFFFu);
}

TEST_F(PageFile, AnEmptyPageAreaStillGivesAValidFile)
{
    // A default rectangle has no extent, so there is no scale to derive from it. Coordinates and
    // sizes must then collapse to 0 rather than become infinite or NaN, which the interpreter
    // could not read.
    PostscriptPage& p = open(false, false, Rect<int>(), Rect<double>(0, 0, 506, 754));
    p.writeHeader();
    p.writeContextArrays(fiveEntries());
    p.writeClipping();
    p.writeBackground(4, false);
    p.writeFrame();
    p.line(0, 1, 2, 3, 4);
    p.circle(true, 2, 100, 100, 10);
    p.string(1, "9", p.textBox(Rect<double>(0, 0, 10, 10)), 0, 5, 0);
    EXPECT_EQ(body(), "-1 -1 1 1 4 fillrectangle\t% set the Background-Color\n\n\n% Frame\n"
                      "0 0 0 0 5 rectangle\n\n0 0 0 0 0 line\n0 0 0 2 fillcircle\n"
                      "(9) 0 0 0 0 5 0 1 drawstring\n");
    EXPECT_EQ(ps_test::trailingBoundingBox(path), "0 0 0 0");
    const ps_test::Rendering r = ps_test::render(path);
    EXPECT_TRUE(r.ok) << r.output;
    EXPECT_EQ(r.rgb.size(), static_cast<std::size_t>(592 * 840));
    // The clipping is empty as well, so even the background's 1 by 1 rectangle leaves no mark.
    EXPECT_EQ(std::count(r.rgb.begin(), r.rgb.end(), 0xFFFFFFu), 592 * 840);
}

// The prolog draws every primitive in the colour, line width and font of its entry.
TEST_F(PageFile, GhostscriptDrawsThePrimitivesWhereAndHowTheyWereWritten)
{
    PostscriptPage& p = start();
    p.line(0, 10, 700, 200, 700);                              // red hairline
    p.line(1, 10, 650, 200, 650);                              // blue, 2 points wide
    p.circle(true, 2, 100, 100, 20);                           // green disc
    p.circle(false, 0, 300, 100, 20);                          // red outline
    p.rectangle(true, 3, Rect<double>(50, 300, 150, 350));     // yellow block
    p.rectangle(false, 1, Rect<double>(250, 300, 350, 350));   // blue outline
    const PostscriptPage::TextBox box = p.textBox(Rect<double>(100, 450, 300, 550));
    p.string(1, "(8)", box, box.y + 20, 5, 80);
    close();
    const ps_test::Rendering r = ps_test::render(path);
    ASSERT_TRUE(r.ok) << r.output;
    r.savePpm(dir.file("look.ppm"));
    // A hairline on a pixel border takes one of the two pixels; two points take both.
    EXPECT_TRUE(r.atPoint(43 + 100, 43 + 700) == 0xFF0000u ||
                r.atPoint(43 + 100, 43 + 699) == 0xFF0000u);
    // Two points of width around y 693 cover 692 to 694, which are the pixel rows 692 and 693. The
    // check for white keeps one row of distance.
    EXPECT_EQ(r.atPoint(43 + 100, 43 + 650), 0x0000FFu);
    EXPECT_EQ(r.atPoint(43 + 100, 43 + 649), 0x0000FFu);
    EXPECT_EQ(r.atPoint(43 + 100, 43 + 652), 0xFFFFFFu);
    EXPECT_EQ(r.atPoint(43 + 100, 43 + 100), 0x00FF00u);
    EXPECT_EQ(r.atPoint(43 + 100 + 15, 43 + 100), 0x00FF00u);
    EXPECT_EQ(r.atPoint(43 + 300, 43 + 100), 0xFFFFFFu);    // an outline is open inside
    EXPECT_EQ(r.atPoint(43 + 300 + 20, 43 + 100), 0xFF0000u);
    EXPECT_EQ(r.atPoint(43 + 100, 43 + 325), 0xFFFF00u);
    EXPECT_EQ(r.atPoint(43 + 300, 43 + 325), 0xFFFFFFu);
    EXPECT_EQ(r.atPoint(43 + 250, 43 + 325), 0x0000FFu);
    // The text is blue, centred in its box, and no taller than the size it was given.
    int left = 10000, right = -1, bottom = 10000, top = -1;
    // Collects the extent of the blue text. The band from 483 to 603 leaves out the other blue
    // marks, the line at 693 and the outline that ends at 393.
    for (int y = 0; y < 840; ++y)
        for (int x = 0; x < 592; ++x)
            if (y > 43 + 440 && y < 43 + 560 && r.atPoint(x, y) == 0x0000FFu) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
            }
    // right is still -1 if no blue pixel was found, and the sums below would mean nothing.
    ASSERT_GE(right, 0) << "no text";
    EXPECT_NEAR((left + right) / 2.0, 43 + 200, 3);
    EXPECT_NEAR((bottom + top) / 2.0, 43 + 500, 10);
    EXPECT_LE(top - bottom, 80);
    EXPECT_GE(top - bottom, 50);

    // The bounding box at the end encloses all of it, and not much more.
    const ps_test::Box marked = ps_test::markedBox(path);
    ASSERT_TRUE(marked.found);
    int x1, y1, x2, y2;
    ASSERT_EQ(std::sscanf(ps_test::trailingBoundingBox(path).c_str(), "%d %d %d %d", &x1, &y1, &x2,
                          &y2),
              4);
    // Two demands: the box may not cut off any mark, and it may exceed the marks by at most 3
    // points. A box of the whole page would pass the first alone.
    EXPECT_LE(x1, marked.x1);
    EXPECT_LE(y1, marked.y1);
    EXPECT_GE(x2, marked.x2);
    EXPECT_GE(y2, marked.y2);
    EXPECT_NEAR(x1, marked.x1, 3);
    EXPECT_NEAR(y1, marked.y1, 3);
    EXPECT_NEAR(x2, marked.x2, 3);
    EXPECT_NEAR(y2, marked.y2, 3);
}

}  // namespace

namespace {

// Deep in a zoom, the rest of the world lies millions of points off the page, where interpreters
// stop with a limit error: such primitives are left out or cut, and the page looks the same.
// A polygon with corners far beyond the page is pulled in and still covers the page.
TEST_F(PageFile, FarOffPolygonCornersArePulledIn)
{
    PostscriptPage& p = start();
    const double xy[] = {-1e9, -1e9, 1e9, -1e9, 0, 1e9};
    p.polygon(3, xy, 3);
    const std::string text = body();
    // An exponent in the text would betray a coordinate that was passed on at its full size.
    EXPECT_EQ(text.find("e+"), std::string::npos) << text;
    const ps_test::Rendering r = ps_test::render(path);
    ASSERT_TRUE(r.ok) << r.output;
    // The middle of the page area, (43 + 549) / 2 and (43 + 797) / 2. The triangle surrounds the
    // page, so pulling in its corners must not uncover this point.
    EXPECT_EQ(r.atPoint(296, 420), 0xFFFF00u);
}

TEST_F(PageFile, FarOutsideThePageNothingGoesBeyondTheInterpretersLimits)
{
    PostscriptPage& p = start();
    p.circle(true, 2, 1e8, 1e8, 10);                          // far away: left out
    p.rectangle(true, 2, Rect<double>(-1e9, -1e9, -1e9 + 5, -1e9 + 5));
    p.string(1, "x", p.textBox(Rect<double>(1e9, 0, 1e9 + 10, 10)), 0, 5, 8);
    p.line(0, -1e8, 100, 1e8, 100);                           // across the page: cut
    p.circle(true, 3, 253, 377, 1e7);                         // covers the page: the area filled
    p.circle(false, 0, 253, 377, 1e7);                        // its outline is nowhere on it
    p.circle(true, 4, 100, 100, 300);                         // partly on the page: kept
    // The cut line ends 3 points beyond the area, at 43 - 3 = 40 and 549 + 3 = 552, so its ends
    // stay hidden by the clipping. The huge disc becomes a rectangle one point larger than the
    // area on each side. The last disc is written unchanged, as its numbers are small enough.
    EXPECT_EQ(body(), "40 143 552 143 0 line\n"
                      "42 42 508 756 3 fillrectangle\n"
                      "143 143 300 4 fillcircle\n");
    const ps_test::Rendering r = ps_test::render(path);
    ASSERT_TRUE(r.ok) << r.output;
    EXPECT_EQ(r.atPoint(500, 700), 0xFFFF00u);
    EXPECT_EQ(r.atPoint(100, 100), 0x808080u);
    EXPECT_EQ(ps_test::trailingBoundingBox(path), "43 43 549 797");
}

}  // namespace
