#ifndef DREL_CAIROWRITER_H
#define DREL_CAIROWRITER_H

#include <memory>
#include <string>

#include "PageWriter.h"
#include "Rect.h"

namespace drel {

class CairoPage;
class Postscript;

// The drawing area's writer for PDF, SVG and PNG files: a print replays the picture through the
// repaint callbacks, as the PostScript writer does, and cairo draws every primitive onto one
// page (see CairoPage).
class CairoWriter : public PageWriter<CairoPage> {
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
};

}  // namespace drel

#endif
