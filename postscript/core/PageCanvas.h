#ifndef DREL_PAGECANVAS_H
#define DREL_PAGECANVAS_H

#include <algorithm>

#include "frontend/core/Canvas.h"
#include "frontend/core/PrimitiveWriter.h"

namespace drel {

// A canvas whose primitives go straight to a page writer, as the drawing area's go while it
// prints: the batch export draws the picture through it without any window.
class PageCanvas : public Canvas {
public:
    explicit PageCanvas(PrimitiveWriter& writer) : _writer(writer) {}

    void drawLine(int id, double x1, double y1, double x2, double y2) override
    {
        _writer.writeLine(id, x1, y1, x2, y2);
    }
    void fillCircle(int id, double x, double y, double radius) override
    {
        _writer.writeFillCircle(id, x, y, radius);
    }
    void drawCircle(int id, double x, double y, double radius) override
    {
        _writer.writeCircle(id, x, y, radius);
    }
    void fillRectangle(int id, const Rect<double>& r) override { _writer.writeFillRectangle(id, r); }
    void drawRectangle(int id, const Rect<double>& r) override { _writer.writeRectangle(id, r); }
    void fillPolygon(int id, const double* xy, int corners) override
    {
        _writer.writeFillPolygon(id, xy, corners);
    }
    void drawString(int id, const char* text, int count, const Rect<double>& box, int alignment,
                    float tolerance) override
    {
        if (text)
            _writer.writeString(id, text, box, alignment, std::max(count, 0), tolerance);
    }

private:
    PrimitiveWriter& _writer;
};

}  // namespace drel

#endif
