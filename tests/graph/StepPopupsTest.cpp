// The interrupt and single-step popups of the graph client, answered by real clicks while an
// algorithm waits in them.

#include "GraphFixture.h"

#include "tests/support/FakeInput.h"
#include "graph/Interrupt.h"
#include "framework/MenuBar.h"
#include "frontend/DrelWindow.h"
#include "graph/SingleStep.h"

#include <Xm/SelectioB.h>

#include <chrono>
#include <ctime>
#include <string>

using namespace drel;
using drel_test::GraphFixture;

namespace {

// Posts the two popups, clicks their buttons and checks what the waiting calls return and which
// popup stays up. Because waitForStep() blocks, a test cannot click after calling it: clickLater()
// notes the button in a single slot and arms a toolkit timer, and the event loop inside the wait
// runs clickNow(), which makes the click. A popup has to be posted before it is clicked, since its
// widgets are built on first show.
class StepPopupsTest : public GraphFixture {
protected:
    void SetUp() override { start(nullptr); }

    // Clicks a button of a popup after a while, from inside whatever event loop then runs.
    void clickLater(PopupManager* popup, unsigned char which, unsigned long ms) {
        // The timer keeps the address of this member, which outlives the call. There is one slot,
        // so a second call before the first timer fires would make both timers click the newer
        // button.
        pending = {popup, which};
        XtAppAddTimeOut(app.appContext(), ms, &StepPopupsTest::clickNow, &pending);
    }
    static void clickNow(XtPointer data, XtIntervalId*) {
        auto* click = static_cast<Click*>(data);
        // The button is looked up when the timer fires, not when it is armed.
        drel_test::fakeClick(click->popup->dialogChild(click->which));
    }
    static std::string label(Widget button) { return drel_test::GuiApp::labelOf(button); }
    // Managed tells whether the button takes part in its dialog's layout, not whether the dialog
    // is on the screen; isPosted() answers that.
    static bool shown(Widget w) { return XtIsManaged(w); }

