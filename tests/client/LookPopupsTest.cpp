// Changing the look of node and edge categories ("Nodes", "Edges" and "Look of Nodes" in the
// "View" menu) and of registered colours and contexts ("Color/Context-Chooser"), through the
// real dialogs of the tree viewer.

#include "TreeClientTest.h"

#include <Xm/List.h>
#include <Xm/Scale.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frontend/CCChanger.h"
#include "frontend/ColorContext.h"
#include "frontend/CompoundStrings.h"
#include "tree/Corvane.h"
#include "frontend/DrawArea.h"
#include "frontend/DrawColor.h"
#include "frontend/DrawContext.h"
#include "graph/EdgeListPopup.h"
#include "tests/support/FakeInput.h"
#include "graph/NodeEdge.h"
#include "graph/NodeListPopup.h"
#include "graph/NodePopup.h"
#include "graph/NodeSelection.h"
#include "frontend/InputField.h"
#include "frontend/RadioBox.h"

namespace client_test {
namespace {

using Names = std::vector<std::string>;

// Colours are 0xRRGGBB, the form in which they are compared with pixels grabbed from the canvas.
// Cyan and Yellow must match what the names "cyan" and "yellow" mean in the changers' colour list,
// where the tests pick them.
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t Orange = 0xFFA500;  // category 4, "pruned"
constexpr std::uint32_t Cyan = 0x00FFFF;
constexpr std::uint32_t Yellow = 0xFFFF00;
constexpr std::uint32_t Brown = 0xA52A2A;   // the edges

// Nothing is started by the fixture itself: a test first calls start() or startWith(), then drives
// the dialogs through their own widgets. The helpers assume a running client.
class LookPopups : public TreeClientTest {
public:
    // Adds resource lines after the default ones and starts the client on the result.
    void startWith(const std::string& extraResources)
    {
        resources = std::make_unique<ResourceDir>((testResourceText() + extraResources).c_str());
        start(*resources);
    }

    static Names listItems(drel::PopupManager& popup)
    {
        // Motif hands out the list's own array here, not a copy, so the items must not be freed.
        // They are turned into strings at once, before the list can change.
        XmString* items = nullptr;
        int count = 0;
        XtVaGetValues(popup.widget(), XmNlistItems, &items, XmNlistItemCount, &count, nullptr);
        Names names;
        for (int i = 0; i < count; ++i)
            names.push_back(drel::textOf(items[i]));
        return names;
    }

    // Types a name into a list dialog's selection field and presses its OK ("Change") button.
    void change(drel::PopupManager& list, const char* name)
    {
        // The name goes into the text field and not through the list, so a test can also ask for
        // names that are not listed, such as a hidden category or a misspelt one.
        XmTextSetString(list.dialogChild(XmDIALOG_TEXT), const_cast<char*>(name));
        app.press(list.dialogChild(XmDIALOG_OK_BUTTON));
    }

    void press(drel::PopupManager& popup, unsigned char button)
    {
        app.press(popup.dialogChild(button));
    }

    // A click on a name in a changer's colour or font list.
    void pick(Widget list, const char* name)
    {
        // The item is only needed for the lookup in the list and is freed right after it. True
        // makes Motif run the selection callback, as a real click would; without it the dialog
        // would not hear of the choice.
        XmString item = XmStringCreateLocalized(const_cast<char*>(name));
        XmListSelectItem(list, item, True);
        XmStringFree(item);
        app.processEvents();
    }

    // View > Nodes, then "Change" on a category name: "Look of Nodes" is up.
    drel::NodePopup* lookOfNodes(const char* category)
    {
        // EXPECT is used because a googletest ASSERT can only stand in a function returning void.
        // Callers therefore check the returned popup themselves before working with it.
        app.press(app.menuEntry("View", "Nodes"));
        drel::NodeListPopup* list = client->nodeListPopup();
        EXPECT_TRUE(list->isPosted());
        change(*list, category);
        return list->nodePopup();
    }

