// GoogleTest before the X headers, whose macros (None, Bool) it would trip over.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "InputField.h"
#include "MultipleInputField.h"
#include "PopupManager.h"
#include "RadioBox.h"
#include "TestApplication.h"

#include <X11/extensions/XTest.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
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

    void okPressed() override { ++ok; }
    void cancelPressed() override { ++cancel; }
    void applyPressed() override { ++apply; }
    void helpPressed() override { ++help; }
    void dialogMapped() override { ++mapped; }
    void setupButtons() override { showButton(XmDIALOG_APPLY_BUTTON); }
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
    std::unique_ptr<InputField> name;
    std::unique_ptr<RadioBox> format;
    std::unique_ptr<MultipleInputField> margins;
};

class PopupManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        top = app.topLevel(400, 300);
        XtVaCreateManagedWidget("filler", xmRowColumnWidgetClass, top, nullptr);
        app.show(top);
        popup = std::make_unique<TestPopup>(top);
    }
    void TearDown() override {
        popup.reset();
        app.pump();
    }
    void pump() { drel_test::processEvents(XtWidgetToApplicationContext(top)); }
    Widget button(unsigned char which) const { return popup->dialogChild(which); }
    // A real click through XTest, so the buttons see the events a user makes.
    void press(unsigned char which) { click(button(which)); }
    void click(Widget w) {
        Display* display = XtDisplayOfObject(w);
        Window child = 0;
        int x = 0, y = 0;
        Position left = 0, top = 0;
        Dimension width = 0, height = 0;
        XtVaGetValues(w, XtNx, &left, XtNy, &top, XtNwidth, &width, XtNheight, &height, nullptr);
        if (XtIsWidget(w))
            left = top = 0;  // a gadget lies in its parent's window
        XTranslateCoordinates(display, XtWindowOfObject(w), DefaultRootWindow(display),
                              left + width / 2, top + height / 2, &x, &y, &child);
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        pump();
    }

    drel_test::TestApplication app;
    Widget top = nullptr;
    std::unique_ptr<TestPopup> popup;
};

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
    XtVaGetValues(XtParent(dialog), XtNtitle, &title, nullptr);
    EXPECT_STREQ(title, "Test Popup");
    // The prompt dialog's own label and text field are gone; the row is there.
    EXPECT_FALSE(XtIsManaged(XmSelectionBoxGetChild(dialog, XmDIALOG_TEXT)));
    EXPECT_FALSE(XtIsManaged(XmSelectionBoxGetChild(dialog, XmDIALOG_SELECTION_LABEL)));
    EXPECT_NE(XtNameToWidget(dialog, "*nameRow.Name:"), nullptr);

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
    EXPECT_EQ(popup->apply, 2);

    popup->post();
    pump();
    EXPECT_EQ(popup->widget(), dialog);
    EXPECT_TRUE(popup->isPosted());
    EXPECT_EQ(popup->built, 1);
}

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
    EXPECT_FALSE(XmToggleButtonGadgetGetState(popup->format->toggle(2)));

    const char* const values[] = {"1", "2.5", "", "x"};
    popup->margins->setValues(values);
    char** read = popup->margins->getValues();
    ASSERT_NE(read, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(read[i], values[i]) << i;
    MultipleInputField::freeValues(read, 4);
    short columns = 0;
    XtVaGetValues(popup->margins->row(), XmNnumColumns, &columns, nullptr);
    EXPECT_EQ(columns, 2);
}

}  // namespace
