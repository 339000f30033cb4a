#ifndef DREL_PRIMITIVEWRITER_H
#define DREL_PRIMITIVEWRITER_H

#include "Rect.h"

namespace drel {

// What the drawing area needs of the PostScript writer. The writer lives in a
// library above the front end, so the drawing area knows it only through this
// base and gets it from the factory the program installs
// (DrawArea::setPostscriptFactory). While isPrinting() holds, every primitive
// goes here instead of onto the screen, with its ID and world geometry.
class PrimitiveWriter {
public:
    virtual ~PrimitiveWriter() = default;

    virtual bool isPrinting() const = 0;

    // Context IDs.
    virtual void writeLine(int id, double x1, double y1, double x2, double y2) = 0;
    virtual void writeFillCircle(int id, double x, double y, double r) = 0;
    virtual void writeCircle(int id, double x, double y, double r) = 0;
    virtual void writeRectangle(int id, const Rect<double>& r) = 0;
    virtual void writeFillRectangle(int id, const Rect<double>& r) = 0;
    // xy: x and y of each of the `corners` points in turn.
    virtual void writeFillPolygon(int id, const double* xy, int corners) = 0;
    virtual void writeString(int id, const char* text, const Rect<double>& box, int alignment,
                             int count, float tolerance) = 0;

    // Colour IDs.
    virtual void writeColorLine(int id, double x1, double y1, double x2, double y2) = 0;
    virtual void writeColorFillCircle(int id, double x, double y, double r) = 0;
    virtual void writeColorCircle(int id, double x, double y, double r) = 0;
    virtual void writeColorFillRectangle(int id, const Rect<double>& r) = 0;

    // The page background in the colour registered under id (0: none).
    virtual void writeBackground(int colorId) = 0;
    // The colour name configured as "DrawAreaBackgroundColor".
    virtual void setBackgroundName(const char* colorName) = 0;
};

// A writer that only chooses where the primitives go: each one is handed on to target().
class ForwardingWriter : public PrimitiveWriter {
public:
    void writeLine(int id, double x1, double y1, double x2, double y2) override
    {
        target().writeLine(id, x1, y1, x2, y2);
    }
    void writeFillCircle(int id, double x, double y, double r) override
    {
        target().writeFillCircle(id, x, y, r);
    }
    void writeCircle(int id, double x, double y, double r) override
    {
        target().writeCircle(id, x, y, r);
    }
    void writeRectangle(int id, const Rect<double>& r) override { target().writeRectangle(id, r); }
    void writeFillRectangle(int id, const Rect<double>& r) override
    {
        target().writeFillRectangle(id, r);
    }
    void writeFillPolygon(int id, const double* xy, int corners) override
    {
        target().writeFillPolygon(id, xy, corners);
    }
    void writeString(int id, const char* text, const Rect<double>& box, int alignment, int count,
                     float tolerance) override
    {
        target().writeString(id, text, box, alignment, count, tolerance);
    }
    void writeColorLine(int id, double x1, double y1, double x2, double y2) override
    {
        target().writeColorLine(id, x1, y1, x2, y2);
    }
    void writeColorFillCircle(int id, double x, double y, double r) override
    {
        target().writeColorFillCircle(id, x, y, r);
    }
    void writeColorCircle(int id, double x, double y, double r) override
    {
        target().writeColorCircle(id, x, y, r);
    }
    void writeColorFillRectangle(int id, const Rect<double>& r) override
    {
        target().writeColorFillRectangle(id, r);
    }
    void writeBackground(int colorId) override { target().writeBackground(colorId); }

protected:
    virtual PrimitiveWriter& target() = 0;
};

}  // namespace drel

#endif
