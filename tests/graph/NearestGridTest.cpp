// The nearest-point index against a scan of every point, on point sets shaped like pictures
// (tree levels, a single row or column, clusters, duplicates) and queries inside, on and far
// outside them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "graph/core/NearestGrid.h"

using drel::NearestGrid;

namespace {

struct Point {
    double x;
    double y;
    int number;
    bool present = true;
};
using Points = std::vector<Point>;

// Point i of the grid is points[i]; numbers in the tests equal positions.
NearestGrid::Records recordsOf(const Points& points)
{
    NearestGrid::Records r;
    r.first = points.data();
    r.stride = sizeof(Point);
    r.xOffset = offsetof(Point, x);
    r.yOffset = offsetof(Point, y);
    r.count = static_cast<int>(points.size());
    r.present = [](const void* p) { return static_cast<const Point*>(p)->present; };
    return r;
}

// The answer by definition: smallest squared distance, lowest number on a tie.
int scan(const Points& points, double x, double y)
{
    int number = -1;
    double best = 0;
    for (const auto& p : points) {
        if (!p.present)
            continue;
        const double dx = p.x - x, dy = p.y - y;
        const double d = dx * dx + dy * dy;
        if (number < 0 || d < best || (d == best && p.number < number)) {
            number = p.number;
            best = d;
        }
    }
    return number;
}

// Point 0 is absent, as the picture model's slot 0 is.
Points generate(int n, const std::function<void(int, double&, double&)>& place)
{
    Points points{{0, 0, 0, false}};
    for (int i = 1; i <= n; ++i) {
        double x = 0, y = 0;
        place(i, x, y);
        points.push_back({x, y, i});
    }
    return points;
}

struct Shape {
    const char* name;
    Points points;
};

std::vector<Shape> shapes()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Shape> s;
    s.push_back({"one point", generate(1, [](int, double& x, double& y) { x = 3, y = 4; })});
    s.push_back({"uniform", generate(2000, [&](int, double& x, double& y) {
                     x = unit(random) * 100;
                     y = unit(random) * 100;
                 })});
    // Tree levels: few rows far apart, many nodes on the deep ones, gaps between subtrees.
    s.push_back({"levels", generate(5000, [&](int i, double& x, double& y) {
                     const int level = static_cast<int>(std::log2(i));
                     x = std::floor(unit(random) * 20000) * 4;
                     y = level * 4.0;
                 })});
    s.push_back({"row", generate(3000, [&](int i, double& x, double& y) { x = i * 2.5, y = 8; })});
    s.push_back({"column", generate(3000, [&](int i, double& x, double& y) { x = -1, y = i; })});
    // Equal points: the lowest number must win.
    s.push_back({"duplicates", generate(500, [&](int i, double& x, double& y) {
                     x = (i % 7) * 3;
                     y = (i % 5) * 3;
                 })});
    // Two clusters far apart with nothing between them.
    s.push_back({"clusters", generate(2000, [&](int i, double& x, double& y) {
                     x = (i % 2 ? 0 : 1e6) + unit(random);
                     y = unit(random);
                 })});
    // A flat box: huge width, tiny height.
    s.push_back({"flat", generate(2000, [&](int, double& x, double& y) {
                     x = unit(random) * 1e7;
                     y = unit(random) * 1e-7;
                 })});
    return s;
}

TEST(NearestGrid, AgreesWithAScanOfEveryPoint)
{
    std::mt19937 random(11);
    for (const Shape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        NearestGrid grid;
        // Built in small steps; queries halfway through a build are answered as well.
        grid.start(recordsOf(shape.points));
        int steps = 0;
        while (!grid.step(97)) {
            if (++steps % 10 == 0) {
                ASSERT_EQ(grid.nearest(1, 2), scan(shape.points, 1, 2)) << "step " << steps;
            }
        }
        ASSERT_TRUE(grid.ready());
        double x0 = shape.points[1].x, x1 = x0, y0 = shape.points[1].y, y1 = y0;
        for (const auto& p : shape.points) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        const double w = std::max(x1 - x0, 1.0), h = std::max(y1 - y0, 1.0);
        std::uniform_real_distribution<double> inX(x0 - w, x1 + w), inY(y0 - h, y1 + h);
        std::vector<std::pair<double, double>> queries;
        for (int i = 0; i < 2000; ++i)
            queries.push_back({inX(random), inY(random)});
        // On the points themselves, and far away in every direction.
        for (std::size_t i = 1; i < shape.points.size(); i += 37)
            queries.push_back({shape.points[i].x, shape.points[i].y});
        for (double f : {-1e9, 1e9})
            queries.insert(queries.end(), {{f, (y0 + y1) / 2}, {(x0 + x1) / 2, f}, {f, f}});
        for (const auto& q : queries)
            ASSERT_EQ(grid.nearest(q.first, q.second), scan(shape.points, q.first, q.second))
                << "at " << q.first << ", " << q.second;
    }
}

TEST(NearestGrid, EmptyPointsThatAreNotNumbersAndRebuilds)
{
    NearestGrid grid;
    EXPECT_EQ(grid.nearest(0, 0), -1);
    const Points none;
    grid.build(recordsOf(none));
    EXPECT_EQ(grid.nearest(0, 0), -1);
    const Points absent{{1, 1, 0, false}, {2, 2, 1, false}};
    grid.build(recordsOf(absent));
    EXPECT_EQ(grid.nearest(0, 0), -1);

    // A point without a position is farther than any other, and still found when alone.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Points oneOdd{{nan, 0, 0}, {5, 5, 1}};
    grid.build(recordsOf(oneOdd));
    EXPECT_EQ(grid.nearest(0, 0), 1);
    const Points onlyOdd{{0, 0, 0, false}, {nan, 0, 1}};
    grid.build(recordsOf(onlyOdd));
    EXPECT_EQ(grid.nearest(0, 0), 1);

    // A new build forgets the old points.
    const Points two{{1, 1, 0}, {100, 100, 1}};
    grid.build(recordsOf(two));
    EXPECT_EQ(grid.nearest(90, 90), 1);
    const Points one{{1, 1, 0}};
    grid.start(recordsOf(one));
    EXPECT_FALSE(grid.ready());
    EXPECT_EQ(grid.nearest(90, 90), 0);
    grid.step(1000);
    EXPECT_TRUE(grid.ready());
    EXPECT_EQ(grid.nearest(90, 90), 0);
    grid.clear();
    EXPECT_EQ(grid.nearest(90, 90), -1);
}

}  // namespace
