/*
 * Creates the text widget for output that the user may read and select but not edit.
 */
#include "ReadOnlyText.h"

#include <Xm/Text.h>

namespace drel {

Widget createReadOnlyText(const char* name, Widget parent)
{
    // With word wrap off, a long line stays one line and the resize resources let the widget grow
    // to hold it. Traversal is off so that keyboard navigation passes the text by.
    return XtVaCreateManagedWidget(name, xmTextWidgetClass, parent,
                                   XmNeditMode, XmMULTI_LINE_EDIT,
                                   XmNeditable, False,
                                   XmNwordWrap, False,
                                   XmNcursorPositionVisible, False,
                                   XmNshadowThickness, 0,
                                   XmNhighlightThickness, 0,
                                   XmNmarginWidth, 5,
                                   XmNmarginHeight, 5,
                                   XmNresizeWidth, True,
                                   XmNresizeHeight, True,
                                   XmNtraversalOn, False,
                                   nullptr);
}

}  // namespace drel
