/*
 * Moves a highlight to the node nearest the pointer. searchAt() stores the point and executes the
 * command; doAction() finds the node, restores the previous one and colours the new one in picture
 * and tree. endSearch() restores the last node and clears the drag's state.
 */
#include "TreeSearcherCmd.h"

#include "graph/GraphInformation.h"
#include "graph/NodeInformation.h"
#include "frontend/core/TextOutput.h"
#include "tree/core/node_search.h"
#include "tree/core/tree.h"

namespace drel {

namespace {

constexpr int highlightColour = 2;

}  // namespace

void TreeSearcherCmd::searchAt(const Point<double>& point)
{
    _point = point;
    execute();
}

void TreeSearcherCmd::doAction()
{
    if (!_graphInformation || !_tree || _tree->is_empty())
        return;
    NodeInformation* nodes = _graphInformation->nodeInformation();
    // Without a picture the result is -1, which the range check below rejects.
    const int found = nodes ? nodes->nodeNearest(_point) : -1;
    // No node of the tree in the picture yet (a paint is still to come), or one that is gone.
    if (found < 1 || found > _tree->get_count())
        return;
    // Still over the node of the last motion.
    if (found == _foundNode)
        return;
    _foundNode = found;

    printStatus("%s", node_title(*_tree, found).c_str());

    // Must precede the new highlight: it works on _lastNode and clears it. A node still
    // highlighted afterwards is not the searcher's own.
    giveBack();
    if (_tree->is_highlighted(found)) {
        _foundHighlighted = 1;
        return;
    }
    nodes->eraseNode(found);
    nodes->drawNode(highlightColour, found, -1);
    _tree->set_node_colour(found, highlightColour);
    _tree->highlight(found, 1);
    _lastNode = found;
    _foundHighlighted = 0;
}

void TreeSearcherCmd::giveBack()
{
    const int last = _lastNode;
    // Cleared before the checks, so no node is given back twice.
    _lastNode = 0;
    if (!_tree || !_graphInformation || last < 1 || last > _tree->get_count()
        || _tree->is_displayed(last) != 0)
        return;
    const int u = _tree->get_under_colour(last);
    if (NodeInformation* nodes = _graphInformation->nodeInformation()) {
        nodes->eraseNode(last);
        nodes->drawNode(u, last, -1);
    }
    _tree->set_node_colour(last, u);
    _tree->highlight(last, 0);
}

void TreeSearcherCmd::endSearch()
{
    giveBack();
    _foundHighlighted = 0;
    // Lets the next drag highlight the same node again.
    _foundNode = 0;
}

}  // namespace drel
