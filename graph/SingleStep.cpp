/*
 * Lets an algorithm wait inside the event loop until a button press changes _stepState. postStep
 * sets Waiting, the button handlers set OneStep or RunningOn, and waitForStep acts on the state it
 * finds.
 */
#include "SingleStep.h"

#include "framework/Application.h"
#include "Interrupt.h"

#include <Xm/Protocols.h>
#include <Xm/SelectioB.h>

#include <cassert>

namespace drel {

SingleStep* theSingleStep = nullptr;

SingleStep::SingleStep(Widget parent)
    : InterruptBasePopup("Single Step", parent)
{
    assert(theSingleStep == nullptr);
    theSingleStep = this;
}

SingleStep::~SingleStep()
{
    if (theSingleStep == this)
        theSingleStep = nullptr;
}

void SingleStep::setupButtons()
{
    showButton(XmDIALOG_APPLY_BUTTON, "    Next    ");
    XtVaSetValues(_w, XmNdefaultButton, dialogChild(XmDIALOG_APPLY_BUTTON), nullptr);
    showButton(XmDIALOG_CANCEL_BUTTON, "    Continue    ");
    hideButton(XmDIALOG_OK_BUTTON);
    hideButton(XmDIALOG_HELP_BUTTON);
    hideButton(XmDIALOG_SEPARATOR);
}

void SingleStep::postStep(int withInterrupt)
{
    // A popup already up keeps its state, so an answer already given is not lost.
    if (isPosted())
        return;
    _withInterrupt = withInterrupt ? 1 : 0;
    _stepState = Waiting;
    post();
}

int SingleStep::waitForStep()
{
    if (_stepState == RunningOn) {
        if (!_withInterrupt || !theInterrupt)
            return 0;
        return theInterrupt->checkInterrupt();
    }
    if (_stepState == Waiting) {
        // Never wait for an answer that nobody can give.
        if (!isPosted())
            post();
        if (theApplication)
            theApplication->dispatchUntil([this] { return _stepState != Waiting; });
    }
    // One press pays for one step: back in Waiting, the next call blocks again.
    if (_stepState == OneStep) {
        _stepState = Waiting;
        return 0;
    }
    // When Continue has ended the wait above, the interrupt popup comes up here; later calls take
    // the RunningOn branch and ask it.
    if (_withInterrupt && theInterrupt)
        theInterrupt->post();
    return 0;
}

} // namespace drel
