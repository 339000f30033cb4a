#include "DisplayArea.h"

#include "DrelApplication.h"
#include "ResourceDirectory.h"
#include "frontend/core/ResourceFile.h"
#include "frontend/core/TextOutput.h"

#include <Xm/Form.h>
#include <Xm/ScrollBar.h>
#include <Xm/ScrolledW.h>
#include <Xm/Text.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace drel {

DisplayArea* theDisplayArea = nullptr;

namespace {

void toMessagePanel(const char* text) {
    if (theDisplayArea)
        theDisplayArea->appendMessage(text);
    else
        toStandardOutput(text);
}

void toStatusPanel(const char* text) {
    if (theDisplayArea)
        theDisplayArea->setStatus(text);
    else
        toStandardOutput(text);
}

// Each text scrolls itself in its scrolled window (taking the window's scroll bars) instead of
// growing inside an automatic one: a growing text gets slower with every line, and beyond the X
// coordinate range (32767 pixels, some 2500 lines) it can no longer be moved to show its end.
Widget createPanel(Widget scrolledWindow, const char* name) {
    return XtVaCreateManagedWidget(name, xmTextWidgetClass, scrolledWindow,
                                   XmNeditMode, XmMULTI_LINE_EDIT,
                                   XmNeditable, False,
                                   XmNwordWrap, True,
                                   XmNmarginWidth, 5,
                                   XmNmarginHeight, 5,
                                   XmNcursorPositionVisible, False,
                                   XmNscrollHorizontal, False,
                                   nullptr);
}

}  // namespace

DisplayArea::DisplayArea(Widget parent, const char* name, int enabled) : UIComponent(name) {
    theDisplayArea = this;
    displayAreaEnabled = enabled ? 1 : 0;
    setTextPanels({toMessagePanel, toStatusPanel});

    _w = XtCreateWidget(_name.c_str(), xmFormWidgetClass, parent, nullptr, 0);

    installResourceOrigin();
    int ratio = 50, lines = defaultMessageLines;
    {
        ResourceFile resources("StandardResource.rsc");
        ratio = resources.lookupInt("DisplayAreaRatio", 50);
        lines = resources.lookupInt("MessagePanelLines", defaultMessageLines);
    }
    // Fewer than one line would show nothing, and a panel of many millions of lines is the
    // unbounded panel this key exists to avoid.
    _tail = MessageTail(static_cast<std::size_t>(std::min(std::max(lines, 1), 10000000)));

    _leftWindow = XtVaCreateWidget("lscrW", xmScrolledWindowWidgetClass, _w,
                                   XmNscrollingPolicy, XmAPPLICATION_DEFINED,
                                   XmNvisualPolicy, XmVARIABLE,
                                   XmNscrollBarDisplayPolicy, XmSTATIC,
                                   XmNtopAttachment, XmATTACH_FORM,
                                   XmNbottomAttachment, XmATTACH_FORM,
                                   XmNleftAttachment, XmATTACH_FORM,
                                   XmNrightAttachment, XmATTACH_POSITION,
                                   XmNrightPosition, ratio,
                                   nullptr);
    _leftText = createPanel(_leftWindow, "leftDisplay");

    _rightWindow = XtVaCreateManagedWidget("rscrW", xmScrolledWindowWidgetClass, _w,
                                           XmNscrollingPolicy, XmAPPLICATION_DEFINED,
                                           XmNvisualPolicy, XmVARIABLE,
                                           XmNscrollBarDisplayPolicy, XmSTATIC,
                                           XmNtopAttachment, XmATTACH_FORM,
                                           XmNbottomAttachment, XmATTACH_FORM,
                                           XmNrightAttachment, XmATTACH_FORM,
                                           XmNleftAttachment, XmATTACH_WIDGET,
                                           XmNleftWidget, _leftWindow,
                                           nullptr);
    _rightText = createPanel(_rightWindow, "rightDisplay");
    XtVaGetValues(_rightWindow, XmNverticalScrollBar, &_rightScrollBar, nullptr);

    installDestroyHandler();
}

