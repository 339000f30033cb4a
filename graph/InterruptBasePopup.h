#ifndef DREL_INTERRUPTBASEPOPUP_H
#define DREL_INTERRUPTBASEPOPUP_H

#include "frontend/PopupManager.h"

namespace drel {

// The common base of the interrupt and single-step popups: modeless dialogs that an algorithm
// running inside the viewer shows while it works. Their waits dispatch events through the
// application's dispatchPending and dispatchUntil.
class InterruptBasePopup : public PopupManager {
public:
    void dialogMapped() override {}

protected:
    InterruptBasePopup(const char* name, Widget parent) : PopupManager(name, parent, 0) {}
};

} // namespace drel

#endif
