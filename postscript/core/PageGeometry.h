#ifndef DREL_PAGEGEOMETRY_H
#define DREL_PAGEGEOMETRY_H

// Where on the sheet the picture goes: margins, the page area and the world-to-page transform.
// Lengths on the sheet are PostScript points (1/72 inch), y upwards.

#include <string>

#include "frontend/core/Rect.h"
#include "frontend/core/WorldTransform.h"

namespace drel {

// The margins of the last print, in points; 43 at start.
extern int leftMargin;
extern int rightMargin;
extern int topMargin;
extern int bottomMargin;

// Margins never go beyond this many points (about 35 m), so sums of them stay ints.
constexpr int marginLimit = 100000;

// A margin typed in centimetres, in points: truncate(cm * 72 / 2.54 + 0.5). A text that does
// not start with a finite number counts as 1 cm.
int marginPoints(const char* centimetres);
// A margin in points as the print dialog shows it: "%5.2f" centimetres.
std::string marginText(int points);

// The part of the sheet inside the margins. Empty when the margins leave no room.
Rect<int> pageArea(const Rect<int>& paper, int left, int right, int top, int bottom);

// The page area less 2.5 % of its width on the left and right and of its height at the bottom
// and top, each corner truncated; room for a frame and for the paper's own edge.
Rect<int> shrinkPageArea(const Rect<int>& area);

// World rectangle `region` onto `page`, widened to the page's aspect ratio. yDown: world y grows
// downwards, as in a window, so the page mirrors it. Invalid when either rectangle is empty.
WorldTransform pageTransform(const Rect<double>& region, const Rect<int>& page, bool yDown);

// Cuts the segment (ax, ay)-(bx, by) to `box` widened by margin on every side; false when none
// of it lies there. Far outside a zoomed view, coordinates grow past what renderers accept.
bool cutSegment(double& ax, double& ay, double& bx, double& by, const Rect<int>& box,
                double margin);

// The box (x1, y1)-(x2, y2), corners in any order, meets `box` widened by margin on every side.
bool meetsBox(const Rect<int>& box, double x1, double y1, double x2, double y2, double margin);

// The whole of `box` lies inside the circle of radius r round (x, y).
bool insideCircle(const Rect<int>& box, double x, double y, double r);

}  // namespace drel

#endif
