// GoogleTest before the X headers, whose macros (None, Bool) it would trip over.
#include <gtest/gtest.h>

#include "tests/support/FakeInput.h"
#include "tests/support/GuiFixture.h"
#include "frontend/InputField.h"
#include "frontend/MultipleInputField.h"
#include "frontend/PopupManager.h"
#include "frontend/RadioBox.h"
#include "TestApplication.h"
#include "frontend/DisplayArea.h"
#include "frontend/DrelWindow.h"
#include "tests/support/Pixels.h"

#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <Xm/ToggleBG.h>

#include <memory>
#include <string>
#include <vector>

using drel::InputField;
using drel::MultipleInputField;
using drel::PopupManager;
using drel::RadioBox;

namespace {

// Takes over the string that getValue() hands out: it is copied first and then released with
// XtFree, so the caller must not use the pointer again. Null becomes an empty string.
std::string textOf(char* value)
{
    std::string result = value ? value : "";
    XtFree(value);
    return result;
}

// A dialog with one row of each kind that counts the calls of its hooks.
class TestPopup : public PopupManager {
public:
    TestPopup(Widget parent, unsigned char style = 0) : PopupManager("Test Popup", parent, style) {}

    // The hooks only count and never take the dialog down, so whatever closes it in a test is the
    // work of PopupManager.
    void okPressed() override { ++ok; }
    void cancelPressed() override { ++cancel; }
    void applyPressed() override { ++apply; }
    void helpPressed() override { ++help; }
    void dialogMapped() override { ++mapped; }
    // Returns a member instead of a constant, so a test can change the answer on a finished
    // object.
    FrameClose frameClose() const override { return onFrameClose; }
    void setupButtons() override { showButton(XmDIALOG_APPLY_BUTTON); }
    // Counting the calls shows whether the contents are built once or on each post. The radio box
    // starts with its second choice, as positions count from 1, and the four margin fields are
    // laid out in two columns.
    void createContents() override {
        ++built;
        Widget column = XtVaCreateManagedWidget("column", xmRowColumnWidgetClass, _w, nullptr);
        name = std::make_unique<InputField>(column, "nameRow", "Name:", "first", XmHORIZONTAL, false);
        static const char* const choices[] = {"Din A3", "Din A4", "Din A5"};
        format = std::make_unique<RadioBox>(column, "formatBox", 3, choices, 2, XmVERTICAL, 1, true);
        static const char* const sides[] = {"Left:", "Right:", "Top:", "Bottom:"};
        margins = std::make_unique<MultipleInputField>(column, nullptr, "Margins (in cm):", 4, sides,
                                                       XmHORIZONTAL, 2, true);
    }

    int ok = 0, cancel = 0, apply = 0, help = 0, mapped = 0, built = 0;
    // The qualified call goes to the base class's version and not to the override above, so an
    // untouched TestPopup answers the way PopupManager itself does.
    FrameClose onFrameClose = PopupManager::frameClose();
    // The rows are null until the first post has built them. As members of the derived class they
    // are destroyed before the PopupManager part.
    std::unique_ptr<InputField> name;
    std::unique_ptr<RadioBox> format;
    std::unique_ptr<MultipleInputField> margins;
};

// Gives each test a visible window and a popup that is not posted yet. The application is declared
// first and therefore outlives the popup, whose widgets need it.
class PopupManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        top = app.topLevel(400, 300);
        // The modal test finds this row by its name and puts a button of its own into it.
        XtVaCreateManagedWidget("filler", xmRowColumnWidgetClass, top, nullptr);
        app.show(top);
        popup = std::make_unique<TestPopup>(top);
    }
    // The popup goes while the application is still there, and the pump then handles the events
    // this leaves behind.
    void TearDown() override {
        popup.reset();
        app.pump();
    }
    void pump() { drel_test::processEvents(XtWidgetToApplicationContext(top)); }
    Widget button(unsigned char which) const { return popup->dialogChild(which); }
    // A real click through XTest, so the buttons see the events a user makes.
    void press(unsigned char which) {
        drel_test::fakeClick(button(which));
        pump();
    }
    // The focus change has to be handled before the keys are sent, because typed keys go to
    // whatever holds the focus at that moment.
    void type(Widget text, const std::string& keys) {
        drel_test::focusText(text);
        pump();
        drel_test::fakeTyping(XtDisplay(text), keys);
        pump();
    }

    drel_test::TestApplication app;
    Widget top = nullptr;
    std::unique_ptr<TestPopup> popup;
};

