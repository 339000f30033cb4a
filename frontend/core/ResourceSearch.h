#ifndef DREL_RESOURCESEARCH_H
#define DREL_RESOURCESEARCH_H

#include <string>
#include <vector>

namespace drel {

// Where a resource directory may be, when the X resources name none.
struct ResourcePlaces {
    std::string environment;      // the value of CORVANE_RESOURCES; empty when unset
    std::string executable;       // the running program, symbolic links resolved; empty if unknown
    std::string installedFromBin; // the installed resources, relative to the program's directory
    std::string buildDirectory;   // where this build put the program
    std::string sourceResources;  // resources/ of the source tree it was built from
};

// The places of this process: its environment, /proc/self/exe and what the build compiled in.
ResourcePlaces currentResourcePlaces();

// The first of: the directory named by the environment, the installed one beside the program
// (<prefix>/share/corvane/resources/ for <prefix>/bin/corvane), and the source tree's resources/
// for a program run from its build directory, that is a directory. Ends with "/"; empty when
// none is.
std::string searchResourceDirectory(const ResourcePlaces& places,
                                    bool (*isDirectory)(const std::string&));

bool isDirectory(const std::string& path);

// The presets under a resource directory (the subdirectories of its presets/), sorted.
std::vector<std::string> presetNames(const std::string& resourceDirectory);

// A name that stays inside presets/: not empty, no "/", not "." or "..".
bool isPresetName(const std::string& name);

}  // namespace drel

#endif
