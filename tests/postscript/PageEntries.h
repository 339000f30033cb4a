#ifndef CORVANE_TESTS_PAGEENTRIES_H
#define CORVANE_TESTS_PAGEENTRIES_H
// Context array entries for the page tests, PostScript and cairo alike.

#include <string>
#include <vector>

#include "postscript/core/PostscriptPage.h"

namespace ps_test {

using drel::ContextEntry;

inline ContextEntry context(const char* name, int r, int g, int b, double lineWidth = 0,
                     const char* font = "")
{
    ContextEntry e;
    e.kind = ContextEntry::context;
    e.red = r;
    e.green = g;
    e.blue = b;
    e.lineWidth = lineWidth;
    e.font = font;
    e.colorName = std::string("colour of ") + name;
    e.name = name;
    return e;
}

inline ContextEntry colour(const char* name, int r, int g, int b)
{
    ContextEntry e = context(name, r, g, b);
    e.kind = ContextEntry::color;
    return e;
}

// Index 0 red and 1 blue contexts (1 two world units wide, with a font), 2..4 the colours
// green, yellow and grey; 5 the standard context.
inline std::vector<ContextEntry> fiveEntries()
{
    return {context("edge", 65535, 0, 0), context("numbers", 0, 0, 65535, 2, "Times-Roman"),
            colour("Green", 0, 65535, 0), colour("Yellow", 65535, 65535, 0),
            colour("Grey", 32896, 32896, 32896)};
}

}  // namespace ps_test

#endif
