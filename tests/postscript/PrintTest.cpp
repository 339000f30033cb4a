// File > Print on the tree client in-process: the dialog, and the files it writes, rendered by
// Ghostscript and compared with the canvas.

#include "tests/client/TreeClientTest.h"

#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <Xm/ToggleBG.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <vector>

#include "tree/Corvane.h"
#include "frontend/DrawArea.h"
#include "frontend/DrawColor.h"
#include "Ghostscript.h"
#include "frontend/InputField.h"
#include "frontend/MultipleInputField.h"
#include "postscript/core/PageGeometry.h"
#include "postscript/Postscript.h"
#include "PrintFixture.h"
#include "postscript/PrintPopup.h"
#include "frontend/RadioBox.h"
#include "frontend/ViewCmds.h"

namespace {

using client_test::ResourceDir;
using drel::Rect;
using print_test::Print;
using print_test::sameColour;
using print_test::text;

// Nothing is written in this test. It pins the state the dialog comes up with, and the geometry
// expected by the later tests builds on that state: Din A4, portrait, no frame and four margins of
// 43 points.
TEST_F(Print, PostsTheDialogWithItsDefaults)
{
    start();
    load(client_test::examplePath("knapsack-node-limit.tree"));
    ASSERT_TRUE(app.isSensitive(app.menuEntry("File", "Print")));
    openDialog();
    drel::PrintPopup* p = popup();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->isPosted());
    EXPECT_EQ(p->dialogStyle(), XmDIALOG_FULL_APPLICATION_MODAL);
    EXPECT_EQ(app.labelOf(p->dialogChild(XmDIALOG_OK_BUTTON)), "Write");
    EXPECT_FALSE(app.isSensitive(p->dialogChild(XmDIALOG_HELP_BUTTON)));
    EXPECT_EQ(app.labelOf(app.find("*Print*topLabel")), "Write to Postscript-file");
    EXPECT_EQ(text(p->fileNameField()->text()), "GRAPHPostscript.ps");
    // The radio boxes count from 1: toggle 1 is "Din A2", select(2) in the landscape test picks
    // "Din A3", and 3 is "Din A4".
    EXPECT_EQ(p->formatBox()->selected(), 3);  // "Din A4"
    EXPECT_EQ(app.labelOf(p->formatBox()->toggle(1)), "Din A2");
    EXPECT_EQ(p->orientationBox()->selected(), 1);  // "Portrait"
    EXPECT_FALSE(XmToggleButtonGadgetGetState(p->frameToggle()));
    // Margins are kept in whole points and shown in centimetres: 43 / 72 * 2.54 = 1.517, which
    // appears as 1.52 behind a blank.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(text(p->marginsField()->text(i)), " 1.52") << "margin " << i;
}

