// The picture model's repaints must leave exactly the pixels that drawing every node and edge one
// primitive at a time leaves: the reference below is that plain drawing (every edge in list
// order, then every visible node in number order, each through the single primitives), run as
// repaint callbacks in place of the model's own. Both go through the same views: the whole
// world, zooms down to nodes of many pixels and up to nodes far smaller than a pixel, and scrolls
// whose strips repaint only part of the window.

#include "GraphFixture.h"

#include "graph/AreaTests.h"
#include "frontend/DrawContext.h"
#include "frontend/core/PrimitiveWriter.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace drel;
using drel_test::GraphFixture;
using drel_test::Pixels;

namespace {

// Filled and outlined circles and squares, one category with numbers, and two edge categories.
const char* const looks = "Nodes 1: red white TimesMedium -nyy -Red\n"
                          "Nodes 2: green white TimesMedium -nyn -Green\n"
                          "Nodes 3: blue white TimesMedium -nny -Blue\n"
                          "Nodes 4: black white TimesMedium -nnn -Black\n"
                          "Nodes 5: yellow black TimesMedium -yyy -Yellow\n"
                          "Nodes 6: purple white TimesMedium -yyn -Purple\n"
                          "Edges 1: orange -Orange\n"
                          "Edges 2: magenta -Magenta\n";

void referenceNodes(RectItem<double>* areas, void* clientData)
{
    const auto* nodes = static_cast<const NodeInformation*>(clientData);
    const AreaList list(static_cast<const Rect<double>*>(areas));
    if (list.empty())
        return;
    for (int i = 1; i <= nodes->count(); ++i) {
        const Node* node = nodes->node(i);
        if (node && node->visible && list.overlapsBox(node->x, node->y, node->category->radius()))
            node->category->draw(i, node->x, node->y, node->secondCategory);
    }
}

void referenceEdges(RectItem<double>* areas, void* clientData)
{
    const auto* edges = static_cast<const EdgeInformation*>(clientData);
    const AreaList list(static_cast<const Rect<double>*>(areas));
    if (list.empty() || !edges->adjacencyList())
        return;
    const NodeInformation& nodes = *edges->nodeInformation();
    edges->adjacencyList()->forEach([&](const Edge& edge) {
        const Node* a = nodes.node(edge.from);
        const Node* b = nodes.node(edge.to);
        if (a && b && list.meetsSegment(a->x, a->y, b->x, b->y))
            theDrawArea->drawLine(edge.category->contextId(), a->x, a->y, b->x, b->y);
    });
}

// Every primitive handed to the writer, one line each.
class LoggingWriter : public PrimitiveWriter {
public:
    static LoggingWriter* last;
    LoggingWriter() { last = this; }
    bool isPrinting() const override { return printing; }
    void writeLine(int id, double x1, double y1, double x2, double y2) override
    {
        log << "line " << id << ' ' << x1 << ' ' << y1 << ' ' << x2 << ' ' << y2 << '\n';
    }
    void writeFillCircle(int id, double x, double y, double r) override { circle("fillcircle", id, x, y, r); }
    void writeCircle(int id, double x, double y, double r) override { circle("circle", id, x, y, r); }
    void writeRectangle(int id, const Rect<double>& r) override { rect("rectangle", id, r); }
    void writeFillRectangle(int id, const Rect<double>& r) override { rect("fillrectangle", id, r); }
    void writeFillPolygon(int id, const double* xy, int corners) override
    {
        log << "fillpolygon " << id;
        for (int i = 0; i < 2 * corners; ++i)
            log << ' ' << xy[i];
        log << '\n';
    }
    void writeString(int id, const char* text, const Rect<double>& box, int, int count, float) override
    {
        log << "string " << text << ' ' << count << ' ';
        rect("", id, box);
    }
    void writeColorLine(int id, double x1, double y1, double x2, double y2) override
    {
        log << "colorline ";
        writeLine(id, x1, y1, x2, y2);
    }
    void writeColorFillCircle(int id, double x, double y, double r) override { circle("colorfillcircle", id, x, y, r); }
    void writeColorCircle(int id, double x, double y, double r) override { circle("colorcircle", id, x, y, r); }
    void writeColorFillRectangle(int id, const Rect<double>& r) override { rect("colorfillrectangle", id, r); }
    void writeBackground(int colorId) override { log << "background " << colorId << '\n'; }
    void setBackgroundName(const char*) override {}

