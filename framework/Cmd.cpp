/*
 * Runs commands and spreads their active state. execute does the action, records it as the last
 * undoable one or clears that record, then switches the commands on its two lists; undo calls
 * undoAction and reverts those lists. activate and deactivate tell the registered interfaces first
 * and then store the state, keeping one earlier value for revert.
 */
#include "Cmd.h"

#include "CmdInterface.h"
#include "CmdList.h"
#include "UndoCmd.h"

#include <algorithm>

namespace drel {

Cmd* theLastUndoableCmd = nullptr;

Cmd::Cmd(const char* name, int active)
    : _active(active)
    , _name(name)
{
}

Cmd::~Cmd()
{
    // Buttons may outlive their command (menus live until exit); they must not call back into it.
    for (CmdInterface* ci : _interfaces)
        if (ci)
            ci->commandDeleted();
    // Keeps the global from pointing at a deleted command.
    if (theLastUndoableCmd == this)
        theLastUndoableCmd = nullptr;
}

void Cmd::execute()
{
    // For an inactive command neither Undo nor the lists change.
    if (!_active)
        return;

    doAction();

    if (_hasUndo) {
        theLastUndoableCmd = this;
        if (theUndoCmd)
            theUndoCmd->activate();
    } else {
        theLastUndoableCmd = nullptr;
        if (theUndoCmd)
            theUndoCmd->deactivate();
    }

    // Deactivation comes last, so a command on both lists ends inactive.
    if (_activationList)
        for (int i = 0; i < _activationList->size(); ++i)
            (*_activationList)[i]->activate();
    if (_deactivationList)
        for (int i = 0; i < _deactivationList->size(); ++i)
            (*_deactivationList)[i]->deactivate();
}

void Cmd::undo()
{
    undoAction();
    if (theUndoCmd)
        theUndoCmd->deactivate();
    if (_activationList)
        for (int i = 0; i < _activationList->size(); ++i)
            (*_activationList)[i]->revert();
    if (_deactivationList)
        for (int i = 0; i < _deactivationList->size(); ++i)
            (*_deactivationList)[i]->revert();
}

void Cmd::activate()
{
    for (CmdInterface* ci : _interfaces)
        if (ci)
            ci->activate();
    // From inactive, this stores 0 and then 1, so a later revert deactivates. Only the state
    // before the latest switch is kept.
    _previouslyActive = _active;
    _active = 1;
}

void Cmd::deactivate()
{
    for (CmdInterface* ci : _interfaces)
        if (ci)
            ci->deactivate();
    _previouslyActive = _active;
    _active = 0;
}

void Cmd::revert()
{
    // Goes through activate or deactivate so that the interfaces follow; these also store the
    // state being left, so a second revert switches back.
    if (_previouslyActive)
        activate();
    else
        deactivate();
}

void Cmd::registerInterface(CmdInterface* ci)
{
    _interfaces.push_back(ci);
    if (ci) {
        if (_active)
            ci->activate();
        else
            ci->deactivate();
    }
}

void Cmd::unregisterInterface(CmdInterface* ci)
{
    _interfaces.erase(std::remove(_interfaces.begin(), _interfaces.end(), ci), _interfaces.end());
}

void Cmd::addToActivationList(Cmd* cmd)
{
    if (!_activationList)
        _activationList = std::make_unique<CmdList>();
    _activationList->add(cmd);
}

void Cmd::addToDeactivationList(Cmd* cmd)
{
    if (!_deactivationList)
        _deactivationList = std::make_unique<CmdList>();
    _deactivationList->add(cmd);
}

} // namespace drel
