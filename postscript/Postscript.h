#ifndef DREL_POSTSCRIPT_H
#define DREL_POSTSCRIPT_H

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "postscript/core/PageWriter.h"
#include "postscript/core/PostscriptPage.h"
#include "frontend/core/Rect.h"

namespace drel {

class DrawArea;

// The writer of the drawing area: a print replays the picture through the drawing area's
// repaint callbacks, and every primitive they draw comes here and goes to the page PageExport
// writes, PostScript or, by the file name's extension, PDF, SVG or PNG.
class Postscript : public ForwardingWriter {
public:
    // A4 upright inside the current margins, no frame. Needs `paperFormats`.
    Postscript();
    ~Postscript() override;
    Postscript(const Postscript&) = delete;
    Postscript& operator=(const Postscript&) = delete;

    // Four margins in centimetres (left, right, top, bottom) into the process-wide margins.
    void setMargins(const char* const* texts);
    // format 0..4: "Din A2".."Din A6" (-1 and anything else: A4); landscape turns the sheet.
    void setPage(int frame, int landscape, int format);
    // The client's resource name followed by "Postscript.ps".
    std::string defaultFileName();
    // Writes the picture the window shows into the file at path; reports a file that cannot be
    // opened on the message panel and changes nothing then.
    void print(const char* path);
    // The sheet, page area and frame of the next print.
    PageSetup pageSetup() const;

    // What every writer of a print takes from the drawing area: its contexts and colours as
    // array entries, and what a page of the world's region shows repainted through its
    // callbacks, last one first.
    static std::vector<ContextEntry> contextEntries(const DrawArea& area);
    static void replay(DrawArea& area, const Rect<double>& region, const Rect<int>& page);

    bool isPrinting() const override { return _export.isPrinting(); }
    void setBackgroundName(const char* colorName) override;

    const Rect<int>& pageArea() const { return *_pageArea; }
    const Rect<int>& paper() const { return *_paper; }
    const char* orientation() const { return _orientation; }
    int frame() const { return _frame; }
    const std::string& backgroundName() const { return _backgroundName; }

private:
    PrimitiveWriter& target() override { return _export; }

    PageExport _export;
    int _frame = 0;
    std::string _backgroundName;
    std::optional<Rect<int>> _pageArea;  // replaced whole: assigning an empty Rect keeps the old
    const Rect<int>* _paper = nullptr;
    const char* _orientation = "Portrait";
    std::string _resourceName;
};

}  // namespace drel

#endif
