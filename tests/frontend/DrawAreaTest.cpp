// The drawing area on a real X server: geometry, the first rescale, scrolling, dragging,
// exposures, resizing and the repaint callbacks with the commands tied to them.

#include "DrawAreaSupport.h"

#include "frontend/core/ResourceFile.h"
#include "frontend/ViewCmds.h"

#include <Xm/ScrollBar.h>

namespace {

using drel::Rect;
using drel_test::DrawAreaFixture;
using drel_test::Raw;

class DrawArea : public DrawAreaFixture {
protected:
    // Scrolls with a bar; returns the areas of the repaint that followed.
    std::vector<Rect<double>> scrollBy(Widget bar, int by)
    {
        int value = 0, slider = 0, increment = 0, page = 0;
        XmScrollBarGetValues(bar, &value, &slider, &increment, &page);
        const std::size_t before = picture.calls.size();
        XmScrollBarSetValues(bar, value + by, slider, increment, page, True);
        EXPECT_EQ(picture.calls.size(), before + 1);
        return picture.calls.empty() ? std::vector<Rect<double>>{} : picture.calls.back();
    }
};

int initCalls[2];

void countingCallback(drel::RectItem<double>*, void* counter)
{
    ++*static_cast<int*>(counter);
}

TEST_F(DrawArea, TheFirstRescaleDrawsNothing)
{
    static int count = 0;
    drel::ResourceFile::setLocationForTesting("GRAPH", CORVANE_SOURCE_DIR "/resources/");
    client = new drel_test::TestClient;
    client->onInit = [] {
        drel::theDrawArea->addRepaintCallback(&countingCallback, &count);
        drel::theDrawArea->repaint();
        initCalls[0] = count;
        drel::theDrawArea->repaint();  // no window yet: into the pixmap only
        initCalls[1] = count;
    };
    app.start(client);
    EXPECT_EQ(initCalls[0], 0);
    EXPECT_EQ(initCalls[1], 1);
}

TEST_F(DrawArea, TheWindowShowsThePictureOnceItIsUp)
{
    drel::ResourceFile::setLocationForTesting("GRAPH", CORVANE_SOURCE_DIR "/resources/");
    client = new drel_test::TestClient;
    client->onInit = [this] {
        picture.registerColours();
        drel::theDrawArea->addRepaintCallback(&drel_test::Checkerboard::repaint, &picture);
        drel::theDrawArea->setWorld(Rect<double>(0, 0, 20, 10), true);
    };
    app.start(client);
    const Raw w = windowPixels();
    EXPECT_GT(w.count(pixelOf(picture.dark)), 0);
    EXPECT_GT(w.count(pixelOf(picture.light)), 0);
    EXPECT_TRUE(w == pixmapPixels()) << w.firstDifference(pixmapPixels());
}

TEST_F(DrawArea, MapsTheWorldOntoTheWindow)
{
    startWindow();
    const drel::WorldTransform& t = area()->transform();
    EXPECT_DOUBLE_EQ(t.sx, 10.0);
    EXPECT_EQ(area()->worldToDeviceX(0), 0);
    EXPECT_EQ(area()->worldToDeviceY(0), 100);
    EXPECT_EQ(area()->worldToDeviceX(20), 200);
    EXPECT_EQ(area()->worldToDeviceY(10), 0);
    EXPECT_EQ(area()->worldToDeviceLength(0.05), 1);
    EXPECT_TRUE(area()->visibleRect() == Rect<double>(0, 0, 20, 10));
    EXPECT_TRUE(area()->worldRect() == Rect<double>(0, 0, 20, 10));

    // Without y-up the world's origin is the top-left pixel.
    area()->setWorld(Rect<double>(0, 0, 10, 5), false);
    EXPECT_EQ(area()->worldToDeviceX(0), 0);
    EXPECT_EQ(area()->worldToDeviceY(0), 0);
    EXPECT_EQ(area()->worldToDeviceX(10), 200);
    EXPECT_EQ(area()->worldToDeviceY(5), 100);
}

TEST_F(DrawArea, ASquareViewIsWidenedAndTheScrollBarsShowWhereItIs)
{
    startWindow();
    area()->setViewRect(Rect<double>(4, 2, 8, 6));
    area()->repaint();
    const Rect<double> v = area()->visibleRect();
    EXPECT_DOUBLE_EQ(v.p1().x(), 2.0);
    EXPECT_DOUBLE_EQ(v.p2().x(), 10.0);
    EXPECT_DOUBLE_EQ(v.p1().y(), 2.0);
    EXPECT_DOUBLE_EQ(v.p2().y(), 6.0);
    // 25 pixels per unit: the canvas is the whole world at that scale.
    EXPECT_EQ(area()->horizontalMaximum(), 500);
    EXPECT_EQ(area()->verticalMaximum(), 250);
    EXPECT_EQ(area()->horizontalSliderSize(), 200);
    EXPECT_EQ(area()->verticalSliderSize(), 100);
    EXPECT_EQ(area()->horizontalValue(), 50);
    EXPECT_EQ(area()->verticalValue(), 100);  // y up: measured from the world's top

    int value = 0, slider = 0, maximum = 0;
    Widget sbh = app.find("*drawArea.sbh");
    ASSERT_NE(sbh, nullptr);
    XtVaGetValues(sbh, XmNvalue, &value, XmNsliderSize, &slider, XmNmaximum, &maximum, nullptr);
    EXPECT_EQ(value, 50);
    EXPECT_EQ(slider, 200);
    EXPECT_EQ(maximum, 500);
    EXPECT_NE(app.find("*drawArea.dArea"), nullptr);
    EXPECT_NE(app.find("*drawArea.sbv"), nullptr);
}

TEST_F(DrawArea, ScrollingRepaintsOnlyWhatBecameVisible)
{
    startWindow();
    area()->setViewRect(Rect<double>(0, 0, 5, 2.5));  // 40 pixels per unit, bottom-left corner
    area()->repaint();
    Widget sbh = app.find("*drawArea.sbh");
    Widget sbv = app.find("*drawArea.sbv");
    ASSERT_EQ(area()->horizontalSliderSize(), 200);

    // By exactly the visible width: the old and new visible rectangles only touch.
    std::vector<Rect<double>> areas = scrollBy(sbh, 200);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0] == Rect<double>(5, 0, 10, 2.5));
    EXPECT_TRUE(area()->visibleRect() == Rect<double>(5, 0, 10, 2.5));
    Raw scrolled = windowPixels();
    EXPECT_TRUE(scrolled == pixmapPixels());
    Raw full = repaintedPixels();
    EXPECT_TRUE(scrolled == full) << scrolled.firstDifference(full);

    // Half a unit to the right: one strip on the right.
    areas = scrollBy(sbh, 20);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0] == Rect<double>(10, 0, 10.5, 2.5));
    scrolled = windowPixels();
    full = repaintedPixels();
    EXPECT_TRUE(scrolled == full) << scrolled.firstDifference(full);

    // Up by half a unit (y up: a smaller bar value shows higher world y): one strip on top.
    areas = scrollBy(sbv, -20);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0] == Rect<double>(5.5, 2.5, 10.5, 3));
    scrolled = windowPixels();
    full = repaintedPixels();
    EXPECT_TRUE(scrolled == full) << scrolled.firstDifference(full);

    // Left by a quarter unit: a strip on the left only.
    areas = scrollBy(sbh, -10);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0] == Rect<double>(5.25, 0.5, 5.5, 3));
    scrolled = windowPixels();
    full = repaintedPixels();
    EXPECT_TRUE(scrolled == full) << scrolled.firstDifference(full);
}

