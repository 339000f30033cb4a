/*
 * Passes drawing primitives on to the page of the running print and drops them when there is none.
 * Each call turns its context or colour ID into an index of the page's entries, where the colours
 * follow the contexts. Shapes go on with their coordinates unchanged, while text is first fitted
 * to its box on the page. The counts behind the indices have to be set before a print draws.
 */
#include "PageWriter.h"

#include "CairoPage.h"
#include "DrawArea.h"
#include "DrawColor.h"
#include "DrawContext.h"
#include "PostscriptPage.h"

namespace drel {

template <class Page>
PageWriter<Page>::PageWriter() = default;

// Defined here because the header only declares the page classes, and deleting _page needs the
// complete type.
template <class Page>
PageWriter<Page>::~PageWriter() = default;

template <class Page>
void PageWriter<Page>::writeLine(int id, double x1, double y1, double x2, double y2)
{
    if (_page)
        _page->line(contextIndex(id), x1, y1, x2, y2);
}

template <class Page>
void PageWriter<Page>::writeColorLine(int id, double x1, double y1, double x2, double y2)
{
    // With 10 contexts and 4 colours, colour 1 has index 10 and colour 4 index 13; colour 5 gives
    // -1, which is passed on to the page.
    if (_page)
        _page->line(colorIndex(id), x1, y1, x2, y2);
}

template <class Page>
void PageWriter<Page>::writeFillCircle(int id, double x, double y, double r)
{
    if (_page)
        _page->circle(true, contextIndex(id), x, y, r);
}

template <class Page>
void PageWriter<Page>::writeColorFillCircle(int id, double x, double y, double r)
{
    if (_page)
        _page->circle(true, colorIndex(id), x, y, r);
}

template <class Page>
void PageWriter<Page>::writeCircle(int id, double x, double y, double r)
{
    if (_page)
        _page->circle(false, contextIndex(id), x, y, r);
}

template <class Page>
void PageWriter<Page>::writeColorCircle(int id, double x, double y, double r)
{
    if (_page)
        _page->circle(false, colorIndex(id), x, y, r);
}

template <class Page>
void PageWriter<Page>::writeRectangle(int id, const Rect<double>& r)
{
    if (_page)
        _page->rectangle(false, contextIndex(id), r);
}

template <class Page>
void PageWriter<Page>::writeFillRectangle(int id, const Rect<double>& r)
{
    if (_page)
        _page->rectangle(true, contextIndex(id), r);
}

template <class Page>
void PageWriter<Page>::writeColorFillRectangle(int id, const Rect<double>& r)
{
    if (_page)
        _page->rectangle(true, colorIndex(id), r);
}

template <class Page>
void PageWriter<Page>::writeString(int id, const char* text, const Rect<double>& box,
                                   int alignment, int count, float tolerance)
{
    // Unlike the shapes, text with an unregistered ID stops here, since the ID is also used to
    // fetch the context below.
    const int index = contextIndex(id);
    if (!_page || index < 0 || !text)
        return;
    const PostscriptPage::TextBox b = _page->textBox(box);
    if (!b.shown)
        return;
    DrawContext* context = theDrawArea->getContext(id);
    // Copies, because b goes on to string() with its own values, next to the y used for fitting.
    int x = b.x, y = b.y;
    // Fitted to the box in points: the font's height is then the text's size on the page.
    if (context->fitFont(text, x, y, b.width, b.height, alignment, -1, count, tolerance, true))
        _page->string(index, text, b, y, alignment, context->fontHeight);
    else
        _page->rectangle(true, index, box);
}

template <class Page>
void PageWriter<Page>::writeBackground(int colorId)
{
    if (!_page || colorId == 0)
        return;
    const DrawColor* color = theDrawArea->getColor(colorId);
    // The configured background is the paper's own white; only a colour the user chose is drawn.
    if (!color || color->colorName == _backgroundName)
        return;
    _page->writeBackground(colorIndex(colorId), _frame);
}

template <class Page>
void PageWriter<Page>::setBackgroundName(const char* colorName)
{
    _backgroundName = colorName ? colorName : "";
}

// The method bodies are visible only in this file, so each page type needs its instantiation here
// and the matching extern declaration in the header.
template class PageWriter<PostscriptPage>;
template class PageWriter<CairoPage>;

}  // namespace drel
