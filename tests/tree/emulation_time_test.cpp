#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tree/core/emulation_time.h"
#include "tree/core/tree_stream.h"
#include "tree_test_support.h"

using drel::time_stamp;

namespace {

time_stamp ts(int h, int m, int s, int f) {
    time_stamp t;
    t.hours = h;
    t.minutes = m;
    t.seconds = s;
    t.hundredths = f;
    return t;
}

std::vector<int> fields(const time_stamp& t) { return {t.hours, t.minutes, t.seconds, t.hundredths}; }

long peak_kilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string huge_bound() {
    char text[400];
    std::snprintf(text, sizeof text, "%.2f", 1.7976931348623157e308);
    return text;
}

}  // namespace

TEST(RemainingTime, BorrowsFieldByField) {
    struct remaining_case {
        time_stamp total, current;
        std::vector<int> expected;
        bool negative;
    };
    const std::vector<remaining_case> cases = {
        {ts(0, 0, 10, 5), ts(0, 0, 3, 50), {0, 0, 6, 55}, false},
        {ts(0, 0, 10, 5), ts(0, 0, 0, 0), {0, 0, 10, 5}, false},
        {ts(1, 0, 0, 0), ts(0, 59, 59, 99), {0, 0, 0, 1}, false},
        {ts(2, 5, 7, 9), ts(2, 5, 7, 9), {0, 0, 0, 0}, false},
        {ts(0, 0, 1, 0), ts(0, 0, 2, 0), {-1, 59, 59, 0}, true},  // hours: total's less the borrow
        {ts(3, 0, 0, 0), ts(5, 0, 0, 0), {3, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        bool negative = !c.negative;
        EXPECT_EQ(fields(drel::remaining_time(c.total, c.current, negative)), c.expected);
        EXPECT_EQ(negative, c.negative);
    }
}

TEST(TimeScale, ChosenTimeAgainstRemainingTime) {
    EXPECT_EQ(drel::time_scale(10000, 5000), 2.0);
    EXPECT_EQ(drel::time_scale(10000, 10000), 1.0);
    EXPECT_EQ(drel::time_scale(0, 0), 1.0);
    EXPECT_TRUE(std::isinf(drel::time_scale(10000, 0)));
    EXPECT_EQ(drel::time_scale(0, 5000), 0.0);
}

TEST(ScaledDelay, TruncatesAndNeverWaitsForAStampThatGoesBack) {
    struct delay_case {
        long long interval;
        double scale;
        int delay;
    };
    const double inf = HUGE_VAL;
    const std::vector<delay_case> cases = {
        {1000, 1.0, 1000}, {500, 2.0, 250}, {15, 2.0, 7},     {10, 3.0, 3},
        {0, 1.0, 0},       {-20, 1.0, 0},   {1000, inf, 0},   {0, 0.0, 0},
        {10, 0.0, INT_MAX}, {-10, -1.0, 0}, {10, -1.0, 0},
        {36000000000LL, 1.0, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drel::scaled_delay(c.interval, c.scale), c.delay) << c.interval << " / " << c.scale;
}

TEST(ReadLastTimeStamp, FindsTheLastLine) {
    const std::string head =
        "#TYPE: COMPLETE TREE\n#TIME: SET\n-\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n";
    struct last_case {
        std::string body;
        bool found;
        std::vector<int> expected;
    };
    const std::vector<last_case> cases = {
        {"0:00:01:00 N 0 1 3\n0:01:23:45 P 1 4\n", true, {0, 1, 23, 45}},
        {"0:00:01:00 N 0 1 3\n00:00:12.42 P 1 4", true, {0, 0, 12, 42}},  // no final line feed
        {"0:00:01:00 N 0 1 3\n0:00:10:05 P 1 4\n\n  \n", true, {0, 0, 10, 5}},
        {"0:00:01:00 N 0 1 3\n0:00:03:07 U " + huge_bound() + " \n", true, {0, 0, 3, 7}},
        {"0:00:01:00 N 0 1 3\n" + std::string(9000, 'x') + "\n0:00:02:00 I 1 " +
             std::string(6000, 'y') + "\n",
         true, {0, 0, 2, 0}},
        {"", false, {}},                 // the header's last line holds no time stamp
    };
    for (const auto& c : cases) {
        tree_test::temp_file f(head + c.body);
        time_stamp t = ts(9, 9, 9, 9);
        EXPECT_EQ(drel::read_last_time_stamp(f.path(), t), c.found) << c.body.substr(0, 40);
        if (c.found)
            EXPECT_EQ(fields(t), c.expected) << c.body.substr(0, 40);
        else
            EXPECT_EQ(fields(t), fields(ts(9, 9, 9, 9)));
    }
    tree_test::temp_file one_line("0:00:04:00 N 0 1 3");
    time_stamp t;
    EXPECT_TRUE(drel::read_last_time_stamp(one_line.path(), t));
    EXPECT_EQ(t.seconds, 4);
    EXPECT_FALSE(drel::read_last_time_stamp("/nonexistent/run.tree", t));
}

// A last line, or a run of blank lines after it, as long as a big file: the total time is found
// without holding the line and without going over it again for every chunk read (which took
// minutes for 24 MB). A reader that hung would be ended by the alarm.
TEST(ReadLastTimeStamp, LongLastLinesCostNeitherTimeNorMemory) {
    struct long_case {
        const char* what;
        std::string before;  // written once
        char filler;         // then 24 MB of this
        std::string after;
        bool found;
        std::vector<int> expected;
    };
    const std::string head = "#TYPE: COMPLETE TREE\n#TIME: SET\n-\n#INFORMATION: STANDARD\n"
                             "#NODE_NUMBER: NONE\n0:00:01:00 N 0 1 3\n";
    const std::vector<long_case> cases = {
        {"a 24 MB bound on the last line", head + "0:00:02:00 U 1", '9', "\n", true, {0, 0, 2, 0}},
        {"24 MB of blank lines after the last line", head + "0:00:03:00 P 1 4\n", '\n', " \n",
         true, {0, 0, 3, 0}},
        {"24 MB of blanks on the last line's end", head + "0:00:04:00 P 1 4", ' ', "", true,
         {0, 0, 4, 0}},
        {"a 24 MB last line without a time stamp", head, 'x', "\n", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tree_test::temp_file f(c.before);
        {
            std::FILE* out = std::fopen(f.path(), "ab");
            ASSERT_NE(out, nullptr);
            const std::string piece(1 << 16, c.filler);
            for (int i = 0; i < 24 * 16; ++i) std::fwrite(piece.data(), 1, piece.size(), out);
            std::fputs(c.after.c_str(), out);
            std::fclose(out);
        }
        const long before = peak_kilobytes();
        alarm(20);
        time_stamp t = ts(9, 9, 9, 9);
        const bool found = drel::read_last_time_stamp(f.path(), t);
        alarm(0);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(fields(t), c.found ? c.expected : fields(ts(9, 9, 9, 9)));
        EXPECT_LT(peak_kilobytes() - before, 8 * 1024) << "the line was held in memory";
    }
}

TEST(ReadTimedEvent, FieldsAsATimeStampedFileWritesThem) {
    const std::string text = "N 0 1 3\n0:0:0:1 I 2  two blanks\n0:0:0:1 A 2 appended\n"
                             "0:0:0:1 U " + huge_bound() + " \n0:0:0:1 L -1.5e2 \n0:0:0:1 X\n"
                             "0:0:0:2 P 4 5\n";
    tree_test::temp_file f(text);
    drel::tree_stream in(f.path());
    drel::tree_event e;
    time_stamp t;
    ASSERT_TRUE(drel::read_timed_event(in, e));
    EXPECT_EQ(e.letter, 'N');
    EXPECT_EQ(e.node, 1);
    ASSERT_TRUE(drel::read_time_stamp(in, t));
    ASSERT_TRUE(drel::read_timed_event(in, e));
    EXPECT_EQ(e.letter, 'I');
    EXPECT_EQ(std::string(e.text), " two blanks");  // one blank dropped
    ASSERT_TRUE(drel::read_time_stamp(in, t));
    ASSERT_TRUE(drel::read_timed_event(in, e));
    EXPECT_EQ(e.letter, 'A');
    EXPECT_EQ(std::string(e.text), " appended");  // the blank stays
    ASSERT_TRUE(drel::read_time_stamp(in, t));
    ASSERT_TRUE(drel::read_timed_event(in, e));
    EXPECT_EQ(e.letter, 'U');
    EXPECT_EQ(e.value, 1.7976931348623157e308);
    ASSERT_TRUE(drel::read_time_stamp(in, t));  // after the trailing blank
    ASSERT_TRUE(drel::read_timed_event(in, e));
    EXPECT_EQ(e.value, -150.0);
    ASSERT_TRUE(drel::read_time_stamp(in, t));
    ASSERT_TRUE(drel::read_timed_event(in, e));
    EXPECT_EQ(e.letter, 'X');  // no fields: the next stamp follows the letter
    ASSERT_TRUE(drel::read_time_stamp(in, t));
    EXPECT_EQ(t.hundredths, 2);
    EXPECT_FALSE(drel::read_timed_event(in, e) && drel::read_time_stamp(in, t) &&
                 drel::read_timed_event(in, e) && drel::read_time_stamp(in, t));
}

namespace {

// The stamps of a time-stamped file's events in milliseconds, as the replay reads them.
std::vector<long long> stamps_of(const std::string& path) {
    std::vector<long long> ms;
    drel::tree_stream in;
    if (!in.open(path.c_str()) || !drel::skip_time_stamped_header(in)) return ms;
    time_stamp t;
    drel::tree_event e;
    while (drel::read_time_stamp(in, t)) {
        ms.push_back(drel::time_stamp_ms(t));
        drel::read_timed_event(in, e);
    }
    return ms;
}

std::vector<long long> evenly(long long count, long long step_ms) {
    std::vector<long long> ms;
    for (long long i = 1; i <= count; ++i) ms.push_back(i * step_ms);
    return ms;
}

// Replays stamps against a clock the test drives, as the replay does: each event waits for its
// due time, then the clock stands where the event was performed. Returns the wall time at which
// the last event was due, counted from the start, and the waits shown for the events added up.
struct driven_replay {
    double end_ms = 0;
    long long waits_ms = 0;
};

driven_replay drive(const std::vector<long long>& stamps, long long chosen_ms) {
    const long long total = stamps.empty() ? 0 : stamps.back();
    drel::replay_schedule schedule;
    const double start = 1000.0;  // any wall time
    schedule.anchor(start, 0, drel::time_scale(total, chosen_ms));
    driven_replay r;
    long long previous = 0;
    double clock = start;
    for (long long ms : stamps) {
        ms = std::max(previous, ms);
        r.waits_ms += schedule.due_offset_ms(ms) - schedule.due_offset_ms(previous);
        clock = std::max(clock, schedule.due(ms));
        previous = ms;
    }
    r.end_ms = clock - start;
    return r;
}

}  // namespace

// The chosen time is the replay's length, however finely the run's events lie: waits of a
// fraction of a millisecond each still add up to it.
TEST(ReplaySchedule, TheReplayTakesTheChosenTime) {
    struct schedule_case {
        const char* name;
        std::vector<long long> stamps;
        long long chosen_ms;
    };
    const std::string p18 =
        std::string(CORVANE_SOURCE_DIR) + "/tests/data/solver-output/p18.default_feature.tree";
    const std::vector<schedule_case> cases = {
        {"solver run of 228 s in 60 s", stamps_of(p18), 60000},
        {"solver run of 228 s in 1 s", stamps_of(p18), 1000},
        {"605 s, an event every 10 ms, in 60 s", evenly(60500, 10), 60000},
        {"605 s, an event every 10 ms, in 120 s", evenly(60500, 10), 120000},
        {"100 min, a million events, in 60 s", evenly(1000000, 6), 60000},
        {"2.07 s stretched to 10 s", evenly(207, 10), 10000},
        {"real time", evenly(300, 7), 2100},
    };
    for (const schedule_case& c : cases) {
        ASSERT_FALSE(c.stamps.empty()) << c.name;
        const driven_replay r = drive(c.stamps, c.chosen_ms);
        EXPECT_NEAR(r.end_ms, static_cast<double>(c.chosen_ms), 1e-6 * c.chosen_ms + 1e-6) << c.name;
        EXPECT_EQ(r.waits_ms, c.chosen_ms) << c.name;
    }
}

TEST(ReplaySchedule, AnchorsShiftsAndScales) {
    drel::replay_schedule s;
    s.anchor(500.0, 2000, 2.0);
    EXPECT_DOUBLE_EQ(s.due(2000), 500.0);
    EXPECT_DOUBLE_EQ(s.due(2015), 507.5);
    EXPECT_EQ(s.due_offset_ms(2015), 7);
    EXPECT_DOUBLE_EQ(s.due(1000), 500.0);  // a stamp before the anchor is due with it
    EXPECT_EQ(s.due_offset_ms(1000), 0);

    // An event asked for late (a key, Continue) takes the rest of the schedule with it; the
    // offsets of the events, and so their waits, stay as they were.
    s.shift(900.0, 2010);
    EXPECT_DOUBLE_EQ(s.due(2010), 900.0);
    EXPECT_DOUBLE_EQ(s.due(2030), 910.0);
    EXPECT_EQ(s.due_offset_ms(2030), 15);

    s.anchor(0.0, 0, HUGE_VAL);  // a chosen time of 0: everything at once
    EXPECT_DOUBLE_EQ(s.due(3600000), 0.0);
    EXPECT_EQ(s.due_offset_ms(3600000), 0);

    s.anchor(0.0, 0, 0.0);  // nothing left of the run but time to fill: never
    EXPECT_TRUE(std::isinf(s.due(10)));
    EXPECT_EQ(s.due_offset_ms(10), LLONG_MAX);
    EXPECT_DOUBLE_EQ(s.due(0), 0.0);
}