TEST_F(DrawArea, DraggingWithTheMiddleButtonStopsAtTheFittedWorldsBorder)
{
    startWindow();
    area()->setViewRect(Rect<double>(6, 3, 14, 7));  // 25 pixels per unit, in the middle
    area()->repaint();
    const Rect<double> fitted = area()->fittedWorldRect();
    const Rect<double> before = area()->visibleRect();

    // The picture follows the pointer: moving it right and up shows what lies left and below.
    pointerTo(100, 50);
    button(2, true);
    pointerTo(110, 40);
    pointerTo(125, 25);
    Rect<double> v = area()->visibleRect();
    EXPECT_DOUBLE_EQ(v.p1().x(), before.p1().x() - 1.0);
    EXPECT_DOUBLE_EQ(v.p1().y(), before.p1().y() - 1.0);
    Raw dragged = windowPixels();
    EXPECT_TRUE(dragged == pixmapPixels());

    // Far beyond the left and bottom edges: the view stops on them.
    pointerTo(500, -250);
    v = area()->visibleRect();
    EXPECT_DOUBLE_EQ(v.p1().x(), fitted.p1().x());
    EXPECT_DOUBLE_EQ(v.p1().y(), fitted.p1().y());
    const std::size_t calls = picture.calls.size();
    pointerTo(600, -300);  // further on changes nothing
    EXPECT_TRUE(area()->visibleRect() == v);
    EXPECT_EQ(picture.calls.size(), calls + 1);
    EXPECT_TRUE(picture.calls.back().empty());
    button(2, false);

    // The other way round, in a new drag.
    pointerTo(100, 50);
    button(2, true);
    pointerTo(99, 49);
    pointerTo(-250, 400);
    v = area()->visibleRect();
    EXPECT_DOUBLE_EQ(v.p2().x(), fitted.p2().x());
    EXPECT_DOUBLE_EQ(v.p2().y(), fitted.p2().y());
    button(2, false);
    dragged = windowPixels();
    Raw full = repaintedPixels();
    EXPECT_TRUE(dragged == full) << dragged.firstDifference(full);
}