    struct Click {
        PopupManager* popup;
        unsigned char which;
    } pending{};
};

TEST_F(StepPopupsTest, TheClientCreatesBothWithTheirButtons)
{
    ASSERT_NE(theInterrupt, nullptr);
    ASSERT_NE(theSingleStep, nullptr);
    EXPECT_EQ(theInterrupt, plexor()->interruptPopup());
    EXPECT_EQ(theSingleStep, plexor()->singleStepPopup());
    EXPECT_EQ(theInterrupt->widget(), nullptr) << "built on first show only";

    theInterrupt->post();
    theSingleStep->postStep(0);
    app.processEvents();
    Widget menuBar = theWindow->menuBar()->widget();
    for (PopupManager* popup : {static_cast<PopupManager*>(theInterrupt),
                                static_cast<PopupManager*>(theSingleStep)}) {
        ASSERT_TRUE(popup->isPosted()) << popup->name();
        // Motif puts a dialog shell between the box and the widget it was created for, hence two
        // steps up to the menu bar.
        EXPECT_EQ(XtParent(XtParent(popup->widget())), menuBar) << popup->name();
        EXPECT_FALSE(shown(popup->dialogChild(XmDIALOG_HELP_BUTTON))) << popup->name();
        EXPECT_FALSE(shown(popup->dialogChild(XmDIALOG_SEPARATOR))) << popup->name();
    }
    EXPECT_STREQ(XtName(theInterrupt->widget()), "Interrupt");
    EXPECT_EQ(label(theInterrupt->dialogChild(XmDIALOG_OK_BUTTON)), "    Interrupt    ");
    EXPECT_FALSE(shown(theInterrupt->dialogChild(XmDIALOG_CANCEL_BUTTON)));

    EXPECT_STREQ(XtName(theSingleStep->widget()), "Single Step");
    Widget next = theSingleStep->dialogChild(XmDIALOG_APPLY_BUTTON);
    EXPECT_TRUE(shown(next));
    EXPECT_EQ(label(next), "    Next    ");
    EXPECT_EQ(label(theSingleStep->dialogChild(XmDIALOG_CANCEL_BUTTON)), "    Continue    ");
    EXPECT_FALSE(shown(theSingleStep->dialogChild(XmDIALOG_OK_BUTTON)));
    // The default button is the one Return activates, so Return must mean a single step and not
    // running on.
    Widget defaultButton = nullptr;
    XtVaGetValues(theSingleStep->widget(), XmNdefaultButton, &defaultButton, nullptr);
    EXPECT_EQ(defaultButton, next);
}

TEST_F(StepPopupsTest, NextGrantsOneStepAndContinueRunsOn)
{
    theSingleStep->postStep(0);
    app.processEvents();
    // The argument asks for an interrupt button, but it counts only when the popup comes up, so
    // the 0 from the first call still holds.
    theSingleStep->postStep(1);  // already up: changes nothing
    EXPECT_FALSE(theSingleStep->withInterrupt());

    clickLater(theSingleStep, XmDIALOG_APPLY_BUTTON, 100);
    EXPECT_EQ(theSingleStep->waitForStep(), 0);
    EXPECT_EQ(theSingleStep->stepState(), SingleStep::Waiting) << "the step is used up";
    EXPECT_TRUE(theSingleStep->isPosted());

    clickLater(theSingleStep, XmDIALOG_APPLY_BUTTON, 100);
    EXPECT_EQ(theSingleStep->waitForStep(), 0);

    clickLater(theSingleStep, XmDIALOG_CANCEL_BUTTON, 100);
    EXPECT_EQ(theSingleStep->waitForStep(), 0);
    EXPECT_EQ(theSingleStep->stepState(), SingleStep::RunningOn);
    app.processEvents();
    EXPECT_FALSE(theSingleStep->isPosted());
    EXPECT_FALSE(theInterrupt->isPosted()) << "not asked for";
    // After Continue the calls must return at once. No click is pending any more, so a call that
    // waited would never come back.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(theSingleStep->waitForStep(), 0);
}

TEST_F(StepPopupsTest, InterruptButtonPausesARunningAlgorithmOnce)
{
    theSingleStep->postStep(1);
    app.processEvents();
    clickLater(theSingleStep, XmDIALOG_CANCEL_BUTTON, 100);
    EXPECT_EQ(theSingleStep->waitForStep(), 0);
    app.processEvents();
    ASSERT_TRUE(theInterrupt->isPosted()) << "running on with an interrupt button";

    // Without a press, a running algorithm gets 0 straight away and the interrupt popup stays up.
    EXPECT_EQ(theSingleStep->waitForStep(), 0);
    EXPECT_EQ(theSingleStep->waitForStep(), 0);
    // The click is only queued: the wait dispatches it.
    drel_test::fakeClick(theInterrupt->dialogChild(XmDIALOG_OK_BUTTON));
    // The press is reported by exactly one call; the next returns 0, and the interrupt popup is
    // down.
    EXPECT_EQ(theSingleStep->waitForStep(), 1);
    EXPECT_EQ(theSingleStep->waitForStep(), 0);
    EXPECT_FALSE(theInterrupt->isPosted());

    // The algorithm pauses and asks again; the press is forgotten when the popup comes back.
    theSingleStep->postStep(1);
    // The step popup had gone down after Continue, so this time the argument takes effect.
    EXPECT_TRUE(theSingleStep->withInterrupt());
    theInterrupt->post();
    app.processEvents();
    drel_test::fakeClick(theInterrupt->dialogChild(XmDIALOG_OK_BUTTON));
    EXPECT_EQ(theInterrupt->checkInterrupt(), 1);
    EXPECT_EQ(theInterrupt->checkInterrupt(), 0);
    // Calling the handler directly records a press without any queued event, so the 0 below shows
    // that post() itself clears it.
    theInterrupt->okPressed();  // a press, then the popup is shown again
    theInterrupt->post();
    EXPECT_EQ(theInterrupt->checkInterrupt(), 0);
}

TEST_F(StepPopupsTest, WaitingForTheUserTakesNoProcessorTime)
{
    theSingleStep->postStep(0);
    app.processEvents();
    // The 1.2 s delay leaves a margin of 0.2 s over the shortest wait accepted below.
    clickLater(theSingleStep, XmDIALOG_APPLY_BUTTON, 1200);

    std::timespec cpuBefore{}, cpuAfter{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuBefore);
    const auto wallBefore = std::chrono::steady_clock::now();
    EXPECT_EQ(theSingleStep->waitForStep(), 0);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuAfter);
    // The nanosecond part may be negative and still add up: from 1.9 s to 2.1 s gives 1 - 0.8 =
    // 0.2 s.
    const double cpu = static_cast<double>(cpuAfter.tv_sec - cpuBefore.tv_sec) +
                       static_cast<double>(cpuAfter.tv_nsec - cpuBefore.tv_nsec) / 1e9;
    RecordProperty("wait_seconds", std::to_string(wall));
    RecordProperty("cpu_seconds", std::to_string(cpu));
    std::printf("waited %.3f s, used %.4f s of processor time\n", wall, cpu);
    // This has to hold first, because a wait that returned early would pass the processor time
    // limit without proving anything.
    ASSERT_GE(wall, 1.0) << "returned before the user answered";
    // A loop that polled instead of sleeping in the toolkit would use most of the second.
    EXPECT_LT(cpu, 0.1);
}

}  // namespace
