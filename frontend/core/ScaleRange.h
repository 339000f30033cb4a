#ifndef DREL_SCALERANGE_H
#define DREL_SCALERANGE_H

namespace drel {

// How an integer scale widget offers a real value from 0 to a largest value in about `steps`
// steps: one scale unit is the largest power of ten (10^-5 .. 10^5 world units) that is not above
// largest / steps, so the scale shows value * factor with `decimalPoints` digits after the point.
struct ScaleRange {
    double factor = 1;      // scale units per world unit
    int decimalPoints = 0;  // log10(factor); 6 when even 10^-5 units are too coarse
    int maximum = 0;        // largest * factor, rounded half away from zero
};

ScaleRange scaleRangeFor(double largest, int steps);

// The number of steps from the value of a resource key: `text` read as a decimal integer;
// 1000 when there is none, or it is below 1.
int scaleStepsFrom(const char* text);

// A real value as a position on such a scale, rounded half away from zero, and back.
int scalePosition(const ScaleRange& range, double value);
double scaleValue(const ScaleRange& range, int position);

}  // namespace drel

#endif
