#ifndef DREL_NODEWINDOWPOOL_H
#define DREL_NODEWINDOWPOOL_H

#include <X11/Intrinsic.h>

#include <memory>
#include <vector>

#include "tree/core/queue.h"

namespace drel {

class GraphInformation;
class TreeDiagManager;
class tree;

// The node information windows, created once and reused: a free window is taken for a node
// that has none, in the order the windows became free.
class NodeWindowPool {
public:
    // Creates `capacity` windows under parent (the main window) for the nodes of shownTree,
    // drawn through graphInformation.
    NodeWindowPool(int capacity, Widget parent, tree* shownTree, GraphInformation* graphInformation);
    ~NodeWindowPool();
    NodeWindowPool(const NodeWindowPool&) = delete;
    NodeWindowPool& operator=(const NodeWindowPool&) = delete;

    // Opens a window for the node, or shows its current texts in the window it has.
    void showNode(int number);
    // A window was closed with OK.
    void windowClosed(int slot);
    // Takes every window down and gives their nodes their own colours back.
    void closeAll();

    int capacity() const { return _capacity; }
    int openCount() const { return _openCount; }
    int freeCount() const { return _freeSlots.length(); }
    TreeDiagManager* window(int slot) const;
    tree* shownTree() const { return _tree; }
    GraphInformation* graphInformation() const { return _graphInformation; }

private:
    void refillFreeSlots();

    std::vector<std::unique_ptr<TreeDiagManager>> _windows;
    queue<int> _freeSlots;
    int _capacity;
    int _openCount = 0;
    tree* _tree;
    GraphInformation* _graphInformation;
};

}  // namespace drel

#endif
