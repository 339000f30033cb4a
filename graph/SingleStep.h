#ifndef DREL_SINGLESTEP_H
#define DREL_SINGLESTEP_H

#include "InterruptBasePopup.h"

namespace drel {

// "Single Step": "Next" grants an algorithm one step, "Continue" lets it run on. The algorithm
// shows it with postStep and calls waitForStep before every step. Exactly one exists
// (theSingleStep).
class SingleStep : public InterruptBasePopup {
public:
    enum StepState { Waiting = 0, OneStep = 1, RunningOn = 2 };

    // parent: the main window's menu bar widget.
    explicit SingleStep(Widget parent);
    ~SingleStep() override;

    void applyPressed() override { _stepState = OneStep; }
    void cancelPressed() override { _stepState = RunningOn; }
    void setupButtons() override;
    void createContents() override {}
    // Closed from the window frame, the popup would leave a waiting algorithm without a button
    // to answer with.
    FrameClose frameClose() const override { return FrameClose::Ignored; }

    // Shows the popup waiting for the user; withInterrupt: "Continue" brings up the interrupt
    // popup, whose button later waits report. Nothing changes while the popup is up.
    void postStep(int withInterrupt);
    // Blocks in the toolkit's event loop until the user grants a step or lets the algorithm run
    // on; while running on, returns at once. 1 means the user pressed "Interrupt": the
    // algorithm should pause (and postStep again).
    int waitForStep();

    int stepState() const { return _stepState; }
    bool withInterrupt() const { return _withInterrupt != 0; }

private:
    int _stepState = Waiting;
    unsigned char _withInterrupt = 0;
};

extern SingleStep* theSingleStep;

} // namespace drel

#endif
