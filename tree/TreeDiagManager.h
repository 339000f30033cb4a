#ifndef DREL_TREEDIAGMANAGER_H
#define DREL_TREEDIAGMANAGER_H

#include "frontend/PopupManager.h"

namespace drel {

class NodeWindowPool;

// A node information window: the node's title above its information text. While it shows a
// node, the node is drawn in the highlight colour (node category 2); OK gives the node its own
// colour back and the window back to its pool; Path shows the node's path to the root.
class TreeDiagManager : public PopupManager {
public:
    // parent: the main window's base widget; slot: the window's number in the pool.
    TreeDiagManager(const char* name, Widget parent, int slot, NodeWindowPool* pool);

    // Highlights the node, shows the window and the texts.
    virtual void postForNode(const char* info, const char* title, int number);
    void setTexts(const char* info, const char* title);

    void okPressed() override;
    // "Path": draws the node's path to the root and lists it on the message panel.
    void applyPressed() override;
    // Closing the window from its frame is taken as OK: the node gets its colour back and the
    // window returns to the pool, instead of staying taken with nothing on the screen.
    FrameClose frameClose() const override { return FrameClose::AsOk; }
    void setupButtons() override;
    void createContents() override;

    // Gives the node its own colour back and forgets it, without the pool's bookkeeping.
    void releaseNode();

    int slot() const { return _slot; }
    int node() const { return _node; }
    int posted() const { return _posted; }
    Widget infoText() const { return _infoText; }
    Widget numberText() const { return _numberText; }

private:
    Widget _control = nullptr;
    Widget _numberFrame = nullptr;
    Widget _infoText = nullptr;
    Widget _numberText = nullptr;
    int _slot;
    int _node = 0;
    int _posted = 0;
    NodeWindowPool* _pool;
};

}  // namespace drel

#endif
