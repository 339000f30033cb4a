#include "VisualizeAlgoCmd.h"

#include <algorithm>

#include "framework/Application.h"
#include "Corvane.h"
#include "graph/GraphInformation.h"
#include "graph/NodeInformation.h"
#include "tree/core/tree.h"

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
    if (RunEngine* e = engine(); e && e->isCurrent(*this))
        e->endCurrent();
}

RunEngine* VisualizeAlgoCmd::engine() const
{
    // Only the client's own walk, on the client's own tree, is its run.
    if (!theTreeClient || _tree != &theTreeClient->getTree())
        return nullptr;
    return &theTreeClient->runEngine();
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
    if (_tree && theTreeClient && _tree == &theTreeClient->getTree()) {
        // The client's own recolouring keeps the glyphs' counts and bars true.
        theTreeClient->PaintNodeQuietly(number, colour);
    } else if (_tree) {
        if (number >= 1 && number <= _tree->get_count())
            _tree->folds.recolouring(*_tree, number, colour);
        _tree->set_node_colour(number, colour);
        _tree->set_under_colour(number, colour);
    }
    if (RunEngine* e = engine()) {
        run_event r;
        r.kind = run_event::recolour;
        r.node = number;
        r.colour = colour;
        r.time_ms = e->runTime();
        e->notify(r);
    }
}

void VisualizeAlgoCmd::doAction()
{
    if (!_drawing)
        return;
    const int n = nodeCount();
    if (n == 0)
        return;
    if (RunEngine* e = engine())
        e->begin(*this, run_kind::walk);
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
    } else if (RunEngine* e = engine()) {
        e->finished(*this);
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
