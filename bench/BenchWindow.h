#ifndef CORVANE_BENCH_BENCHWINDOW_H
#define CORVANE_BENCH_BENCHWINDOW_H
// What the benchmark programs that run in the program's window share: the window brought up as
// start-up brings it up and waiting for the X server; their clocks come with BenchTiming.h.

#include <X11/Intrinsic.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "frontend/DrelApplication.h"
#include "frontend/DrelWindow.h"
#include "postscript/core/PaperFormats.h"
#include "postscript/Printer.h"
#include "tree/Corvane.h"
#include "framework/QuestionDialogManager.h"
#include "frontend/core/ResourceFile.h"
#include "framework/UndoCmd.h"

namespace bench {

// A pseudo-terminal as standard input: the window comes up without online mode.
inline void terminalStdin()
{
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("pty");
        std::exit(2);
    }
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    dup2(slave, STDIN_FILENO);
    close(slave);
}

// Waits until the server has done everything asked of it and Xt has nothing pending.
inline void settle()
{
    XtAppContext context = drel::theApplication->appContext();
    XSync(drel::theApplication->display(), False);
    while (XtAppPending(context))
        XtAppProcessEvent(context, XtIMAll);
    XSync(drel::theApplication->display(), False);
}

// The objects of start-up in their order, with a client made by `makeClient` after the window,
// resources from the repository (or the directory CORVANE_BENCH_RESOURCES names, ending in "/",
// e.g. a solver preset), and the window of that geometry ("" for the default) on the
// screen.
template <class MakeClient>
auto startWindow(const char* program, const std::string& geometry, MakeClient makeClient)
{
    const char* resources = std::getenv("CORVANE_BENCH_RESOURCES");
    drel::ResourceFile::setLocationForTesting("GRAPH",
                                              resources ? resources : CORVANE_SOURCE_DIR "/resources/");
    drel::theUndoCmd = new drel::UndoCmd("Undo");
    drel::theQuestionDialogManager = new drel::QuestionDialogManager("QuestionDialog");
    drel::Printer::installFactories();
    new drel::PaperFormats;  // becomes drel::paperFormats
    auto* application = new drel::DrelApplication("Drel");
    new drel::DrelWindow("Corvane");
    auto* client = makeClient();
    std::vector<std::string> args = {program};
    if (!geometry.empty())
        args.insert(args.end(), {"-xrm", "*Corvane.geometry: " + geometry});
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());
    application->initialize(&argc, argv.data());
    settle();
    return client;
}

// Loads a file as File > Load does and waits until the tree is read and its picture shown: a big
// file is checked and read in pieces from idle time, which settle() alone does not run. False
// when the file cannot be opened.
inline bool loadAndWait(drel::Corvane* client, const char* path)
{
    FILE* f = std::fopen(path, "r");
    if (!f)
        return false;
    client->loadFile(f, path);
    std::fclose(f);
    XtAppContext context = drel::theApplication->appContext();
    while (client->loadInProgress() || client->frameInProgress())
        XtAppProcessEvent(context, XtIMAll);
    settle();
    return true;
}

}  // namespace bench

#endif
