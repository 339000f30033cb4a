// The view commands end to end: the menu entries, the rubber band dragged with real pointer
// events, Undo, and the background colour of the resource file. The world (0, 0)-(20, 10) fills
// 201 x 101 pixels: world x = pixel x / 10, world y = (100 - pixel y) / 10.

#include "DrawAreaSupport.h"

#include "frontend/DrawColor.h"
#include "frontend/core/ResourceFile.h"
#include "tests/support/TempDir.h"
#include "framework/UndoCmd.h"
#include "frontend/ViewCmds.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using drel::Rect;
using drel_test::DrawAreaFixture;
using drel_test::Raw;

void expectRect(const Rect<double>& r, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(r.p1().x(), x1, 1e-9);
    EXPECT_NEAR(r.p1().y(), y1, 1e-9);
    EXPECT_NEAR(r.p2().x(), x2, 1e-9);
    EXPECT_NEAR(r.p2().y(), y2, 1e-9);
}

class ViewCmds : public DrawAreaFixture {
protected:
    void areaZoom() { app.press(app.menuEntry("View", "Area Zoom")); }
    // Presses button 1 at `p` (where the band is anchored), moves through `via` to `t`, and
    // releases there.
    void dragBand(int px, int py, int vx, int vy, int tx, int ty)
    {
        pointerTo(px, py);
        button(1, true);
        pointerTo(vx, vy);
        pointerTo(tx, ty);
        bandWhileDragging = windowPixels();
        pixmapWhileDragging = pixmapPixels();
        button(1, false);
    }
    bool undoAvailable() const { return drel::theUndoCmd->isActive(); }

    Raw bandWhileDragging;
    Raw pixmapWhileDragging;
};

TEST_F(ViewCmds, AreaZoomZoomsToTheDraggedBand)
{
    startWindow();
    EXPECT_FALSE(area()->fitImageCmd()->isActive());
    areaZoom();
    EXPECT_FALSE(area()->areaZoomCmd()->isActive());
    EXPECT_TRUE(area()->openZoomRectCmd()->isActive());
    EXPECT_FALSE(app.isSensitive(app.menuEntry("View", "Area Zoom")));

    dragBand(41, 21, 60, 40, 140, 70);
    // While dragging, the band is on the screen only, not in the pixmap.
    EXPECT_NE(bandWhileDragging.at(41, 21), pixmapWhileDragging.at(41, 21));
    EXPECT_NE(bandWhileDragging.at(140, 45), pixmapWhileDragging.at(140, 45));
    EXPECT_EQ(bandWhileDragging.at(90, 45), pixmapWhileDragging.at(90, 45));

    // The band (4.1, 3)-(14, 7.9) is a little wider than the window: widened in y.
    expectRect(area()->viewRect(), 4.1, 3.0, 14.0, 7.9);
    expectRect(area()->visibleRect(), 4.1, 2.975, 14.0, 7.925);
    EXPECT_TRUE(area()->areaZoomCmd()->isActive());
    EXPECT_TRUE(area()->fitImageCmd()->isActive());
    EXPECT_FALSE(area()->openZoomRectCmd()->isActive());
    EXPECT_TRUE(app.isSensitive(app.menuEntry("View", "Fit To Window")));
    EXPECT_TRUE(undoAvailable());
    // In zoom mode the client saw neither the press nor the motion.
    EXPECT_TRUE(client->presses1.empty());
    EXPECT_TRUE(client->motions1.empty());

    const Raw zoomed = windowPixels();
    EXPECT_TRUE(zoomed == pixmapPixels()) << zoomed.firstDifference(pixmapPixels());
    const Raw full = repaintedPixels();
    EXPECT_TRUE(zoomed == full) << zoomed.firstDifference(full);
}

// A busy program gets the motions of a quick drag at once and the toolkit keeps only the last;
// the band still starts where the button went down.
TEST_F(ViewCmds, ADragSeenAsOneMotionStillZoomsFromThePress)
{
    startWindow();
    areaZoom();
    pointerTo(41, 21);
    button(1, true);
    pointerTo(140, 70);
    button(1, false);
    expectRect(area()->viewRect(), 4.1, 3.0, 14.0, 7.9);
    EXPECT_TRUE(windowPixels() == pixmapPixels());
}

