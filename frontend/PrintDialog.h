#ifndef DREL_PRINTDIALOG_H
#define DREL_PRINTDIALOG_H

#include <X11/Intrinsic.h>

#include <memory>

namespace drel {

// What the "Print" command needs of the print dialog. The dialog lives with the PostScript writer
// in the library above the front end; the drawing area builds it with the factory the program
// installs (DrawArea::setPrintDialogFactory) and owns it.
class PrintDialog {
public:
    virtual ~PrintDialog() = default;
    // Posts the dialog showing the margins of the last print.
    virtual void postWithLastMargins() = 0;
};

using PrintDialogFactory = std::unique_ptr<PrintDialog> (*)(Widget parent);

}  // namespace drel

#endif