// A busy program gets the motions of a quick drag at once and the toolkit keeps only the last:
// the picture still moves by the whole way from the press to the release.
TEST_F(DrawArea, ADragSeenAsOneMotionMovesThePictureFromThePress)
{
    startWindow();
    area()->setViewRect(Rect<double>(6, 3, 14, 7));  // 25 pixels per unit, in the middle
    area()->repaint();
    const Rect<double> before = area()->visibleRect();
    pointerTo(100, 50);
    button(2, true);
    pointerTo(150, 75);
    button(2, false);
    const Rect<double> v = area()->visibleRect();
    EXPECT_DOUBLE_EQ(v.p1().x(), before.p1().x() - 2.0);
    EXPECT_DOUBLE_EQ(v.p1().y(), before.p1().y() + 1.0);
    const Raw dragged = windowPixels();
    const Raw full = repaintedPixels();
    EXPECT_TRUE(dragged == full) << dragged.firstDifference(full);
}

TEST_F(DrawArea, DraggingDoesNothingWhenTheWholeWorldIsVisible)
{
    startWindow();
    const std::size_t calls = picture.calls.size();
    pointerTo(100, 50);
    button(2, true);
    pointerTo(101, 51);
    pointerTo(150, 80);
    button(2, false);
    EXPECT_TRUE(area()->visibleRect() == Rect<double>(0, 0, 20, 10));
    EXPECT_EQ(picture.calls.size(), calls);
}

TEST_F(DrawArea, ExposuresAreAnsweredFromThePixmap)
{
    startWindow();
    const Raw before = windowPixels();
    EXPECT_GT(before.count(pixelOf(picture.dark)), 0);
    const std::size_t calls = picture.calls.size();
    XClearArea(display(), window(), 0, 0, 0, 0, True);
    app.processEvents();
    const Raw after = windowPixels();
    EXPECT_TRUE(after == before) << after.firstDifference(before);
    EXPECT_EQ(picture.calls.size(), calls);
}

