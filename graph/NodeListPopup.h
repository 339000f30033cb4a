#ifndef DREL_NODELISTPOPUP_H
#define DREL_NODELISTPOPUP_H

#include "NoUndoCmd.h"

namespace drel {

// "Nodes" in the "View" menu: the list of node categories whose look the user can change.
class NodeListPopup : public NoUndoCmd {
public:
    NodeListPopup(const char* name, int active) : NoUndoCmd(name, active) {}
    // The category list dialog is not built yet; until it is, the entry does nothing.
    void doAction() override {}
    const char* className() const override { return "NodeListPopup"; }
};

}  // namespace drel

#endif