// Follows one dialog through post, second post, unpost and a third post. The widget has to stay
// the same throughout, with its contents built once.
TEST_F(PopupManagerTest, PostCreatesOnceAndRaisesWithoutConnectingTwice)
{
    EXPECT_EQ(popup->widget(), nullptr);
    EXPECT_FALSE(popup->isPosted());

    popup->post();
    pump();
    Widget dialog = popup->widget();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(popup->isPosted());
    EXPECT_STREQ(XtName(dialog), "Test Popup");
    EXPECT_EQ(popup->built, 1);
    EXPECT_EQ(popup->mapped, 1);
    char* title = nullptr;
    // The title belongs to the shell around the dialog, hence the parent is asked.
    XtVaGetValues(XtParent(dialog), XtNtitle, &title, nullptr);
    EXPECT_STREQ(title, "Test Popup");
    // The prompt dialog's own label and text field are gone; the row is there.
    EXPECT_FALSE(XtIsManaged(XmSelectionBoxGetChild(dialog, XmDIALOG_TEXT)));
    EXPECT_FALSE(XtIsManaged(XmSelectionBoxGetChild(dialog, XmDIALOG_SELECTION_LABEL)));
    EXPECT_NE(XtNameToWidget(dialog, "*nameRow.Name:"), nullptr);

    // Posting a dialog that is already up must not add its callbacks again; otherwise the single
    // click below would count twice.
    popup->post();
    pump();
    EXPECT_EQ(popup->widget(), dialog);
    EXPECT_EQ(popup->built, 1);
    press(XmDIALOG_APPLY_BUTTON);
    EXPECT_EQ(popup->apply, 1) << "handlers connected twice";
    EXPECT_TRUE(popup->isPosted());
    press(XmDIALOG_APPLY_BUTTON);
    EXPECT_EQ(popup->apply, 2);

    popup->unpost();
    pump();
    EXPECT_FALSE(popup->isPosted());
    // Taken down: the buttons reach nothing until the next post.
    XtCallCallbacks(dialog, XmNapplyCallback, nullptr);
    // The line above runs the callback list itself, as the button cannot be clicked while the
    // dialog is down. The count staying at 2 shows that the hook is out of reach.
    EXPECT_EQ(popup->apply, 2);

    popup->post();
    pump();
    EXPECT_EQ(popup->widget(), dialog);
    EXPECT_TRUE(popup->isPosted());
    EXPECT_EQ(popup->built, 1);
}

// The same button is clicked before, during and after the modal dialog; only the click in between
// may be lost.
TEST_F(PopupManagerTest, ModalPopupHoldsBackTheOtherWindows)
{
    // A button in the application's own window, counting its presses.
    int presses = 0;
    // The button sits in the main window, outside the dialog, so it is among the widgets a full
    // application modal dialog must block.
    Widget other = XtVaCreateManagedWidget("other", xmPushButtonWidgetClass,
                                           XtNameToWidget(top, "filler"), nullptr);
    XtAddCallback(other, XmNactivateCallback,
                  [](Widget, XtPointer count, XtPointer) { ++*static_cast<int*>(count); }, &presses);
    pump();
    drel_test::fakeClick(other);
    pump();
    // Without this the later check would prove little: a click that never reached the button would
    // leave the count unchanged as well.
    ASSERT_EQ(presses, 1);

    TestPopup modal(top, XmDIALOG_FULL_APPLICATION_MODAL);
    modal.post();
    // Away from the window, so that a click on the button cannot land on the dialog.
    XtVaSetValues(XtParent(modal.widget()), XtNx, 700, XtNy, 600, nullptr);
    pump();
    // Read back from the widget, so the style given to the constructor is known to have arrived
    // there.
    unsigned char style = 0;
    XtVaGetValues(modal.widget(), XmNdialogStyle, &style, nullptr);
    EXPECT_EQ(style, XmDIALOG_FULL_APPLICATION_MODAL);
    drel_test::fakeClick(other);
    pump();
    EXPECT_EQ(presses, 1) << "the window took input past a modal dialog";

    drel_test::fakeClick(modal.dialogChild(XmDIALOG_CANCEL_BUTTON));
    pump();
    EXPECT_EQ(modal.cancel, 1);
    // With the dialog cancelled the window takes input again, and this click brings the count to
    // 2.
    drel_test::fakeClick(other);
    pump();
    EXPECT_EQ(presses, 2);
}

