#ifndef DREL_TREESCALERCMD_H
#define DREL_TREESCALERCMD_H

#include <memory>

#include "framework/NoUndoCmd.h"

namespace drel {

class TreeScalerDiag;

// "Scaler...": the dialog that changes the layout separations and the node radius.
class TreeScalerCmd : public NoUndoCmd {
public:
    // Creates the dialog "Coordinates-Range-Scaler" under the main window.
    TreeScalerCmd(const char* name, int active);
    ~TreeScalerCmd() override;
    void doAction() override;
    const char* className() const override { return "TreeScalerCmd"; }

    // The sliders' range ends from the start-up separations: v to the fourth power, at least
    // 10 and at most 32.
    void setRanges(int sibling, int subtree);
    int siblingMax() const;
    int subtreeMax() const;

    // Takes the dialog off the screen before another file is loaded.
    void hideDialog();
    TreeScalerDiag* dialog() const { return _dialog.get(); }

private:
    std::unique_ptr<TreeScalerDiag> _dialog;
};

}  // namespace drel

#endif
