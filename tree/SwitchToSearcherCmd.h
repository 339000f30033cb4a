#ifndef DREL_SWITCHTOSEARCHERCMD_H
#define DREL_SWITCHTOSEARCHERCMD_H

#include "framework/NoUndoCmd.h"
#include "frontend/ViewCmds.h"

namespace drel {

class DrawArea;

// "Browser Mode": dragging with button 1 then finds and highlights the node under the pointer.
// The mode itself is the active state of the searcher, switched by the activation lists; this
// command gives the canvas the crosshair cursor.
class SwitchToSearcherCmd : public NoUndoCmd {
public:
    SwitchToSearcherCmd(const char* name, int active, DrawArea* drawArea)
        : NoUndoCmd(name, active), _drawArea(drawArea), _cursor(34)  // XC_crosshair
    {
    }
    void doAction() override;
    const char* className() const override { return "SwitchToSearcherCmd"; }

    Cursor cursor() const { return _cursor.get(); }

private:
    DrawArea* _drawArea;
    CursorOwner _cursor;  // gives the canvas the default cursor back when it goes
};

}  // namespace drel

#endif
