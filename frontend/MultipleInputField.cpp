/*
 * Builds a grid of label and text pairs and keeps the text widgets in _texts, whose order gives
 * each field its index. Single fields are reached through text(), which checks the index, and the
 * getters build on its null result. getValues and setValues walk the whole vector instead.
 */
#include "MultipleInputField.h"

#include "frontend/core/NumberText.h"
#include "frontend/core/ResourceFile.h"

#include <X11/StringDefs.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/RowColumn.h>
#include <Xm/Text.h>

#include <cassert>
#include <cstring>

namespace drel {

MultipleInputField::MultipleInputField(Widget parent, const char* rowName, const char* label,
                                       int count, const char* const* labels,
                                       unsigned char orientation, int columnDivisor, bool frame)
{
    assert(parent);
    assert(count >= 0);
    assert(count == 0 || labels);
    assert(columnDivisor > 0);
    if (frame)
        parent = XtVaCreateManagedWidget("frame", xmFrameWidgetClass, parent, nullptr);
    Widget inner = XtVaCreateManagedWidget("innerRow", xmRowColumnWidgetClass, parent, nullptr);
    if (label)
        XtVaCreateManagedWidget(label, xmLabelWidgetClass, inner, nullptr);
    // Motif counts XmNnumColumns across the orientation, so with XmHORIZONTAL it is the number of
    // rows. Six fields with divisor 1 give 6 rows for 12 widgets, which puts each label beside its
    // text. The division drops the remainder: 5 fields with divisor 2 give 2.
    _row = XtVaCreateManagedWidget(rowName ? rowName : "row", xmRowColumnWidgetClass, inner,
                                   XmNpacking, XmPACK_COLUMN,
                                   XmNorientation, orientation,
                                   XmNnumColumns, static_cast<short>(count / columnDivisor),
                                   XmNisAligned, True,
                                   XmNentryAlignment, XmALIGNMENT_END,
                                   nullptr);
    _texts.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        assert(labels[i]);
        // Label before text, pair by pair: the row lays its children out in creation order.
        XtVaCreateManagedWidget(labels[i], xmLabelWidgetClass, _row, nullptr);
        _texts.push_back(XtVaCreateManagedWidget("text", xmTextWidgetClass, _row, nullptr));
    }
}

Widget MultipleInputField::text(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return _texts[static_cast<std::size_t>(index)];
}

char* MultipleInputField::getValue(int index) const
{
    Widget w = text(index);
    return w ? XmTextGetString(w) : nullptr;
}

char** MultipleInputField::getValues() const
{
    char** values = new char*[_texts.size()];
    for (std::size_t i = 0; i < _texts.size(); ++i) {
        // Motif's string must go back through XtFree, so it is copied into new[] memory that
        // freeValues can delete.
        char* value = XmTextGetString(_texts[i]);
        const char* source = value ? value : "";
        values[i] = new char[std::strlen(source) + 1];
        std::strcpy(values[i], source);
        XtFree(value);
    }
    return values;
}

// count must be the number of fields the array was made for; null is accepted.
void MultipleInputField::freeValues(char** values, int count)
{
    if (!values)
        return;
    for (int i = 0; i < count; ++i)
        delete[] values[i];
    delete[] values;
}

void MultipleInputField::setValues(const char* const* texts)
{
    assert(texts || _texts.empty());
    // Reads count() entries from texts; a null entry empties its field.
    for (std::size_t i = 0; i < _texts.size(); ++i)
        XtVaSetValues(_texts[i], XmNvalue, texts[i] ? texts[i] : "", nullptr);
}

int MultipleInputField::getInt(int index, int defaultValue) const
{
    char* value = getValue(index);
    // An index outside the range arrives here as a null value and yields defaultValue; XtFree
    // accepts null.
    const int number = leadingInt(value, defaultValue);
    XtFree(value);
    return number;
}

double MultipleInputField::getDouble(int index, double defaultValue) const
{
    char* value = getValue(index);
    const double number = leadingDouble(value, defaultValue);
    XtFree(value);
    return number;
}

} // namespace drel
