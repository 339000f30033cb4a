#ifndef DREL_PAGEWRITER_H
#define DREL_PAGEWRITER_H

#include <memory>
#include <string>

#include "PrimitiveWriter.h"
#include "Rect.h"

namespace drel {

class CairoPage;
class PostscriptPage;

// What the PostScript and the cairo writer share: while a print runs, every primitive the
// repaint callbacks draw goes to the page of that print, with context and colour IDs turned into
// the indices the page's arrays have. `Page` is PostscriptPage or CairoPage, which draw the same
// primitives with the same arguments.
template <class Page>
class PageWriter : public PrimitiveWriter {
public:
    PageWriter();
    ~PageWriter() override;
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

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

protected:
    // Array index of a context or colour ID; -1 when the ID was not registered at the print's
    // start.
    int contextIndex(int id) const { return id >= 1 && id <= _numContexts ? id - 1 : -1; }
    int colorIndex(int id) const
    {
        return id >= 1 && id <= _numColors ? id + _numContexts - 1 : -1;
    }

    std::unique_ptr<Page> _page;  // exists only during a print
    int _frame = 0;
    std::string _backgroundName;
    int _numContexts = 0;  // as the context arrays of the current print have them
    int _numColors = 0;
};

extern template class PageWriter<PostscriptPage>;
extern template class PageWriter<CairoPage>;

}  // namespace drel

#endif
