// The nearest-point index against a scan of every point, on point sets shaped like pictures
// (tree levels, a single row or column, clusters, duplicates) and queries inside, on and far
// outside them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "NearestGrid.h"

using drel::NearestGrid;

namespace {

using Points = std::vector<NearestGrid::Point>;

// The answer by definition: smallest squared distance, lowest number on a tie.
int scan(const Points& points, double x, double y)
{
    int number = -1;
    double best = 0;
    for (const auto& p : points) {
        const double dx = p.x - x, dy = p.y - y;
        const double d = dx * dx + dy * dy;
        if (number < 0 || d < best || (d == best && p.number < number)) {
            number = p.number;
            best = d;
        }
    }
    return number;
}

Points generate(int n, const std::function<void(int, double&, double&)>& place)
{
    Points points;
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
        grid.build(shape.points);
        double x0 = shape.points[0].x, x1 = x0, y0 = shape.points[0].y, y1 = y0;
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
        for (std::size_t i = 0; i < shape.points.size(); i += 37)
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
    grid.build({});
    EXPECT_TRUE(grid.empty());
    EXPECT_EQ(grid.nearest(0, 0), -1);

    // A point without a position is farther than any other, and still found when alone.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    grid.build({{nan, 0, 1}, {5, 5, 2}});
    EXPECT_EQ(grid.nearest(0, 0), 2);
    grid.build({{nan, 0, 4}});
    EXPECT_EQ(grid.nearest(0, 0), 4);

    // A new build forgets the old points.
    grid.build({{1, 1, 9}, {100, 100, 3}});
    EXPECT_EQ(grid.nearest(90, 90), 3);
    grid.build({{1, 1, 9}});
    EXPECT_EQ(grid.nearest(90, 90), 9);
    grid.clear();
    EXPECT_EQ(grid.nearest(90, 90), -1);
}

}  // namespace
