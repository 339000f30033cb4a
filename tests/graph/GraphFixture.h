#ifndef CORVANE_TESTS_GRAPHFIXTURE_H
#define CORVANE_TESTS_GRAPHFIXTURE_H
// The program's window with a graph client, its own resource directory (the repository's colour
// and font tables plus the test's own "StandardResource.rsc", if any) and a drawing widget of
// 201 x 201 pixels showing the world (0, 0)-(100, 100) with y downwards: two pixels per unit.

#include <gtest/gtest.h>  // before the X headers, whose macros clash with it

#include "frontend/DrawArea.h"
#include "graph/EdgeInformation.h"
#include "graph/GraphInformation.h"
#include "tests/support/GuiFixture.h"
#include "graph/NodeInformation.h"
#include "graph/Plexor.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <string>

namespace drel_test {

class TestPlexor : public drel::Plexor {
public:
    TestPlexor(int nodeCategories = 20, int edgeCategories = 1)
        : Plexor(nodeCategories, edgeCategories)
    {
    }
    int hasDisplayArea() override { return 0; }
};

class GraphFixture : public ::testing::Test {
protected:
    // rsc: contents of "GRAPHStandardResource.rsc"; null leaves the file out.
    void start(const char* rsc, drel::Plexor* client = nullptr);

    drel::Plexor* plexor() const { return drel::thePlexor; }
    drel::NodeInformation* nodes() const
    {
        return plexor()->graphInformation()->nodeInformation();
    }
    drel::EdgeInformation* edges() const
    {
        return plexor()->graphInformation()->edgeInformation();
    }
    drel::DrawArea* area() const { return drel::theDrawArea; }

    // Window pixel of a world point.
    int px(double x) const { return area()->worldToDeviceX(x); }
    int py(double y) const { return area()->worldToDeviceY(y); }
    Pixels pixels();
    // 0xRRGGBB of the pixel under a world point.
    std::uint32_t at(double x, double y);
    std::uint32_t colour(const char* name) const { return colourOf(app.display(), name); }
    // 0xRRGGBB of the drawing widget's own background.
    std::uint32_t widgetBackground() const;
    // Clears the canvas the way a repaint starts.
    void clear();

    GuiApp app;
    TempDir dir{"graph"};
};

}  // namespace drel_test

#endif
