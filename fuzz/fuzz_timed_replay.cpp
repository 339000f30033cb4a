// Feeds arbitrary files to the reading side of the emulation: the total time from the last line,
// the header skip, then time stamp and event by event as the replay reads them, with the delays
// its clock computes, into a tree grown the way the tree client grows it; and the complete-tree
// build from the start and from an event in the middle. The replay must read the same events
// when it finds its place again by seeking, as it does after the file was set aside; its clock
// never goes back; the tree stays a tree whose records grow with the input.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common.h"
#include "tree/core/emulation_time.h"
#include "tree/core/tree.h"
#include "tree/core/tree_format.h"
#include "tree/core/tree_stream.h"

namespace {

// One event as the replay read it.
struct replayed {
    drel::time_stamp stamp;
    long long position = 0;  // just after the stamp
    bool fields_read = false;
    drel::tree_event event;
};

bool same(const replayed& a, const replayed& b) {
    const drel::tree_event& x = a.event;
    const drel::tree_event& y = b.event;
    return a.stamp.hours == b.stamp.hours && a.stamp.minutes == b.stamp.minutes &&
           a.stamp.seconds == b.stamp.seconds && a.stamp.hundredths == b.stamp.hundredths &&
           a.position == b.position && a.fields_read == b.fields_read && x.letter == y.letter &&
           x.parent == y.parent && x.node == y.node && x.colour == y.colour &&
           std::memcmp(&x.value, &y.value, sizeof x.value) == 0 &&
           std::strcmp(x.text, y.text) == 0;
}

// What the tree client does with a replayed event.
void apply(drel::tree& t, const drel::tree_event& e, bool complete_tree) {
    switch (e.letter) {
    case 'N':
        if (!complete_tree) {
            t.add_node(e.parent, e.node, e.colour);
            break;
        }
        [[fallthrough]];  // with the complete tree shown, "N" only colours its node
    case 'P':
        if (e.colour < 1 || e.colour > 20) break;
        if (!t.is_highlighted(e.node)) t.set_node_colour(e.node, e.colour);
        t.set_under_colour(e.node, e.colour);
        break;
    case 'I':
        t.set_node_info(e.node, e.text);
        break;
    case 'A':
        t.append_node_info(e.node, e.text);
        break;
    default:
        break;
    }
}

// The complete-tree build: every "N" line from `from` on (0: after the header) added in colour 3.
// Returns the nodes added.
long build_complete_tree(const char* path, long long from, drel::tree& t) {
    drel::tree_stream in;
    if (!in.open(path)) return 0;
    long added = 0;
    auto add_node = [&] {
        int parent, node, colour;
        if (drel::read_int_field(in, parent) && drel::read_int_field(in, node) &&
            drel::read_int_field(in, colour)) {
            t.add_node(parent, node, 3);
            ++added;
        } else {
            drel::skip_line(in);
        }
    };
    if (from == 0) {
        drel::skip_time_stamped_header(in);
    } else if (in.seek(from)) {
        if (drel::next_nonblank(in) == 'N')
            add_node();
        else
            drel::skip_line(in);
    }
    drel::time_stamp stamp;
    for (std::size_t lines = 0; drel::read_time_stamp(in, stamp); ++lines) {
        FUZZ_CHECK(lines <= static_cast<std::size_t>(in.size()));
        if (drel::next_nonblank(in) == 'N')
            add_node();
        else
            drel::skip_line(in);
    }
    return added;
}

struct replay_options {
    double scale = 1.0;
    std::size_t seek_every = 0;      // 0: read on; k: find the place by seeking before every kth
    std::size_t seeks_left = 64;     // seeking refills the buffer: a bound keeps big inputs quick
    long complete_from_event = -1;   // -1: no complete tree; k: built before event k
};

struct replay_result {
    std::vector<replayed> events;
    long node_events = 0;  // nodes that could have been made: "N" events and complete-tree adds
};

// The replay's reading and clock, as the emulation runs it.
replay_result replay(const char* path, std::size_t size, const drel::time_stamp& total,
                     replay_options options, drel::tree& t) {
    replay_result result;
    t.clear();
    drel::tree_stream in;
    if (!in.open(path)) return result;
    drel::skip_time_stamped_header(in);
    const long long total_ms = drel::time_stamp_ms(total);
    long long previous_ms = 0;
    bool complete_tree = false;
    replayed r;
    while (drel::read_time_stamp(in, r.stamp)) {
        FUZZ_CHECK(result.events.size() <= size / 7);
        const drel::time_stamp& s = r.stamp;
        FUZZ_CHECK(s.hours >= 0 && s.minutes >= 0 && s.seconds >= 0 && s.hundredths >= 0);
        r.position = in.tell();
        FUZZ_CHECK(r.position <= static_cast<long long>(size));

        const long long ms = drel::time_stamp_ms(s);
        FUZZ_CHECK(ms >= 0);
        const int delay = drel::scaled_delay(ms - previous_ms, options.scale);
        FUZZ_CHECK(delay >= 0);
        if (ms <= previous_ms) FUZZ_CHECK(delay == 0);
        if (options.scale == 1.0 && ms > previous_ms)
            FUZZ_CHECK(delay == (ms - previous_ms >= INT_MAX ? INT_MAX
                                                              : static_cast<int>(ms - previous_ms)));
        previous_ms = std::max(previous_ms, ms);

        // What the setup dialog shows as the time left: the difference whenever it is not
        // negative, borrowing or not.
        bool negative = false;
        const drel::time_stamp left = drel::remaining_time(total, s, negative);
        if (!negative) FUZZ_CHECK(drel::time_stamp_ms(left) == total_ms - ms);

        const long k = static_cast<long>(result.events.size());
        if (k == options.complete_from_event) {
            complete_tree = true;
            result.node_events += build_complete_tree(path, r.position, t);
        }
        if (options.seek_every != 0 && options.seeks_left > 0 &&
            result.events.size() % options.seek_every == 0) {
            --options.seeks_left;
            FUZZ_CHECK(in.seek(r.position) && in.tell() == r.position);
        }
        r.event = drel::tree_event();
        r.fields_read = drel::read_timed_event(in, r.event);
        if (r.fields_read) {
            apply(t, r.event, complete_tree);
            if (r.event.letter == 'N' && !complete_tree) ++result.node_events;
        }
        result.events.push_back(r);
    }
    return result;
}

// The total time as the last line that is not blank gives it, found by a plain forward scan of
// the whole input: the backward reader works in chunks, and its seams are where it could slip.
bool expected_total(const std::uint8_t* data, std::size_t size, drel::time_stamp& t) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    if (last == std::string::npos) return false;
    const std::size_t feed = text.rfind('\n', last);
    const std::size_t begin = feed == std::string::npos ? 0 : feed + 1;
    drel::text_source in(text.data() + begin, text.data() + last + 1);
    return drel::read_time_stamp(in, t);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silence_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* const path = fuzz::as_file(data, size);
    if (!path) return 0;