DisplayArea::~DisplayArea() {
    // Later output goes to standard output instead of a panel that is gone.
    if (theDisplayArea == this) {
        theDisplayArea = nullptr;
        setTextPanels({nullptr, nullptr});
    }
}

void DisplayArea::initRightDisplay() {
    auto* application = dynamic_cast<DrelApplication*>(theApplication);
    if (application)
        initRightDisplay(application->argc(), application->argv());
    else
        initRightDisplay(0, nullptr);
}

void DisplayArea::initRightDisplay(int argc, char** argv) {
    if (argc == 0) {
        _rightDisplayOn = 1;
        return;
    }
    // An unmanaged form keeps its preferred height, so the height alone does not tell that the
    // area is shown.
    Dimension height = 0;
    if (_w) XtVaGetValues(_w, XmNheight, &height, nullptr);
    _rightDisplayOn = _w && XtIsManaged(_w) && height > 1 ? 1 : 0;
    for (int i = 0; i < argc && argv; ++i)
        if (argv[i] && std::strcmp(argv[i], "-noRightDisplay") == 0) _rightDisplayOn = 0;
}

void DisplayArea::appendMessage(const char* text) {
    if (!text) return;
    // A form that the toolkit destroyed took the panels with it.
    if (!_rightDisplayOn || !_w) {
        toStandardOutput(text);
        return;
    }
    XmTextInsert(_rightText, _rightLength, const_cast<char*>(text));
    if (const std::size_t cut = _tail.append(text, std::strlen(text)))
        XmTextReplace(_rightText, 0, static_cast<XmTextPosition>(cut), const_cast<char*>(""));
    _rightLength = static_cast<int>(XmTextGetLastPosition(_rightText));
    XtVaSetValues(_rightText, XmNcursorPosition, static_cast<XmTextPosition>(_rightLength), nullptr);
    XmTextShowPosition(_rightText, _rightLength);

    int maximum = 0, sliderSize = 0, increment = 0, pageIncrement = 0;
    XtVaGetValues(_rightScrollBar,
                  XmNmaximum, &maximum,
                  XmNsliderSize, &sliderSize,
                  XmNincrement, &increment,
                  XmNpageIncrement, &pageIncrement,
                  nullptr);
    XmScrollBarSetValues(_rightScrollBar, maximum - sliderSize, sliderSize, increment, pageIncrement, True);
}

void DisplayArea::setStatus(const char* text) {
    if (!text) return;
    if (!_w) {
        toStandardOutput(text);
        return;
    }
    clearStatus();
    XmTextInsert(_leftText, 0, const_cast<char*>(text));
    _leftLength = static_cast<int>(XmTextGetLastPosition(_leftText));
    XtVaSetValues(_leftText, XmNcursorPosition, static_cast<XmTextPosition>(_leftLength), nullptr);
    XmTextShowPosition(_leftText, _leftLength);
    // The status panel appears with its first text, an empty one included. The message panel
    // narrows and wraps anew; it keeps showing its end.
    if (!XtIsManaged(_leftWindow)) {
        XtManageChild(_leftWindow);
        XmTextShowPosition(_rightText, _rightLength);
    }
}

void DisplayArea::clearStatus() {
    if (!_w) return;
    XmTextSetString(_leftText, const_cast<char*>(""));
    _leftLength = 0;
}

void DisplayArea::clearMessages() {
    if (!_w) return;
    XmTextSetString(_rightText, const_cast<char*>(""));
    _rightLength = 0;
    _tail.clear();
}

void DisplayArea::updateDisplay() {
    if (!_w) return;
    XmUpdateDisplay(_leftWindow);
    XmUpdateDisplay(_rightWindow);
    XmUpdateDisplay(_leftText);
    XmUpdateDisplay(_rightText);
}

}  // namespace drel
