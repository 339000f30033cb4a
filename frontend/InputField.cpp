/*
 * Builds a label and a text widget in one row and reads the text back as a string or a number. The
 * numeric getters fetch a fresh copy from the widget on each call, so nothing is cached between
 * edits.
 */
#include "InputField.h"

#include "frontend/core/NumberText.h"
#include "frontend/core/ResourceFile.h"

#include <X11/StringDefs.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xm/Text.h>

#include <cassert>

namespace drel {

InputField::InputField(Widget parent, const char* rowName, const char* label,
                       const char* initialText, unsigned char orientation, bool frame)
{
    assert(parent);
    assert(label);
    // The frame takes the place of the parent, so the row is created inside it.
    if (frame)
        parent = XtVaCreateManagedWidget("frame", xmFrameWidgetClass, parent, nullptr);
    _row = XtVaCreateManagedWidget(rowName ? rowName : "row", xmRowColumnWidgetClass, parent,
                                   XmNorientation, orientation, nullptr);
    _label = XtVaCreateManagedWidget(label, xmLabelWidgetClass, _row, nullptr);
    _text = XtVaCreateManagedWidget("inputText", xmTextWidgetClass, _row,
                                    XmNvalue, initialText ? initialText : "", nullptr);
}

char* InputField::getValue() const
{
    return XmTextGetString(_text);
}

void InputField::setValue(const char* text)
{
    XtVaSetValues(_text, XmNvalue, text ? text : "", nullptr);
}

int InputField::getInt(int defaultValue) const
{
    char* value = getValue();
    // The number is parsed before the copy is freed; the default covers text that does not start
    // with a number.
    const int number = leadingInt(value, defaultValue);
    XtFree(value);
    return number;
}

double InputField::getDouble(double defaultValue) const
{
    char* value = getValue();
    const double number = leadingDouble(value, defaultValue);
    XtFree(value);
    return number;
}

} // namespace drel
