// The graph client in the program's window: categories from the resource file, the "View"
// entries and node selection with button 1.

#include "GraphFixture.h"

#include "frontend/DrawColor.h"
#include "frontend/DrawContext.h"
#include "graph/EdgeListPopup.h"
#include "graph/NodeListPopup.h"
#include "graph/NodeSelection.h"

#include <X11/Xlib.h>

#include <string>
#include <vector>

using namespace drel;
using drel_test::GraphFixture;
using drel_test::TestPlexor;

namespace {

// Checks which look each node and edge category ends up with after start(), where the client's
// menu entries sit, and which node a press of button 1 selects. The category tests flatten a
// category and the two drawing contexts it refers to into one record and compare it field by field
// with an expected one. Each test calls start() before it uses plexor(), area() or nodes(), and
// the text passed there stands for the resource file. Values are settled per field: the resource
// entry first, then the client's own default, then the built-in look.
struct Look {
    std::string name;
    std::string color;
    std::string fontColor;
    std::string font;
    bool numbers;
    bool filled;
    bool circles;
    bool hidden;
};

// A context that cannot be found shows up as "?" in the colour or font, so the comparison fails
// with a readable value instead of dereferencing null. The category itself is not checked here;
// expectLook() does that first.
Look lookOf(const NodeCategory* c)
{
    const DrawContext* shape = theDrawArea->getContext(c->contextId());
    const DrawContext* font = theDrawArea->getContext(c->fontContextId());
    return Look{c->name(),
                shape ? shape->color->colorName : "?",
                font ? font->color->colorName : "?",
                font ? font->fontName : "?",
                c->showNumbers(),
                c->filled(),
                c->circles(),
                c->hidden()};
}

// The null check returns from this helper before lookOf() touches the pointer; the calling test
// carries on. The fields are compared one by one so that a failure names the one that differs.
void expectLook(const NodeCategory* c, const Look& want, const std::string& what)
{
    ASSERT_NE(c, nullptr) << what;
    const Look got = lookOf(c);
    EXPECT_EQ(got.name, want.name) << what;
    EXPECT_EQ(got.color, want.color) << what;
    EXPECT_EQ(got.fontColor, want.fontColor) << what;
    EXPECT_EQ(got.font, want.font) << what;
    EXPECT_EQ(got.numbers, want.numbers) << what;
    EXPECT_EQ(got.filled, want.filled) << what;
    EXPECT_EQ(got.circles, want.circles) << what;
    EXPECT_EQ(got.hidden, want.hidden) << what;
}

}  // namespace

TEST_F(GraphFixture, WithoutResourceFileEveryCategoryHasTheBuiltInLook)
{
    start(nullptr);
    ASSERT_EQ(plexor()->maxNodeCategories(), 20);
    ASSERT_EQ(plexor()->maxEdgeCategories(), 1);
    // Categories are numbered from 1, so the numbers just outside the range 1 to 20 must give null
    // rather than a neighbour's category.
    EXPECT_EQ(plexor()->nodeCategory(0), nullptr);
    EXPECT_EQ(plexor()->nodeCategory(21), nullptr);
    for (int i = 1; i <= 20; ++i) {
        const std::string key = "Nodes " + std::to_string(i);
        const NodeCategory* c = plexor()->nodeCategory(i);
        // The four flags are numbers, filled, circles and hidden, in that order: the built-in look
        // is an outlined circle without numbers, and it is shown.
        expectLook(c, Look{key, "black", "gray50", "TimesMedium", false, false, true, false}, key);
        EXPECT_EQ(c->radius(), 0.0);
        EXPECT_FLOAT_EQ(c->innerFactor(), 0.5f);
        // Category looks are edited in the category popups, not in the chooser.
        EXPECT_EQ(area()->findContext(("Node-Color " + key).c_str()), c->contextId());
        EXPECT_EQ(area()->findContext(("Font-Color " + key).c_str()), c->fontContextId());
        // This is the context's own hidden flag, not the category's: the category is expected to
        // be visible just above, while both of its contexts are hidden.
        EXPECT_TRUE(area()->getContext(c->contextId())->hidden);
        EXPECT_TRUE(area()->getContext(c->fontContextId())->hidden);
    }
    const EdgeCategory* e = plexor()->edgeCategory(1);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->name(), "Edges 1");
    EXPECT_FALSE(e->hidden());
    const DrawContext* context = area()->getContext(e->contextId());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->name, "Edge-Color Edges 1");
    EXPECT_EQ(context->color->colorName, "blue");
    EXPECT_EQ(context->lineWidth, 0.0);
    EXPECT_EQ(context->lineStyle, LineSolid);
    EXPECT_TRUE(context->hidden);
    EXPECT_EQ(plexor()->edgeCategory(2), nullptr);
}

