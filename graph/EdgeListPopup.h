#ifndef DREL_EDGELISTPOPUP_H
#define DREL_EDGELISTPOPUP_H

#include <memory>

#include "frontend/CompoundStrings.h"
#include "framework/NoUndoCmd.h"
#include "frontend/PopupManager.h"

namespace drel {

class CCChanger;

// "Edges" in the "View" menu: the command posts a modal list of the edge categories that are
// not hidden ("Registered Edge-Categories"); "Change" opens a changer on the drawing context of
// the category named in the selection field, hidden ones included. No edge may be wider than
// the widest node: "Change" first narrows every edge context to twice the largest node radius.
class EdgeListPopup : public NoUndoCmd, public PopupManager {
public:
    EdgeListPopup(const char* name, int active, const char* dialogName, Widget parent);
    ~EdgeListPopup() override;
    using NoUndoCmd::name;

    void doAction() override { post(); }
    const char* className() const override { return "EdgeListPopup"; }

    void createDialog() override { createSelectionDialog(); }
    void createContents() override;
    void setupButtons() override;
    void okPressed() override;
    void cancelPressed() override {}

    CCChanger* changer() const { return _changer.get(); }
    int numListed() const { return _categoryNames.count(); }

private:
    std::unique_ptr<CCChanger> _changer;
    CompoundStrings _categoryNames;
};

}  // namespace drel

#endif
