#include "VisualizeAlgoCmd.h"

#include <algorithm>

#include "Application.h"
#include "GraphInformation.h"
#include "NodeInformation.h"
#include "tree.h"

namespace drel {

VisualizeAlgoCmd::VisualizeAlgoCmd(const char* name, int active, int interval,
                                   GraphInformation* drawing, tree* shown)
    : NoUndoCmd(name, active), _drawing(drawing), _tree(shown), _interval(interval)
{
    if (theApplication)
        _appContext = theApplication->appContext();
}

VisualizeAlgoCmd::~VisualizeAlgoCmd()
{
    // A step due after the command is gone would find nothing to walk.
    disarm();
}

int VisualizeAlgoCmd::nodeCount() const
{
    if (!_drawing || !_drawing->nodeInformation())
        return 0;
    // While a tree grows, painting is coalesced and the picture may lag behind the tree; only
    // nodes present in both are walked.
    int painted = std::max(_drawing->nodeInformation()->count(), 0);
    return _tree ? std::min(painted, _tree->get_count()) : painted;
}

void VisualizeAlgoCmd::recolour(int number, int colour, bool erase)
{
    NodeInformation* nodes = _drawing->nodeInformation();
    if (erase)
        nodes->eraseNode(number);
    nodes->drawNode(colour, number, -1);
    if (_tree) {
        _tree->set_node_colour(number, colour);
        _tree->set_under_colour(number, colour);
    }
}

void VisualizeAlgoCmd::doAction()
{
    if (!_drawing)
        return;
    const int n = nodeCount();
    if (n == 0)
        return;
    // arm() drops a step still due: a second chain of steps would walk twice as fast.
    _finished = 0;
    _nextNode = 1;
    for (int i = 1; i <= n; ++i)
        recolour(i, 3, true);
    arm();
}

void VisualizeAlgoCmd::step()
{
    // Run from outside the timer, this step replaces the one that was due.
    disarm();
    const int n = nodeCount();
    if (_nextNode > 1 && _nextNode - 1 <= n)
        recolour(_nextNode - 1, 1, true);
    if (_nextNode <= n) {
        // Drawn over the node: the new colour covers the old one.
        recolour(_nextNode, 2, false);
        ++_nextNode;
    }
    if (_nextNode - 1 < n) {
        arm();
    } else if (_nextNode - 1 == n && _finished == 0) {
        _finished = 1;
        arm();
    }
}

void VisualizeAlgoCmd::timerCallback(XtPointer clientData, XtIntervalId*)
{
    auto* self = static_cast<VisualizeAlgoCmd*>(clientData);
    self->_timer = 0;
    self->step();
}

void VisualizeAlgoCmd::arm()
{
    disarm();
    if (_appContext)
        _timer = XtAppAddTimeOut(_appContext, static_cast<unsigned long>(_interval), timerCallback,
                                 this);
}

void VisualizeAlgoCmd::disarm()
{
    if (_timer)
        XtRemoveTimeOut(_timer);
    _timer = 0;
}

}  // namespace drel
