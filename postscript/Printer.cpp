/*
 * Connects the drawing area to Printer and PrintPopup through two functions, each returning a new
 * object its caller owns.
 */
#include "Printer.h"

#include "frontend/DrawArea.h"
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
    // Both setters are static, so no DrawArea need exist yet.
    DrawArea::setPostscriptFactory(&makeWriter);
    DrawArea::setPrintDialogFactory(&makeDialog);
}

}  // namespace drel
