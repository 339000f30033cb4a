#ifndef DREL_EDGELISTPOPUP_H
#define DREL_EDGELISTPOPUP_H

#include "NoUndoCmd.h"

namespace drel {

// "Edges" in the "View" menu: the list of edge categories whose look the user can change.
class EdgeListPopup : public NoUndoCmd {
public:
    EdgeListPopup(const char* name, int active) : NoUndoCmd(name, active) {}
    // The category list dialog is not built yet; until it is, the entry does nothing.
    void doAction() override {}
    const char* className() const override { return "EdgeListPopup"; }
};

}  // namespace drel

#endif