// Help leaves the dialog up while OK and Cancel take it down, so it has to be posted again before
// Cancel can be clicked. The other counters are checked too, to catch a button wired to the wrong
// hook.
TEST_F(PopupManagerTest, EachButtonReachesItsHook)
{
    popup->post();
    pump();
    press(XmDIALOG_HELP_BUTTON);
    EXPECT_EQ(popup->help, 1);
    EXPECT_TRUE(popup->isPosted());

    press(XmDIALOG_OK_BUTTON);
    EXPECT_EQ(popup->ok, 1);
    EXPECT_FALSE(popup->isPosted());

    popup->post();
    pump();
    press(XmDIALOG_CANCEL_BUTTON);
    EXPECT_EQ(popup->cancel, 1);
    EXPECT_EQ(popup->ok, 1);
    EXPECT_FALSE(popup->isPosted());
    EXPECT_EQ(popup->apply, 0);
}

// The close button of the window frame: a dialog closed there answers as Cancel unless it says
// otherwise, once per close, and only while it is up.
TEST_F(PopupManagerTest, TheWindowManagersCloseAnswersAsTheDialogSays)
{
    using FC = PopupManager::FrameClose;
    // ok and cancel are the calls expected for one close. setClose tells a popup left alone from
    // one that is set to AsCancel, although both should act alike.
    struct Case {
        const char* what;
        bool setClose;
        FC close;
        int ok, cancel;
        bool staysUp;
    };
    const Case cases[] = {
        {"by default", false, FC::AsCancel, 0, 1, false},
        {"as Cancel", true, FC::AsCancel, 0, 1, false},
        {"as OK", true, FC::AsOk, 1, 0, false},
        {"ignored", true, FC::Ignored, 0, 0, true},
    };
    for (const Case& c : cases) {
        TestPopup p(top);
        if (c.setClose)
            p.onFrameClose = c.close;
        // The second round uses the same dialog again, so a handler added on each post would push
        // the totals above round * c.ok or round * c.cancel. In the ignored case the dialog is
        // still up and is posted while visible.
        for (int round = 1; round <= 2; ++round) {
            p.post();
            pump();
            ASSERT_TRUE(p.isPosted()) << c.what;
            drel_test::closeFromFrame(p.widget());
            pump();
            EXPECT_EQ(p.isPosted(), c.staysUp) << c.what;
            EXPECT_EQ(p.ok, round * c.ok) << c.what << ", close " << round;
            EXPECT_EQ(p.cancel, round * c.cancel) << c.what << ", close " << round;
            EXPECT_EQ(p.apply + p.help, 0) << c.what;
        }
        // Taken down by the program, a close that still arrives answers nothing.
        p.unpost();
        pump();
        drel_test::closeFromFrame(p.widget());
        pump();
        // The totals of the two rounds must stand: the close that came after unpost() adds
        // nothing.
        EXPECT_EQ(p.ok, 2 * c.ok) << c.what;
        EXPECT_EQ(p.cancel, 2 * c.cancel) << c.what;
    }
}

