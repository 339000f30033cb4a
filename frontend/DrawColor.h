#ifndef DREL_DRAWCOLOR_H
#define DREL_DRAWCOLOR_H

// One registered colour of the drawing area: an ID name, a colour name from "rgb.txt" and the
// pixel allocated for it in the default colormap.

#include <X11/Xlib.h>

#include <string>

namespace drel {

class ColorTable;

class DrawColor {
public:
    // Not hidden, dirty, no colour name, pixel 0, components -1. `table` is the drawing area's
    // colour table; it must outlive the colour.
    DrawColor(const char* idName, Display* display, const ColorTable* table);
    // Releases the pixel this object allocated (not a pixel a client put into `pixel` meanwhile).
    ~DrawColor();
    DrawColor(const DrawColor&) = delete;
    DrawColor& operator=(const DrawColor&) = delete;

    // Gives the colour a colour name: copies it, sets rgbIndex (0-based row, -1 when absent),
    // releases the previous allocation, allocates the named colour read-only and stores the pixel
    // and the 16-bit components the server returned; marks the colour dirty. False when the server
    // could allocate neither the name nor the table's values (then pixel is the black pixel).
    bool allocate(const char* colorName);

    // 16-bit components as printed by the PostScript writer: on a 1-bit display the table's value
    // times 257 when the row exists, otherwise the allocated component.
    int redComponent() const;
    int greenComponent() const;
    int blueComponent() const;

    bool hidden = false;
    bool dirty = true;
    int rgbIndex = -1;
    int red = -1;
    int green = -1;
    int blue = -1;
    std::string colorName; // empty: none
    std::string idName;
    unsigned long pixel = 0;
    Display* display;

private:
    int component(int allocated, int (ColorTable::*value)(int) const) const;
    void release();

    const ColorTable* _table;
    Colormap _colormap;
    bool _allocated = false;
    unsigned long _allocatedPixel = 0;
};

} // namespace drel

#endif