    drel::time_stamp total, expected;
    const bool has_total = drel::read_last_time_stamp(path, total);
    if (fuzz::gzip_magic(data, size)) return 0;
    FUZZ_CHECK(has_total == expected_total(data, size, expected));
    if (has_total)
        FUZZ_CHECK(total.hours == expected.hours && total.minutes == expected.minutes &&
                   total.seconds == expected.seconds && total.hundredths == expected.hundredths);
    else
        total = drel::time_stamp();

    // The whole run replayed in a chosen time that the input picks.
    bool negative = false;
    const long long remaining_ms =
        drel::time_stamp_ms(drel::remaining_time(total, drel::time_stamp(), negative));
    FUZZ_CHECK(!negative && remaining_ms == drel::time_stamp_ms(total));
    const long long chosen_ms = size > 0 ? data[size / 2] * 997LL : 0;
    const double scale = drel::time_scale(remaining_ms, chosen_ms);
    FUZZ_CHECK(!(scale < 0.0));

    // Every "N" event takes 9 bytes at least.
    const std::size_t max_nodes = size / 9 + 2;

    // Read on at scale 1, the clock's own; the other runs at the chosen scale.
    drel::tree read_on;
    replay_options plain;
    const replay_result whole = replay(path, size, total, plain, read_on);
    fuzz::check_grown_tree(read_on, whole.node_events, max_nodes);
    if (!read_on.is_empty()) {
        double max_x, max_y;
        read_on.position_tree(max_x, max_y);
    }

    // The same run finding its place by seeking.
    drel::tree sought;
    replay_options seeking = plain;
    seeking.scale = scale;
    seeking.seek_every = size > 0 ? 1 + data[0] % 5 : 1;
    const replay_result again = replay(path, size, total, seeking, sought);
    FUZZ_CHECK(again.events.size() == whole.events.size());
    for (std::size_t i = 0; i < whole.events.size(); ++i)
        FUZZ_CHECK(same(whole.events[i], again.events[i]));
    FUZZ_CHECK(sought.node_count == read_on.node_count &&
               sought.record_count() == read_on.record_count());

    // The complete tree shown from the start, and chosen at an event the input picks.
    drel::tree complete;
    const long from_start = build_complete_tree(path, 0, complete);
    fuzz::check_grown_tree(complete, from_start, max_nodes);
    drel::tree switched;
    replay_options midway = plain;
    midway.scale = scale;
    midway.complete_from_event =
        whole.events.empty() ? 0
                             : static_cast<long>((size > 1 ? data[1] : 0) % whole.events.size());
    const replay_result mixed = replay(path, size, total, midway, switched);
    fuzz::check_grown_tree(switched, mixed.node_events, max_nodes);
    if (!switched.is_empty()) {
        double max_x, max_y;
        switched.position_tree(max_x, max_y);
    }
    return 0;
}
