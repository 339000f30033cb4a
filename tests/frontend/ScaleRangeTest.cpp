/*
 * Checks how real values are put on a scale that knows only whole-number positions. scaleRangeFor
 * derives a decimal shift, a factor and a maximum from the largest value and the wanted steps;
 * scalePosition and scaleValue then convert through that range. scaleStepsFrom reads the step
 * count from text and falls back to 1000.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/core/ScaleRange.h"

namespace {

TEST(ScaleRange, OneUnitIsTheLargestPowerOfTenNotAboveAStep)
{
    struct Case {
        double largest;
        int steps;
        int decimalPoints;
        int maximum;
    };
    // For 200 in 1000 steps a step is 0.2, so the unit is 0.1: one decimal, factor 10, maximum
    // 2000. The shift stops at -5, which is why 1e12 still gets 10000000 positions.
    const Case cases[] = {
        {200, 1000, 1, 2000},      // a world of 1000 units: radius up to 200 in tenths
        {10, 1000, 2, 1000},       // a context offering widths up to 10
        {2, 1000, 3, 2000},
        {1000, 1000, 0, 1000},
        {999, 1000, 1, 9990},
        {5e7, 1000, -4, 5000},     // coarse units for huge worlds
        {1e12, 1000, -5, 10000000},
        {0, 1000, 6, 0},           // a world without width: no unit fits
        {1e-6, 1000, 6, 0},
        {200, 1, -2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.largest);
        drel::ScaleRange r = drel::scaleRangeFor(c.largest, c.steps);
        EXPECT_EQ(r.decimalPoints, c.decimalPoints);
        EXPECT_EQ(r.maximum, c.maximum);
        // Six decimals mark that no unit fits; the factor then stays at 1e5.
        EXPECT_DOUBLE_EQ(r.factor, c.decimalPoints > 5 ? 1e5 : std::pow(10.0, c.decimalPoints));
    }
}

TEST(ScaleRange, PositionsRoundHalfAwayFromZero)
{
    drel::ScaleRange r = drel::scaleRangeFor(200, 1000);
    // 1.25 is exact in binary, so 12.5 is a true tie and goes up to 13; converting back gives 1.3,
    // not 1.25.
    EXPECT_EQ(drel::scalePosition(r, 1.25), 13);
    EXPECT_EQ(drel::scalePosition(r, 1.24), 12);
    EXPECT_EQ(drel::scalePosition(r, 0), 0);
    EXPECT_DOUBLE_EQ(drel::scaleValue(r, 13), 1.3);
}

TEST(ScaleRange, StepsFromTheResourceValue)
{
    EXPECT_EQ(drel::scaleStepsFrom("250"), 250);
    EXPECT_EQ(drel::scaleStepsFrom(" 40 steps"), 40);
    for (const char* text : {"", "many", "0", "-10"})
        EXPECT_EQ(drel::scaleStepsFrom(text), 1000) << text;
    EXPECT_EQ(drel::scaleStepsFrom(nullptr), 1000);
}

}  // namespace