TEST_F(Print, WriteWithTheDefaultsGivesTheCanvasPictureOnA4)
{
    start();
    load(client_test::examplePath("knapsack-node-limit.tree"));
    // Taken before the dialog opens, for the comparison at the end. Canvas and file are drawn
    // through the same draw area, so a print that also reached the window would change these
    // pixels.
    const drel_test::Pixels before = canvas();
    openDialog();
    write();
    EXPECT_FALSE(popup()->isPosted());
    const std::string path = workDir.file("GRAPHPostscript.ps");
    const std::string file = ps_test::readFile(path);
    ASSERT_FALSE(file.empty());
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // starts-with test.
    EXPECT_EQ(file.rfind("%!PS-Adobe-3.0\n", 0), 0u);
    EXPECT_NE(file.find("%%Orientation: Portrait\n"), std::string::npos);
    // The page area as x, y, width and height. The sheet is 592 x 840 points; with 43 off each
    // side the area runs from 43 to 549 and from 43 to 797, so it is 506 wide and 754 high. The
    // rectangles passed to placement() hold the same area as two corners.
    EXPECT_NE(file.find("43 43 506 754 rectclip\n"), std::string::npos);
    // Seventeen nodes, sixteen edges; the configured background is the paper's white.
    const std::regex node(R"(\n-?\d+ -?\d+ \d+ \d+ fillcircle)");
    // The pattern starts with a newline and stops before the next one, so lines that follow each
    // other directly are all counted. The distance between the two iterators is the number of
    // matches.
    EXPECT_EQ(std::distance(std::sregex_iterator(file.begin(), file.end(), node),
                            std::sregex_iterator()),
              17);
    const std::regex edge(R"(\n-?\d+ -?\d+ -?\d+ -?\d+ \d+ line)");
    EXPECT_EQ(std::distance(std::sregex_iterator(file.begin(), file.end(), edge),
                            std::sregex_iterator()),
              16);
    // A white background gets no fill line at all; the test with a chosen background expects the
    // line that carries this remark.
    EXPECT_EQ(file.find("Background-Color"), std::string::npos);

    const ps_test::Rendering r = ps_test::render(path);
    ASSERT_TRUE(r.ok) << r.output;
    // The world is fitted to the full page area here. The inset of 2.5 % comes in only with a
    // frame or a printed background, as the tests for those show.
    expectNodesAsOnScreen(r, placement(drel::theDrawArea->worldRect(), Rect<int>(43, 43, 549, 797)));
    // An edge between two nodes is drawn in the edge colour half-way between them.
    drel::tree& t = client->getTree();
    const Placement place = placement(drel::theDrawArea->worldRect(), Rect<int>(43, 43, 549, 797));
    const double mx = (t.get_Xcoord(1) + t.get_Xcoord(2)) / 2, my = (t.get_Ycoord(1) + t.get_Ycoord(2)) / 2;
    bool edgeSeen = false;
    // Looks at the nine points around the middle of the edge from node 1 to node 2, because
    // rounding to whole points can put a thin line one point off the computed place.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            edgeSeen |= sameColour(r.atPoint(place.x(mx) + dx, place.y(my) + dy), colour("brown"));
    EXPECT_TRUE(edgeSeen);

    // The bounding box encloses what was drawn.
    const ps_test::Box marked = ps_test::markedBox(path);
    ASSERT_TRUE(marked.found);
    int x1, y1, x2, y2;
    ASSERT_EQ(std::sscanf(ps_test::trailingBoundingBox(path).c_str(), "%d %d %d %d", &x1, &y1, &x2, &y2), 4);
    EXPECT_LE(x1, marked.x1);
    EXPECT_LE(y1, marked.y1);
    EXPECT_GE(x2, marked.x2);
    EXPECT_GE(y2, marked.y2);
    // An oversized box would pass the four checks above, so the left and top sides must also lie
    // within 3 points of the marks.
    EXPECT_NEAR(x1, marked.x1, 3);
    EXPECT_NEAR(y2, marked.y2, 3);

    // Printing drew nothing on the canvas.
    const drel_test::Pixels after = canvas();
    EXPECT_TRUE(after.rgb == before.rgb);
}

