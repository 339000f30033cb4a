#ifndef DREL_TREESCALERCMD_H
#define DREL_TREESCALERCMD_H

#include "NoUndoCmd.h"

namespace drel {

// "Scaler...": the dialog that changes the layout separations and the node radius.
class TreeScalerCmd : public NoUndoCmd {
public:
    TreeScalerCmd(const char* name, int active) : NoUndoCmd(name, active) {}
    void doAction() override;
    const char* className() const override { return "TreeScalerCmd"; }

    // The sliders' range ends from the start-up separations: v to the fourth power, at least
    // 10 and at most 32.
    void setRanges(int sibling, int subtree);
    int siblingMax() const { return _siblingMax; }
    int subtreeMax() const { return _subtreeMax; }

    // Takes the dialog off the screen before another file is loaded.
    void hideDialog();

private:
    int _siblingMax = 32;
    int _subtreeMax = 32;
};

}  // namespace drel

#endif