TEST_F(ViewCmds, ABandDraggedUpAndLeftZoomsTheSame)
{
    startWindow();
    areaZoom();
    dragBand(140, 70, 120, 50, 41, 21);
    expectRect(area()->viewRect(), 4.1, 3.0, 14.0, 7.9);
    const Raw zoomed = windowPixels();
    EXPECT_TRUE(zoomed == pixmapPixels()) << zoomed.firstDifference(pixmapPixels());
}

TEST_F(ViewCmds, ABandDraggedOutsideTheWindowStopsAtItsBorder)
{
    startWindow();
    areaZoom();
    dragBand(151, 51, 160, 60, 400, 300);  // clamped to (200, 100)
    expectRect(area()->viewRect(), 15.1, 0.0, 20.0, 4.9);
    EXPECT_TRUE(windowPixels() == pixmapPixels());

    area()->fitImageCmd()->execute();
    areaZoom();
    dragBand(61, 61, 50, 50, -100, -100);  // clamped to (0, 0)
    expectRect(area()->viewRect(), 0.0, 3.9, 6.1, 10.0);
    EXPECT_TRUE(windowPixels() == pixmapPixels());
}

TEST_F(ViewCmds, AReleaseWithoutMotionLeavesTheViewAlone)
{
    startWindow();
    areaZoom();
    pointerTo(50, 50);
    button(1, true);
    button(1, false);
    EXPECT_TRUE(area()->viewRect() == Rect<double>(0, 0, 20, 10));
    EXPECT_TRUE(area()->openZoomRectCmd()->isActive());  // still zooming

    // A band of no height is erased and changes nothing either.
    dragBand(50, 50, 60, 50, 120, 50);
    EXPECT_TRUE(area()->viewRect() == Rect<double>(0, 0, 20, 10));
    EXPECT_TRUE(windowPixels() == pixmapPixels());
}

// The band of a zoom done before must neither come back as the band nor be zoomed to.
TEST_F(ViewCmds, ABandOfNoWidthOrHeightAfterAZoomLeavesTheViewAlone)
{
    startWindow();
    areaZoom();
    dragBand(41, 21, 60, 40, 140, 70);
    app.press(app.menuEntry("View", "Fit To Window"));
    ASSERT_TRUE(area()->viewRect() == Rect<double>(0, 0, 20, 10));
    const Raw fitted = windowPixels();

    struct Drag {
        const char* what;
        int ax, ay, tx, ty;
    };
    for (const Drag& d : {Drag{"horizontal", 50, 50, 120, 50}, Drag{"vertical", 50, 30, 50, 90}}) {
        areaZoom();
        dragBand(d.ax, d.ay, (d.ax + d.tx) / 2, (d.ay + d.ty) / 2, d.tx, d.ty);
        // Only the line of the new band is on the screen while dragging.
        EXPECT_EQ(bandWhileDragging.at(41, 21), fitted.at(41, 21)) << d.what;
        EXPECT_EQ(bandWhileDragging.at(140, 70), fitted.at(140, 70)) << d.what;
        EXPECT_TRUE(area()->viewRect() == Rect<double>(0, 0, 20, 10)) << d.what;
        const Raw after = windowPixels();
        EXPECT_TRUE(after == fitted) << d.what << ": " << after.firstDifference(fitted);
    }
}

TEST_F(ViewCmds, UndoOfAZoomBringsTheViewBack)
{
    startWindow();
    areaZoom();
    dragBand(41, 21, 60, 40, 140, 70);
    ASSERT_TRUE(undoAvailable());
    app.press(app.menuEntry("Edit", "Undo"));
    EXPECT_TRUE(area()->visibleRect() == Rect<double>(0, 0, 20, 10));
    EXPECT_TRUE(area()->areaZoomCmd()->isActive());
    EXPECT_FALSE(area()->openZoomRectCmd()->isActive());
    EXPECT_FALSE(area()->zoomCmd()->isActive());
    EXPECT_FALSE(undoAvailable());
    EXPECT_TRUE(windowPixels() == pixmapPixels());
}

