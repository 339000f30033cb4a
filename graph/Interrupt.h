#ifndef DREL_INTERRUPT_H
#define DREL_INTERRUPT_H

#include "InterruptBasePopup.h"

namespace drel {

// "Interrupt": one button with which the user asks a running algorithm to pause. The algorithm
// polls it with checkInterrupt. Exactly one exists (theInterrupt).
class Interrupt : public InterruptBasePopup {
public:
    // parent: the main window's menu bar widget.
    explicit Interrupt(Widget parent);
    ~Interrupt() override;

    // Shows the dialog with the press flag cleared; nothing happens while it is up.
    void post() override;
    void okPressed() override { _pressed = 1; }
    void setupButtons() override;
    void createContents() override {}

    // Dispatches pending events, then reports (and forgets) a press since the last check.
    int checkInterrupt();
    // Reports and forgets a press without dispatching anything.
    int takePressed();
    bool pressed() const { return _pressed != 0; }

private:
    unsigned char _pressed = 0;
};

extern Interrupt* theInterrupt;

} // namespace drel

#endif