TEST_F(GraphFixture, ResourceEntriesSetOnlyWhatTheyGive)
{
    // A node entry gives colour, font colour, font, flags and name in that order, and an edge
    // entry just colour and name. A "-" or a missing field keeps the default. "Nodes 2" thus
    // becomes green with white TimesBold, "-yyn" turns numbers and filled on and circles off, and
    // the name is "Best node".
    start("Nodes 1: red\n"
          "Nodes 2: green white TimesBold -yyn -Best node\n"
          "Nodes 3: - - - - Open\n"
          "Nodes 4: blue - - -nyy --Secret stuff\n"
          "Nodes 5: - - - -YYN -A b c d e f\n"
          "Nodes 6: -\n"
          "Nodes 7: yellow\tblack   HelveticaBold -y\n"
          "Nodes 8: - - - --- -\n"
          "Nodes 9: - - - - -x\n"
          "Nodes 10: red - - - - Foo\n"
          "Edges 1: red -Tree edges\n"
          "Edges 2: - --Hidden one\n"
          "Edges 3: magenta\n"
          "Edges 4: - - Bar\n",
          new TestPlexor(11, 4));

    // Entry 4 shows the doubled dash: "--Secret stuff" hides the category and neither dash stays
    // in the name. Entry 7 mixes a tab with several spaces and gives one flag letter, so numbers
    // goes on while filled and circles keep their defaults. The dashes of entry 8 change no flag.
    // Category 11 has no entry and must look built in.
    const struct {
        int i;
        Look look;
    } cases[] = {
        {1, {"Nodes 1", "red", "gray50", "TimesMedium", false, false, true, false}},
        {2, {"Best node", "green", "white", "TimesBold", true, true, false, false}},
        // Without its leading "-" a name loses its first character all the same.
        {3, {"pen", "black", "gray50", "TimesMedium", false, false, true, false}},
        {4, {"Secret stuff", "blue", "gray50", "TimesMedium", false, true, true, true}},
        // At most eight fields: four words of name.
        {5, {"A b c d", "black", "gray50", "TimesMedium", true, true, false, false}},
        {6, {"Nodes 6", "black", "gray50", "TimesMedium", false, false, true, false}},
        {7, {"Nodes 7", "yellow", "black", "HelveticaBold", true, false, true, false}},
        {8, {"Nodes 8", "black", "gray50", "TimesMedium", false, false, true, false}},
        {9, {"x", "black", "gray50", "TimesMedium", false, false, true, false}},
        // A lone "-" as the first word of the name means the default, whatever follows.
        {10, {"Nodes 10", "red", "gray50", "TimesMedium", false, false, true, false}},
        {11, {"Nodes 11", "black", "gray50", "TimesMedium", false, false, true, false}},
    };
    for (const auto& c : cases)
        expectLook(plexor()->nodeCategory(c.i), c.look, "Nodes " + std::to_string(c.i));

    // Edge names follow the same rules as node names: the second dash of "--Hidden one" hides the
    // category, and the lone "-" of entry 4 keeps "Edges 4" although "Bar" follows.
    const struct {
        int j;
        const char* name;
        const char* color;
        bool hidden;
    } edgeCases[] = {
        {1, "Tree edges", "red", false},
        {2, "Hidden one", "blue", true},
        {3, "Edges 3", "magenta", false},
        {4, "Edges 4", "blue", false},
    };
    for (const auto& c : edgeCases) {
        const EdgeCategory* e = plexor()->edgeCategory(c.j);
        ASSERT_NE(e, nullptr);
        EXPECT_STREQ(e->name(), c.name) << c.j;
        EXPECT_EQ(e->hidden(), c.hidden) << c.j;
        const DrawContext* context = area()->getContext(e->contextId());
        ASSERT_NE(context, nullptr);
        // The context is named after the final name, not the number: edge category 1 gives
        // "Edge-Color Tree edges".
        EXPECT_EQ(context->name, std::string("Edge-Color ") + c.name);
        EXPECT_EQ(context->color->colorName, c.color) << c.j;
    }
}

