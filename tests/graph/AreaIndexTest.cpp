// The area index against a plain walk over every box: it may answer more, never less, in
// ascending order and without repeats.

#include <gtest/gtest.h>

#include "graph/core/AreaIndex.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using drel::AreaIndex;

namespace {

// The reference the index is measured against. Borders count as meeting, which matters because
// nodes are boxes of no size, and grow widens the area on all four sides.
bool meets(const AreaIndex::Box& b, const AreaIndex::Box& a, double grow)
{
    return b.x2 >= a.x1 - grow && b.x1 <= a.x2 + grow && b.y2 >= a.y1 - grow
           && b.y1 <= a.y2 + grow;
}

// Points on a few levels (a layout's nodes), segments between neighbouring levels with a few
// very wide ones (its edges), and scattered boxes with coordinates far from float precision.
std::vector<AreaIndex::Box> boxes(int kind, std::mt19937& random)
{
    std::uniform_real_distribution<double> x(0, 1000), unit(0, 1);
    std::vector<AreaIndex::Box> result;
    for (int i = 0; i < 3000; ++i) {
        // Kind 0 makes points on 40 levels, y = 0, 2 to 78; kind 1 stretches them to the next
        // level, and kind 2 scatters boxes from 1e7 on. Neighbouring floats are 1 apart there, so
        // bounds rounded to the nearest float could lose a box that only just meets an area.
        const double y = kind == 2 ? 1e7 + unit(random) * 1000 : std::floor(unit(random) * 40) * 2;
        const double x1 = kind == 2 ? 1e7 + x(random) : x(random);
        double x2 = x1, y2 = y;
        if (kind == 1) {
            // Every fiftieth segment may be up to 600 wide, the others at most 5.
            x2 = x1 + (i % 50 == 0 ? 600 : 5) * unit(random);
            y2 = y + 2;
        } else if (kind == 2) {
            x2 = x1 + 10 * unit(random);
            y2 = y + 10 * unit(random);
        }
        result.push_back(AreaIndex::Box{x1, y, x2, y2});
    }
    return result;
}

}  // namespace

TEST(AreaIndex, AnswersEveryBoxThatMeetsAnArea)
{
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 random(7);
    for (int kind = 0; kind < 3; ++kind) {
        const std::vector<AreaIndex::Box> all = boxes(kind, random);
        AreaIndex index;
        // The index is filled between start and finish and queried only afterwards. Items are
        // numbered in the order they are added, so an answer is a position in all.
        index.start(all.size());
        for (const AreaIndex::Box& b : all)
            index.add(b);
        index.finish();
        ASSERT_EQ(index.size(), static_cast<int>(all.size()));

        const double base = kind == 2 ? 1e7 : 0;
        std::uniform_real_distribution<double> at(base - 50, base + 1050), size(0, 120);
        for (int q = 0; q < 200; ++q) {
            AreaIndex::Box areas[4];
            const int n = 1 + q % 4;
            for (int a = 0; a < n; ++a) {
                // Levels end at y = 78, so dividing by 12 brings the areas to about -4 to 87 and
                // they reach a little past the picture on both sides.
                const double x = at(random), y = kind == 2 ? at(random) : at(random) / 12;
                areas[a] = AreaIndex::Box{x, y, x + size(random), y + size(random) / 10};
            }
            const double grow = q % 3 == 0 ? 1.5 : 0;
            std::vector<int> found;
            // With the number of all boxes as the limit, no query may be refused.
            ASSERT_TRUE(index.query(areas, n, grow, all.size(), found));
            ASSERT_TRUE(std::is_sorted(found.begin(), found.end()));
            ASSERT_TRUE(std::adjacent_find(found.begin(), found.end()) == found.end());
            std::vector<bool> answered(all.size());
            for (int item : found)
                answered[static_cast<std::size_t>(item)] = true;
            // Only missing items fail here. An item that is answered without meeting an area is
            // allowed, as the index may be coarser than the exact test.
            for (std::size_t i = 0; i < all.size(); ++i) {
                for (int a = 0; a < n; ++a) {
                    if (meets(all[i], areas[a], grow)) {
                        ASSERT_TRUE(answered[i]) << "kind " << kind << ", query " << q << ", item " << i;
                    }
                }
            }
        }
    }
}

// Items 1 and 3 have a coordinate that is NaN or infinite, so they cannot be ruled out by
// comparing and appear in each accepted answer. The small area around (10, 10) therefore finds 1
// and 3 besides item 2, which really lies in it.
TEST(AreaIndex, RefusesLargeAnswersAndAlwaysAnswersBoxesThatAreNotFinite)
{
    AreaIndex index;
    index.start(4);
    index.add(AreaIndex::Box{0, 0, 0, 0});
    index.add(AreaIndex::Box{std::nan(""), 5, 5, 5});
    index.add(AreaIndex::Box{10, 10, 10, 10});
    index.add(AreaIndex::Box{20, 0, std::numeric_limits<double>::infinity(), 0});
    index.finish();

    const AreaIndex::Box near{9, 9, 11, 11};
    std::vector<int> found;
    ASSERT_TRUE(index.query(&near, 1, 0, 10, found));
    EXPECT_EQ(found, (std::vector<int>{1, 2, 3}));

    const AreaIndex::Box everywhere{-100, -100, 100, 100};
    // Four items exceed the limit of 1. The refusal also empties found, which still held the
    // previous answer, so no stale items are left to a caller.
    EXPECT_FALSE(index.query(&everywhere, 1, 0, 1, found));
    EXPECT_TRUE(found.empty());
    // A limit equal to the number of items found is still accepted.
    ASSERT_TRUE(index.query(&everywhere, 1, 0, 4, found));
    EXPECT_EQ(found, (std::vector<int>{0, 1, 2, 3}));
}
