/*
 * Lets the user change a tree's separations and node radius through four sliders. post() loads the
 * sliders from the tree; applyPressed() reads them back, lays the tree out again if needed, hands
 * it to the picture, fits the radius to the new separations and finally resets the visible world.
 * The level slider holds the level distance less 2 and the radius slider holds tenths, so both are
 * converted on the way in and out. _radiusMax remembers the radius slider's current upper end
 * between calls.
 */
#include "TreeScalerDiag.h"

#include <X11/StringDefs.h>
#include <Xm/Form.h>
#include <Xm/Scale.h>
#include <Xm/SelectioB.h>

#include <algorithm>
#include <cmath>

#include "Corvane.h"
#include "frontend/DrawArea.h"
#include "graph/GraphInformation.h"
#include "frontend/core/WorldTransform.h"
#include "tree/core/tree.h"

namespace drel {

namespace {

// The resource file's limit for every separation.
constexpr int largestSeparation = 32;

// Sliders are stacked by attaching each to the one above; a null above puts the slider at the top
// of the form.
Widget createScale(const char* name, Widget parent, Widget above)
{
    Widget scale = XtVaCreateManagedWidget(name, xmScaleWidgetClass, parent,
                                           XmNorientation, XmHORIZONTAL,
                                           XmNshowValue, True,
                                           XmNleftAttachment, XmATTACH_FORM,
                                           XmNrightAttachment, XmATTACH_FORM,
                                           nullptr);
    if (above)
        XtVaSetValues(scale, XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, above, nullptr);
    else
        XtVaSetValues(scale, XmNtopAttachment, XmATTACH_FORM, nullptr);
    return scale;
}

// Motif refuses a scale whose maximum is not above its minimum or whose value lies outside.
void setScale(Widget scale, const char* title, int value, int minimum, int maximum,
              short decimalPoints = 0)
{
    // The maximum is corrected before the value is clamped to it: a range of 0 to 0 becomes 0 to
    // 1. Minimum, maximum and value then go in with one call, so that Motif checks them as a set
    // and not against old settings.
    maximum = std::max(maximum, minimum + 1);
    value = std::min(std::max(value, minimum), maximum);
    XmString text = XmStringCreateLocalized(const_cast<char*>(title));
    XtVaSetValues(scale,
                  XmNminimum, minimum,
                  XmNmaximum, maximum,
                  XmNvalue, value,
                  XmNdecimalPoints, decimalPoints,
                  XmNshowValue, True,
                  XmNtitleString, text,
                  nullptr);
    // The widget keeps its own copy of the title, so this one is freed here.
    XmStringFree(text);
}

int valueOf(Widget scale)
{
    int value = 0;
    XmScaleGetValue(scale, &value);
    return value;
}

}  // namespace

TreeScalerDiag::TreeScalerDiag(const char* name, Widget parent)
    : PopupManager(name, parent, XmDIALOG_MODELESS)
{
}

TreeScalerDiag::~TreeScalerDiag() = default;

GraphInformation* TreeScalerDiag::graphInformation() const
{
    return theTreeClient ? theTreeClient->graphInformation() : nullptr;
}

tree* TreeScalerDiag::shownTree() const
{
    return theTreeClient ? &theTreeClient->getTree() : nullptr;
}

void TreeScalerDiag::setRanges(int siblingMax, int subtreeMax)
{
    _siblingMax = siblingMax;
    _subtreeMax = subtreeMax;
}

int TreeScalerDiag::radiusLimit(int sibling, int levelDistance, int subtree)
{
    // The integer division comes before the multiplication, so limits move in whole steps of 10.
    // Sibling 3, level distance 5 and subtree 4 give 20, 20 and 30; the smallest, 20, means a
    // radius of 2.0.
    return std::min({(sibling + 2) / 2 * 10, levelDistance / 2 * 10, (subtree + 2) / 2 * 10});
}

int TreeScalerDiag::levelMaximum(double maxX, int maxLevel, int levelDistance)
{
    const int value = levelDistance - 2;
    // Without a second level the width cannot be shared out over the depth; the slider then
    // offers what the resource file allows.
    if (maxLevel <= 0)
        return std::max(largestSeparation, value);
    // Width 100 over 4 levels gives 26. With a level distance of 10 that is the end; with 30 it
    // would lie below the slider's value, so the end becomes that value, 28.
    int m = static_cast<int>(maxX / maxLevel) + 1;
    if (m < levelDistance)
        m = value;
    return m;
}

void TreeScalerDiag::setupButtons()
{
    showButton(XmDIALOG_APPLY_BUTTON);
    XtSetSensitive(dialogChild(XmDIALOG_HELP_BUTTON), False);
}

void TreeScalerDiag::createContents()
{
    _control = XtVaCreateManagedWidget("scalerControl", xmFormWidgetClass, _w, nullptr);
    _levelScale = createScale("levelScale", _control, nullptr);
    _siblingScale = createScale("siblingScale", _control, _levelScale);
    _subtreeScale = createScale("subtreeScale", _control, _siblingScale);
    _radiusScale = createScale("radiusScale", _control, _subtreeScale);
    XtVaSetValues(_radiusScale, XmNbottomAttachment, XmATTACH_FORM, nullptr);
}

void TreeScalerDiag::setRadiusScale(int value, int minimum, int maximum)
{
    setScale(_radiusScale, "Radius of Nodes", value, minimum, maximum, _decimalPoints);
}

void TreeScalerDiag::post()
{
    // The sliders are filled after this call because setScale() needs their widgets to exist.
    PopupManager::post();
    tree* t = shownTree();
    if (!t || !theTreeClient)
        return;
    const int levelDistance = t->get_level_distance();
    // An empty tree has no extent to ask for; the zeros lead levelMaximum() to its fallback.
    const double maxX = t->is_empty() ? 0.0 : t->get_max_X_coord();
    const int maxLevel = t->is_empty() ? 0 : t->get_max_level();
    setScale(_levelScale, "Level Separation", levelDistance - 2, 0,
             levelMaximum(maxX, maxLevel, levelDistance));
    setScale(_siblingScale, "Sibling Separation", t->get_sibling_separation(), 0, _siblingMax);
    setScale(_subtreeScale, "Subtree Separation", t->get_subtree_separation(), 0, _subtreeMax);
    _radiusMax = radiusLimit(t->get_sibling_separation(), levelDistance,
                             t->get_subtree_separation());
    // A radius of 1.5 is stored as 15, and the one decimal point makes Motif show it as 1.5.
    setRadiusScale(roundAway(theTreeClient->nodeRadius() * _scaleFactor), 5, _radiusMax);
}

void TreeScalerDiag::okPressed()
{
    applyPressed();
    cancelPressed();
}

void TreeScalerDiag::applyPressed()
{
    tree* t = shownTree();
    if (!t || !theTreeClient || !_levelScale)
        return;
    // Undoes the 2 that post() subtracted from the level distance.
    const int L = valueOf(_levelScale) + 2;
    const int S = valueOf(_siblingScale);
    const int T = valueOf(_subtreeScale);
    const int rv = valueOf(_radiusScale);
    bool changed = false;
    double maxX = 0, maxY = 0;

    const bool sameSeparations = S == t->get_sibling_separation() && T == t->get_subtree_separation();
    // With the other separations unchanged, moving the levels is enough. Otherwise the whole tree
    // is positioned again; set_separations() takes the slider's level value, while
    // rescale_levels() takes the full distance.
    if (L != t->get_level_distance() && sameSeparations) {
        changed = true;
        t->rescale_levels(L, maxX, maxY);
    } else if (!sameSeparations) {
        changed = true;
        t->set_separations(S, L - 2, T);
        t->position_tree(maxX, maxY);
    }

    const int rmax = radiusLimit(S, L, T);
    if (changed)
        theTreeClient->HandTreeToPicture();

    double r = rv / static_cast<double>(_scaleFactor);
    // Also entered with an unchanged radius when the new separations leave less room than before.
    // With an old limit of 40, a new one of 20 and the slider at 30, the radius becomes 2.0 and
    // the slider ends at 20.
    if (r != theTreeClient->nodeRadius() || rmax < _radiusMax) {
        changed = true;
        if (rv > rmax) {
            r = rmax / static_cast<double>(_scaleFactor);
            setRadiusScale(rmax, 5, rmax);
            _radiusMax = rmax;
        } else if (_radiusMax > rmax) {
            // The chosen radius still fits, so only the slider's end comes down.
            setRadiusScale(rv, 5, rmax);
            _radiusMax = rmax;
        }
        theTreeClient->SetRadiusOfNodes(r);
    } else if (rmax > _radiusMax) {
        // More room changes neither radius nor picture, so changed stays as it was.
        setRadiusScale(rv, 5, rmax);
        _radiusMax = rmax;
    }

    // Without a change the user's present view is kept.
    if (!changed)
        return;
    // A change of radius alone ran no layout and left both extents at 0, so they are read from the
    // tree.
    if ((maxX == 0 || maxY == 0) && !t->is_empty()) {
        maxX = t->get_max_X_coord();
        maxY = t->get_max_Y_coord();
    }
    const double w = maxX + 2 * r, h = maxY + 2 * r;
    // Adds a margin of 5% on every side: a maxX of 96 and a radius of 2 make w 100, and the world
    // runs from -5 to 105.
    if (theDrawArea)
        theDrawArea->setWorld(Rect<double>(-0.05 * w, -0.05 * h, 1.05 * w, 1.05 * h), false);
}

}  // namespace drel