namespace {

// A client that supplies its own looks for some categories.
class LookingPlexor : public TestPlexor {
public:
    // With three node and two edge categories, some have defaults from the client and some have
    // none: node 1 has a full set, node 2 only a name, node 3 and edge 1 nothing.
    LookingPlexor() : TestPlexor(3, 2) {}
    // Null means that the client has no opinion, and the built-in value is used: node category 3
    // comes out black.
    const char* defaultNodeColor(int i) override { return i == 1 ? "orange" : nullptr; }
    const char* defaultNodeFontColor(int i) override { return i == 1 ? "white" : nullptr; }
    const char* defaultNodeFont(int i) override { return i == 1 ? "CourierBold" : nullptr; }
    // A leading dash is dropped here as well, so "-Mine" becomes "Mine". A client's name without
    // one stays whole: "Two" does not lose its first letter, unlike "Open" in the resource entries
    // above.
    const char* defaultNodeName(int i) override { return i == 1 ? "-Mine" : i == 2 ? "Two" : nullptr; }
    const char* defaultEdgeColor(int j) override { return j == 2 ? "green" : nullptr; }
    const char* defaultEdgeName(int j) override { return j == 2 ? "Links" : nullptr; }
    // A negative width stands for no opinion, because 0 is itself a valid width and the built-in
    // one.
    double defaultEdgeLineWidth(int j) override { return j == 2 ? 0.25 : -1; }
};

}  // namespace

TEST_F(GraphFixture, TheClientsOwnDefaultsComeBetweenResourceAndBuiltIn)
{
    start("Nodes 2: red\n", new LookingPlexor);
    // No entry exists for this category, so colours, font and name all come from the client. The
    // flags stay built in, as this client overrides nothing for them.
    expectLook(plexor()->nodeCategory(1),
               Look{"Mine", "orange", "white", "CourierBold", false, false, true, false}, "1");
    // The entry gives the colour; the name still comes from the client.
    expectLook(plexor()->nodeCategory(2),
               Look{"Two", "red", "gray50", "TimesMedium", false, false, true, false}, "2");
    expectLook(plexor()->nodeCategory(3),
               Look{"Nodes 3", "black", "gray50", "TimesMedium", false, false, true, false}, "3");

    const DrawContext* plain = area()->getContext(plexor()->edgeCategory(1)->contextId());
    const DrawContext* links = area()->getContext(plexor()->edgeCategory(2)->contextId());
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(plain->color->colorName, "blue");
    EXPECT_EQ(plain->lineWidth, 0.0);
    EXPECT_STREQ(plexor()->edgeCategory(2)->name(), "Links");
    EXPECT_EQ(links->color->colorName, "green");
    EXPECT_EQ(links->lineWidth, 0.25);
}

TEST_F(GraphFixture, NodesAndEdgesAreTheLastEntriesOfViewAndActive)
{
    start(nullptr);
    const std::vector<std::string> view = app.menuEntries("View");
    // The size is unsigned, so with fewer than two entries size() - 2 would wrap round to a huge
    // index; the test has to stop here.
    ASSERT_GE(view.size(), 2u);
    EXPECT_EQ(view[view.size() - 2], "Nodes");
    EXPECT_EQ(view[view.size() - 1], "Edges");
    EXPECT_TRUE(app.isSensitive(app.menuEntry("View", "Nodes")));
    EXPECT_TRUE(app.isSensitive(app.menuEntry("View", "Edges")));
    EXPECT_STREQ(plexor()->nodeListPopup()->name(), "Nodes");
    EXPECT_STREQ(plexor()->edgeListPopup()->name(), "Edges");
    for (const char* pane : {"File", "Edit"})
        for (const std::string& entry : app.menuEntries(pane))
            EXPECT_TRUE(entry != "Nodes" && entry != "Edges") << pane;
    EXPECT_STREQ(plexor()->resourceName(), "GRAPH");
    EXPECT_STREQ(plexor()->clientName(), "Graph");
}

TEST_F(GraphFixture, ButtonOneRemembersTheNearestNodeAndPostsNothing)
{
    start(nullptr);
    NodeSelection* selection = plexor()->nodeSelection();
    ASSERT_NE(selection, nullptr);

    area()->buttonPress(Button1, px(10), py(10));
    EXPECT_EQ(selection->startingNode(), -1);  // no nodes yet

    // Room is made for three nodes but number 3 is never set, so the search also meets a number
    // without a node.
    nodes()->setNodeCount(3);
    nodes()->setNode(1, 1, 10, 10, true, -1);
    // Node 2 is set with its visible argument false, and the press below must find it all the
    // same.
    nodes()->setNode(1, 2, 80, 80, false, -1);
    // The offsets to node 2 are 10 and 5, a distance of about 11, against about 88 to node 1. The
    // next press mirrors this and is about 11 away from node 1.
    area()->buttonPress(Button1, px(70), py(75));
    EXPECT_EQ(selection->startingNode(), 2);
    area()->buttonPress(Button1, px(20), py(15));
    EXPECT_EQ(selection->startingNode(), 1);
    EXPECT_TRUE(app.openDialogs("Node Selection").empty());
}
