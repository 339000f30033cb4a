#ifndef DREL_PRINTER_H
#define DREL_PRINTER_H

#include "CairoWriter.h"
#include "Postscript.h"

namespace drel {

// The writer the program gives the drawing area: a file named "*.pdf", "*.svg" or "*.png" (in
// any case) is drawn by cairo, every other one is a PostScript file as before. Paper format,
// margins, orientation and frame are the PostScript writer's settings and mean the same for
// both; a PNG gets the page at 150 dpi.
class Printer : public Postscript {
public:
    // Installs the factories with which the drawing area builds this writer and the print
    // dialog.
    static void installFactories();

    void print(const char* path) override;

    bool isPrinting() const override;
    void writeLine(int id, double x1, double y1, double x2, double y2) override;
    void writeFillCircle(int id, double x, double y, double r) override;
    void writeCircle(int id, double x, double y, double r) override;
    void writeRectangle(int id, const Rect<double>& r) override;
    void writeFillRectangle(int id, const Rect<double>& r) override;
    void writeString(int id, const char* text, const Rect<double>& box, int alignment, int count,
                     float tolerance) override;
    void writeColorLine(int id, double x1, double y1, double x2, double y2) override;
    void writeColorFillCircle(int id, double x, double y, double r) override;
    void writeColorCircle(int id, double x, double y, double r) override;
    void writeColorFillRectangle(int id, const Rect<double>& r) override;
    void writeBackground(int colorId) override;

private:
    CairoWriter _cairo;
};

}  // namespace drel

#endif
