#ifndef DREL_SWITCHTOSEARCHERCMD_H
#define DREL_SWITCHTOSEARCHERCMD_H

#include "NoUndoCmd.h"

namespace drel {

class DrawArea;

// "Browser Mode": dragging with button 1 then finds and highlights the node under the pointer.
// The mode itself is the active state of the searcher, switched by the activation lists.
class SwitchToSearcherCmd : public NoUndoCmd {
public:
    SwitchToSearcherCmd(const char* name, int active, DrawArea* drawArea)
        : NoUndoCmd(name, active), _drawArea(drawArea) {}
    void doAction() override;
    const char* className() const override { return "SwitchToSearcherCmd"; }

private:
    DrawArea* _drawArea;
};

}  // namespace drel

#endif
