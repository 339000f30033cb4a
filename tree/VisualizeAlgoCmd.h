#ifndef DREL_VISUALIZEALGOCMD_H
#define DREL_VISUALIZEALGOCMD_H

#include "NoUndoCmd.h"

namespace drel {

// "Visualize Algorithm": walks the shown tree's nodes in number order, one per interval.
class VisualizeAlgoCmd : public NoUndoCmd {
public:
    // interval: milliseconds between two steps of the walk.
    VisualizeAlgoCmd(const char* name, int active, int interval)
        : NoUndoCmd(name, active), _interval(interval) {}
    void doAction() override;
    const char* className() const override { return "VisualizeAlgoCmd"; }

    int interval() const { return _interval; }

private:
    int _interval;
};

}  // namespace drel

#endif
