#include "GraphInformation.h"

#include "EdgeInformation.h"
#include "NodeInformation.h"

namespace drel {

// The node repaint is registered before the edge repaint; the drawing area calls the last
// registered first, so nodes are drawn over their edges.
GraphInformation::GraphInformation(int nodeCount)
{
    _edgeInformation = std::make_unique<EdgeInformation>();
    _nodeInformation = std::make_unique<NodeInformation>(_edgeInformation.get());
    _edgeInformation->linkNodes(_nodeInformation.get());
    if (nodeCount >= 0)
        _nodeInformation->setNodeCount(nodeCount);
}

GraphInformation::~GraphInformation()
{
    _nodeInformation.reset();
    _edgeInformation.reset();
}

}  // namespace drel