// Values set by the program come back unchanged, and so do the defaults given when the rows were
// built.
TEST_F(PopupManagerTest, RowsStartWithTheirDefaultsAndReadBack)
{
    popup->post();
    pump();
    EXPECT_EQ(textOf(popup->name->getValue()), "first");
    popup->name->setValue("second");
    EXPECT_EQ(textOf(popup->name->getValue()), "second");

    EXPECT_EQ(popup->format->selected(), 2);
    popup->format->select(3);
    EXPECT_EQ(popup->format->selected(), 3);
    // Choosing position 3 has to release position 2, as only one toggle may be on.
    EXPECT_FALSE(XmToggleButtonGadgetGetState(popup->format->toggle(2)));

    // An empty and a non-numeric entry are included because the fields keep plain text; numbers
    // are made of it only by getInt() and getDouble().
    const char* const values[] = {"1", "2.5", "", "x"};
    popup->margins->setValues(values);
    char** read = popup->margins->getValues();
    ASSERT_NE(read, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(read[i], values[i]) << i;
    // The array and its strings belong to the caller and go back through freeValues() with the
    // number of fields.
    MultipleInputField::freeValues(read, 4);
    short columns = 0;
    XtVaGetValues(popup->margins->row(), XmNnumColumns, &columns, nullptr);
    EXPECT_EQ(columns, 2);
}

}  // namespace

namespace {

TEST_F(PopupManagerTest, RowsReadBackWhatWasTyped)
{
    popup->post();
    pump();
    // The field starts with "first", so it is emptied before typing; otherwise the old text would
    // remain beside the new.
    popup->name->setValue("");
    type(popup->name->text(), "Tree 7");
    EXPECT_EQ(textOf(popup->name->getValue()), "Tree 7");

    // What a dialog makes of typed numbers, odd ones included.
    const char* const typed[] = {"2.5", "99999999999", "-3", "cm"};
    for (int i = 0; i < 4; ++i)
        type(popup->margins->text(i), typed[i]);
    char** read = popup->margins->getValues();
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(read[i], typed[i]) << i;
    MultipleInputField::freeValues(read, 4);
    // The number getters read the fields themselves, so they still work after the array has been
    // released.
    EXPECT_DOUBLE_EQ(popup->margins->getDouble(0, 1.0), 2.5);
    EXPECT_EQ(popup->margins->getInt(1, 1), 1) << "beyond int: the default";
    // The same field that is too large for an int fits a double, so here the typed number comes
    // back and not the default.
    EXPECT_DOUBLE_EQ(popup->margins->getDouble(1, 1.0), 99999999999.0);
    EXPECT_EQ(popup->margins->getInt(2, 1), -3);
    EXPECT_DOUBLE_EQ(popup->margins->getDouble(3, 1.0), 1.0) << "not a number: the default";
    // Fields count from 0, unlike the radio box positions, so 4 is one past the last.
    EXPECT_EQ(popup->margins->getInt(4, 5), 5) << "no such field";

    popup->name->setValue("");
    type(popup->name->text(), "12x");
    EXPECT_EQ(popup->name->getInt(0), 12);
}

// Choices made by mouse and by program must both show in selected() and leave the other toggles
// off.
TEST_F(PopupManagerTest, RadioBoxReportsTheClickedChoice)
{
    popup->post();
    pump();
    RadioBox& box = *popup->format;
    ASSERT_EQ(box.count(), 3);
    EXPECT_STREQ(XtName(box.toggle(1)), "Din A3");
    EXPECT_NE(XtNameToWidget(popup->widget(), "*frame.formatBox.Din A5"), nullptr);

    drel_test::fakeClick(box.toggle(3));
    pump();
    EXPECT_EQ(box.selected(), 3);
    drel_test::fakeClick(box.toggle(1));
    pump();
    EXPECT_EQ(box.selected(), 1);
    EXPECT_FALSE(XmToggleButtonGadgetGetState(box.toggle(3)));
    box.select(2);
    EXPECT_EQ(box.selected(), 2);
    EXPECT_FALSE(XmToggleButtonGadgetGetState(box.toggle(1)));
    // Valid positions are 1 to 3, so 0 and 4 lie just outside at either end.
    box.select(0);
    box.select(4);
    EXPECT_EQ(box.selected(), 2) << "positions outside the box change nothing";

    static const char* const yesNo[] = {"yes", "no"};
    // A start position of 0 leaves all toggles off, and selected() then reports 0 until a choice
    // is made.
    RadioBox none(XtParent(box.box()), "nr", 2, yesNo, 0, XmHORIZONTAL, 1, false);
    EXPECT_EQ(none.selected(), 0);
    none.select(1);
    EXPECT_EQ(none.selected(), 1);
}

}  // namespace

