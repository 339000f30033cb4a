#ifndef DREL_FOLDGLYPHS_H
#define DREL_FOLDGLYPHS_H

#include <memory>

#include "frontend/core/Point.h"
#include "frontend/core/Rect.h"
#include "tree/core/fold_glyph.h"

namespace drel {

class Corvane;
class FoldSummaryDiag;

// The glyphs of the folded subtrees in the client's picture: drawn through the drawing area as
// a repaint of their own (so File > Print and a zoom draw them like the nodes), found under the
// pointer, and the window that tells what one holds.
class FoldGlyphs {
public:
    explicit FoldGlyphs(Corvane& client);
    ~FoldGlyphs();
    FoldGlyphs(const FoldGlyphs&) = delete;
    FoldGlyphs& operator=(const FoldGlyphs&) = delete;

    static void repaint(RectItem<double>* areas, void* clientData);
    // The folded node whose glyph holds the point; 0 for none.
    int glyphAt(Point<double> point) const;
    // Opens (or refreshes) the window with the summary of folded node v.
    void showSummary(int v);
    FoldSummaryDiag* summaryWindow() const { return _summary.get(); }
    glyph_looks looks() const;

private:
    Corvane& _client;
    int _fillContext = 0;
    int _textContext = 0;
    std::unique_ptr<FoldSummaryDiag> _summary;
};

}  // namespace drel

#endif
