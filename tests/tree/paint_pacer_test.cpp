#include <gtest/gtest.h>

#include "tree/core/paint_pacer.h"

namespace drel {
namespace {

TEST(PaintPacerTest, PaintsOncePerFrameAndLeavesTwiceTheCostInBetween)
{
    struct Case {
        double cost;    // of the last paint
        double after;   // time since the last paint ended
        bool due;
    };
    const Case cases[] = {
        {1.0, 39.0, false},     // within the frame
        {1.0, 40.0, true},      // a frame later
        {30.0, 40.0, false},    // a slow paint waits twice its cost
        {30.0, 60.0, true},
        {1200.0, 2399.0, false},  // a million-node paint
        {1200.0, 2400.0, true},
    };
    for (const Case& c : cases) {
        paint_pacer pacer;
        pacer.painted(1000.0, 1000.0 + c.cost);
        EXPECT_EQ(pacer.due(1000.0 + c.cost + c.after), c.due) << c.cost << " " << c.after;
    }
}

TEST(PaintPacerTest, FirstPaintOfARunIsAFrameAfterItsStart)
{
    paint_pacer pacer(40.0);
    pacer.start(500.0);
    EXPECT_FALSE(pacer.due(520.0));
    EXPECT_TRUE(pacer.due(540.0));
}

}  // namespace
}  // namespace drel
