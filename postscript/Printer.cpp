#include "Printer.h"

#include "CairoPage.h"
#include "DrawArea.h"
#include "PrintPopup.h"

namespace drel {

namespace {

std::unique_ptr<PrimitiveWriter> makeWriter()
{
    return std::make_unique<Printer>();
}

std::unique_ptr<PrintDialog> makeDialog(Widget parent)
{
    return std::make_unique<PrintPopup>("Print", parent);
}

}  // namespace

void Printer::installFactories()
{
    DrawArea::setPostscriptFactory(&makeWriter);
    DrawArea::setPrintDialogFactory(&makeDialog);
}

void Printer::print(const char* path)
{
    if (cairoFormat(path))
        _cairo.print(path, *this);
    else
        Postscript::print(path);
}

bool Printer::isPrinting() const
{
    return _cairo.isPrinting() || Postscript::isPrinting();
}

void Printer::writeLine(int id, double x1, double y1, double x2, double y2)
{
    if (_cairo.isPrinting())
        _cairo.writeLine(id, x1, y1, x2, y2);
    else
        Postscript::writeLine(id, x1, y1, x2, y2);
}

void Printer::writeFillCircle(int id, double x, double y, double r)
{
    if (_cairo.isPrinting())
        _cairo.writeFillCircle(id, x, y, r);
    else
        Postscript::writeFillCircle(id, x, y, r);
}

void Printer::writeCircle(int id, double x, double y, double r)
{
    if (_cairo.isPrinting())
        _cairo.writeCircle(id, x, y, r);
    else
        Postscript::writeCircle(id, x, y, r);
}

void Printer::writeRectangle(int id, const Rect<double>& r)
{
    if (_cairo.isPrinting())
        _cairo.writeRectangle(id, r);
    else
        Postscript::writeRectangle(id, r);
}

void Printer::writeFillRectangle(int id, const Rect<double>& r)
{
    if (_cairo.isPrinting())
        _cairo.writeFillRectangle(id, r);
    else
        Postscript::writeFillRectangle(id, r);
}

void Printer::writeString(int id, const char* text, const Rect<double>& box, int alignment,
                          int count, float tolerance)
{
    if (_cairo.isPrinting())
        _cairo.writeString(id, text, box, alignment, count, tolerance);
    else
        Postscript::writeString(id, text, box, alignment, count, tolerance);
}

void Printer::writeColorLine(int id, double x1, double y1, double x2, double y2)
{
    if (_cairo.isPrinting())
        _cairo.writeColorLine(id, x1, y1, x2, y2);
    else
        Postscript::writeColorLine(id, x1, y1, x2, y2);
}

void Printer::writeColorFillCircle(int id, double x, double y, double r)
{
    if (_cairo.isPrinting())
        _cairo.writeColorFillCircle(id, x, y, r);
    else
        Postscript::writeColorFillCircle(id, x, y, r);
}

void Printer::writeColorCircle(int id, double x, double y, double r)
{
    if (_cairo.isPrinting())
        _cairo.writeColorCircle(id, x, y, r);
    else
        Postscript::writeColorCircle(id, x, y, r);
}

void Printer::writeColorFillRectangle(int id, const Rect<double>& r)
{
    if (_cairo.isPrinting())
        _cairo.writeColorFillRectangle(id, r);
    else
        Postscript::writeColorFillRectangle(id, r);
}

void Printer::writeBackground(int colorId)
{
    if (_cairo.isPrinting())
        _cairo.writeBackground(colorId);
    else
        Postscript::writeBackground(colorId);
}

}  // namespace drel
