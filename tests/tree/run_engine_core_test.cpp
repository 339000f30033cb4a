/*
 * Checks the timing of frames and the path of events to observers. run_frames is given its times
 * by the caller, so no clock is needed: changed marks work, due says whether it may be painted,
 * request begins the frame and done ends it. to_run_event turns a parsed tree_event into the
 * run_event that observers get, and run_observers hands it to those registered, even when one
 * leaves during the round.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tree/core/run_events.h"
#include "tree/core/run_frames.h"

namespace drel {
namespace {

TEST(RunFramesTest, AFrameIsAskedForAndFinishedInTwoSteps)
{
    run_frames frames(40.0);
    frames.start(1000.0);
    EXPECT_FALSE(frames.due(2000.0)) << "nothing changed";
    frames.changed(true);
    EXPECT_FALSE(frames.due(1039.0)) << "within the first frame";
    ASSERT_TRUE(frames.due(1040.0));
    EXPECT_TRUE(frames.request()) << "a new tree is painted from scratch";
    EXPECT_TRUE(frames.in_flight());

    // Changes while the frame is under way wait for the next one, however late it is.
    frames.changed(false);
    EXPECT_FALSE(frames.due(5000.0));
    frames.pacer().painted(1040.0, 1100.0);
    EXPECT_TRUE(frames.done());
    EXPECT_FALSE(frames.done()) << "a second report of the same frame changes nothing";
    // The frame took 1100 - 1040 = 60, so the next one waits 120 from its end: due at 1220, not
    // yet at 1219.
    EXPECT_FALSE(frames.due(1100.0 + 119.0)) << "twice the last frame's cost in between";
    ASSERT_TRUE(frames.due(1100.0 + 120.0));
    EXPECT_FALSE(frames.request()) << "only the first frame of the tree is a full one";
    EXPECT_FALSE(frames.pending());

    // A new start forgets what was pending.
    frames.changed(true);
    // The second frame was requested but never reported done, so start has to clear the frame in
    // flight as well as the pending change.
    frames.start(2000.0);
    EXPECT_FALSE(frames.pending());
    EXPECT_FALSE(frames.in_flight());
}

TEST(RunEventsTest, EventLinesBecomeWhatObserversSee)
{
    struct Case {
        char letter;
        bool seen;
        run_event::kind_t kind;
    };
    const Case cases[] = {
        {'N', true, run_event::add_node},    {'D', true, run_event::add_node},
        {'P', true, run_event::recolour},    {'I', true, run_event::set_text},
        {'A', true, run_event::add_text},    {'U', true, run_event::upper_bound},
        {'L', true, run_event::lower_bound}, {'Q', false, run_event::add_node},
    };
    for (const Case& c : cases) {
        // The fields are filled whatever the letter, so a value copied into a kind that does not
        // carry it shows up: a bound must give node 0, not 7.
        tree_event e;
        e.letter = c.letter;
        e.parent = 4;
        e.node = 7;
        e.colour = 5;
        e.value = 2.5;
        std::strcpy(e.text, "text");
        run_event r;
        ASSERT_EQ(to_run_event(e, 123.0, r), c.seen) << c.letter;
        if (!c.seen)
            continue;
        EXPECT_EQ(r.kind, c.kind) << c.letter;
        const bool bound = c.kind == run_event::upper_bound || c.kind == run_event::lower_bound;
        EXPECT_EQ(r.node, bound ? 0 : 7) << c.letter;
        EXPECT_EQ(r.time_ms, 123.0);
        EXPECT_EQ(r.parent, c.kind == run_event::add_node ? 4 : 0) << c.letter;
        EXPECT_EQ(r.colour, c.kind == run_event::add_node || c.kind == run_event::recolour ? 5 : 0);
        EXPECT_EQ(r.value, bound ? 2.5 : 0.0);
        EXPECT_EQ(r.text != nullptr, c.kind == run_event::set_text || c.kind == run_event::add_text);
    }
}

// An observer that takes itself, or another, off the list while it is told.
struct Leaver : run_observer {
    run_observers* list = nullptr;
    run_observer* leaving = nullptr;
    std::vector<int> nodes;
    void applied(const run_event& e) override
    {
        nodes.push_back(e.node);
        // On the second event a removes b again, so remove must accept an observer that is no
        // longer listed.
        if (leaving)
            list->remove(leaving);
    }
};

TEST(RunEventsTest, ObserversMayLeaveWhileTheyAreTold)
{
    run_observers list;
    Leaver a, b, c;
    a.list = b.list = c.list = &list;
    a.leaving = &b;  // b is not told any more, this time already
    c.leaving = &c;
    list.add(&a);
    list.add(&b);
    list.add(&c);
    list.add(&a);  // once only
    for (int node : {1, 2}) {
        run_event e;
        e.node = node;
        list.each([&e](run_observer& o) { o.applied(e); });
    }
    // On node 1, a is told and drops b before its turn, then c is told and drops itself; on node 2
    // only a is left. Had the second add of a counted, a would hold each node twice.
    EXPECT_EQ(a.nodes, (std::vector<int>{1, 2}));
    EXPECT_EQ(b.nodes, (std::vector<int>{}));
    EXPECT_EQ(c.nodes, (std::vector<int>{1}));
}

}  // namespace
}  // namespace drel
