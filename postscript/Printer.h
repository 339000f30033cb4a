#ifndef DREL_PRINTER_H
#define DREL_PRINTER_H

#include "Postscript.h"

namespace drel {

// The writer the program gives the drawing area: a file named "*.pdf", "*.svg" or "*.png" (in
// any case) is drawn by cairo, every other one is a PostScript file (see PageExport). Paper
// format, margins, orientation and frame mean the same for all; a PNG gets the page at 150 dpi.
class Printer : public Postscript {
public:
    // Installs the factories with which the drawing area builds this writer and the print
    // dialog.
    static void installFactories();
};

}  // namespace drel

#endif
