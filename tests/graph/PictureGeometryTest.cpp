// Which nodes and edges a repaint draws, and the adjacency list behind the edges; no display
// needed.

#include <gtest/gtest.h>

#include "graph/AreaTests.h"
#include "graph/EdgeInformation.h"

#include <vector>

using namespace drel;

TEST(AreaList, BoxesMustShareAnAreaEdgesMayTouchIt)
{
    const Rect<double> areas[] = {Rect<double>(10, 10, 20, 20), Rect<double>()};
    const AreaList list(areas);
    ASSERT_EQ(list.size(), 1);

    const struct {
        double x, y, r;
        bool drawn;
    } boxes[] = {
        {15, 15, 1, true},     // inside
        {9, 15, 1.5, true},    // sticks in from the left
        {9, 15, 1, false},     // right edge on the area's left edge
        {21, 15, 1, false},    // left edge on the area's right edge
        {15, 9, 1, false},     // bottom
        {15, 21, 1, false},    // top
        {21, 21, 1.01, true},  // corner overlap
        {21, 21, 1, false},    // corner touch
        {5, 5, 20, true},      // the box holds the area
        {30, 15, 5, false},
    };
    for (const auto& b : boxes)
        EXPECT_EQ(list.overlapsBox(b.x, b.y, b.r), b.drawn) << b.x << "," << b.y << " r " << b.r;

    const struct {
        double x1, y1, x2, y2;
        bool drawn;
    } segments[] = {
        {12, 12, 18, 18, true},  // inside
        {0, 0, 10, 10, true},    // ends on the corner
        {0, 15, 10, 15, true},   // ends on the left border
        {0, 15, 9.9, 15, false},
        {0, 15, 30, 15, true},   // crosses without an end inside
        {15, 0, 15, 30, true},
        {0, 25, 25, 0, true},    // diagonal through the area
        {0, 41, 41, 0, false},   // diagonal past the corner (20, 20), bounding box holds the area
        {0, 40, 40, 0, true},    // diagonal through the corner (20, 20) only
        {25, 0, 25, 30, false},
        {0, 21, 30, 21, false},
        {20, 0, 20, 30, true},   // along the right border
    };
    for (const auto& s : segments)
        EXPECT_EQ(list.meetsSegment(s.x1, s.y1, s.x2, s.y2), s.drawn)
            << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2;
}

TEST(AreaList, LooksAtNoMoreThanFourAreasAndStopsAtAnEmptyOne)
{
    Rect<double> areas[6];
    for (int i = 0; i < 5; ++i)
        areas[i] = Rect<double>(10 * i, 0, 10 * i + 5, 5);
    const AreaList four(areas);
    EXPECT_EQ(four.size(), 4);
    EXPECT_TRUE(four.overlapsBox(32, 2, 1));
    EXPECT_FALSE(four.overlapsBox(42, 2, 1));
    EXPECT_FALSE(four.meetsSegment(42, 2, 43, 3));

    const Rect<double> first[] = {Rect<double>(), Rect<double>(0, 0, 5, 5)};
    const AreaList none(first);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(none.overlapsBox(2, 2, 1));
    EXPECT_FALSE(none.meetsSegment(1, 1, 2, 2));
}

namespace {

std::vector<std::pair<int, int>> visit(const AdjacencyList& list)
{
    std::vector<std::pair<int, int>> order;
    list.forEach([&order](const Edge& e) { order.emplace_back(e.from, e.to); });
    return order;
}

}  // namespace

TEST(AdjacencyList, UndirectedListsFindAndRefuseEitherOrder)
{
    AdjacencyList list(5, false);
    EXPECT_EQ(list.find(1, 2), nullptr);
    EXPECT_EQ(list.insertContent(3, Edge(3, 1, nullptr), 1), 1);
    EXPECT_EQ(list.insertContent(1, Edge(1, 2, nullptr), 2), 1);
    EXPECT_EQ(list.insertContent(3, Edge(3, 4, nullptr), 4), 1);
    EXPECT_EQ(list.insertContent(1, Edge(1, 3, nullptr), 3), 0) << "stored as (3, 1)";
    EXPECT_EQ(list.insertContent(2, Edge(2, 1, nullptr), 1), 0);
    EXPECT_EQ(list.insertContent(0, Edge(0, 5, nullptr), 5), 1);
    EXPECT_EQ(list.insertContent(6, Edge(6, 1, nullptr), 1), 0) << "no such list";
    EXPECT_EQ(list.size(), 4);
    ASSERT_NE(list.find(1, 3), nullptr);
    EXPECT_EQ(list.find(1, 3)->from, 3);
    EXPECT_EQ(list.find(2, 1)->to, 2);
    EXPECT_EQ(list.find(2, 3), nullptr);
    // List by list, each in the order of insertion.
    const std::vector<std::pair<int, int>> order{{0, 5}, {1, 2}, {3, 1}, {3, 4}};
    EXPECT_EQ(visit(list), order);
}

TEST(AdjacencyList, DirectedListsKeepTheTwoOrdersApart)
{
    AdjacencyList list(3, true);
    EXPECT_EQ(list.insertContent(1, Edge(1, 2, nullptr), 2), 1);
    EXPECT_EQ(list.find(2, 1), nullptr);
    EXPECT_EQ(list.insertContent(2, Edge(2, 1, nullptr), 1), 1);
    EXPECT_EQ(list.insertContent(1, Edge(1, 2, nullptr), 2), 0);
    EXPECT_EQ(list.size(), 2);
}

