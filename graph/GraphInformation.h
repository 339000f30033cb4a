#ifndef DREL_GRAPHINFORMATION_H
#define DREL_GRAPHINFORMATION_H

#include <memory>

namespace drel {

class EdgeInformation;
class NodeInformation;

// The picture's drawing state: its nodes and its edges, linked so that edges find their ends
// and both repaint with the drawing area (edges first, nodes on top).
class GraphInformation {
public:
    // A negative count leaves the picture without nodes until setNodeCount.
    explicit GraphInformation(int nodeCount);
    ~GraphInformation();
    GraphInformation(const GraphInformation&) = delete;
    GraphInformation& operator=(const GraphInformation&) = delete;

    NodeInformation* nodeInformation() const { return _nodeInformation.get(); }
    EdgeInformation* edgeInformation() const { return _edgeInformation.get(); }

private:
    std::unique_ptr<NodeInformation> _nodeInformation;
    std::unique_ptr<EdgeInformation> _edgeInformation;
};

}  // namespace drel

#endif