TEST_F(DrawArea, ResizingRepaintsTheWholeWindowAndKeepsThePixmapInStep)
{
    startWindow();
    const std::size_t calls = picture.calls.size();
    sizeCanvas(301, 101);
    EXPECT_GT(picture.calls.size(), calls);
    // The world is widened in x to the new aspect.
    const Rect<double> v = area()->visibleRect();
    EXPECT_DOUBLE_EQ(v.p1().x(), -5.0);
    EXPECT_DOUBLE_EQ(v.p2().x(), 25.0);
    const Raw w = windowPixels();
    EXPECT_EQ(w.width, 301);
    EXPECT_TRUE(w == pixmapPixels()) << w.firstDifference(pixmapPixels());
    EXPECT_EQ(w.at(5, 50), backgroundPixel());  // left of the world
}

TEST_F(DrawArea, RepaintCallbacksAreCalledLastFirstAndOnceEach)
{
    startWindow();
    static std::vector<int> order;
    static int a = 1, b = 2;
    auto record = [](drel::RectItem<double>* areas, void* which) {
        auto* list = static_cast<Rect<double>*>(areas);
        EXPECT_FALSE(list[0].isEmpty());
        EXPECT_TRUE(list[1].isEmpty());
        order.push_back(*static_cast<int*>(which));
    };
    area()->addRepaintCallback(record, &a);
    area()->addRepaintCallback(record, &b);
    area()->addRepaintCallback(record, &a);  // already there
    EXPECT_EQ(area()->numRepaintCallbacks(), 3);
    area()->repaint();
    EXPECT_EQ(order, (std::vector<int>{2, 1}));

    order.clear();
    area()->removeRepaintCallback(record, &a);
    area()->removeRepaintCallback(record, &a);  // not registered any more: nothing changes
    EXPECT_EQ(area()->numRepaintCallbacks(), 2);
    area()->repaint();
    EXPECT_EQ(order, (std::vector<int>{2}));
}

TEST_F(DrawArea, ACallbackRemovedDuringARepaintIsNotCalledAndTheOthersOnce)
{
    startWindow();
    static std::vector<int> order;
    static int a = 1, b = 2, c = 3;
    static drel::RepaintCallback record = [](drel::RectItem<double>*, void* which) {
        order.push_back(*static_cast<int*>(which));
    };
    static drel::RepaintCallback removeFirst = [](drel::RectItem<double>* areas, void* which) {
        drel::theDrawArea->removeRepaintCallback(record, &a);
        record(areas, which);
    };
    area()->addRepaintCallback(record, &a);
    area()->addRepaintCallback(record, &b);
    area()->addRepaintCallback(removeFirst, &c);
    area()->repaint();
    EXPECT_EQ(order, (std::vector<int>{3, 2}));
    order.clear();
    area()->repaint();
    EXPECT_EQ(order, (std::vector<int>{3, 2}));
}

// Another client's window over part of the canvas while a zoom or a resize repaints: once it
// goes, the uncovered part shows the new picture, not the one from before.
TEST_F(DrawArea, ACoveredPartOfTheCanvasShowsTheNewPictureWhenUncovered)
{
    startWindow();
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"zoom",
         [this] {
             area()->setViewRect(Rect<double>(4, 2, 14, 7));
             area()->rescale(drel::RESCALE_ZOOM);
         }},
        {"resize", [this] { sizeCanvas(251, 121); }},
    };
    for (const Step& step : steps) {
        Display* d = display();
        int x = 0, y = 0;
        Window child = None;
        XTranslateCoordinates(d, window(), DefaultRootWindow(d), 100, 0, &x, &y, &child);
        XSetWindowAttributes attributes;
        attributes.override_redirect = True;
        attributes.background_pixel = BlackPixel(d, DefaultScreen(d));
        Window cover = XCreateWindow(d, DefaultRootWindow(d), x, y, 300, 200, 0, CopyFromParent,
                                     InputOutput, CopyFromParent,
                                     CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(d, cover);
        app.processEvents();
        step.run();
        app.processEvents();
        XDestroyWindow(d, cover);
        app.processEvents();
        const Raw uncovered = windowPixels();
        const Raw repainted = repaintedPixels();
        EXPECT_TRUE(uncovered == repainted) << step.what << ": " << uncovered.firstDifference(repainted);
    }
}

