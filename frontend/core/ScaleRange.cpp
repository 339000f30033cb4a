#include "ScaleRange.h"

#include <cmath>

#include "ResourceFile.h"
#include "WorldTransform.h"

namespace drel {

ScaleRange scaleRangeFor(double largest, int steps)
{
    ScaleRange range;
    int d = -5;
    for (; d <= 5; ++d) {
        range.factor = std::pow(10.0, d);
        if (largest / steps >= std::pow(10.0, -d))
            break;
    }
    // The loop ends past 5 when no unit is fine enough; the factor stays 10^5.
    range.decimalPoints = d;
    range.maximum = roundAway(largest * range.factor);
    return range;
}

int scaleStepsFrom(const char* text)
{
    // Zero or negative steps would give no scale unit at all.
    int steps = leadingInt(text, 1000);
    return steps >= 1 ? steps : 1000;
}

int scalePosition(const ScaleRange& range, double value)
{
    return roundAway(value * range.factor);
}

double scaleValue(const ScaleRange& range, int position)
{
    return position / range.factor;
}

}  // namespace drel
