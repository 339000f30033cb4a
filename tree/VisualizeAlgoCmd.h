#ifndef DREL_VISUALIZEALGOCMD_H
#define DREL_VISUALIZEALGOCMD_H

#include <X11/Intrinsic.h>

#include "framework/NoUndoCmd.h"
#include "RunEngine.h"

namespace drel {

class GraphInformation;
class tree;

// "Visualize Algorithm": walks the shown tree's nodes in number order, one per interval. At the
// start every node turns colour 3; at step k node k turns colour 2 and node k - 1 colour 1; one
// more step returns the last node to colour 1, so n nodes take n + 1 steps. The walk is a run of
// the tree client's RunEngine (when there is a client): a load or any other run that starts ends
// it, and starting it ends any other run.
class VisualizeAlgoCmd : public NoUndoCmd, private RunSource {
public:
    // interval: milliseconds between two steps. drawing and shown: the picture and the tree it
    // shows; the walk recolours both.
    VisualizeAlgoCmd(const char* name, int active, int interval, GraphInformation* drawing,
                     tree* shown);
    ~VisualizeAlgoCmd() override;
    // Starts the walk; a walk under way starts again from the first node. With no node to visit
    // nothing happens.
    void doAction() override;
    const char* className() const override { return "VisualizeAlgoCmd"; }

    // One step of the walk, as the timer runs it.
    void step();

    int interval() const { return _interval; }
    int nextNode() const { return _nextNode; }
    bool finished() const { return _finished != 0; }
    // A step is due.
    bool running() const { return _timer != 0; }

private:
    void endRun() override { disarm(); }
    RunEngine* engine() const;
    static void timerCallback(XtPointer clientData, XtIntervalId*);
    // Nodes of the last paint that the tree still has.
    int nodeCount() const;
    void recolour(int number, int colour, bool erase);
    void arm();
    void disarm();

    GraphInformation* _drawing;
    tree* _tree;
    XtIntervalId _timer = 0;
    XtAppContext _appContext = nullptr;
    int _interval;
    int _nextNode = 0;
    int _finished = 0;
};

}  // namespace drel

#endif
