// Every object that exists before main lives in this file, so that all other sources can be
// linked into test programs, which build their own.

#include "ClientInterface.h"
#include "Corvane.h"
#include "DrelApplication.h"
#include "DrelWindow.h"
#include "PaperFormats.h"
#include "Printer.h"
#include "QuestionDialogManager.h"
#include "UndoCmd.h"
#include "CommandLine.h"
#include "progress_batch.h"

#include <cassert>

namespace {

// Dynamic initialisation runs in definition order within one file, and that order matters:
// the window needs the application, and the window's work area and menus need the client.

drel::UndoCmd* const undoCmd = drel::theUndoCmd = new drel::UndoCmd("Undo");

drel::QuestionDialogManager* const questionDialogManager = drel::theQuestionDialogManager =
    new drel::QuestionDialogManager("QuestionDialog");

// The PostScript writer's paper formats (paperFormats). The drawing area builds the writer and
// the print dialog through the factories installed with them.
const drel::PaperFormats* const paperFormatTable = [] {
    drel::Printer::installFactories();
    return new drel::PaperFormats;
}();

drel::DrelApplication* const application = new drel::DrelApplication("Drel");

drel::DrelWindow* const window = new drel::DrelWindow("Corvane");

// The tree client (theClient, thePlexor and theTreeClient).
drel::ClientInterface* const client = new drel::Corvane;

} // namespace

int main(int argc, char** argv)
{
    // A batch run writes its file and ends before the toolkit would look for a display.
    if (drel::wantsProgressBatch(argc, argv))
        return drel::run_progress_batch(argc, argv);
    assert(drel::theApplication);
    drel::theApplication->initialize(&argc, argv);
    drel::theApplication->handleEvents();
    return 0;
}