    // Kept in the fixture so that the directory outlives startWith() and is still there while the
    // test runs.
    std::unique_ptr<ResourceDir> resources;
};

// Every pixel that differs between two pictures lies within one of the boxes (x0, y0, x1, y1).
struct Box {
    // Pixel coordinates with both ends included.
    int x0, y0, x1, y1;
};
// Both pictures must have the same size, since the loops run over the first one's width and
// height. Two equal pictures pass, whatever the boxes are.
bool changesOnlyWithin(const drel_test::Pixels& a, const drel_test::Pixels& b,
                       const std::vector<Box>& boxes)
{
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (a.at(x, y) == b.at(x, y))
                continue;
            bool inside = std::any_of(boxes.begin(), boxes.end(), [&](const Box& r) {
                return x >= r.x0 && x <= r.x1 && y >= r.y0 && y <= r.y1;
            });
            if (!inside)
                return false;
        }
    return true;
}

TEST_F(LookPopups, NodeListShowsTheCategoriesThatAreNotHidden)
{
    // Category 7 is the hidden one, and 8 and 9 share a name, so the list must leave out the first
    // and show the other two separately.
    startWith("Nodes 7: gray black TimesMedium -nyy --secret\n"
              "Nodes 8: gray black TimesMedium -nyy -twin\n"
              "Nodes 9: gray black TimesMedium -nyy -twin\n");
    app.press(app.menuEntry("View", "Nodes"));
    drel::NodeListPopup* list = client->nodeListPopup();
    ASSERT_TRUE(list->isPosted());
    EXPECT_EQ(list->dialogStyle(), XmDIALOG_FULL_APPLICATION_MODAL);
    Names expected = {"plain", "highlight", "open", "pruned", "branched", "infeasible", "twin",
                      "twin"};
    // Categories without a name of their own appear as "Nodes" and their number. With the eight
    // names above this makes 19 entries: 20 categories less the hidden one.
    for (int i = 10; i <= 20; ++i)
        expected.push_back(i == 14 ? "best" : "Nodes " + std::to_string(i));
    EXPECT_EQ(listItems(*list), expected);
    EXPECT_EQ(drel_test::GuiApp::labelOf(list->dialogChild(XmDIALOG_OK_BUTTON)), "Change");
    EXPECT_EQ(drel_test::GuiApp::labelOf(list->dialogChild(XmDIALOG_LIST_LABEL)),
              "Registered Node-Categories");
    EXPECT_FALSE(drel_test::GuiApp::isManaged(list->dialogChild(XmDIALOG_APPLY_BUTTON)));

    // A name that matches nothing opens nothing; the hidden category is reached by its name.
    change(*list, "secre");
    // The popup object exists even when nothing matched; it is just not posted. "secre" is the
    // beginning of "secret", so this also shows that a partial name is no match. The list closes
    // all the same, unlike the chooser's list further down.
    ASSERT_NE(list->nodePopup(), nullptr);
    EXPECT_FALSE(list->nodePopup()->isPosted());
    EXPECT_FALSE(list->isPosted());
    drel::NodePopup* look = lookOfNodes("secret");
    ASSERT_TRUE(look->isPosted());
    EXPECT_EQ(look->editedCategory(), client->nodeCategory(7));
    EXPECT_EQ(drel_test::GuiApp::labelOf(app.find("*nodePopupMainRow.label", look->widget())),
              "secret");

    // Two categories of one name are edited in turn; the dialog ends on the last.
    lookOfNodes("twin");
    // The pointer from the earlier call is used again: the list has one node popup, which takes on
    // the new category.
    EXPECT_EQ(look->editedCategory(), client->nodeCategory(9));

    // Edges: one category, listed under its own label.
    app.press(app.menuEntry("View", "Edges"));
    EXPECT_EQ(listItems(*client->edgeListPopup()), Names{"tree"});
    EXPECT_EQ(drel_test::GuiApp::labelOf(
                  client->edgeListPopup()->dialogChild(XmDIALOG_LIST_LABEL)),
              "Registered Edge-Categories");
}

TEST_F(LookPopups, RadiusScaleFollowsTheWorld)
{
    startWith("RadiusScaleNumberOfValues: 100\n");
    drel::NodePopup* look = lookOfNodes("open");
    ASSERT_TRUE(look->isPosted());
    EXPECT_EQ(drel::NodePopup::radiusSteps(), 100);
    struct Case {
        double width, height;
        double maxRadius;
        int decimalPoints;
        int maximum;
    };
    // In these rows the largest radius is a fifth of the shorter world side, and the maximum is
    // that radius in units of the last decimal. For a width of 10 the radius is 2; 100 steps of
    // 0.02 need two decimals, so the scale ends at 2 / 0.01 = 200. For 0.01 it is 0.002 with five
    // decimals, again 200.
    const Case cases[] = {
        {1000, 2000, 200, 0, 200},  // 100 steps: units of 1 world unit
        {10, 50, 2, 2, 200},
        {0.01, 50, 0.002, 5, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The world and the radius are set first because editCategory() is what fits the scale to
        // them; the checks below read the result of that call.
        drel::theDrawArea->setWorld(drel::Rect<double>(0, 0, c.width, c.height), false);
        client->nodeCategory(3)->setRadius(1.5);
        look->editCategory(client->nodeCategory(3));
        EXPECT_DOUBLE_EQ(look->maxRadius(), c.maxRadius);
        EXPECT_EQ(look->radiusRange().decimalPoints, c.decimalPoints);
        EXPECT_EQ(look->radiusRange().maximum, c.maximum);
        int maximum = 0, value = 0;
        // Has to be a short: XtVaGetValues writes through the pointer in the resource's own size,
        // and XmNdecimalPoints is a short.
        short points = 0;
        XtVaGetValues(look->radiusScale(), XmNmaximum, &maximum, XmNvalue, &value,
                      XmNdecimalPoints, &points, nullptr);
        // The floors keep the expected values within what an XmScale accepts: a maximum above its
        // minimum and no negative number of decimals. No row of the table falls below them.
        EXPECT_EQ(maximum, std::max(c.maximum, 1));
        EXPECT_EQ(points, std::max(c.decimalPoints, 0));
        // In the smallest world a radius of 1.5 is far beyond the limit of 0.002, so the slider is
        // expected at its end. In the second row the limit is 2 and 1.5 still fits.
        EXPECT_EQ(value, std::min(drel::scalePosition(look->radiusRange(), 1.5), maximum));
    }
}

TEST_F(LookPopups, ColourShapeAndFillChangeExactlyTheCategorysNodes)
{
    start();
    load(examplePath("assignment.tree"));
    drel::tree& t = client->getTree();
    const double r = client->nodeRadius();
    std::vector<int> pruned;
    std::vector<Box> boxes;
    for (int k = 1; k <= t.get_count(); ++k)
        if (t.get_node_colour(k) == 4) {
            pruned.push_back(k);
            // The node's bounding box in pixels, two pixels wider on each side to leave room for
            // rounding and the outline. Radius and coordinates are in world units until px() and
            // py() convert them.
            boxes.push_back({px(t.get_Xcoord(k) - r) - 2, py(t.get_Ycoord(k) - r) - 2,
                             px(t.get_Xcoord(k) + r) + 2, py(t.get_Ycoord(k) + r) + 2});
        }
    ASSERT_GE(pruned.size(), 2u);
    const drel_test::Pixels before = picture();
    // Without a fair number of orange pixels to begin with, finding none after the change would
    // prove nothing.
    ASSERT_GT(before.count(Orange), 50);

    // A new colour through the " Color " changer of "Look of Nodes".
    drel::NodePopup* look = lookOfNodes("pruned");
    ASSERT_TRUE(look->isPosted());
    app.press(look->colorButton());
    drel::CCChanger* changer = look->colorChanger();
    ASSERT_TRUE(changer->isPosted());
    EXPECT_EQ(changer->editedName(), "Node-Color pruned");
    EXPECT_EQ(changer->colorName(), "orange");
    pick(changer->colorList(), "cyan");
    press(*changer, XmDIALOG_APPLY_BUTTON);
    // Apply leaves the changer up, and it is still up when the "Look of Nodes" dialog is cancelled
    // further down.
    EXPECT_TRUE(changer->isPosted());
    drel_test::Pixels after = picture();
    EXPECT_EQ(after.count(Orange), 0);
    // Together with the loop below this pins the change exactly: each orange pixel became cyan and
    // no other pixel moved. It also relies on there being no cyan before, as that would be counted
    // on top.
    EXPECT_EQ(after.count(Cyan), before.count(Orange));
    for (int y = 0; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x)
            if (before.at(x, y) != Orange) {
                // ASSERT stops at the first wrong pixel instead of reporting thousands of them.
                ASSERT_EQ(after.at(x, y), before.at(x, y)) << x << "," << y;
            }

    // Unfilled squares: inside shows the background (below the centre: these nodes are leaves,
    // their edge comes from above), the corners of the box the colour.
    look->fillBox()->select(2);
    look->shapeBox()->select(2);
    // Taken after the choices but before Apply. The corner check below finds no cyan in this
    // picture, so choosing alone must not have redrawn the nodes as squares.
    const drel_test::Pixels cyanCircles = picture();
    press(*look, XmDIALOG_APPLY_BUTTON);
    EXPECT_TRUE(look->isPosted());
    after = picture();
    drel::NodeCategory* category = client->nodeCategory(4);
    EXPECT_FALSE(category->filled());
    EXPECT_FALSE(category->circles());
    for (int k : pruned) {
        const int x0 = px(t.get_Xcoord(k) - r), y0 = py(t.get_Ycoord(k) - r);
        // Guards the next check: a node with children would have edges leaving it downwards, which
        // could cross the point probed below the centre.
        EXPECT_EQ(t.get_node(k)->firstchild, 0) << k;
        EXPECT_EQ(after.at(px(t.get_Xcoord(k) + r / 2), py(t.get_Ycoord(k) + r / 2)), White) << k;
        // The top left corner of the node's box belongs to a square but lies outside the circle
        // within it, so this one pixel tells the shapes apart.
        EXPECT_EQ(after.at(x0, y0), Cyan) << k;
        EXPECT_NE(cyanCircles.at(x0, y0), Cyan) << k;
    }
    EXPECT_TRUE(changesOnlyWithin(cyanCircles, after, boxes));

    // Cancel keeps what was applied and takes the changers down.
    look->fillBox()->select(1);
    // "Filled" was chosen just before but never applied, so the category must stay unfilled and
    // the picture must stay the same.
    press(*look, XmDIALOG_CANCEL_BUTTON);
    EXPECT_FALSE(look->isPosted());
    EXPECT_FALSE(changer->isPosted());
    EXPECT_FALSE(category->filled());
    EXPECT_EQ(picture().rgb, after.rgb);

    // OK applies and closes: filled squares.
    look = lookOfNodes("pruned");
    // Opening the dialog again reads the boxes from the category: fill is back at 2, although 1
    // was left chosen when the dialog was cancelled.
    EXPECT_EQ(look->fillBox()->selected(), 2);
    EXPECT_EQ(look->shapeBox()->selected(), 2);
    look->fillBox()->select(1);
    press(*look, XmDIALOG_OK_BUTTON);
    EXPECT_FALSE(look->isPosted());
    EXPECT_TRUE(category->filled());
    for (int k : pruned)
        EXPECT_EQ(nodePixel(picture(), k), Cyan) << k;
}

TEST_F(LookPopups, WiderEdgeContextDrawsWiderEdgesAndNoneWiderThanTheNodes)
{
    start();
    load(examplePath("assignment.tree"));
    const drel_test::Pixels before = picture();
    const long thin = before.count(Brown);
    ASSERT_GT(thin, 20);

    drel::DrawContext* edges =
        drel::theDrawArea->getContext(client->edgeCategory(1)->contextId());
    // Written straight into the context, past the dialog and its limit, so that opening the
    // changer has something to cut down.
    edges->lineWidth = 5;  // wider than any node
    app.press(app.menuEntry("View", "Edges"));
    drel::EdgeListPopup* list = client->edgeListPopup();
    change(*list, "tree");
    // Twice the node radius is the widest an edge may be.
    EXPECT_DOUBLE_EQ(edges->lineWidth, 2 * client->nodeRadius());
    EXPECT_DOUBLE_EQ(edges->maxLineWidth, 2 * client->nodeRadius());
    drel::CCChanger* changer = list->changer();
    ASSERT_TRUE(changer->isPosted());
    EXPECT_EQ(changer->editedContext(), edges);
    EXPECT_TRUE(drel_test::GuiApp::isManaged(changer->lineRows()));
    // The edges' context has no font, so only the line settings are offered.
    EXPECT_FALSE(drel_test::GuiApp::isManaged(changer->fontRow()));

    // The scale holds whole numbers, so the width of 0.5 is first turned into a slider position.
    // XmScaleSetValue runs no callback; the width reaches the context when OK is pressed.
    XmScaleSetValue(changer->lineWidthScale(), drel::scalePosition(changer->lineWidthRange(), 0.5));
    press(*changer, XmDIALOG_OK_BUTTON);
    EXPECT_FALSE(changer->isPosted());
    EXPECT_DOUBLE_EQ(edges->lineWidth, 0.5);
    const long wide = picture().count(Brown);
    EXPECT_GT(wide, 3 * thin);
}

TEST_F(LookPopups, ChooserListsVisibleColoursAndContextsAndReusesItsChangers)
{
    start();
    drel::DrawArea* area = drel::theDrawArea;
    drel::ColorContext* chooser = area->colorContextPopup();
    app.press(app.menuEntry("View", "Color/Context-Chooser"));
    ASSERT_TRUE(chooser->isPosted());
    // The canvas background and the looks of folded subtrees' glyphs: every category context
    // is hidden.
    EXPECT_EQ(listItems(*chooser),
              (Names{"Background", "Folded Subtree", "Folded Subtree Count"}));
    EXPECT_FALSE(drel_test::GuiApp::isManaged(chooser->dialogChild(XmDIALOG_APPLY_BUTTON)));
    EXPECT_FALSE(XtIsSensitive(chooser->dialogChild(XmDIALOG_HELP_BUTTON)));

    // Registered later, listed at the next post.
    area->addColor("red", "Marker");
    const int lines = area->addContext("black", "Test Lines");
    area->addContext("black", "Test Text", "TimesMedium");
    // This limit sets the range of the width scale checked further down.
    area->setMaxLineWidth(lines, 10);
    // The list is filled when the chooser is posted, so it has to be closed and opened again to
    // show the new entries.
    press(*chooser, XmDIALOG_CANCEL_BUTTON);
    app.press(app.menuEntry("View", "Color/Context-Chooser"));
    // Colours come before contexts, and within each group the order is that of registration.
    // "Marker" was added last of the colours and still stands before the folded subtree contexts.
    EXPECT_EQ(listItems(*chooser), (Names{"Background", "Marker", "Folded Subtree",
                                          "Folded Subtree Count", "Test Lines", "Test Text"}));

    // Unknown names open nothing; "Change" leaves the list up.
    change(*chooser, "Nodes");
    EXPECT_EQ(chooser->numOpen(), 0);
    EXPECT_TRUE(chooser->isPosted());

    change(*chooser, "Marker");
    drel::CCChanger* first = chooser->changer(0);
    ASSERT_TRUE(first->isPosted());
    // A plain colour has neither line styles nor a font, so the rows for them stay hidden.
    EXPECT_EQ(first->editedColor(), area->getColor(area->findColor("Marker")));
    EXPECT_FALSE(drel_test::GuiApp::isManaged(first->lineRows()));
    EXPECT_FALSE(drel_test::GuiApp::isManaged(first->capRow()));
    EXPECT_FALSE(drel_test::GuiApp::isManaged(first->fontRow()));

    change(*chooser, "Test Lines");
    drel::CCChanger* second = chooser->changer(1);
    ASSERT_TRUE(second->isPosted());
    EXPECT_EQ(chooser->numOpen(), 2);
    EXPECT_TRUE(drel_test::GuiApp::isManaged(second->lineRows()));
    EXPECT_FALSE(drel_test::GuiApp::isManaged(second->fontRow()));
    EXPECT_EQ(second->lineWidthRange().decimalPoints, 2);
    // The limit of 10 with two decimals gives 10 / 0.01 = 1000 slider positions.
    EXPECT_EQ(second->lineWidthRange().maximum, 1000);
    EXPECT_EQ(second->lineStyleBox()->selected(), 1);
    EXPECT_EQ(second->capStyleBox()->selected(), 2);
    EXPECT_EQ(second->joinStyleBox()->selected(), 1);

    // Closing the first moves the second to the front; the next "Change" reuses the closed one.
    press(*first, XmDIALOG_CANCEL_BUTTON);
    EXPECT_EQ(chooser->numOpen(), 1);
    EXPECT_EQ(chooser->changer(0), second);
    // The open changers fill the front of the pool and numOpen() is the border to the closed ones.
    // A changer's slot number has to move with it, or it would no longer agree with its index in
    // the chooser.
    EXPECT_EQ(second->slot(), 0);
    EXPECT_EQ(chooser->changer(1), first);
    EXPECT_EQ(first->slot(), 1);
    change(*chooser, "Test Text");
    EXPECT_EQ(chooser->numOpen(), 2);
    EXPECT_TRUE(first->isPosted());
    EXPECT_EQ(first->editedName(), "Test Text");
    EXPECT_TRUE(drel_test::GuiApp::isManaged(first->fontRow()));
    EXPECT_EQ(first->fontName(), "TimesMedium");

    // Three at most.
    change(*chooser, "Background");
    drel::CCChanger* third = chooser->changer(2);
    EXPECT_TRUE(third->isPosted());
    change(*chooser, "Marker");
    // With three changers up a fourth request is dropped: none of them is taken over, and the
    // third still edits "Background".
    EXPECT_EQ(chooser->numOpen(), 3);
    EXPECT_EQ(third->editedName(), "Background");

    // Cancel takes the list and every changer down.
    press(*chooser, XmDIALOG_CANCEL_BUTTON);
    EXPECT_EQ(chooser->numOpen(), 0);
    for (drel::CCChanger* c : {first, second, third})
        EXPECT_FALSE(c->isPosted());
    EXPECT_FALSE(chooser->isPosted());

    ::testing::internal::CaptureStderr();
    // Nothing is open, so clearing slot 0 is reported as an error, while slot 4 passes silently.
    // The captured text must therefore be this one line, and the count must not drop below zero.
    chooser->oneCleared(0);
    chooser->oneCleared(4);  // a changer of the category popups: no business of the pool
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ERROR in ColorContext::oneCleared\n");
    EXPECT_EQ(chooser->numOpen(), 0);
}

// The close button of a window frame is Cancel: a changer goes back to the chooser however often
// it is closed, and a dialog that owns changers takes them down.
TEST_F(LookPopups, DialogsClosedFromTheirFramesAreCancelled)
{
    start();
    load(examplePath("assignment.tree"));
    drel::DrawArea* area = drel::theDrawArea;
    area->addColor("red", "Marker");
    drel::ColorContext* chooser = area->colorContextPopup();
    app.press(app.menuEntry("View", "Color/Context-Chooser"));
    const auto closeFromFrame = [this](drel::PopupManager& popup) {
        drel_test::closeFromFrame(popup.widget());
        app.processEvents();
    };

    // A copy of the name, so that the comparison after the rounds does not depend on the
    // registered colour itself.
    const std::string background = area->getColor(area->findColor("Background"))->colorName;
    const drel_test::Pixels before = picture();

    // More closes than the chooser has changers.
    for (int round = 1; round <= 4; ++round) {
        change(*chooser, "Background");
        drel::CCChanger* changer = chooser->changer(0);
        ASSERT_TRUE(changer->isPosted()) << "close " << round;
        // A close that failed to return its changer would show up here as a count of 2 in the next
        // round.
        ASSERT_EQ(chooser->numOpen(), 1);
        pick(changer->colorList(), "yellow");  // never applied
        closeFromFrame(*changer);
        EXPECT_FALSE(changer->isPosted());
        EXPECT_EQ(chooser->numOpen(), 0) << "close " << round;
    }
    EXPECT_EQ(area->getColor(area->findColor("Background"))->colorName, background);
    EXPECT_TRUE(picture().rgb == before.rgb);

    // The chooser closed with two changers up takes them down.
    change(*chooser, "Background");
    change(*chooser, "Marker");
    ASSERT_EQ(chooser->numOpen(), 2);
    closeFromFrame(*chooser);
    EXPECT_FALSE(chooser->isPosted());
    EXPECT_EQ(chooser->numOpen(), 0);
    // Closed changers stay in the pool, so they can still be asked for by index.
    EXPECT_FALSE(chooser->changer(0)->isPosted());
    EXPECT_FALSE(chooser->changer(1)->isPosted());

    // "Look of Nodes" with its colour and font changers up.
    drel::NodePopup* look = lookOfNodes("pruned");
    ASSERT_TRUE(look->isPosted());
    app.press(look->colorButton());
    app.press(look->fontButton());
    ASSERT_TRUE(look->colorChanger()->isPosted());
    ASSERT_TRUE(look->fontChanger()->isPosted());
    closeFromFrame(*look);
    EXPECT_FALSE(look->isPosted());
    EXPECT_FALSE(look->colorChanger()->isPosted());
    EXPECT_FALSE(look->fontChanger()->isPosted());
    // Opened again, it works as before.
    look = lookOfNodes("pruned");
    app.press(look->colorButton());
    EXPECT_TRUE(look->colorChanger()->isPosted());
}

TEST_F(LookPopups, ChangerApplyRepaintsAtOnce)
{
    start();
    load(examplePath("assignment.tree"));
    drel::DrawArea* area = drel::theDrawArea;
    const int text = area->addContext("black", "Test Text", "TimesMedium");
    const int lines = area->addContext("black", "Test Lines");
    // The pixel at (1, 1) lies in the corner of the canvas, away from the tree, and shows the
    // plain background.
    EXPECT_EQ(picture().at(1, 1), White);

    drel::ColorContext* chooser = area->colorContextPopup();
    app.press(app.menuEntry("View", "Color/Context-Chooser"));
    change(*chooser, "Background");
    drel::CCChanger* changer = chooser->changer(0);
    pick(changer->colorList(), "yellow");
    press(*changer, XmDIALOG_APPLY_BUTTON);
    EXPECT_EQ(picture().at(1, 1), Yellow);
    EXPECT_EQ(area->getColor(area->findColor("Background"))->colorName, "yellow");

    // A font and styles for a context with a font; the font goes nowhere else.
    press(*changer, XmDIALOG_CANCEL_BUTTON);
    change(*chooser, "Test Text");
    changer = chooser->changer(0);
    pick(changer->fontList(), "TimesBold");
    // The boxes count their entries from 1, while X numbers its constants from 0. Entry 2 of the
    // line styles is LineOnOffDash (1), entry 3 of the caps CapRound (2) and entry 2 of the joins
    // JoinRound (1).
    changer->lineStyleBox()->select(2);
    changer->capStyleBox()->select(3);
    changer->joinStyleBox()->select(2);
    press(*changer, XmDIALOG_OK_BUTTON);
    EXPECT_EQ(chooser->numOpen(), 0);
    drel::DrawContext* c = area->getContext(text);
    EXPECT_EQ(c->fontName, "TimesBold");
    EXPECT_EQ(c->lineStyle, LineOnOffDash);
    EXPECT_EQ(c->capStyle, CapRound);
    EXPECT_EQ(c->joinStyle, JoinRound);
    change(*chooser, "Test Lines");
    // The chooser reuses its changers, so the font picked for "Test Text" must not linger here: OK
    // on a context without a font has to leave it without one.
    EXPECT_EQ(chooser->changer(0)->fontName(), "");
    press(*chooser->changer(0), XmDIALOG_OK_BUTTON);
    EXPECT_FALSE(area->getContext(lines)->hasFont());
}

// -2 is neither a node number nor the -1 that stands for "no number", so a callback that never ran
// cannot be mistaken for one that did. At namespace scope, lambdas without captures can set it.
int chosenNode = -2;
int cancelled = 0;

TEST_F(LookPopups, NodeSelectionHoldsAStartingNode)
{
    start();
    load(examplePath("assignment.tree"));
    drel::NodeSelection* selection = client->nodeSelection();
    // Button 1 sets the number without posting anything.
    client->button1Press(drel::Point<double>(client->getTree().get_Xcoord(3),
                                             client->getTree().get_Ycoord(3)));
    EXPECT_EQ(selection->startingNode(), 3);
    EXPECT_FALSE(selection->isPosted());

    selection->postWith([](int node) { chosenNode = node; }, [] { ++cancelled; });
    ASSERT_TRUE(selection->isPosted());
    // The field returns a string that the caller owns and frees with XtFree.
    char* text = selection->field()->getValue();
    EXPECT_STREQ(text, "");  // posting clears the field
    XtFree(text);
    EXPECT_EQ(selection->startingNode(), -1);
    EXPECT_FALSE(drel_test::GuiApp::isManaged(selection->dialogChild(XmDIALOG_HELP_BUTTON)));
    selection->setStartingNode(7);
    press(*selection, XmDIALOG_OK_BUTTON);
    EXPECT_EQ(chosenNode, 7);
    EXPECT_FALSE(selection->isPosted());

    selection->postWith([](int node) { chosenNode = node; }, [] { ++cancelled; });
    selection->field()->setValue("no number");
    // Text that is not a number reads as -1, just like the empty field above.
    EXPECT_EQ(selection->startingNode(), -1);
    press(*selection, XmDIALOG_OK_BUTTON);
    // OK does not hold back a missing number: the callback runs with -1, and whoever posts the
    // dialog has to deal with that value.
    EXPECT_EQ(chosenNode, -1);
    selection->postWith([](int node) { chosenNode = node; }, [] { ++cancelled; });
    press(*selection, XmDIALOG_CANCEL_BUTTON);
    // Exactly one call: the two earlier rounds ended with OK and must not have run the cancel
    // callback as well.
    EXPECT_EQ(cancelled, 1);
}

}  // namespace
}  // namespace client_test
