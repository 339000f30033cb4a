/*
 * Lets a running algorithm notice a press of the button: okPressed sets a flag, and the polling
 * calls read and clear it.
 */
#include "Interrupt.h"

#include "framework/Application.h"

#include <Xm/SelectioB.h>

#include <cassert>

namespace drel {

Interrupt* theInterrupt = nullptr;

Interrupt::Interrupt(Widget parent)
    : InterruptBasePopup("Interrupt", parent)
{
    assert(theInterrupt == nullptr);
    theInterrupt = this;
}

Interrupt::~Interrupt()
{
    if (theInterrupt == this)
        theInterrupt = nullptr;
}

void Interrupt::setupButtons()
{
    showButton(XmDIALOG_OK_BUTTON, "    Interrupt    ");
    hideButton(XmDIALOG_CANCEL_BUTTON);
    hideButton(XmDIALOG_HELP_BUTTON);
    hideButton(XmDIALOG_SEPARATOR);
}

void Interrupt::post()
{
    // Posting again while shown must not wipe out a press not yet read.
    if (isPosted())
        return;
    _pressed = 0;
    InterruptBasePopup::post();
}

int Interrupt::takePressed()
{
    const int pressed = _pressed;
    _pressed = 0;
    return pressed;
}

int Interrupt::checkInterrupt()
{
    // Dispatching first lets a waiting click reach okPressed before the flag is read.
    if (theApplication)
        theApplication->dispatchPending();
    return takePressed();
}

} // namespace drel
