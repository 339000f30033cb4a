#ifndef DREL_COLORTABLE_H
#define DREL_COLORTABLE_H

// The colour names the program accepts, and the X side of colours: the default colormap and six
// read/write cells in which the colour chooser previews colours on 8-bit screens.

#include <X11/Xlib.h>

#include "frontend/core/ColorNames.h"

namespace drel {

class ColorTable {
public:
    static constexpr int numPreviewCells = 6;

    // Reads "rgb.txt" from the resource directory.
    ColorTable(Display* display, Window window);
    ~ColorTable();
    ColorTable(const ColorTable&) = delete;
    ColorTable& operator=(const ColorTable&) = delete;

    // 1-based row of the first entry with exactly that name; 0 when absent or null.
    int findColorName(const char* name) const { return _rows.find(name); }
    // True when the name is in the table; otherwise writes "%s not in your rgb.txt-File\n" with
    // the name to standard error (the registration check of addColor and addContext).
    bool checkColorName(const char* name) const;
    // File values of 0-based row i; -1 outside the table.
    int redValue(int i) const { return _rows.redValue(i); }
    int greenValue(int i) const { return _rows.greenValue(i); }
    int blueValue(int i) const { return _rows.blueValue(i); }

    // A pixel showing the named colour. On 8-bit screens preview cell `cell` (0..5) is recoloured
    // in place; elsewhere the colour is allocated read-only (the previous preview of that cell is
    // released).
    unsigned long allocColor(const char* name, int cell);

    // Looks the colour up: first the server's colour database, then this table's values (scaled to
    // 16 bits). False when neither knows the name.
    bool lookupColor(const char* name, XColor& color) const;

    int count() const { return _rows.count(); }
    const char* name(int i) const { return _rows.name(i); }
    int depth() const { return _depth; }
    Colormap colormap() const { return _colormap; }
    Display* display() const { return _display; }
    int screen() const { return _screen; }
    Visual* visual() const { return _visual; }
    const ColorNames& rows() const { return _rows; }

private:
    Display* _display;
    Window _window;
    int _screen;
    int _depth;
    Visual* _visual;
    Colormap _colormap;
    ColorNames _rows; // names and red, green, blue values, at most 800
    unsigned long _cells[numPreviewCells] = {};
    int _numCells = 0; // read/write cells actually allocated
    // Read-only preview colours handed out per cell where no read/write cell is used.
    unsigned long _previewPixels[numPreviewCells] = {};
    bool _previewAllocated[numPreviewCells] = {};
};

} // namespace drel

#endif
