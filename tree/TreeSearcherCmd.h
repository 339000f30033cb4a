#ifndef DREL_TREESEARCHERCMD_H
#define DREL_TREESEARCHERCMD_H

#include "framework/NoUndoCmd.h"
#include "frontend/core/Point.h"

namespace drel {

class DrawArea;
class GraphInformation;
class tree;

// "unvisible Searcher": the node search of browser mode. It is in no menu; the pointer handlers
// execute it, and it acts only while active, that is while browser mode is on. During a drag it
// highlights the node nearest to the pointer and shows its title on the status panel; a node
// that an information window highlights already is left to the window.
class TreeSearcherCmd : public NoUndoCmd {
public:
    TreeSearcherCmd(const char* name, int active, DrawArea* drawArea, tree* shownTree,
                    GraphInformation* graphInformation)
        : NoUndoCmd(name, active)
        , _drawArea(drawArea)
        , _graphInformation(graphInformation)
        , _tree(shownTree)
    {
    }
    void doAction() override;
    const char* className() const override { return "TreeSearcherCmd"; }

    // Remembers the world point of the pointer, then executes.
    void searchAt(const Point<double>& point);
    // Ends the current highlight; called at every button release on the canvas.
    void endSearch();

    const Point<double>& point() const { return _point; }
    int lastNode() const { return _lastNode; }
    int foundNode() const { return _foundNode; }
    int foundHighlighted() const { return _foundHighlighted; }

private:
    // Gives the node the searcher highlighted its own colour back, unless an information
    // window has taken it over meanwhile.
    void giveBack();

    DrawArea* _drawArea;
    GraphInformation* _graphInformation;
    tree* _tree;
    Point<double> _point;
    int _lastNode = 0;          // highlighted by the searcher; 0 for none
    int _foundNode = 0;         // found at the last motion of this drag; 0 for none
    int _foundHighlighted = 0;  // 1 when that node belongs to an information window
};

}  // namespace drel

#endif