TEST_F(Print, MarginsAreKeptForTheNextPrintAndShownInCentimetres)
{
    start();
    load(client_test::examplePath("knapsack-node-limit.tree"));
    openDialog();
    // The order is left, right, top, bottom. 2 cm is 56.69 points and rounds to 57, 2.54 cm is
    // exactly 72, and 0 is accepted as it stands. Text that is no number gives 28 points, which is
    // 1 cm.
    setMargins("2", "abc", "2.54", "0");
    write();
    EXPECT_EQ(drel::leftMargin, 57);
    EXPECT_EQ(drel::rightMargin, 28);
    EXPECT_EQ(drel::topMargin, 72);
    EXPECT_EQ(drel::bottomMargin, 0);
    const std::string file = ps_test::readFile(workDir.file("GRAPHPostscript.ps"));
    // Left and bottom margins are the origin; the size is what remains of the sheet: 592 - 57 - 28
    // = 507 and 840 - 72 - 0 = 768.
    EXPECT_NE(file.find("57 0 507 768 rectclip\n"), std::string::npos);
    openDialog();
    // The rounded points are converted back, not the typed text repeated: 57 points show as 2.01
    // and 28 as 0.99. Entered again, these values round to the same 57 and 28, so margins do not
    // drift from print to print.
    const char* shown[] = {" 2.01", " 0.99", " 2.54", " 0.00"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(text(popup()->marginsField()->text(i)), shown[i]) << "margin " << i;
}

TEST_F(Print, LandscapeA3WithAFrame)
{
    start();
    load(client_test::examplePath("knapsack-node-limit.tree"));
    openDialog();
    drel::PrintPopup* p = popup();
    p->formatBox()->select(2);       // "Din A3"
    p->orientationBox()->select(2);  // "Landscape"
    // The last argument makes Motif call the toggle's value-changed callbacks, as a click would.
    XmToggleButtonGadgetSetState(p->frameToggle(), True, True);
    XmTextSetString(p->fileNameField()->text(), const_cast<char*>("a3.ps"));
    write();
    const std::string path = workDir.file("a3.ps");
    const std::string file = ps_test::readFile(path);
    EXPECT_NE(file.find("%%Orientation: Landscape\n"), std::string::npos);
    // Together these turn a landscape point (x, y) into (840 - y, x) on the upright sheet. The
    // corner (43, 43) lands on (797, 43), and (1141, 797) on (43, 1141).
    EXPECT_NE(file.find("90 rotate\n0 -840 translate\n"), std::string::npos);
    // The frame: around the whole page area of the 1184 x 840 sheet, in the standard context.
    std::smatch m;
    // The width is 1184 - 43 - 43 = 1098. The captured number is the array index the frame is
    // drawn with; the next check looks it up in the file's own list of contexts.
    ASSERT_TRUE(std::regex_search(file, m, std::regex(R"(rectclip\n\n\n% Frame\n43 43 1098 754 (\d+) rectangle\n)")))
        << file.substr(file.find("rectclip"), 200);
    EXPECT_NE(file.find("% " + m[1].str() + "\tStandard Context"), std::string::npos);

    // The rendering is of the upright sheet, so width and height are swapped against the landscape
    // layout.
    const ps_test::Rendering r = ps_test::render(path, 840, 1184);
    ASSERT_TRUE(r.ok) << r.output;
    // Inside the frame: the page area less 2.5 % on every side.
    const Rect<int> inner = drel::shrinkPageArea(Rect<int>(43, 43, 1141, 797));
    expectNodesAsOnScreen(r, placement(drel::theDrawArea->worldRect(), inner), true, 840);
    // The landscape corners (43, 43) and (1141, 797) after the turn, sorted into lower left and
    // upper right. The frame is the outermost mark, so the box is the page area exactly.
    EXPECT_EQ(ps_test::trailingBoundingBox(path), "43 43 797 1141");
    // The frame's four sides on the upright page.
    EXPECT_EQ(r.atPoint(43, 600), 0x000000u);
    EXPECT_EQ(r.atPoint(796, 600), 0x000000u);
    EXPECT_EQ(r.atPoint(400, 43), 0x000000u);
    EXPECT_EQ(r.atPoint(400, 1140), 0x000000u);
}

TEST_F(Print, APathThatCannotBeOpenedIsReportedAsText)
{
    start();
    load(client_test::examplePath("knapsack-node-limit.tree"));
    clearPanels();
    // The second path holds printf conversions. It must reach the message unchanged, so it may be
    // handled only as text and not as a format.
    for (const char* path : {"/nonexistent-dir/x.ps", "/nonexistent-dir/%s%n%d.ps"}) {
        openDialog();
        XmTextSetString(popup()->fileNameField()->text(), const_cast<char*>(path));
        write();
        EXPECT_NE(messages().find(std::string("Can't open ") + path + "\n"), std::string::npos)
            << messages();
        // After a failed open the draw area must be back to drawing on the screen; a printing
        // state left on would also spoil the prints that follow.
        EXPECT_FALSE(drel::theDrawArea->postscript()->isPrinting());
    }
    // A file that opens but cannot take the text.
    openDialog();
    // On Linux this device opens normally and fails each write for lack of space. Buffered output
    // may not notice before it is flushed, so the error is expected from the closing step.
    XmTextSetString(popup()->fileNameField()->text(), const_cast<char*>("/dev/full"));
    write();
    EXPECT_NE(messages().find("IO-ERROR in Postscript::closePostscriptFile()\n"), std::string::npos)
        << messages();
    EXPECT_FALSE(drel::theDrawArea->postscript()->isPrinting());
    // The print settings did not change the next print.
    openDialog();
    XmTextSetString(popup()->fileNameField()->text(), const_cast<char*>("ok.ps"));
    write();
    EXPECT_TRUE(ps_test::render(workDir.file("ok.ps")).ok);
}

// The tree client's picture model is registered from the start, so "Print" is there before a
// tree is: the page is empty.
TEST_F(Print, WithoutATreeThePageIsEmpty)
{
    start();
    ASSERT_TRUE(app.isSensitive(app.menuEntry("File", "Print")));
    openDialog();
    write();
    const std::string path = workDir.file("GRAPHPostscript.ps");
    const ps_test::Rendering r = ps_test::render(path);
    ASSERT_TRUE(r.ok) << r.output;
    // The rendering has one pixel per point, so this count means that every pixel of the sheet is
    // white.
    EXPECT_EQ(std::count(r.rgb.begin(), r.rgb.end(), 0xFFFFFFu), 592 * 840);
    // With nothing drawn, the box is written as four zeros.
    EXPECT_EQ(ps_test::trailingBoundingBox(path), "0 0 0 0");
}

TEST_F(Print, MarginsThatLeaveNoRoomStillGiveACompleteFile)
{
    start();
    load(client_test::examplePath("knapsack-node-limit.tree"));
    openDialog();
    // 11 cm rounds to 312 points, and 2 * 312 = 624 is more than the sheet's 592. Only the width
    // is short: the two margins of 1 cm would leave 784 points of height.
    setMargins("11", "11", "1", "1");
    XmToggleButtonGadgetSetState(popup()->frameToggle(), True, True);
    write();
    const std::string path = workDir.file("GRAPHPostscript.ps");
    const ps_test::Rendering r = ps_test::render(path);
    ASSERT_TRUE(r.ok) << r.output;
    // The frame was switched on, yet neither it nor a node may leave a mark when the page area is
    // empty.
    EXPECT_EQ(std::count(r.rgb.begin(), r.rgb.end(), 0xFFFFFFu), 592 * 840);
    EXPECT_EQ(ps_test::trailingBoundingBox(path), "0 0 0 0");
    const std::string file = ps_test::readFile(path);
    // The whole rectangle becomes zero, not just the width, so no negative size gets into the
    // file.
    EXPECT_NE(file.find("0 0 0 0 rectclip\n"), std::string::npos);
    EXPECT_NE(file.find("\nshowpage\n"), std::string::npos);
}

// Numbers in the nodes come out in their colour, centred, and as large against the node as on
// the screen, even though the page's scale is not the window's.
TEST_F(Print, NodeNumbersKeepTheirSizeAgainstTheNode)
{
    std::string resources = client_test::testResourceText();
    // If the pattern does not occur, regex_replace returns the text unchanged and reports nothing,
    // so this line has to follow any change to the resource text.
    resources = std::regex_replace(resources, std::regex("black TimesMedium -nyy"), "black TimesMedium -yyy");
    ResourceDir dir(resources.c_str());
    start(dir);
    load(client_test::examplePath("assignment.tree"));
    const drel_test::Pixels screen = canvas();
    openDialog();
    write();
    const std::string path = workDir.file("GRAPHPostscript.ps");
    const std::string file = ps_test::readFile(path);
    const ps_test::Rendering r = ps_test::render(path);
    ASSERT_TRUE(r.ok) << r.output;
    drel::tree& t = client->getTree();
    const std::regex number(R"(\n\((\d+)\) -?\d+ -?\d+ \d+ \d+ 5 (\d+) \d+ drawstring)");
    // One drawstring line for each node, with digits alone between the parentheses.
    EXPECT_EQ(std::distance(std::sregex_iterator(file.begin(), file.end(), number),
                            std::sregex_iterator()),
              t.node_count);

    // Height of the black number inside node 1, against the node's diameter, on both.
    const double r1 = client->nodeRadius();
    // Counts the rows that hold at least one pure black pixel in a square reaching d to each side
    // of the centre. Taking the pixel reader as a parameter lets the same count run on the screen
    // image and on the rendered page.
    auto blackRows = [](auto at, int x0, int y0, int d) {
        int rows = 0;
        for (int y = y0 - d; y <= y0 + d; ++y) {
            bool black = false;
            for (int x = x0 - d; x <= x0 + d; ++x)
                black |= at(x, y) == 0x000000u;
            rows += black;
        }
        return rows;
    };
    const int sx = px(t.get_Xcoord(1)), sy = py(t.get_Ycoord(1));
    const int screenD = drel::theDrawArea->worldToDeviceLength(2 * r1);
    // The half side is one less than the node's radius: a diameter of 30 gives 14 and so 29 rows.
    const int screenRows = blackRows([&](int x, int y) { return screen.at(x, y); }, sx, sy, screenD / 2 - 1);
    const Placement place = placement(drel::theDrawArea->worldRect(), Rect<int>(43, 43, 549, 797));
    const double pageD = 2 * r1 * place.s;
    const int pageRows = blackRows([&](int x, int y) { return r.atPoint(x, y); },
                                   place.x(t.get_Xcoord(1)), place.y(t.get_Ycoord(1)),
                                   static_cast<int>(pageD / 2) - 1);
    ASSERT_GT(screenRows, 0);
    ASSERT_GT(pageRows, 0);
    // Compares shares of the diameter, not pixels, since the two scales differ. 12 black rows of
    // 30 on the screen give 0.4, so the page may lie between 0.25 and 0.55.
    EXPECT_NEAR(pageRows / pageD, screenRows / static_cast<double>(screenD), 0.15)
        << "screen " << screenRows << " of " << screenD << ", page " << pageRows << " of " << pageD;
}

}  // namespace

