#ifndef DREL_CMD_H
#define DREL_CMD_H

#include <memory>
#include <vector>

namespace drel {

class CmdList;
class CmdInterface;

// A user-visible action. Its name is the label of every button that shows it and is
// not copied: every command name is a constant string.
class Cmd {
public:
    Cmd(const char* name, int active);

    virtual void doAction() = 0;
    virtual void undoAction() = 0;
    virtual ~Cmd();
    virtual void execute();
    virtual const char* className() const { return "Cmd"; }
    // A command that switches something on and off shows as a toggle button in menus, set
    // while toggleState() is true.
    virtual bool isToggle() const { return false; }
    virtual bool toggleState() const { return false; }

    void undo();
    void activate();
    void deactivate();
    void revert();

    void registerInterface(CmdInterface* ci);
    // The counterpart of registerInterface, for an interface that goes away before its command.
    void unregisterInterface(CmdInterface* ci);

    void addToActivationList(Cmd* cmd);
    void addToDeactivationList(Cmd* cmd);

    const char* name() const { return _name; }
    int isActive() const { return _active; }
    int hasUndo() const { return _hasUndo; }

    Cmd(const Cmd&) = delete;
    Cmd& operator=(const Cmd&) = delete;

protected:
    std::unique_ptr<CmdList> _activationList;
    std::unique_ptr<CmdList> _deactivationList;
    int _active;
    int _previouslyActive = 0;
    const char* _name;
    std::vector<CmdInterface*> _interfaces;
    int _hasUndo = 1;
};

// The most recently executed command that can be undone, or null.
extern Cmd* theLastUndoableCmd;

} // namespace drel

#endif
