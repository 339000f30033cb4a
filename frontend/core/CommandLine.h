#ifndef DREL_COMMANDLINE_H
#define DREL_COMMANDLINE_H

#include <string>
#include <vector>

namespace drel {

// What is left of the command line once the toolkit has taken its own options: at most one
// file to load at start-up and "-noRightDisplay", in any order. "--" ends the options, so that
// a file whose name starts with "-" can be named too.
//
// "-export OUT" asks for the batch export instead of a window: the picture of the file goes into
// OUT and no display is opened. "-paper A2".."-paper A6", "-landscape" and "-frame" choose the
// sheet as the print dialog does; they, and "-xrm SPEC" (kept for the export, which has no
// toolkit to take it), belong to the export only. The export needs a file.
struct CommandLine {
    bool valid = true;
    bool hasFile = false;
    std::string file;

    bool exportRequested = false;
    std::string exportPath;
    int paper = 2;  // 0..4: A2..A6
    bool landscape = false;
    bool frame = false;
    bool sheetOptions = false;  // any of -paper, -landscape, -frame
    std::vector<std::string> resourceSpecs;  // the values of "-xrm"
};

// argv[0] is the program; argc counts it.
CommandLine parseCommandLine(int argc, const char* const* argv);

// The usage, for standard error, ending with a line feed.
const char* commandLineUsage();

} // namespace drel

#endif
