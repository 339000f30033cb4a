#ifndef DREL_PLEXOR_H
#define DREL_PLEXOR_H

#include <memory>
#include <vector>

#include "frontend/ClientInterface.h"
#include "NodeEdge.h"

namespace drel {

class EdgeListPopup;
class GraphInformation;
class Interrupt;
class NodeListPopup;
class NodeSelection;
class SingleStep;

// The client for pictures of numbered nodes and edges: node and edge categories configured from
// "StandardResource.rsc", the picture model, and the "Nodes" and "Edges" entries of "View".
class Plexor : public ClientInterface {
public:
    // Both counts must be at least 1 (checked when the categories are built).
    Plexor(int maxNodeCategories, int maxEdgeCategories);
    ~Plexor() override;

    // Load and Save, then the categories, the picture model, the category commands and the
    // interrupt and single-step popups.
    void createCommands() override;
    // Remembers the node nearest to the point as the node selection's starting node.
    void button1Press(Point<double> point) override;
    const char* resourceName() override { return "GRAPH"; }
    const char* clientName() override { return "Graph"; }
    // Appends "Nodes" and "Edges" to the "View" list.
    void addToMenus(CmdList* file, CmdList* edit, CmdList* view) override;

    // The look of a category when the resource file gives none; null (or -1 for the width)
    // selects the built-in fallback. The argument is the 1-based category number.
    virtual const char* defaultEdgeColor(int category);
    virtual const char* defaultEdgeName(int category);
    virtual double defaultEdgeLineWidth(int category);
    virtual const char* defaultNodeColor(int category);
    virtual const char* defaultNodeFontColor(int category);
    virtual const char* defaultNodeFont(int category);
    virtual const char* defaultNodeName(int category);

    int maxNodeCategories() const { return _maxNodeCategories; }
    int maxEdgeCategories() const { return _maxEdgeCategories; }
    // Null outside 1..count or before createCommands.
    NodeCategory* nodeCategory(int number) const;
    EdgeCategory* edgeCategory(int number) const;
    GraphInformation* graphInformation() const { return _graphInformation.get(); }
    NodeListPopup* nodeListPopup() const { return _nodeListPopup.get(); }
    EdgeListPopup* edgeListPopup() const { return _edgeListPopup.get(); }
    NodeSelection* nodeSelection() const { return _nodeSelection.get(); }
    // The popups for algorithms that run inside the viewer (theInterrupt, theSingleStep).
    Interrupt* interruptPopup() const { return _interrupt.get(); }
    SingleStep* singleStepPopup() const { return _singleStep.get(); }

protected:
    // Builds every category from "Nodes n" and "Edges n" entries, the defaults above and the
    // built-in fallbacks.
    void initCategories();

    std::unique_ptr<NodeListPopup> _nodeListPopup;
    std::unique_ptr<EdgeListPopup> _edgeListPopup;
    std::unique_ptr<NodeSelection> _nodeSelection;
    std::unique_ptr<GraphInformation> _graphInformation;
    // Index 0 holds nothing.
    std::vector<std::unique_ptr<NodeCategory>> _nodeCategories;
    int _maxNodeCategories;
    std::vector<std::unique_ptr<EdgeCategory>> _edgeCategories;
    int _maxEdgeCategories;
    std::unique_ptr<Interrupt> _interrupt;
    std::unique_ptr<SingleStep> _singleStep;
};

extern Plexor* thePlexor;

}  // namespace drel

#endif
