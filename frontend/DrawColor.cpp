/*
 * Turns a colour name into a pixel of an X colormap, trying the server's name lookup first, then
 * the colour table's values, and falling back to black. Each allocation gives back the one before
 * it, and the destructor gives back the last.
 */
#include "DrawColor.h"

#include "ColorTable.h"

namespace drel {

DrawColor::DrawColor(const char* idName, Display* display, const ColorTable* table)
    : idName(idName ? idName : ""), display(display), _table(table),
      _colormap(table ? table->colormap() : DefaultColormap(display, DefaultScreen(display))) {}

DrawColor::~DrawColor() { release(); }

void DrawColor::release() {
    if (!_allocated) return;
    XFreeColors(display, _colormap, &_allocatedPixel, 1, 0);
    _allocated = false;
}

bool DrawColor::allocate(const char* name) {
    release();
    colorName = name ? name : "";
    // The table lookup counts from 1, so a result of 1 becomes row 0 and a result of 0 becomes -1,
    // which also rules out the fallback below.
    rgbIndex = _table ? _table->findColorName(name) - 1 : -1;
    dirty = true;

    XColor screenColor = XColor();
    XColor exactColor = XColor();
    bool allocated = name && XAllocNamedColor(display, _colormap, name, &screenColor, &exactColor);
    if (!allocated && rgbIndex >= 0) {
        // The table knows the name but the server's colour database does not: use the table.
        auto scale = [](int value) {
            // Multiplying by 257 spreads 0..255 over the full 16 bits: 128 gives 32896 and 255
            // gives 65535.
            const int scaled = value * 257;
            return static_cast<unsigned short>(scaled < 0 ? 0 : scaled > 65535 ? 65535 : scaled);
        };
        screenColor.red = scale(_table->redValue(rgbIndex));
        screenColor.green = scale(_table->greenValue(rgbIndex));
        screenColor.blue = scale(_table->blueValue(rgbIndex));
        screenColor.flags = DoRed | DoGreen | DoBlue;
        allocated = XAllocColor(display, _colormap, &screenColor);
    }
    if (!allocated) {
        // The black pixel was not allocated here, so _allocated stays false and release() will not
        // free it.
        pixel = BlackPixel(display, DefaultScreen(display));
        red = green = blue = 0;
        return false;
    }
    pixel = screenColor.pixel;
    red = screenColor.red;
    green = screenColor.green;
    blue = screenColor.blue;
    _allocated = true;
    _allocatedPixel = pixel;
    return true;
}

int DrawColor::component(int allocated, int (ColorTable::*value)(int) const) const {
    // A table value of 200 is reported as 51400.
    if (_table && _table->depth() == 1 && rgbIndex >= 0) return (_table->*value)(rgbIndex)*257;
    return allocated;
}

int DrawColor::redComponent() const { return component(red, &ColorTable::redValue); }

int DrawColor::greenComponent() const { return component(green, &ColorTable::greenValue); }

int DrawColor::blueComponent() const { return component(blue, &ColorTable::blueValue); }

} // namespace drel
