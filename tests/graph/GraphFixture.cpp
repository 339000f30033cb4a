/*
 * Starts the program's window for a graph test and reads its canvas back as colours. start() fills
 * the directory and points the resource lookup there before the program starts, then sizes the
 * canvas and sets the world that px() and py() convert from. The pixel readers process pending
 * events first, so earlier drawing shows.
 */
#include "GraphFixture.h"

#include "frontend/core/ResourceFile.h"

#include <Xm/Xm.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace drel_test {

void GraphFixture::start(const char* rsc, drel::Plexor* client)
{
    ASSERT_FALSE(dir.path().empty());
    const fs::path resources = fs::path(CORVANE_SOURCE_DIR) / "resources";
    fs::copy_file(resources / "GRAPHrgb.txt", dir.file("GRAPHrgb.txt"));
    fs::copy_file(resources / "GRAPHFonts.ft", dir.file("GRAPHFonts.ft"));
    if (rsc)
        dir.write("GRAPHStandardResource.rsc", rsc);
    drel::ResourceFile::setLocationForTesting("GRAPH", dir.path().c_str());

    app.start(client ? client : new TestPlexor);
    ASSERT_NE(area(), nullptr);
    ASSERT_NE(plexor(), nullptr);

    Widget canvas = area()->drawingWidget();
    // The shell grows or shrinks by what the canvas is off: a canvas 180 wide in a shell of 300
    // makes the shell 321. The layout may answer differently, hence several rounds.
    for (int round = 0; round < 6; ++round) {
        app.processEvents();
        Dimension cw = 0, ch = 0, sw = 0, sh = 0;
        XtVaGetValues(canvas, XmNwidth, &cw, XmNheight, &ch, nullptr);
        if (cw == 201 && ch == 201)
            break;
        XtVaGetValues(app.shell(), XmNwidth, &sw, XmNheight, &sh, nullptr);
        XtVaSetValues(app.shell(), XmNwidth, sw + (201 - cw), XmNheight, sh + (201 - ch), nullptr);
    }
    area()->setWorld(drel::Rect<double>(0, 0, 100, 100), false);
    app.processEvents();
    ASSERT_EQ(area()->deviceRect().p2().x(), 200);
    ASSERT_EQ(area()->deviceRect().p2().y(), 200);
    ASSERT_EQ(px(50), 100);
    ASSERT_EQ(py(50), 100);
}

Pixels GraphFixture::pixels()
{
    app.processEvents();
    return app.grab(area()->drawingWidget());
}

std::uint32_t GraphFixture::at(double x, double y)
{
    const Pixels p = pixels();
    // 0xFFFFFFFF is no 0xRRGGBB value, so a failed grab matches no colour.
    return p.empty() ? 0xFFFFFFFF : p.at(px(x), py(y));
}

std::uint32_t GraphFixture::widgetBackground() const
{
    Pixel background = 0;
    XtVaGetValues(area()->drawingWidget(), XmNbackground, &background, nullptr);
    XColor c{};
    c.pixel = background;
    XQueryColor(app.display(), DefaultColormap(app.display(), DefaultScreen(app.display())), &c);
    // X colour channels have 16 bits; the upper eight are kept, so 0xFFFF becomes 0xFF.
    return (static_cast<std::uint32_t>(c.red >> 8) << 16) | (static_cast<std::uint32_t>(c.green >> 8) << 8)
           | (c.blue >> 8);
}

void GraphFixture::clear()
{
    area()->clearScreen();
    app.processEvents();
}

}  // namespace drel_test
