// Corvane > Copyright: the about dialog, in-process and driven end to end.

#include "TreeClientTest.h"

#include "tree/ShowDialogCmd.h"
#include "tree/CopyrightDiag.h"
#include "frontend/DrelWindow.h"
#include "tests/support/ProgramDriver.h"

#include <X11/Xlib.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>

#include <string>
#include <vector>

namespace client_test {
namespace {

std::string textOf(Widget text)
{
    char* value = XmTextGetString(text);
    std::string result = value ? value : "";
    XtFree(value);
    return result;
}

// The position of a top-level window in the root's stacking order (higher is nearer the top).
int stackingIndex(Display* display, Window w)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    // Without a window manager a top-level window is a child of the root; with one, deeper.
    for (Window up = w; up != DefaultRootWindow(display); up = parent) {
        w = up;
        if (!XQueryTree(display, up, &root, &parent, &children, &count))
            return -1;
        XFree(children);
    }
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    int index = -1;
    for (unsigned int i = 0; i < count; ++i)
        if (children[i] == w)
            index = static_cast<int>(i);
    XFree(children);
    return index;
}

using CopyrightTest = TreeClientTest;

TEST_F(CopyrightTest, CopyrightShowsTheFourPanelsAndRaisesTheSameDialogAgain)
{
    start();
    Widget entry = app.menuEntry("Corvane", "Copyright");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(drel_test::GuiApp::isSensitive(entry)) << "active from start-up";
    app.press(entry);

    Widget dialog = XtNameToWidget(app.appShell(), "*Copyright");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(XtIsManaged(dialog));
    const std::vector<std::pair<const char*, std::string>> panels = {
        {"*copyrightControl.copyrightHeading", drel::CopyrightDiag::headingText()},
        {"*copyrightControl.copyrightDisplayOne", drel::CopyrightDiag::distributionText()},
        {"*copyrightControl.copyrightDisplayTwo", drel::CopyrightDiag::creditsText()},
        {"*copyrightControl.copyrightFrame.copyrightAdress", drel::CopyrightDiag::addressText()},
    };
    for (const auto& [path, text] : panels) {
        Widget panel = XtNameToWidget(dialog, path);
        ASSERT_NE(panel, nullptr) << path;
        EXPECT_EQ(textOf(panel), text) << path;
        EXPECT_FALSE(XmTextGetEditable(panel)) << path;
    }
    EXPECT_NE(panels[0].second.find("\t\tCorvane 1.0.1\n"), std::string::npos);
    EXPECT_NE(panels[1].second.find("MIT License"), std::string::npos);
    EXPECT_NE(panels[1].second.find("WITHOUT WARRANTY"), std::string::npos);
    EXPECT_TRUE(XtIsManaged(XmSelectionBoxGetChild(dialog, XmDIALOG_OK_BUTTON)));
    EXPECT_FALSE(XtIsManaged(XmSelectionBoxGetChild(dialog, XmDIALOG_CANCEL_BUTTON)));
    EXPECT_FALSE(XtIsManaged(XmSelectionBoxGetChild(dialog, XmDIALOG_HELP_BUTTON)));

    // Put the main window on top, choose it again: the same dialog comes up over it.
    Display* display = app.display();
    Window shell = XtWindow(XtParent(dialog));
    XRaiseWindow(display, XtWindow(app.shell()));
    app.processEvents();
    ASSERT_LT(stackingIndex(display, shell), stackingIndex(display, XtWindow(app.shell())));
    XmTextSetString(XtNameToWidget(dialog, "*copyrightHeading"), const_cast<char*>("changed"));
    app.press(entry);
    EXPECT_EQ(XtNameToWidget(app.appShell(), "*Copyright"), dialog);
    EXPECT_GT(stackingIndex(display, shell), stackingIndex(display, XtWindow(app.shell())));
    EXPECT_EQ(textOf(XtNameToWidget(dialog, "*copyrightHeading")), panels[0].second)
        << "the texts are set again";

    app.press(XmSelectionBoxGetChild(dialog, XmDIALOG_OK_BUTTON));
    EXPECT_FALSE(XtIsManaged(dialog));
}

TEST(CopyrightEndToEnd, CorvaneCopyrightOpensTheAboutDialogAndOkClosesIt)
{
    drel_test::Program p;
    ASSERT_TRUE(p.started());
    Window main = p.waitForWindow("Corvane");
    ASSERT_NE(main, 0u);
    // "Corvane" is the last pane of the menu bar, "Copyright" its only entry.
    const int pane = static_cast<int>(p.menuCascades(main).size()) - 1;
    ASSERT_EQ(p.menuEntryCount(main, pane), 1);
    ASSERT_TRUE(p.selectMenu(main, pane, 0));
    Window about = p.waitForWindow("Copyright");
    ASSERT_NE(about, 0u) << "no about dialog";

    p.sync();
    EXPECT_TRUE(p.saveScreenshot("copyright-dialog.ppm"));
    // Text on the panels: dark pixels, many of them.
    const drel_test::Pixels shot = p.grab(about);
    ASSERT_FALSE(shot.empty());
    long dark = 0;
    for (std::uint32_t c : shot.rgb)
        dark += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 64;
    EXPECT_GT(dark, 3000) << "the dialog shows no text";
    EXPECT_GT(shot.width, 400);
    EXPECT_GT(shot.height, 300);

    // Chosen twice: still one dialog, the same, raised above the main window.
    XRaiseWindow(p.display(), main);
    p.sync();
    ASSERT_TRUE(p.selectMenu(main, pane, 0));
    p.sync();
    const std::vector<Window> open = p.viewableWindowsNamed("Copyright");
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open.front(), about);
    EXPECT_GT(stackingIndex(p.display(), about), stackingIndex(p.display(), main));

    p.focus(about);
    p.key("Return");  // OK is the default button
    EXPECT_TRUE(p.waitForWindowGone("Copyright"));
    EXPECT_TRUE(p.running());
}

}  // namespace
}  // namespace client_test
