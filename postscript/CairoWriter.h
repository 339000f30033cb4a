#ifndef DREL_CAIROWRITER_H
#define DREL_CAIROWRITER_H

#include <memory>
#include <string>

#include "PrimitiveWriter.h"
#include "Rect.h"

namespace drel {

class CairoPage;
class Postscript;

// The drawing area's writer for PDF, SVG and PNG files: a print replays the picture through the
// repaint callbacks, as the PostScript writer does, and cairo draws every primitive onto one
// page (see CairoPage).
class CairoWriter : public PrimitiveWriter {
public:
    CairoWriter();
    ~CairoWriter() override;
    CairoWriter(const CairoWriter&) = delete;
    CairoWriter& operator=(const CairoWriter&) = delete;

    // Writes the picture the window shows into the file at path, in the format its extension
    // names, on the sheet, page area and frame that `settings` holds for the next print. A file
    // that cannot be opened is reported on the message panel and nothing else happens.
    void print(const char* path, const Postscript& settings);

    bool isPrinting() const override { return _page != nullptr; }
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
    void setBackgroundName(const char* colorName) override;

private:
    int contextIndex(int id) const { return id >= 1 && id <= _numContexts ? id - 1 : -1; }
    int colorIndex(int id) const
    {
        return id >= 1 && id <= _numColors ? id + _numContexts - 1 : -1;
    }

    std::unique_ptr<CairoPage> _page;  // exists only during a print
    int _frame = 0;
    std::string _backgroundName;
    int _numContexts = 0;
    int _numColors = 0;
};

}  // namespace drel

#endif