    bool printing = false;
    std::ostringstream log;

private:
    void circle(const char* what, int id, double x, double y, double r)
    {
        log << what << ' ' << id << ' ' << x << ' ' << y << ' ' << r << '\n';
    }
    void rect(const char* what, int id, const Rect<double>& r)
    {
        log << what << ' ' << id << ' ' << r.p1().x() << ' ' << r.p1().y() << ' ' << r.p2().x() << ' '
            << r.p2().y() << '\n';
    }
};
LoggingWriter* LoggingWriter::last = nullptr;

struct Shot {
    std::string step;
    Pixels window;
    Pixels pixmap;
};

// Where two pictures first differ, for the failure message.
std::string firstDifference(const Pixels& a, const Pixels& b)
{
    if (a.width != b.width || a.height != b.height)
        return "sizes differ";
    long differing = 0;
    std::string first;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y) && differing++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return std::to_string(differing) + " pixels differ, first at " + first;
}

class RepaintEquivalence : public GraphFixture {
protected:
    // A random tree: node k hangs below an earlier node, one layout unit lower on average,
    // in random categories; some nodes carry a second category's mark, some are invisible,
    // the two edge categories alternate in runs.
    void buildTree(int count, double width, double height, unsigned seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> x(0, width), y(0, height);
        std::uniform_int_distribution<int> look(1, 6), mark(1, 40);
        nodes()->setNodeCount(count);
        for (int i = 1; i <= count; ++i) {
            const int second = mark(random) <= 3 ? look(random) : -1;
            nodes()->setNode(look(random), i, x(random), y(random), mark(random) != 1, second);
        }
        for (int i = 2; i <= count; ++i) {
            const int parent = std::uniform_int_distribution<int>(std::max(1, i - 50), i - 1)(random);
            edges()->draw((i / 7) % 2 + 1, parent, i);
        }
    }

    void useReference(bool on)
    {
        RepaintCallback model[2] = {&NodeInformation::repaint, &EdgeInformation::repaint};
        RepaintCallback reference[2] = {&referenceNodes, &referenceEdges};
        void* data[2] = {nodes(), edges()};
        RepaintCallback* add = on ? reference : model;
        RepaintCallback* remove = on ? model : reference;
        // Nodes first, so that edges are repainted first and lie under the nodes.
        for (int i = 0; i < 2; ++i)
            area()->addRepaintCallback(add[i], data[i]);
        for (int i = 0; i < 2; ++i)
            area()->removeRepaintCallback(remove[i], data[i]);
    }

    void shoot(std::vector<Shot>& shots, const std::string& step)
    {
        app.processEvents();
        const Rect<int> device = area()->deviceRect();
        shots.push_back(Shot{step, app.grab(area()->drawingWidget()),
                             drel_test::grabPixmap(app.display(), area()->pixmap(),
                                                   device.p2().x() + 1, device.p2().y() + 1)});
    }

    // The views every picture goes through; each leaves a shot.
    std::vector<Shot> run(const Rect<double>& world)
    {
        std::vector<Shot> shots;
        area()->setWorld(world, false);
        shoot(shots, "whole world");
        area()->repaint();
        shoot(shots, "Repaint");
        const double w = world.width(), h = world.height();
        const double cx = world.p1().x() + 0.43 * w, cy = world.p1().y() + 0.57 * h;
        for (double part : {0.4, 0.1, 0.03, 0.01}) {
            const std::string name = "zoom to " + std::to_string(part);
            area()->setViewRect(Rect<double>(cx - part * w / 2, cy - part * h / 2,
                                             cx + part * w / 2, cy + part * h / 2));
            area()->rescale(RESCALE_ZOOM);
            shoot(shots, name);
            // Diagonal scrolls: two strips each, one of them by a fraction of a pixel.
            area()->translateView(0.1 * part * w, 0.1 * part * h);
            area()->rescale(RESCALE_SCROLL);
            shoot(shots, name + ", scrolled by 10 %");
            area()->translateView(-0.0371 * part * w, 0.0213 * part * h);
            area()->rescale(RESCALE_SCROLL);
            shoot(shots, name + ", scrolled back a little");
        }
        return shots;
    }