TEST(AdjacencyList, ASecondEdgeIntoOneNodeKeepsTheEarlierOnesFound)
{
    // Pairs are found by their target until one target has two edges.
    AdjacencyList list(4, true);
    EXPECT_EQ(list.insertContent(1, Edge(1, 3, nullptr), 3), 1);
    EXPECT_EQ(list.insertContent(3, Edge(3, 4, nullptr), 4), 1);
    EXPECT_EQ(list.insertContent(2, Edge(2, 3, nullptr), 3), 1);
    EXPECT_EQ(list.insertContent(1, Edge(1, 3, nullptr), 3), 0);
    EXPECT_EQ(list.insertContent(3, Edge(3, 4, nullptr), 4), 0);
    ASSERT_NE(list.find(2, 3), nullptr);
    EXPECT_EQ(list.find(2, 3)->from, 2);
    EXPECT_EQ(list.find(3, 1), nullptr);
    EXPECT_EQ(list.find(4, 3), nullptr);
    const std::vector<std::pair<int, int>> order{{1, 3}, {2, 3}, {3, 4}};
    EXPECT_EQ(visit(list), order);
}

TEST(AdjacencyList, ANodeWithVeryManyChildrenKeepsEveryEdgeOnce)
{
    const int n = 300000;
    AdjacencyList list(n, false);
    for (int child = 2; child <= n; ++child)
        ASSERT_EQ(list.insertContent(1, Edge(1, child, nullptr), child), 1);
    for (int child = n; child >= 2; child -= 7) {
        ASSERT_NE(list.find(child, 1), nullptr) << child;
        ASSERT_EQ(list.insertContent(child, Edge(child, 1, nullptr), 1), 0);
    }
    EXPECT_EQ(list.size(), n - 1);
    int expected = 2;
    bool ordered = true;
    list.forEach([&](const Edge& e) { ordered = ordered && e.from == 1 && e.to == expected++; });
    EXPECT_TRUE(ordered);
    EXPECT_EQ(expected, n + 1);
}

TEST(AdjacencyList, AListGrownInPiecesIsTheEmptyListOfItsSize)
{
    // From the empty list of no nodes and from a smaller empty list in pieces, during which the
    // list stays the one of its old size; a list with edges or a larger one is reset at once.
    struct Case {
        int from;
        bool withEdges;
        bool inPieces;
    };
    for (const Case c : {Case{0, false, true}, Case{40, false, true}, Case{100, true, false},
                         Case{300, false, false}}) {
        const int n = 200;
        AdjacencyList list(c.from, false);
        if (c.withEdges) {
            for (int child = 2; child <= c.from; ++child)
                ASSERT_EQ(list.insertContent(1, Edge(1, child, nullptr), child), 1);
        }
        int pieces = 0;
        while (!list.grow(n, false, 16)) {
            ++pieces;
            ASSERT_EQ(list.count(), c.from);
            ASSERT_LE(pieces, 3 * n);
        }
        EXPECT_EQ(pieces > 0, c.inPieces) << c.from;
        EXPECT_EQ(list.count(), n);
        EXPECT_EQ(list.size(), 0);
        EXPECT_TRUE(visit(list).empty());
        // Every node of the new size takes edges at either end and finds them.
        for (int child = 2; child <= n; ++child)
            ASSERT_EQ(list.insertContent(child / 2, Edge(child / 2, child, nullptr), child), 1);
        for (int child = 2; child <= n; ++child)
            ASSERT_NE(list.find(child, child / 2), nullptr) << c.from << " " << child;
        EXPECT_EQ(list.find(n, 1), nullptr);
        EXPECT_EQ(list.insertContent(n + 1, Edge(n + 1, 1, nullptr), 1), 0);
    }
}

TEST(AdjacencyList, MoreEdgesThanNodesAndAResetListStartEmpty)
{
    const int n = 120;
    AdjacencyList list(n, false);
    for (int round = 0; round < 2; ++round) {
        for (int a = 1; a <= n; ++a)
            for (int b = a + 1; b <= n; ++b)
                ASSERT_EQ(list.insertContent(b, Edge(b, a, nullptr), a), 1) << a << " " << b;
        EXPECT_EQ(list.size(), n * (n - 1) / 2);
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= n; ++b) {
                if (a != b) {
                    ASSERT_NE(list.find(a, b), nullptr) << a << " " << b;
                }
            }
        EXPECT_EQ(list.insertContent(1, Edge(1, 2, nullptr), 2), 0);

        list.reset(n, false);
        EXPECT_EQ(list.size(), 0);
        EXPECT_EQ(list.find(2, 1), nullptr);
        EXPECT_TRUE(visit(list).empty());
    }
    list.reset(3, true);
    EXPECT_EQ(list.count(), 3);
    EXPECT_TRUE(list.directed());
    EXPECT_EQ(list.insertContent(3, Edge(3, 1, nullptr), 1), 1);
    EXPECT_EQ(list.insertContent(4, Edge(4, 1, nullptr), 1), 0);
    EXPECT_EQ(list.find(1, 3), nullptr);
}