namespace {

// A popup over the program's message panel that looks at the panel when its hook runs.
class LookingPopup : public PopupManager {
public:
    explicit LookingPopup(Widget parent) : PopupManager("Looking", parent, 0) {}
    void createContents() override {
        // The fixed position replaces the default one so that the dialog lands on top of the
        // panel's text.
        XtVaSetValues(_w, XmNdefaultPosition, False, XtNx, 30, XtNy, 60, nullptr);
        XtVaCreateManagedWidget("A label that makes the dialog wide enough to hide the lines",
                                xmLabelWidgetClass, _w, nullptr);
    }
    // The picture is taken inside the hook, before control returns to the event loop, so it shows
    // the screen as the hook finds it.
    void okPressed() override { seenByOk = look(); }
    void cancelPressed() override { seenByCancel = look(); }
    // The panel's text inside its focus highlight and shadow, without dispatching anything.
    static drel_test::Pixels look() {
        Widget text = drel::theDisplayArea->rightText();
        Dimension width = 0, height = 0;
        XtVaGetValues(text, XtNwidth, &width, XtNheight, &height, nullptr);
        const int inset = 6;
        return drel_test::grabWindow(XtDisplay(text), XtWindow(text), inset, inset,
                                     width - 2 * inset, height - 2 * inset);
    }

    drel_test::Pixels seenByOk;
    drel_test::Pixels seenByCancel;
};

// Counts the pixels that differ. Pictures of unequal size give -1, which fails the check for more
// than 1000 as well as the one for 0.
long differing(const drel_test::Pixels& a, const drel_test::Pixels& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    long count = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        count += a.rgb[i] != b.rgb[i];
    return count;
}

// Compares the message panel before the dialog, under it, and at the moment the hook runs. As the
// hook's look handles no events, a clean match means the repaint was done before the hook was
// called.
TEST(PopupManagerRepaint, CoveredWindowIsRepaintedBeforeTheHookRuns)
{
    drel_test::GuiApp app;
    app.start();
    // Many lines of text give the dialog something to hide; over a blank panel a missing repaint
    // could go unnoticed.
    for (int i = 0; i < 40; ++i)
        drel::theDisplayArea->appendMessage("A line of text on the message panel under the dialog\n");
    app.processEvents();
    LookingPopup popup(drel::theWindow->widget());
    const drel_test::Pixels before = popup.look();
    ASSERT_FALSE(before.empty());

    for (unsigned char button : {XmDIALOG_OK_BUTTON, XmDIALOG_CANCEL_BUTTON}) {
        popup.post();
        app.processEvents();
        // Makes sure the dialog really hides part of the text. If it lay elsewhere, the
        // comparisons at the end would hold without any repaint.
        ASSERT_GT(differing(before, popup.look()), 1000) << "the dialog does not cover the text";
        drel_test::fakeClick(popup.dialogChild(button));
        app.processEvents();
    }
    // No tolerance is allowed: one pixel left over from the dialog is a failure, for OK as for
    // Cancel.
    EXPECT_EQ(differing(before, popup.seenByOk), 0);
    EXPECT_EQ(differing(before, popup.seenByCancel), 0);
}

}  // namespace
