/*
 * A command without undo that keeps a plain pointer to the drawing area; a null pointer is allowed
 * and turns the action into nothing.
 */
#ifndef DREL_NORMALMODECMD_H
#define DREL_NORMALMODECMD_H

#include "framework/NoUndoCmd.h"

namespace drel {

class DrawArea;

// "Normal Mode": leaves browser mode.
class NormalModeCmd : public NoUndoCmd {
public:
    NormalModeCmd(const char* name, int active, DrawArea* drawArea)
        : NoUndoCmd(name, active), _drawArea(drawArea) {}
    void doAction() override;
    const char* className() const override { return "NormalModeCmd"; }

private:
    DrawArea* _drawArea;
};

}  // namespace drel

#endif
