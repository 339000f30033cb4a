/*
 * Starts the program around a test client, drives it with synthetic pointer input and reads
 * windows and pixmaps back as plain pixel values. startWindow has to run first: colours and
 * callback are registered inside the client's init, and the canvas gets its fixed size once the
 * shell exists. After that the input helpers run the event loop behind their request and the pixel
 * readers run it before they copy, so a test sees the outcome of its last step. The checkerboard
 * callback draws and also logs the areas it received.
 */
#include "DrawAreaSupport.h"

#include "frontend/DrawColor.h"
#include "frontend/core/ResourceFile.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <Xm/Xm.h>

#include <algorithm>

namespace drel_test {

using drel::Rect;
using drel::theDrawArea;

long Raw::count(unsigned long value) const
{
    return static_cast<long>(std::count(px.begin(), px.end(), value));
}

std::string Raw::firstDifference(const Raw& o) const
{
    // Sizes are compared first because the loop indexes both pixel vectors with this picture's
    // coordinates, which would run past the end of a smaller one.
    if (width != o.width || height != o.height)
        return "sizes differ: " + std::to_string(width) + "x" + std::to_string(height) + " and "
               + std::to_string(o.width) + "x" + std::to_string(o.height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (at(x, y) != o.at(x, y))
                return "first difference at " + std::to_string(x) + "," + std::to_string(y);
    return "equal";
}

Raw readDrawable(Display* display, Drawable d, int width, int height)
{
    Raw out;
    XSync(display, False);
    XImage* image = XGetImage(display, d, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return out;
    out.width = width;
    out.height = height;
    out.px.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.px.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return out;
}

void Checkerboard::registerColours()
{
    dark = theDrawArea->addColor("navy", "Dark");
    light = theDrawArea->addColor("orange", "Light");
}

void Checkerboard::repaint(drel::RectItem<double>* first, void* self)
{
    auto* me = static_cast<Checkerboard*>(self);
    auto* areas = static_cast<Rect<double>*>(first);
    std::vector<Rect<double>> list;
    // The areas end at the first empty rectangle, or after four of them; the bound is tested first
    // so that a fifth is not read.
    for (int k = 0; k < 4 && !areas[k].isEmpty(); ++k)
        list.push_back(areas[k]);
    me->calls.push_back(list);
    for (int i = 0; i < 20; ++i) {
        for (int j = 0; j < 10; ++j) {
            const Rect<double> cell(i, j, i + 1, j + 1);
            bool meets = false;
            for (const Rect<double>& a : list)
                meets = meets || cell.overlaps(a);
            // At ten pixels per unit cell 0 spans pixels 1 to 9 and cell 1 pixels 11 to 19, so
            // pixel 10 stays background. Cell (0, 0) is light, (1, 0) dark.
            if (meets)
                theDrawArea->fillColorRectangle((i + j) % 2 ? me->dark : me->light,
                                                Rect<double>(i + 0.1, j + 0.1, i + 0.9, j + 0.9));
        }
    }
    if (me->extra)
        me->extra();
}

void DrawAreaFixture::startWindow(const std::string& resourceDirectory, bool registerPicture)
{
    drel::ResourceFile::setLocationForTesting(
        "GRAPH", resourceDirectory.empty() ? CORVANE_SOURCE_DIR "/resources/" : resourceDirectory.c_str());
    client = new TestClient;
    client->onInit = [this, registerPicture] {
        picture.registerColours();
        if (registerPicture)
            theDrawArea->addRepaintCallback(&Checkerboard::repaint, &picture);
        theDrawArea->setWorld(Rect<double>(0, 0, 20, 10), true);
    };
    app.start(client);
    ASSERT_NE(app.shell(), nullptr);
    // Away from the screen's edges, so that the pointer can leave the window on every side.
    XtVaSetValues(app.shell(), XmNx, 300, XmNy, 300, nullptr);
    sizeCanvas(201, 101);
}

void DrawAreaFixture::TearDown()
{
    // The button state belongs to the X server and outlasts the test, so a press left over from a
    // test that ended early would reach the next one.
    if (display())
        XTestFakeButtonEvent(display(), 1, False, 0);
}

void DrawAreaFixture::sizeCanvas(int width, int height)
{
    Widget canvas = area()->drawingWidget();
    // Each round corrects the shell by what the canvas still lacks: a canvas of 180 in a shell of
    // 230 needs 21 more for 201, so the shell becomes 251. The layout is measured again after
    // events are processed.
    for (int round = 0; round < 6; ++round) {
        app.processEvents();
        Dimension cw = 0, ch = 0, sw = 0, sh = 0;
        XtVaGetValues(canvas, XmNwidth, &cw, XmNheight, &ch, nullptr);
        if (cw == width && ch == height)
            break;
        XtVaGetValues(app.shell(), XmNwidth, &sw, XmNheight, &sh, nullptr);
        XtVaSetValues(app.shell(), XmNwidth, sw + (width - cw), XmNheight, sh + (height - ch),
                      nullptr);
    }
    app.processEvents();
    // p2 is the last pixel, not one past it: a width of 201 gives 200.
    ASSERT_EQ(area()->deviceRect().p2().x(), width - 1);
    ASSERT_EQ(area()->deviceRect().p2().y(), height - 1);
}

Raw DrawAreaFixture::windowPixels()
{
    app.processEvents();
    const drel::Rect<int> d = area()->deviceRect();
    return readDrawable(display(), window(), d.p2().x() + 1, d.p2().y() + 1);
}

Raw DrawAreaFixture::pixmapPixels()
{
    app.processEvents();
    const drel::Rect<int> d = area()->deviceRect();
    return readDrawable(display(), area()->pixmap(), d.p2().x() + 1, d.p2().y() + 1);
}

Raw DrawAreaFixture::repaintedPixels()
{
    area()->repaint();
    return windowPixels();
}

unsigned long DrawAreaFixture::pixelOf(int colourId) const
{
    return area()->getColor(colourId)->pixel;
}

unsigned long DrawAreaFixture::backgroundPixel() const
{
    Pixel background = 0;
    XtVaGetValues(area()->drawingWidget(), XmNbackground, &background, nullptr);
    return background;
}

void DrawAreaFixture::pointerTo(int x, int y)
{
    int rx = 0, ry = 0;
    Window child = None;
    // XTest takes root window coordinates; x and y may lie outside the canvas, even below zero, as
    // when a drag leaves the window.
    XTranslateCoordinates(display(), window(), DefaultRootWindow(display()), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(display(), -1, rx, ry, 0);
    XSync(display(), False);
    app.processEvents();
}

void DrawAreaFixture::button(unsigned int b, bool press)
{
    XTestFakeButtonEvent(display(), b, press ? True : False, 0);
    XSync(display(), False);
    app.processEvents();
}

}  // namespace drel_test
