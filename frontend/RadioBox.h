#ifndef DREL_RADIOBOX_H
#define DREL_RADIOBOX_H

#include <X11/Intrinsic.h>

#include <vector>

namespace drel {

// A radio box of toggle gadgets; each toggle is named and labelled with its choice.
class RadioBox {
public:
    // firstChoice: the 1-based choice set at the start (0 sets none); orientation: XmHORIZONTAL
    // or XmVERTICAL; columns: XmNnumColumns of the box; frame: inside a frame named "frame".
    RadioBox(Widget parent, const char* name, int count, const char* const* labels,
             int firstChoice, unsigned char orientation, int columns, bool frame);

    // The 1-based position of the first toggle that is set; 0 when none is.
    int selected() const;
    // Sets that toggle (1-based) with notification: the box clears the others and the
    // toggles' callbacks run. Positions outside 1..count() are ignored.
    void select(int position);

    int count() const { return static_cast<int>(_toggles.size()); }
    Widget box() const { return _box; }
    // The toggle gadget at a 1-based position; null outside 1..count().
    Widget toggle(int position) const;

    RadioBox(const RadioBox&) = delete;
    RadioBox& operator=(const RadioBox&) = delete;

private:
    Widget _box = nullptr;
    // The widgets belong to the widget tree.
    std::vector<Widget> _toggles;
};

} // namespace drel

#endif
