#ifndef DREL_TREESCALERDIAG_H
#define DREL_TREESCALERDIAG_H

#include "frontend/PopupManager.h"

namespace drel {

class GraphInformation;
class tree;

// "Coordinates-Range-Scaler": four sliders for the level, sibling and subtree separations and
// the node radius of the shown tree. Apply lays the tree out again (or, when only the level
// separation moved, only stretches it vertically), redraws it and brings it all into view.
class TreeScalerDiag : public PopupManager {
public:
    // parent: the main window's base widget. The tree, its radius and the picture are the tree
    // client's.
    TreeScalerDiag(const char* name, Widget parent);
    ~TreeScalerDiag() override;

    // Shows the dialog and sets the sliders from the tree as it is now.
    void post() override;
    void okPressed() override;
    void cancelPressed() override {}
    void applyPressed() override;
    void setupButtons() override;
    void createContents() override;

    // Upper ends of the sibling and subtree sliders, fixed at start-up.
    void setRanges(int siblingMax, int subtreeMax);
    void setRadiusScale(int value, int minimum, int maximum);

    int siblingMax() const { return _siblingMax; }
    int subtreeMax() const { return _subtreeMax; }
    int radiusMax() const { return _radiusMax; }
    Widget levelScale() const { return _levelScale; }
    Widget siblingScale() const { return _siblingScale; }
    Widget subtreeScale() const { return _subtreeScale; }
    Widget radiusScale() const { return _radiusScale; }

    // The largest node radius, in tenths, that separations leave room for.
    static int radiusLimit(int sibling, int levelDistance, int subtree);
    // Upper end of the level slider for a tree of that width and depth and level distance.
    static int levelMaximum(double maxX, int maxLevel, int levelDistance);

private:
    GraphInformation* graphInformation() const;
    tree* shownTree() const;

    const short _scaleFactor = 10;   // the radius slider counts tenths
    const short _decimalPoints = 1;
    int _siblingMax = 32;
    int _subtreeMax = 32;
    int _radiusMax = 1;
    Widget _control = nullptr;
    Widget _levelScale = nullptr;
    Widget _siblingScale = nullptr;
    Widget _subtreeScale = nullptr;
    Widget _radiusScale = nullptr;
};

}  // namespace drel

#endif
