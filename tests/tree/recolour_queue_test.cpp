/*
 * Checks a queue of node numbers waiting to be redrawn: a number noted again while it waits keeps
 * its one place, and numbers leave in the order they were first noted. reset gives the node count,
 * after which note fills the queue and drain empties it in pieces. drainAll repeats drain until it
 * reports that nothing is left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tree/core/recolour_queue.h"

namespace drel {
namespace {

// drain runs at least once, so an empty queue still counts as one piece.
std::vector<int> drainAll(recolour_queue& q, std::size_t most, int* pieces = nullptr)
{
    std::vector<int> drawn;
    int n = 0;
    bool done = false;
    while (!done) {
        done = q.drain(most, [&drawn](int number) { drawn.push_back(number); });
        ++n;
    }
    if (pieces)
        *pieces = n;
    return drawn;
}

TEST(RecolourQueueTest, EachNodeOnceInTheOrderFirstRecoloured)
{
    struct Case {
        const char* what;
        int count;
        std::vector<int> noted;
        std::vector<int> drawn;
    };
    // With 5 nodes, 0, -3, 6 and 1000000 are dropped and 5 stays: the range is 1 to the count,
    // both included.
    const Case cases[] = {
        {"none", 10, {}, {}},
        {"repeats", 10, {3, 3, 3}, {3}},
        {"a chain up to the root and again", 10, {7, 5, 2, 1, 7, 5, 2, 1}, {7, 5, 2, 1}},
        {"interleaved", 10, {4, 9, 4, 2, 9, 10}, {4, 9, 2, 10}},
        {"outside the frame's nodes", 5, {0, -3, 6, 5, 1000000}, {5}},
        {"no nodes", 0, {1, 2}, {}},
    };
    for (const Case& c : cases) {
        recolour_queue q;
        q.reset(c.count);
        for (int n : c.noted)
            q.note(n);
        EXPECT_EQ(q.empty(), c.drawn.empty()) << c.what;
        EXPECT_EQ(drainAll(q, 100), c.drawn) << c.what;
        EXPECT_TRUE(q.empty()) << c.what;
    }
}

TEST(RecolourQueueTest, DrainsInPiecesAndTakesANodeAgainOnceDrawn)
{
    recolour_queue q;
    q.reset(100);
    for (int n = 100; n >= 1; --n)
        q.note(n);
    std::vector<int> drawn;
    EXPECT_FALSE(q.drain(30, [&drawn](int n) { drawn.push_back(n); }));
    ASSERT_EQ(drawn.size(), 30u);
    EXPECT_EQ(drawn.front(), 100);
    EXPECT_EQ(drawn.back(), 71);
    // One drawn already changes again, one still waiting changes too: the first comes at the
    // end, the second keeps its place.
    q.note(100);
    q.note(50);
    int pieces = 0;
    const std::vector<int> rest = drainAll(q, 30, &pieces);
    // 70 down to 1 still wait and 100 joins behind them, 71 in all, drawn in pieces of 30, 30 and
    // 11. Entry 20 is 70 - 20 = 50.
    ASSERT_EQ(rest.size(), 71u);
    EXPECT_EQ(rest.front(), 70);
    EXPECT_EQ(rest[20], 50);
    EXPECT_EQ(rest.back(), 100);
    EXPECT_EQ(pieces, 3);
    // A new frame forgets what the last one left.
    q.note(5);
    q.reset(10);
    EXPECT_TRUE(q.empty());
    q.note(5);
    EXPECT_EQ(drainAll(q, 1), std::vector<int>{5});
    q.release();
    // After release a number is ignored until the next reset.
    q.note(5);
    EXPECT_TRUE(q.empty());
}

}  // namespace
}  // namespace drel
