#ifndef DREL_COMMANDLINE_H
#define DREL_COMMANDLINE_H

#include <string>
#include <vector>

namespace drel {

// What is left of the command line once the toolkit has taken its own options: at most one
// file to load at start-up and the program's options (commandLineUsage lists them), in any
// order. "--" ends the options, so that a file whose name starts with "-" can be named too.
//
// "-export OUT" and "-progress OUT" ask for a batch run instead of a window: the picture, or the
// search progress, of the file goes into OUT and no display is opened. "-paper A2".."-paper A6",
// "-landscape" and "-frame" choose the sheet as the print dialog does; they, "-collapse WHAT" and
// "-xrm RESOURCE" (kept for the batch, which has no toolkit to take it), belong to a batch run
// only. A batch run
// needs a file.
struct CommandLine {
    bool valid = true;
    bool hasFile = false;
    std::string file;
    bool help = false;     // -help
    bool version = false;  // -version
    std::string preset;    // -preset NAME; empty when not given
    // Why the line is not valid, for standard error; empty when it is.
    std::string error;

    bool exportRequested = false;
    std::string exportPath;
    int paper = 2;  // 0..4: A2..A6
    bool landscape = false;
    bool frame = false;
    bool sheetOptions = false;  // any of -paper, -landscape, -frame
    std::vector<std::string> resourceSpecs;  // the values of "-xrm"
    // -collapse WHAT: "finished" folds the finished subtrees, a depth (0 or more) every node
    // at that depth, before the picture is exported; empty when not given.
    std::string collapse;
    int collapseDepth = -1;  // the depth of a number, else -1

    bool hasProgress = false;  // -progress OUT
    std::string progressOut;

    // A run that writes its file and ends before the toolkit would look for a display.
    bool batch() const
    {
        return exportRequested || sheetOptions || hasProgress || collapseGiven;
    }
    bool collapseGiven = false;  // -collapse, even without a value
};

// argv[0] is the program; argc counts it.
CommandLine parseCommandLine(int argc, const char* const* argv);

// The usage: lines of synopsis, then a line for each option of the program, the toolkit's
// own included. Ends with a line feed.
const char* commandLineUsage();

// What -help and -version print and leave with status 0, if the line asks for either, looked
// for before the toolkit opens a display so that both work without one. Options of the toolkit
// that take a value are passed over with it. Null when neither is asked for.
const char* earlyAnswer(int argc, const char* const* argv, std::string& text);

// The program's version, as -version and the about dialog show it.
const char* programVersion();

} // namespace drel

#endif