    void expectSamePictures(const Rect<double>& world)
    {
        useReference(true);
        const std::vector<Shot> expected = run(world);
        useReference(false);
        const std::vector<Shot> actual = run(world);
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            EXPECT_TRUE(actual[i].window.rgb == expected[i].window.rgb)
                << actual[i].step << ": window, " << firstDifference(actual[i].window, expected[i].window);
            EXPECT_TRUE(actual[i].pixmap.rgb == expected[i].pixmap.rgb)
                << actual[i].step << ": pixmap, " << firstDifference(actual[i].pixmap, expected[i].pixmap);
        }
        // Not a blank canvas compared with itself.
        const std::uint32_t background = widgetBackground();
        EXPECT_LT(expected[0].window.count(background), long(expected[0].window.rgb.size()));
    }

    void setRadius(double r)
    {
        for (int i = 1; i <= plexor()->maxNodeCategories(); ++i)
            plexor()->nodeCategory(i)->setRadius(r);
    }
};

TEST_F(RepaintEquivalence, SmallTreeFromLargeNodesToDots)
{
    start(looks, new drel_test::TestPlexor(6, 2));
    setRadius(1.5);
    buildTree(2500, 600, 360, 1);
    expectSamePictures(Rect<double>(-5, -5, 605, 365));
}

TEST_F(RepaintEquivalence, DenseTreeOfNodesSmallerThanAPixel)
{
    // Thousands of nodes on a few hundred pixels: many of them, of different colours, fall on
    // the same pixel, and the last one drawn must win.
    start(looks, new drel_test::TestPlexor(6, 2));
    setRadius(0.4);
    buildTree(12000, 2000, 1300, 2);
    expectSamePictures(Rect<double>(0, 0, 2000, 1300));
}

TEST_F(RepaintEquivalence, WideDashedEdgesAndCategoriesOfDifferentSizes)
{
    start(looks, new drel_test::TestPlexor(6, 2));
    setRadius(2);
    plexor()->nodeCategory(2)->setRadius(0.7);
    plexor()->nodeCategory(4)->setRadius(5);
    DrawContext* dashed = area()->getContext(plexor()->edgeCategory(2)->contextId());
    ASSERT_NE(dashed, nullptr);
    dashed->lineWidth = 0.6;
    dashed->lineStyle = LineOnOffDash;
    dashed->dirty = true;
    DrawContext* wide = area()->getContext(plexor()->edgeCategory(1)->contextId());
    wide->lineWidth = 0.3;
    wide->capStyle = CapProjecting;
    wide->dirty = true;
    buildTree(800, 400, 300, 3);
    expectSamePictures(Rect<double>(0, 0, 400, 300));
}

}  // namespace

TEST_F(RepaintEquivalence, PrintingStillGetsEveryPrimitiveInItsOrder)
{
    DrawArea::setPostscriptFactory(
        []() -> std::unique_ptr<PrimitiveWriter> { return std::make_unique<LoggingWriter>(); });
    start(looks, new drel_test::TestPlexor(6, 2));
    DrawArea::setPostscriptFactory(nullptr);
    LoggingWriter* writer = LoggingWriter::last;
    ASSERT_NE(writer, nullptr);
    setRadius(1);
    buildTree(5000, 1000, 600, 4);
    const Rect<double> world(0, 0, 1000, 600);
    // The whole picture and a part of it, as the plain drawing and as the model prints them.
    auto print = [&](bool reference) {
        useReference(reference);
        std::string log;
        for (const Rect<double>& view : {world, Rect<double>(400, 250, 480, 300)}) {
            area()->setWorld(world, false);
            area()->setViewRect(view);
            area()->rescale(RESCALE_ZOOM);
            writer->log.str("");
            writer->printing = true;
            area()->repaint();
            writer->printing = false;
            log += writer->log.str() + "--\n";
        }
        return log;
    };
    const std::string expected = print(true);
    EXPECT_GT(std::count(expected.begin(), expected.end(), '\n'), 1000);
    EXPECT_TRUE(print(false) == expected);
}
