/*
 * Checks how the text of tree files and event lines is taken apart. Many tests put a text_source
 * over a string and hand it from one read function to the next, so where a call leaves the source
 * matters as much as its result: a stamp, then a letter, then the fields for that letter. Node
 * texts go through split_node_text, which fills two fixed-size buffers. The last test runs the
 * number and line functions over a tree_stream, which reads a file through a buffer and can report
 * and change its position.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tree/core/tree_format.h"
#include "tree/core/tree_stream.h"
#include "tree_test_support.h"

using drel::text_source;
using namespace std::string_literals;

namespace {

struct split_result {
    std::string info;
    std::string shorts;
    std::string messages;
};

// Copies both buffers into strings before they go out of scope, together with what was printed
// during the call.
split_result split(const std::string& text) {
    tree_test::message_capture capture;
    char info[drel::node_info_size];
    char shorts[drel::node_short_size];
    drel::split_node_text(text.c_str(), info, shorts);
    return {info, shorts, capture.messages()};
}

const char* const warning = "WARNING! Information Array bounds violated!\n";

}  // namespace

TEST(SplitNodeText, Escapes) {
    struct split_case {
        std::string text;
        std::string info;
        std::string shorts;
    };
    // \i switches between info and the short part: in \ia\ix\ib\iy, a and b are joined into the
    // short text, x and y into info. A short part left open runs to the end. An unknown escape
    // gives its second character, and a lone backslash at the end is dropped. A plain bell stays
    // in info but is left out of the short part.
    const std::vector<split_case> cases = {
        {"\\iimportant node: 7\\iTestInformation", "TestInformation", "important node: 7"},
        {"\\iimportant node: 3\\iNew TestInformation\\nContains one more line.",
         "New TestInformation\nContains one more line.", "important node: 3"},
        {"a\\tb\\nc", "a\tb\nc", ""},
        {"back\\\\slash \\q", "back\\slash q", ""},
        {"ends with\\", "ends with", ""},
        {"open \\ishort to the end\\n", "open ", "short to the end\n"},
        {"\\ia\\ix\\ib\\iy", "xy", "ab"},
        {"bell\a\\i\abell\a\\i", "bell\a", "bell"},
        {"\\i\\\a\\i", "", "\a"},  // an escaped bell is taken as it is
        {"\\i\\i", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        split_result r = split(c.text);
        EXPECT_EQ(r.info, c.info) << c.text;
        EXPECT_EQ(r.shorts, c.shorts) << c.text;
        EXPECT_EQ(r.messages, "") << c.text;
    }
}

TEST(SplitNodeText, LongShortPartIsCutWithOneWarning) {
    // Of the 200 characters 127 are kept and 73 dropped, yet the warning comes once, and the text
    // after the short part still reaches info.
    split_result r = split("\\i" + std::string(200, 's') + "\\iafter");
    EXPECT_EQ(r.shorts, std::string(127, 's'));
    EXPECT_EQ(r.info, "after");
    EXPECT_EQ(r.messages, warning);
}

TEST(SplitNodeText, AWarningComesAgainOnlyAfterACharacterWasStored) {
    // Each run has 130 characters, three more than are kept. The first warns once; x is then
    // stored in info, which is enough to allow another warning when the second run finds the short
    // buffer still full.
    std::string run = "\\i" + std::string(130, 's') + "\\i";
    split_result r = split(run + "x" + run);
    EXPECT_EQ(r.shorts, std::string(127, 's'));
    EXPECT_EQ(r.info, "x");
    EXPECT_EQ(r.messages, std::string(warning) + warning);
}

TEST(SplitNodeText, OnlyTheFirst1023CharactersAreDecoded) {
    // The text is cut before it is decoded, so bcd disappears without the warning that a full
    // buffer gives.
    split_result r = split(std::string(1023, 'a') + "bcd");
    EXPECT_EQ(r.info, std::string(1023, 'a'));
    EXPECT_EQ(r.messages, "");
}

TEST(TreeFormat, HeaderLinesOneAndTwoCompareTheirBeginnings) {
    // Text after the expected words is accepted, so a carriage return at the line's end does no
    // harm, but a leading blank fails the match.
    EXPECT_TRUE(drel::is_tree_file_header("#TYPE: COMPLETE TREE"));
    EXPECT_TRUE(drel::is_tree_file_header("#TYPE: COMPLETE TREE and more\r"));
    EXPECT_FALSE(drel::is_tree_file_header("#TYPE: COMPLETE TRE"));
    EXPECT_FALSE(drel::is_tree_file_header(" #TYPE: COMPLETE TREE"));
    EXPECT_TRUE(drel::is_time_stamped_header("#TIME: SET"));
    EXPECT_TRUE(drel::is_time_stamped_header("#TIME: SETTINGS"));
    EXPECT_FALSE(drel::is_time_stamped_header("#TIME: SE"));
    EXPECT_FALSE(drel::is_time_stamped_header("#TIME: NONE"));
}

TEST(TreeFormat, TimeStamps) {
    struct stamp_case {
        const char* text;
        bool ok;
        long long ms;
    };
    // The fields are hours, minutes, seconds and hundredths, with a colon or a point before the
    // last. 0:01:23:45 is 83 seconds and 45 hundredths: 83 * 1000 + 45 * 10 = 83450. 1000 hours
    // and one hundredth make 3600000010, more than a 32-bit int holds, hence long long.
    const std::vector<stamp_case> cases = {
        {"0:01:23:45", true, 83450},
        {"00:00:12.42", true, 12420},
        {"1:00:00:00 N 0 1 3", true, 3600000},
        {"0:00:01:50", true, 1500},
        {"1000:0:0:1", true, 3600000010LL},
        {"  0:00:03:00", true, 3000},
        {"0:01:23", false, 0},
        {"-1:00:00:00", false, 0},
        {"0:-1:00:00", false, 0},
        {"N 1 2 3", false, 0},
        {"", false, 0},
        // The hundredths end the stamp: a number that runs on is no number.
        {"00:00:12.42x N 0 1 3", false, 0},
        {"00:00:12.42\tN 0 1 3", true, 12420},
        {"00:00:12.42\r\n", true, 12420},
    };
    for (const auto& c : cases) {
        text_source in(c.text);
        drel::time_stamp t;
        // No case has 99 hours, so a read that stores the hours and then fails, as 0:01:23 could,
        // is noticed.
        t.hours = 99;
        EXPECT_EQ(drel::read_time_stamp(in, t), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(drel::time_stamp_ms(t), c.ms) << c.text;
        } else {
            EXPECT_EQ(t.hours, 99) << "a failed read leaves the stamp alone: " << c.text;
        }
    }
    // The letter follows the stamp.
    text_source in("00:00:00.14 N 0 1 3");
    drel::time_stamp t;
    ASSERT_TRUE(drel::read_time_stamp(in, t));
    EXPECT_EQ(t.hundredths, 14);
    EXPECT_EQ(drel::next_nonblank(in), 'N');
}

TEST(TreeFormat, Integers) {
    struct int_case {
        const char* text;
        bool ok;
        int value;
        int next;  // the character left after the number
    };
    // The last column shows how far the source has moved. A number too big for an int is consumed
    // to its last digit, leaving the blank before 5, and a lone sign is consumed too, while abc is
    // left in place.
    const std::vector<int_case> cases = {
        {"42", true, 42, EOF},          {" \t\n-12x", true, -12, 'x'},
        {"+7 ", true, 7, ' '},          {"2147483647", true, 2147483647, EOF},
        {"-2147483648", true, -2147483647 - 1, EOF},
        {"2147483648 5", false, 0, ' '}, {"99999999999999999999", false, 0, EOF},
        {"abc", false, 0, 'a'},         {"-", false, 0, EOF},
        {"", false, 0, EOF},
    };
    for (const auto& c : cases) {
        text_source in(c.text);
        int value = 0;
        EXPECT_EQ(drel::read_int(in, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        EXPECT_EQ(in.peek(), c.next) << c.text;
    }

    // Out of range, the checked form gives the nearest int.
    int value = 0;
    // The calls share one source and one value: each number out of range is consumed, and the
    // third call, finding x, leaves the INT_MIN of the second in place.
    text_source big(" 99999999999 -2147483649 x");
    EXPECT_EQ(drel::read_int_checked(big, value), drel::int_read::out_of_range);
    EXPECT_EQ(value, INT_MAX);
    EXPECT_EQ(drel::read_int_checked(big, value), drel::int_read::out_of_range);
    EXPECT_EQ(value, INT_MIN);
    EXPECT_EQ(drel::read_int_checked(big, value), drel::int_read::none);
    EXPECT_EQ(value, INT_MIN);
}

TEST(TreeFormat, EventFields) {
    struct event_case {
        char letter;
        const char* rest;
        bool drop_blank;
        bool ok;
        int parent, node, colour, redraw;
        double value;
        const char* text;
    };
    const std::vector<event_case> cases = {
        {'N', " 0 1 3", false, true, 0, 1, 3, 1, 0.0, ""},
        {'N', "\t1 2\t4 trailing", false, true, 1, 2, 4, 1, 0.0, ""},
        {'D', " 1 3 5 0", false, true, 1, 3, 5, 0, 0.0, ""},
        {'P', " 79 2", false, true, 0, 79, 2, 1, 0.0, ""},
        {'I', " 2 hello", true, true, 0, 2, 0, 1, 0.0, "hello"},
        {'I', " 2  hello", true, true, 0, 2, 0, 1, 0.0, " hello"},
        {'I', " 2 hello", false, true, 0, 2, 0, 1, 0.0, " hello"},
        {'A', " 2 world\nnext", false, true, 0, 2, 0, 1, 0.0, " world"},
        {'I', " 7", true, true, 0, 7, 0, 1, 0.0, ""},
        {'U', " 17.5", false, true, 0, 0, 0, 1, 17.5, ""},
        {'U', " 100000000000000000000.000000", false, true, 0, 0, 0, 1, 1e20, ""},
        {'L', " -3e2 ", false, true, 0, 0, 0, 1, -300.0, ""},
        {'L', " 644", false, true, 0, 0, 0, 1, 644.0, ""},
        {'X', " anything", false, true, 0, 0, 0, 1, 0.0, ""},
        {'N', " 1 x 3", false, false, 0, 0, 0, 0, 0.0, ""},
        {'P', " 5", false, false, 0, 0, 0, 0, 0.0, ""},
        {'I', " text", true, false, 0, 0, 0, 0, 0.0, ""},
        {'U', " abc", false, false, 0, 0, 0, 0, 0.0, ""},
        {'U', "", false, false, 0, 0, 0, 0, 0.0, ""},
        // A number followed by other characters is not a number, in any field.
        {'L', " 2\x01\x02", false, false, 0, 0, 0, 0, 0.0, ""},
        {'U', " 17.5abc", false, false, 0, 0, 0, 0, 0.0, ""},
        {'U', " 1e5e", false, false, 0, 0, 0, 0, 0.0, ""},
        {'N', " 0 1 3x", false, false, 0, 0, 0, 0, 0.0, ""},
        {'N', " 0 1x 3", false, false, 0, 0, 0, 0, 0.0, ""},
        {'D', " 1 3 5 0;", false, false, 0, 0, 0, 0, 0.0, ""},
        {'P', " 79: 2", false, false, 0, 0, 0, 0, 0.0, ""},
        {'I', " 2hello", true, false, 0, 0, 0, 0, 0.0, ""},
        {'A', " 2.5 world", false, false, 0, 0, 0, 0, 0.0, ""},
        // What producers end their lines with is no garbage.
        {'U', " 17.5\r", false, true, 0, 0, 0, 1, 17.5, ""},
        {'P', " 79 2\r", false, true, 0, 79, 2, 1, 0.0, ""},
        {'I', " 2\thello", true, true, 0, 2, 0, 1, 0.0, "\thello"},
    };
    for (const auto& c : cases) {
        text_source in(c.rest);
        drel::tree_event e;
        bool ok = drel::read_event_fields(in, c.letter, e, c.drop_blank);
        std::string where = std::string(1, c.letter) + c.rest;
        EXPECT_EQ(ok, c.ok) << where;
        // After a failed read the fields are not compared, so the zeros in the failing rows
        // promise nothing.
        if (!ok) continue;
        EXPECT_EQ(e.letter, c.letter);
        EXPECT_EQ(e.parent, c.parent) << where;
        EXPECT_EQ(e.node, c.node) << where;
        EXPECT_EQ(e.colour, c.colour) << where;
        EXPECT_EQ(e.redraw, c.redraw) << where;
        EXPECT_DOUBLE_EQ(e.value, c.value) << where;
        EXPECT_STREQ(e.text, c.text) << where;
    }
}

TEST(TreeFormat, TimeStampedHeaderIsSkippedWithItsCounts) {
    const std::string header =
        "#TYPE: COMPLETE TREE\n#TIME: SET\n#BOUNDS: SET\n#INFORMATION: STANDARD\n";
    // Line 5 matches as a whole line: with a NUL byte in it, no count lines follow.
    const std::string with_nul = "#NODE_NUMBER: AVAILABLE\0x\n"s;
    for (const std::string& rest : {std::string("#NODE_NUMBER: NONE\n"),
                                    std::string("#NODE_NUMBER: AVAILABLE\n3\n2\n"), with_nul}) {
        std::string text = header + rest + "0:00:01:00 N 0 1 3\n";
        text_source in(text.data(), text.data() + text.size());
        ASSERT_TRUE(drel::skip_time_stamped_header(in)) << rest;
        drel::time_stamp t;
        ASSERT_TRUE(drel::read_time_stamp(in, t)) << rest;
        EXPECT_EQ(drel::time_stamp_ms(t), 1000);
        EXPECT_EQ(drel::next_nonblank(in), 'N');
    }
    // A text that ends after two header lines is a failure, not a short header.
    text_source short_header("#TYPE: COMPLETE TREE\n#TIME: SET\n");
    EXPECT_FALSE(drel::skip_time_stamped_header(short_header));
}

TEST(TreeFormat, AVeryLongRealIsRead) {
    // The largest double written out in full takes more than 300 characters.
    char text[400];
    // 309 digits, a point and six decimals make 316 characters, 317 with the blank, so 400 are
    // enough. The value must come back exactly.
    std::snprintf(text, sizeof text, " %f", 1.7976931348623157e308);
    text_source in(text);
    drel::tree_event e;
    ASSERT_TRUE(drel::read_event_fields(in, 'U', e, false));
    EXPECT_EQ(e.value, 1.7976931348623157e308);
}

TEST(TreeFormat, LongLinesAreCutAndTheirRestSkipped) {
    std::string text = std::string(2000, 'x') + "\nsecond\n";
    text_source in(text.c_str());
    char line[drel::line_size];
    // 1023 characters are kept and the other 977 skipped with the newline, so the next read starts
    // at the second line.
    EXPECT_EQ(drel::read_rest_of_line(in, line, sizeof line), 1023u);
    EXPECT_EQ(std::string(line), std::string(1023, 'x'));
    drel::read_rest_of_line(in, line, sizeof line);
    EXPECT_STREQ(line, "second");
    EXPECT_EQ(drel::read_rest_of_line(in, line, sizeof line), 0u);
    EXPECT_EQ(in.get(), EOF);
}

TEST(TreeStream, ReadsAcrossBufferBoundariesAndSeeks) {
    // Numbers of growing length so that some of them straddle the 64 KiB buffer boundaries.
    std::string content;
    std::vector<long long> starts;
    // The lines come to more than 570000 bytes, so the buffer is refilled several times. starts
    // keeps each line's offset for the checks of tell and seek.
    for (int i = 0; i < 40000; ++i) {
        starts.push_back(static_cast<long long>(content.size()));
        content += "e " + std::to_string(i) + " " + std::to_string(i * 7 + 1) + "\n";
    }
    tree_test::temp_file file(content);
    drel::tree_stream in(file.path());
    ASSERT_TRUE(in.is_open());
    EXPECT_EQ(in.size(), static_cast<long long>(content.size()));
    for (int i = 0; i < 40000; ++i) {
        // tell must give the offset of the next unread character, not how far the buffer has been
        // filled from the file.
        ASSERT_EQ(in.tell(), starts[i]);
        ASSERT_EQ(drel::next_nonblank(in), 'e');
        int a = -1, b = -1;
        ASSERT_TRUE(drel::read_int(in, a) && drel::read_int(in, b)) << i;
        ASSERT_EQ(a, i);
        ASSERT_EQ(b, i * 7 + 1);
        // Reading b stops before the newline; skipping it leads to the next line's start, where
        // tell is checked.
        drel::skip_line(in);
    }
    EXPECT_EQ(in.get(), EOF);
    // This goes about 150000 bytes back after the end was reached, so seek must leave the end
    // state and fetch text the last 64 KiB do not hold.
    ASSERT_TRUE(in.seek(starts[30000]));
    EXPECT_EQ(in.get(), 'e');
    int a = 0;
    ASSERT_TRUE(drel::read_int(in, a));
    EXPECT_EQ(a, 30000);
    EXPECT_FALSE(drel::tree_stream("/nonexistent/file").is_open());
}
