#ifndef DREL_NODELISTPOPUP_H
#define DREL_NODELISTPOPUP_H

#include <memory>

#include "frontend/CompoundStrings.h"
#include "framework/NoUndoCmd.h"
#include "frontend/PopupManager.h"

namespace drel {

class NodePopup;

// "Nodes" in the "View" menu: the command posts a modal list of the node categories that are
// not hidden ("Registered Node-Categories"); "Change" opens "Look of Nodes" on every category
// whose name is the text of the selection field, hidden ones included.
class NodeListPopup : public NoUndoCmd, public PopupManager {
public:
    NodeListPopup(const char* name, int active, const char* dialogName, Widget parent);
    ~NodeListPopup() override;
    // The command's name is the menu label.
    using NoUndoCmd::name;

    void doAction() override { post(); }
    const char* className() const override { return "NodeListPopup"; }

    void createDialog() override { createSelectionDialog(); }
    void createContents() override;
    void setupButtons() override;
    void okPressed() override;
    void cancelPressed() override {}

    NodePopup* nodePopup() const { return _nodePopup.get(); }
    int numListed() const { return _categoryNames.count(); }

private:
    std::unique_ptr<NodePopup> _nodePopup;
    CompoundStrings _categoryNames;
};

}  // namespace drel

#endif
