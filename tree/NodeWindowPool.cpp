#include "NodeWindowPool.h"

#include <string>

#include "frontend/core/TextOutput.h"
#include "TreeDiagManager.h"
#include "tree/core/node_search.h"
#include "tree/core/tree.h"

namespace drel {

NodeWindowPool::NodeWindowPool(int capacity, Widget parent, tree* shownTree,
                               GraphInformation* graphInformation)
    : _capacity(capacity), _tree(shownTree), _graphInformation(graphInformation)
{
    for (int i = 0; i < capacity; ++i)
        _windows.push_back(
            std::make_unique<TreeDiagManager>("Node Information Window", parent, i, this));
    refillFreeSlots();
}

NodeWindowPool::~NodeWindowPool() = default;

TreeDiagManager* NodeWindowPool::window(int slot) const
{
    return slot >= 0 && slot < _capacity ? _windows[static_cast<std::size_t>(slot)].get()
                                         : nullptr;
}

void NodeWindowPool::refillFreeSlots()
{
    _freeSlots.clear();
    for (int i = 0; i < _capacity; ++i)
        _freeSlots.enqueue(i);
}

void NodeWindowPool::showNode(int number)
{
    const char* info = _tree->get_node_info(number);
    if (!info)  // not a node of the tree; the tree has said so
        return;
    const std::string title = node_title(*_tree, number);

    // A window that is open already only shows the new texts; that needs no free window, so it
    // works with every window open too.
    const int d = _tree->is_displayed(number);
    if (d != 0) {
        if (TreeDiagManager* open = window(d - 1))
            open->setTexts(info, title.c_str());
        return;
    }

    if (_openCount >= _capacity) {
        printf("For further displaying of Node Information:\n");
        printf("Please close a Dialog Window first.\n");
        return;
    }
    const int slot = _freeSlots.dequeue();
    window(slot)->postForNode(info, title.c_str(), number);
    _tree->display(number, slot + 1);
    ++_openCount;
}

void NodeWindowPool::windowClosed(int slot)
{
    _freeSlots.enqueue(slot);
    --_openCount;
}

void NodeWindowPool::closeAll()
{
    if (_openCount > 0)
        for (auto& w : _windows)
            if (w->posted()) {
                // Without OK's hook: the dialog just leaves the screen.
                w->unpost();
                w->releaseNode();
            }
    _openCount = 0;
    refillFreeSlots();
}

}  // namespace drel
