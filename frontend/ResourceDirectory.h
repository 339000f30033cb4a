#ifndef DREL_RESOURCEDIRECTORY_H
#define DREL_RESOURCEDIRECTORY_H

// The X side of finding the resource directory: the user sets it as the labelString of a
// widget named "ResourceDirectoryPath" under the application (class "Drel").

#include <X11/Intrinsic.h>

#include <string>
#include <vector>

namespace drel {

// Text of a temporary "ResourceDirectoryPath" label under the shell; a label that nothing sets
// shows its own name.
std::string resourceDirectoryLabel(Widget shell);

// Makes resource files take their name from theClient and their directory from the label under
// theApplication's shell. Without a shell (display-free use) the default directory rule applies.
void installResourceOrigin();
// The same without a display, for the batch export: the directory from the "-xrm" resource
// specifications of the command line (only these; no server, no app-defaults).
void installResourceOrigin(const std::vector<std::string>& resourceSpecs);

}  // namespace drel

#endif