TEST_F(DrawArea, RemovingTheOnlyRepaintCallbackDeactivatesThePictureCommands)
{
    startWindow();
    EXPECT_TRUE(area()->areaZoomCmd()->isActive());
    EXPECT_TRUE(area()->repaintCmd()->isActive());
    EXPECT_TRUE(area()->printCmd()->isActive());
    EXPECT_TRUE(area()->draggingCmd()->isActive());
    EXPECT_FALSE(area()->fitImageCmd()->isActive());
    EXPECT_TRUE(app.isSensitive(app.menuEntry("View", "Area Zoom")));
    EXPECT_TRUE(app.isSensitive(app.menuEntry("File", "Print")));

    area()->removeRepaintCallback(&drel_test::Checkerboard::repaint, &picture);
    EXPECT_EQ(area()->numRepaintCallbacks(), 0);
    EXPECT_FALSE(area()->areaZoomCmd()->isActive());
    EXPECT_FALSE(area()->repaintCmd()->isActive());
    EXPECT_FALSE(area()->printCmd()->isActive());
    EXPECT_FALSE(area()->draggingCmd()->isActive());
    EXPECT_FALSE(app.isSensitive(app.menuEntry("View", "Area Zoom")));
    EXPECT_FALSE(app.isSensitive(app.menuEntry("View", "Repaint")));
    EXPECT_FALSE(app.isSensitive(app.menuEntry("File", "Print")));

    // Removing from an empty list does nothing.
    area()->removeRepaintCallback(&drel_test::Checkerboard::repaint, &picture);
    EXPECT_EQ(area()->numRepaintCallbacks(), 0);
}

TEST_F(DrawArea, TheMenusShowTheViewCommands)
{
    startWindow();
    EXPECT_EQ(app.menuEntries("File"), (std::vector<std::string>{"Load", "Save", "Print", "Quit"}));
    EXPECT_EQ(app.menuEntries("View"),
              (std::vector<std::string>{"Area Zoom", "Fit To Window", "Repaint",
                                        "Color/Context-Chooser"}));
    EXPECT_EQ(drel_test::GuiApp::labelOf(app.menuEntry("View", "Fit To Window")), "Fit To Window");
    EXPECT_TRUE(drel_test::GuiApp::isSensitive(app.menuEntry("View", "Color/Context-Chooser")));
}

TEST_F(DrawArea, PointerButtonsReachTheClientInWorldCoordinates)
{
    startWindow();
    pointerTo(50, 30);
    button(1, true);
    pointerTo(60, 40);
    button(1, false);
    button(3, true);
    button(3, false);
    ASSERT_EQ(client->presses1.size(), 1u);
    EXPECT_DOUBLE_EQ(client->presses1[0].x(), 5.0);
    EXPECT_DOUBLE_EQ(client->presses1[0].y(), 7.0);
    ASSERT_FALSE(client->motions1.empty());
    EXPECT_DOUBLE_EQ(client->motions1.back().x(), 6.0);
    EXPECT_DOUBLE_EQ(client->motions1.back().y(), 6.0);
    ASSERT_EQ(client->presses3.size(), 1u);
    EXPECT_DOUBLE_EQ(client->presses3[0].x(), 6.0);
    // Button 2 goes to dragging, never to the client.
    button(2, true);
    button(2, false);
    EXPECT_EQ(client->presses1.size(), 1u);
}

}  // namespace
