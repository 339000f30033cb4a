#ifndef DREL_NODEDRAWING_H
#define DREL_NODEDRAWING_H

// How a placed node looks, drawn onto any canvas: the window's, a printed page's or a page the
// batch export writes. The category popups change these looks; the drawing is the same for all.

#include <string>

#include "frontend/core/Canvas.h"

namespace drel {

struct NodeLook {
    int contextId = 0;      // shape
    int fontContextId = 0;  // number
    double radius = 0;
    float innerFactor = 0.5f;
    bool showNumbers = false;
    bool filled = false;
    bool circles = true;
};

// Decimal digits of n (1 for n below 10).
int decimalDigits(int n);

// Node `number` centred at (x, y); `second`, when given, as a smaller mark inside. digits: those
// of the picture's largest number, so that every number gets the same font for the same radius.
void drawNode(Canvas& canvas, const NodeLook& look, const NodeLook* second, int number, double x,
              double y, int digits);

// The looks a "Nodes <i>" or "Edges <j>" entry of the resource file gives: blank-separated
// fields, "-" for the default. Node entries: colour, number colour, font, flags ("-yyy": numbers,
// filled, circles), name; edge entries: colour, name. A name written with two leading "-" is
// left out of the category lists.
struct NodeEntry {
    std::string color, fontColor, font, name;
    bool showNumbers = false, filled = false, circles = true, hidden = false;
};
struct EdgeEntry {
    std::string color, name;
    bool hidden = false;
};
// key: "Nodes <i>" or "Edges <j>", the name when the entry gives none and no default does.
// Null defaults take the built-in ones (black, gray50, TimesMedium; blue).
NodeEntry nodeEntry(const char* value, const std::string& key, const char* defaultColor,
                    const char* defaultFontColor, const char* defaultFont,
                    const char* defaultName);
EdgeEntry edgeEntry(const char* value, const std::string& key, const char* defaultColor,
                    const char* defaultName);

}  // namespace drel

#endif