namespace {

// Zoomed in, the page shows what the window shows: the visible part of the world fitted to the
// page area, with everything outside cut off.
TEST_F(Print, AZoomedViewPrintsWhatTheWindowShows)
{
    start();
    load(client_test::examplePath("assignment.tree"));
    drel::tree& t = client->getTree();
    const double x = t.get_Xcoord(1), y = t.get_Ycoord(1), r = client->nodeRadius();
    // The first view shows node 1 with its surroundings. The second lies wholly inside the node:
    // if 2e-4 radii fill the 506 points of width, the node's radius on the page is 2.53 million
    // points, which tries out very large coordinates.
    for (double zoom : {4.0, 1e-4}) {
        SCOPED_TRACE(testing::Message() << "view of " << zoom << " node radii");
        drel::theDrawArea->setViewRect(Rect<double>(x - zoom * r, y - zoom * r, x + zoom * r, y + zoom * r));
        drel::theDrawArea->rescale(drel::RESCALE_ZOOM);
        app.processEvents();
        const drel_test::Pixels screen = canvas();
        openDialog();
        write();
        const std::string path = workDir.file("GRAPHPostscript.ps");
        const ps_test::Rendering rendering = ps_test::render(path);
        ASSERT_TRUE(rendering.ok) << rendering.output;
        // The visible rectangle is fitted to the page, not the world as in the unzoomed tests. It
        // is read after the rescale, which settles what the window really shows.
        const Placement place = placement(drel::theDrawArea->visibleRect(), Rect<int>(43, 43, 549, 797));
        EXPECT_PRED2(sameColour, rendering.atPoint(place.x(x), place.y(y)), nodePixel(screen, 1));
        // Nothing outside the page area.
        for (int py = 0; py < 840; ++py)
            for (int px : {0, 42, 550, 591})
                ASSERT_EQ(rendering.atPoint(px, py), 0xFFFFFFu) << px << "," << py;
        const ps_test::Box marked = ps_test::markedBox(path);
        ASSERT_TRUE(marked.found);
        int x1, y1, x2, y2;
        ASSERT_EQ(std::sscanf(ps_test::trailingBoundingBox(path).c_str(), "%d %d %d %d", &x1, &y1,
                              &x2, &y2),
                  4);
        EXPECT_TRUE(x1 >= 43 && y1 >= 43 && x2 <= 549 && y2 <= 797);
        EXPECT_TRUE(x1 <= marked.x1 && y1 <= marked.y1 && x2 >= marked.x2 && y2 >= marked.y2);
    }
}

TEST_F(Print, APrintAsksThePictureForWhatThePageShowsAlone)
{
    // A zoomed view of a big tree is printed from what lies there, as the window draws it, not
    // from every node and edge of the world.
    start();
    load(client_test::examplePath("assignment.tree"));
    // The callback is passed as a plain function pointer, so the lambda cannot capture anything; a
    // static vector can be used without a capture.
    static std::vector<Rect<double>> asked;
    // The cast reads the first rectangle of the list and relies on a RectItem beginning with its
    // rectangle.
    const auto record = [](drel::RectItem<double>* areas, void*) {
        asked.push_back(*reinterpret_cast<Rect<double>*>(areas));
    };
    drel::theDrawArea->addRepaintCallback(record, nullptr);
    const Rect<double> world = drel::theDrawArea->worldRect();
    const double w = world.width(), h = world.height();
    struct Case {
        const char* what;
        double x0, y0, x1, y1;  // shares of the world
        bool whole;             // the page shows all of it
    };
    const Case cases[] = {
        {"fitted", 0, 0, 1, 1, true},
        {"a corner", 0, 0, 0.1, 0.1, false},
        {"the middle", 0.45, 0.45, 0.55, 0.55, false},
        {"a flat strip", 0.2, 0.5, 0.3, 0.51, false},
        {"across the edge", 0.9, -0.05, 1.05, 0.05, false},
    };
    auto* writer = static_cast<drel::Postscript*>(drel::theDrawArea->postscript());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drel::theDrawArea->setViewRect(Rect<double>(world.p1().x() + c.x0 * w, world.p1().y() + c.y0 * h,
                                                    world.p1().x() + c.x1 * w, world.p1().y() + c.y1 * h));
        drel::theDrawArea->rescale(drel::RESCALE_ZOOM);
        app.processEvents();
        // The window may show more than the view that was set, because the view has to fit its
        // shape, and may reach beyond the world, as in "across the edge". Only the part inside the
        // world has to be asked for.
        const Rect<double> shown = world.intersect(drel::theDrawArea->visibleRect());
        // The rescale and the events after it may have repainted the window through the same
        // callback; those requests must not count for the print.
        asked.clear();
        writer->print("zoomed.ps");
        // One print makes one request, and the checks below read that one.
        ASSERT_EQ(asked.size(), 1u);
        const Rect<double> a = asked[0];
        // All that shows is asked for,
        EXPECT_TRUE(a.p1().x() <= shown.p1().x() && a.p1().y() <= shown.p1().y()
                    && a.p2().x() >= shown.p2().x() && a.p2().y() >= shown.p2().y());
        // and little else.
        if (c.whole)
            EXPECT_TRUE(a == world);
        else
            EXPECT_LT(a.width() * a.height(), world.width() * world.height() / 4);
    }
    drel::theDrawArea->removeRepaintCallback(record, nullptr);
}

}  // namespace