TEST_F(ViewCmds, FitToWindowShowsTheWorldAndUndoRestoresWhatWasVisible)
{
    startWindow();
    areaZoom();
    dragBand(41, 21, 60, 40, 140, 70);
    const Rect<double> zoomedView = area()->viewRect();
    const Rect<double> zoomedVisible = area()->visibleRect();
    ASSERT_FALSE(zoomedView == zoomedVisible);
    const Raw zoomed = windowPixels();

    app.press(app.menuEntry("View", "Fit To Window"));
    EXPECT_TRUE(area()->visibleRect() == Rect<double>(0, 0, 20, 10));
    EXPECT_FALSE(area()->fitImageCmd()->isActive());
    EXPECT_FALSE(app.isSensitive(app.menuEntry("View", "Fit To Window")));
    EXPECT_TRUE(undoAvailable());

    app.press(app.menuEntry("Edit", "Undo"));
    // The view is now what was visible, not what was asked for.
    EXPECT_TRUE(area()->viewRect() == zoomedVisible);
    expectRect(area()->visibleRect(), zoomedVisible.p1().x(), zoomedVisible.p1().y(),
               zoomedVisible.p2().x(), zoomedVisible.p2().y());
    const Raw back = windowPixels();
    EXPECT_TRUE(back == zoomed) << back.firstDifference(zoomed);
}

TEST_F(ViewCmds, RepaintAsksEveryCallbackForTheVisibleRectangle)
{
    startWindow();
    areaZoom();
    dragBand(41, 21, 60, 40, 140, 70);
    ASSERT_TRUE(undoAvailable());
    const std::size_t calls = picture.calls.size();
    app.press(app.menuEntry("View", "Repaint"));
    ASSERT_EQ(picture.calls.size(), calls + 1);
    ASSERT_EQ(picture.calls.back().size(), 1u);
    EXPECT_TRUE(picture.calls.back()[0] == area()->visibleRect());
    // The repaint cleared the screen, which cannot be undone.
    EXPECT_FALSE(undoAvailable());
}

class Background : public ViewCmds {
protected:
    // A resource directory with the sample colour and font tables and the given standard file.
    std::string makeResources(const std::string& standard)
    {
        if (dir.path().empty())
            return {};
        const fs::path sample = fs::path(CORVANE_SOURCE_DIR) / "resources";
        fs::copy_file(sample / "GRAPHrgb.txt", dir.file("GRAPHrgb.txt"));
        fs::copy_file(sample / "GRAPHFonts.ft", dir.file("GRAPHFonts.ft"));
        dir.write("GRAPHStandardResource.rsc", standard);
        return dir.path();
    }
    drel_test::TempDir dir{"view"};
};

TEST_F(Background, TheBackgroundColourComesFromTheResourceFile)
{
    startWindow(makeResources("DrawAreaBackgroundColor: yellow\n"));
    const int background = area()->findColor("Background");
    ASSERT_NE(background, 0);
    EXPECT_EQ(area()->clearScreenCmd()->background(), background);
    EXPECT_EQ(area()->getColor(background)->colorName, "yellow");
    Raw w = windowPixels();
    EXPECT_EQ(w.at(0, 0), pixelOf(background));  // between the cells
    EXPECT_TRUE(w == pixmapPixels());
    // Outside a repaint CLEARID draws in it too.
    area()->fillColorRectangle(drel::CLEARID, Rect<double>(0, 0, 20, 10));
    w = windowPixels();
    EXPECT_EQ(w.count(pixelOf(background)), 201 * 101);
}

TEST_F(Background, WithoutTheKeyTheWidgetsBackgroundIsUsed)
{
    startWindow(makeResources("Other: 1\n"));
    EXPECT_EQ(area()->findColor("Background"), 0);
    EXPECT_EQ(area()->clearScreenCmd()->background(), 0);
    EXPECT_EQ(windowPixels().at(0, 0), backgroundPixel());
}

TEST_F(Background, AnUnknownBackgroundColourIsReportedAndIgnored)
{
    const std::string resources = makeResources("DrawAreaBackgroundColor: no such colour\n");
    testing::internal::CaptureStderr();
    startWindow(resources);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no such colour not in your rgb.txt-File\n"), std::string::npos) << err;
    EXPECT_EQ(area()->clearScreenCmd()->background(), 0);
    EXPECT_EQ(windowPixels().at(0, 0), backgroundPixel());
}

TEST_F(ViewCmds, BusyCursorComesAndGoes)
{
    startWindow();
    const Cursor watch = drel::setBusyCursor(area()->drawingWidget(), 150);
    EXPECT_NE(watch, static_cast<Cursor>(None));
    XSync(display(), False);
    drel::clearBusyCursor(area()->drawingWidget(), watch);
    XSync(display(), False);
    // The window still takes the commands' own cursors afterwards.
    areaZoom();
    dragBand(41, 21, 60, 40, 140, 70);
    EXPECT_TRUE(area()->areaZoomCmd()->isActive());
}

}  // namespace
