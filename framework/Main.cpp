// Every object that exists before main lives in this file, so that all other sources can be
// linked into test programs, which build their own.

#include "ClientInterface.h"
#include "Corvane.h"
#include "DrelApplication.h"
#include "DrelWindow.h"
#include "QuestionDialogManager.h"
#include "UndoCmd.h"

#include <cassert>

namespace {

// Dynamic initialisation runs in definition order within one file, and that order matters:
// the window needs the application, and the window's work area and menus need the client.

drel::UndoCmd* const undoCmd = drel::theUndoCmd = new drel::UndoCmd("Undo");

drel::QuestionDialogManager* const questionDialogManager = drel::theQuestionDialogManager =
    new drel::QuestionDialogManager("QuestionDialog");

// PAPER FORMATS: the PostScript writer's table of paper-format rectangles is constructed
// here, after the question dialog manager and before the application, once the writer exists.

drel::DrelApplication* const application = new drel::DrelApplication("Drel");

drel::DrelWindow* const window = new drel::DrelWindow("Corvane");

// The tree client (theClient, thePlexor and theTreeClient).
drel::ClientInterface* const client = new drel::Corvane;

} // namespace

int main(int argc, char** argv)
{
    assert(drel::theApplication);
    drel::theApplication->initialize(&argc, argv);
    drel::theApplication->handleEvents();
    return 0;
}