namespace {

// Draws with valid IDs first, colour 1 and context 2, then with one past the last context, one
// past the last colour, and XORID.
void drawIds(drel::RectItem<double>*, void*)
{
    drel::theDrawArea->drawColorLine(1, 0, 0, 1, 1);
    drel::theDrawArea->drawLine(2, 0, 0, 1, 1);
    drel::theDrawArea->drawLine(drel::theDrawArea->numContexts() + 1, 0, 0, 1, 1);
    drel::theDrawArea->fillColorCircle(drel::theDrawArea->numColors() + 1, 0, 0, 1);
    drel::theDrawArea->drawLine(drel::XORID, 0, 0, 1, 1);
}

// Contexts come first in the arrays, then colours: colour ID c is index c + contexts - 1. IDs
// that were never registered write nothing, as they draw nothing on the screen.
TEST_F(Print, PrimitivesReachTheFileWithTheirArrayIndices)
{
    start();
    load(client_test::examplePath("knapsack-node-limit.tree"));
    drel::theDrawArea->addRepaintCallback(&drawIds, nullptr);
    auto* writer = static_cast<drel::Postscript*>(drel::theDrawArea->postscript());
    writer->print("ids.ps");
    drel::theDrawArea->removeRepaintCallback(&drawIds, nullptr);
    const std::string file = ps_test::readFile(workDir.file("ids.ps"));
    const int contexts = drel::theDrawArea->numContexts();
    const int colours = drel::theDrawArea->numColors();
    // The last registered callback runs first: its lines come right after the clipping.
    std::smatch m;
    // The two lines must be the first output after the clipping, in the order they were drawn. The
    // fifth group takes the line that comes next.
    ASSERT_TRUE(std::regex_search(file, m, std::regex(R"(rectclip\n\n(-?\d+ -?\d+ -?\d+ -?\d+ (\d+) line\n)(-?\d+ -?\d+ -?\d+ -?\d+ (\d+) line\n)(.*)\n)")));
    // Colour 1 has index 1 + contexts - 1, the first place after the contexts. Context 2 has index
    // 1, as context IDs count from 1 and indices from 0.
    EXPECT_EQ(m[2].str(), std::to_string(contexts));
    EXPECT_EQ(m[4].str(), "1");
    EXPECT_NE(m[5].str().find(" line"), std::string::npos) << "the tree's edges follow";
    // The standard context follows the last colour. With 5 contexts and 10 colours, the colours
    // take indices 5 to 14 and it gets 15.
    EXPECT_NE(file.find("% " + std::to_string(contexts + colours) + "\tStandard Context\n"),
              std::string::npos);
    EXPECT_TRUE(ps_test::render(workDir.file("ids.ps")).ok);
}

// A background colour the user chose fills the page area; the picture keeps 2.5 % off its edge.
TEST_F(Print, AChosenBackgroundIsPrinted)
{
    start();
    load(client_test::examplePath("knapsack-node-limit.tree"));
    const int background = drel::theDrawArea->findColor("Background");
    ASSERT_NE(background, 0);
    drel::DrawColor* colour = drel::theDrawArea->getColor(background);
    ASSERT_TRUE(colour->allocate("light blue"));
    drel::theDrawArea->repaint();
    openDialog();
    write();
    const std::string path = workDir.file("GRAPHPostscript.ps");
    const std::string file = ps_test::readFile(path);
    // The fill starts one point left of and below the page area but ends at the same 549 and 797;
    // the clipping set before it cuts off the extra point. The number after the rectangle is the
    // colour's array index.
    const std::string line = "42 42 507 755 " +
                             std::to_string(background + drel::theDrawArea->numContexts() - 1) +
                             " fillrectangle\t% set the Background-Color\n";
    EXPECT_NE(file.find("rectclip\n\n" + line), std::string::npos);
    const ps_test::Rendering r = ps_test::render(path);
    ASSERT_TRUE(r.ok) << r.output;
    // (44, 44) lies just inside the page area and has the light blue; (30, 30) lies in the margin
    // and stays white.
    EXPECT_EQ(r.atPoint(44, 44), 0xADD8E6u);
    EXPECT_EQ(r.atPoint(30, 30), 0xFFFFFFu);
    expectNodesAsOnScreen(r, placement(drel::theDrawArea->worldRect(),
                                       drel::shrinkPageArea(Rect<int>(43, 43, 549, 797))));
    // The filled background counts as a mark, so the box is the whole page area and not just the
    // tree.
    EXPECT_EQ(ps_test::trailingBoundingBox(path), "43 43 549 797");
}

}  // namespace
