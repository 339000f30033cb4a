#ifndef DREL_TREESEARCHERCMD_H
#define DREL_TREESEARCHERCMD_H

#include "NoUndoCmd.h"
#include "Point.h"

namespace drel {

class DrawArea;
class GraphInformation;
class tree;

// "unvisible Searcher": the node search of browser mode. It is in no menu; the pointer handlers
// execute it, and it acts only while active, that is while browser mode is on.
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

private:
    DrawArea* _drawArea;
    GraphInformation* _graphInformation;
    tree* _tree;
    Point<double> _point;
};

}  // namespace drel

#endif
