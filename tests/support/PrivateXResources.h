#ifndef CORVANE_TESTS_PRIVATEXRESOURCES_H
#define CORVANE_TESTS_PRIVATEXRESOURCES_H
// Keeps the machine's X resources away from a test program that opens the toolkit itself: an
// installed app-defaults file, the user's files for the class and ~/.Xdefaults are all looked
// for in an empty private directory instead. Call it before the toolkit reads its resources;
// with-xvfb does the same for everything it runs.

#include <stdlib.h>

#include <string>

#include "TempDir.h"

namespace drel_test {

inline void usePrivateXResources()
{
    static const TempDir place("xres");
    const std::string& p = place.path();
    if (p.empty())
        return;
    setenv("XFILESEARCHPATH", (p + "%T/%N%S").c_str(), 1);
    setenv("XUSERFILESEARCHPATH", (p + "%N").c_str(), 1);
    setenv("XAPPLRESDIR", p.c_str(), 1);
    setenv("XENVIRONMENT", (p + "environment").c_str(), 1);
    setenv("HOME", p.c_str(), 1);
}

}  // namespace drel_test

#endif
