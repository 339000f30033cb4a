// Every object that exists before main lives in this file, so that all other sources can be
// linked into test programs, which build their own.

#include "tree/BatchExport.h"
#include "frontend/ClientInterface.h"
#include "frontend/core/CommandLine.h"
#include "tree/Corvane.h"
#include "frontend/DrelApplication.h"
#include "frontend/DrelWindow.h"
#include "postscript/core/PaperFormats.h"
#include "postscript/Printer.h"
#include "QuestionDialogManager.h"
#include "UndoCmd.h"

#include <cassert>
#include <cstdio>
#include <string>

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
    // -help, -version and the runs that write a file and end need no display: all are decided
    // before the toolkit would open one.
    std::string answer;
    if (drel::earlyAnswer(argc, argv, answer)) {
        std::fputs(answer.c_str(), stdout);
        return 0;
    }
    const drel::CommandLine line = drel::parseCommandLine(argc, argv);
    if (line.batch()) {
        if (!line.valid) {
            std::fprintf(stderr, "corvane: %s\n", line.error.c_str());
            std::fputs(drel::commandLineUsage(), stderr);
            return 2;
        }
        return drel::runBatch(line);
    }
    assert(drel::theApplication);
    drel::theApplication->initialize(&argc, argv);
    drel::theApplication->handleEvents();
    return 0;
}
