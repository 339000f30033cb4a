#ifndef DREL_CANVAS_H
#define DREL_CANVAS_H

#include "Rect.h"

namespace drel {

// What a picture is drawn onto, in world coordinates with context IDs: the window's drawing
// area, or a page being written without any display. A drawable draws itself through this
// interface only, so that the screen, File > Print and the batch export show the same picture.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void drawLine(int id, double x1, double y1, double x2, double y2) = 0;
    virtual void fillCircle(int id, double x, double y, double radius) = 0;
    virtual void drawCircle(int id, double x, double y, double radius) = 0;
    virtual void fillRectangle(int id, const Rect<double>& r) = 0;
    virtual void drawRectangle(int id, const Rect<double>& r) = 0;
    // The polygon of `corners` points, xy holding x and y of each in turn.
    virtual void fillPolygon(int id, const double* xy, int corners) = 0;
    // The text fitted into box; count: the characters the font is sized for (may exceed the
    // text, so that numbers of different lengths get one font).
    virtual void drawString(int id, const char* text, int count, const Rect<double>& box,
                            int alignment, float tolerance) = 0;
};

}  // namespace drel

#endif
