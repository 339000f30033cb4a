/*
 * Builds a Motif radio box with one toggle gadget per label and converts between 1-based choices
 * and the 0-based vector. The gadgets alone hold the state, so selected() asks them each time
 * instead of keeping a copy.
 */
#include "RadioBox.h"

#include <X11/StringDefs.h>
#include <Xm/Frame.h>
#include <Xm/RowColumn.h>
#include <Xm/ToggleBG.h>

#include <cassert>

namespace drel {

RadioBox::RadioBox(Widget parent, const char* name, int count, const char* const* labels,
                   int firstChoice, unsigned char orientation, int columns, bool frame)
{
    assert(parent);
    assert(name);
    assert(count >= 0);
    assert(count == 0 || labels);
    // The frame replaces the parent, so the box becomes its child; box() still returns the radio
    // box, not the frame.
    if (frame)
        parent = XtVaCreateManagedWidget("frame", xmFrameWidgetClass, parent, nullptr);
    _box = XmCreateRadioBox(parent, const_cast<char*>(name), nullptr, 0);
    XtVaSetValues(_box, XmNorientation, orientation, XmNnumColumns, columns, nullptr);
    XtManageChild(_box);
    _toggles.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        assert(labels[i]);
        _toggles.push_back(
            XtVaCreateManagedWidget(labels[i], xmToggleButtonGadgetClass, _box, nullptr));
    }
    // This has to follow the loop, because select() finds the gadget in _toggles.
    if (firstChoice != 0)
        select(firstChoice);
}

Widget RadioBox::toggle(int position) const
{
    if (position < 1 || position > count())
        return nullptr;
    return _toggles[static_cast<std::size_t>(position - 1)];
}

int RadioBox::selected() const
{
    for (int i = 0; i < count(); ++i)
        if (XmToggleButtonGadgetGetState(_toggles[static_cast<std::size_t>(i)]))
            return i + 1;
    return 0;
}

void RadioBox::select(int position)
{
    if (Widget w = toggle(position))
        XmToggleButtonGadgetSetState(w, True, True);
}

} // namespace drel
