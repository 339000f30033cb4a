/*
 * Shows a text in a read-only, modeless window that grows with it.
 */
#include "FoldSummaryDiag.h"

#include <X11/StringDefs.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>

#include "frontend/ReadOnlyText.h"

namespace drel {

FoldSummaryDiag::FoldSummaryDiag(const char* name, Widget parent)
    : PopupManager(name, parent, XmDIALOG_MODELESS)
{
}

void FoldSummaryDiag::setupButtons()
{
    hideButton(XmDIALOG_CANCEL_BUTTON);
}

void FoldSummaryDiag::createContents()
{
    _textWidget = createReadOnlyText("foldSummary", _w);
    // A longer summary grows the window instead of being cut off.
    XtVaSetValues(XtParent(_w), XmNallowShellResize, True, nullptr);
}

void FoldSummaryDiag::showText(const std::string& text)
{
    _text = text;
    // createContents makes the text widget, so the dialog has to exist before the string can be
    // set; _text keeps the string for text() in any case.
    createDialog();
    if (_textWidget)
        XmTextSetString(_textWidget, const_cast<char*>(_text.c_str()));
    post();
}

}  // namespace drel
