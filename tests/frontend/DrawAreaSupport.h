#ifndef CORVANE_TESTS_DRAWAREASUPPORT_H
#define CORVANE_TESTS_DRAWAREASUPPORT_H
// The program's window with a small test client that draws a checkerboard in world
// coordinates, and helpers to read the drawing area's window and pixmap back.

#include <gtest/gtest.h>  // before the X headers, whose macros clash with it

#include "frontend/ClientInterface.h"
#include "framework/Cmd.h"
#include "frontend/DrawArea.h"
#include "tests/support/GuiFixture.h"

#include <X11/Xlib.h>

#include <functional>
#include <string>
#include <vector>

namespace drel_test {

// Raw pixel values of a window or pixmap, row by row.
struct Raw {
    int width = 0;
    int height = 0;
    std::vector<unsigned long> px;
    unsigned long at(int x, int y) const { return px[static_cast<std::size_t>(y) * width + x]; }
    long count(unsigned long value) const;
    bool operator==(const Raw& o) const { return width == o.width && height == o.height && px == o.px; }
    // First differing position as text, for failure messages.
    std::string firstDifference(const Raw& o) const;
};
Raw readDrawable(Display* display, Drawable d, int width, int height);

// Draws world cells [i, i+1] x [j, j+1] of the world (0, 0)-(20, 10), each shrunk by a tenth on
// every side so that neighbours never share pixels, in two colours like a checkerboard; only the
// cells that meet the areas it is given.
struct Checkerboard {
    int dark = 0;
    int light = 0;
    std::vector<std::vector<drel::Rect<double>>> calls;
    std::function<void()> extra;  // run inside every repaint

    void registerColours();
    static void repaint(drel::RectItem<double>* areas, void* self);
};

class TestClient : public drel::ClientInterface {
public:
    int hasDisplayArea() override { return 0; }
    int init() override
    {
        if (onInit)
            onInit();
        return 1;
    }
    void button1Press(drel::Point<double> p) override { presses1.push_back(p); }
    void button3Press(drel::Point<double> p) override { presses3.push_back(p); }
    void button1Motion(drel::Point<double> p) override { motions1.push_back(p); }

    std::function<void()> onInit;
    std::vector<drel::Point<double>> presses1, presses3, motions1;
};

// The window comes up with the repository's resources (or `resourceDirectory`), the test client
// registers the checkerboard in init, and the drawing widget is sized to 201 x 101 pixels with the
// world (0, 0)-(20, 10), y up: ten pixels per world unit, world y = (100 - pixel y) / 10.
class DrawAreaFixture : public ::testing::Test {
protected:
    void startWindow(const std::string& resourceDirectory = "", bool registerPicture = true);
    void TearDown() override;

    drel::DrawArea* area() const { return drel::theDrawArea; }
    Display* display() const { return app.display(); }
    Window window() const { return XtWindow(area()->drawingWidget()); }
    // Makes the drawing widget exactly width x height pixels.
    void sizeCanvas(int width, int height);
    Raw windowPixels();
    Raw pixmapPixels();
    // The window's picture after a full repaint of the same view.
    Raw repaintedPixels();
    unsigned long pixelOf(int colourId) const;
    unsigned long backgroundPixel() const;

    // Real pointer input through XTest, in the drawing widget's pixel coordinates.
    void pointerTo(int x, int y);
    void button(unsigned int b, bool press);

    GuiApp app;
    TestClient* client = nullptr;
    Checkerboard picture;
};

}  // namespace drel_test

#endif
