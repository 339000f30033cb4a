/*
 * Checks that line_reader and online_stream give the same results however their input is cut up.
 * piece_source hands out a text in small pieces with pauses between them; lines_of and run_stream
 * drive a reader or a stream over it to the end, calling fill when more input is needed, and
 * return what came out for comparison with a fixed expectation. For streams, recording_sink turns
 * the callbacks into one text, so the order of the calls is checked as well. One test reads a real
 * pipe instead.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tree/core/line_reader.h"
#include "tree/core/online_stream.h"

namespace drel {
namespace {

// A text given out in pieces of `piece` bytes, with "nothing yet" between any two pieces, as a
// pipe gives a writer's output.
class piece_source : public byte_source {
public:
    piece_source(std::string text, std::size_t piece) : text_(std::move(text)), piece_(piece) {}
    // Returns -1 for "nothing yet", 0 for the end and otherwise the number of bytes copied. As
    // waiting_ starts out true, even the first call gives -1, and so does the call before the
    // final 0.
    long read_some(char* buffer, std::size_t size) override
    {
        if (waiting_) {
            waiting_ = false;
            return -1;
        }
        waiting_ = true;
        // Once the text is used up this is 0, which the reader has to take as the end.
        const std::size_t n = std::min({piece_, size, text_.size() - at_});
        text_.copy(buffer, n, at_);
        at_ += n;
        return static_cast<long>(n);
    }

private:
    std::string text_;
    std::size_t piece_;
    std::size_t at_ = 0;
    bool waiting_ = true;
};

// Every line the reader gives for the text, read in pieces of the given size.
std::vector<std::string> lines_of(const std::string& text, std::size_t piece)
{
    piece_source source(text, piece);
    line_reader reader(source, 4096);
    std::vector<std::string> out;
    // The guard turns a reader that never gets to its end into a failed expectation below instead
    // of a hanging test.
    for (int guard = 0; guard < 100000 && !reader.at_end(); ++guard) {
        std::size_t length = 0;
        if (const char* line = reader.next_line(&length)) {
            // Holds only if the line is NUL-terminated right at its reported length.
            EXPECT_EQ(std::string(line).size(), length);
            out.emplace_back(line, length);
        } else {
            reader.fill();
        }
    }
    EXPECT_TRUE(reader.at_end());
    // Characters skipped in overlong lines count as read too.
    EXPECT_EQ(reader.bytes_read(), text.size());
    return out;
}

using Lines = std::vector<std::string>;

TEST(LineReaderTest, LinesAreTheSameHoweverTheInputIsCut)
{
    // 1023 and 1024 lie on either side of the longest line that is kept whole; 5000 also exceeds
    // the 4096 given to the reader, so such a line has to be dropped while it is still arriving.
    const std::string x1023(1023, 'x'), x1024(1024, 'x'), y5000(5000, 'y');
    struct Case {
        const char* what;
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"plain lines", "a\nbc\n", {"a", "bc"}},
        {"empty lines", "\n\na\n\n", {"", "", "a", ""}},
        {"last line without a line feed", "a\nbc", {"a", "bc"}},
        {"a carriage return stays in its line", "a\r\nb\r", {"a\r", "b\r"}},
        {"1023 characters fit", x1023 + "\nz\n", {x1023, "z"}},
        {"the 1024th character is skipped", x1024 + "\nz\n", {x1023, "z"}},
        {"the rest of a long line is skipped", y5000 + "\nz\n", {std::string(1023, 'y'), "z"}},
        {"a long last line without a line feed", "z\n" + y5000, {"z", std::string(1023, 'y')}},
        {"a buffer's worth of lines", std::string(3000, '\n'), Lines(3000, "")},
        {"nothing at all", "", {}},
    };
    // Pieces of 1, 7 and 1000 bytes make the cuts fall inside lines and at their ends; size() + 1
    // offers the whole text at once.
    for (const Case& c : cases)
        for (std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(1000), c.text.size() + 1})
            EXPECT_EQ(lines_of(c.text, piece), c.lines) << c.what << ", pieces of " << piece;
}

TEST(LineReaderTest, PeekLooksAtTheNextLineWithoutTakingIt)
{
    // The first piece ends inside the second line: 3 bytes of "$a" with its line feed, then 1497
    // of the 2000 '#'.
    piece_source source("$a\n" + std::string(2000, '#') + "\n", 1500);
    line_reader reader(source, 4096);
    EXPECT_EQ(reader.peek(), line_reader::no_input_yet);
    EXPECT_FALSE(reader.fill());  // nothing there yet
    EXPECT_TRUE(reader.fill());
    EXPECT_EQ(reader.peek(), '$');
    EXPECT_EQ(reader.peek(), '$');
    EXPECT_STREQ(reader.next_line(), "$a");
    // The first part of a long line is in, its end is not: the line is not given out yet, and
    // it is still the next one.
    EXPECT_EQ(reader.next_line(), nullptr);
    EXPECT_EQ(reader.peek(), '#');
    // fill also returns false during a pause, so the loop has to ask source_ended instead.
    while (!reader.source_ended())
        reader.fill();
    EXPECT_EQ(reader.peek(), '#');
    // The other 977 characters are dropped together with the line feed, so the next peek finds the
    // end and not a leftover '#'.
    EXPECT_EQ(std::string(reader.next_line()), std::string(1023, '#'));
    EXPECT_EQ(reader.peek(), line_reader::end_of_input);
    EXPECT_EQ(reader.next_line(), nullptr);
    EXPECT_TRUE(reader.at_end());
}

TEST(LineReaderTest, ReadsAPipeWithoutBlocking)
{
    int fds[2];
    // An assertion, as fds holds no usable descriptors if pipe fails.
    ASSERT_EQ(pipe(fds), 0);
    fd_source source(fds[0]);
    line_reader reader(source);
    EXPECT_FALSE(reader.fill());  // an open, empty pipe: nothing now, not the end
    EXPECT_FALSE(reader.source_ended());
    // One whole line and the start of another: "tw" has to be held back while the writer could
    // still add to it.
    ASSERT_EQ(write(fds[1], "one\ntw", 6), 6);
    EXPECT_TRUE(reader.fill());
    EXPECT_STREQ(reader.next_line(), "one");
    EXPECT_EQ(reader.next_line(), nullptr);
    // With the only write end closed, read reports the end of the file. fill returns false as it
    // did for the empty pipe, and only source_ended tells the two apart.
    close(fds[1]);
    EXPECT_FALSE(reader.fill());
    EXPECT_TRUE(reader.source_ended());
    EXPECT_STREQ(reader.next_line(), "tw");
    EXPECT_TRUE(reader.at_end());
    close(fds[0]);
}

// What a stream did, one line of text per call.
class recording_sink : public online_sink {
public:
    std::string log;
    void free_text(const char* line) override { log += std::string("text ") + line + "\n"; }
    void corrupt() override { log += "corrupt\n"; }
    void begin_tree() override { log += "begin\n"; }
    void event(const tree_event& e) override
    {
        // Each letter logs just the fields its line carries. The brackets make leading blanks
        // visible, so "$I 1 a b" gives "I 1 [ a b]", and std::to_string writes values with six
        // decimals, so 1e3 becomes 1000.000000.
        const std::string p = std::to_string(e.parent), n = std::to_string(e.node),
                          c = std::to_string(e.colour);
        switch (e.letter) {
        case 'N': log += "N " + p + " " + n + " " + c + "\n"; break;
        case 'D': log += "D " + p + " " + n + " " + c + " " + std::to_string(e.redraw) + "\n"; break;
        case 'P': log += "P " + n + " " + c + "\n"; break;
        case 'I':
        case 'A': log += std::string(1, e.letter) + " " + n + " [" + e.text + "]\n"; break;
        default: log += std::string(1, e.letter) + " " + std::to_string(e.value) + "\n"; break;
        }
    }
    void input_ended() override { log += "ended\n"; }
};

// Fills the reader only when a step asks for input, so the stream has to use up what is buffered
// first. The outcome is read after the last step.
std::string run_stream(const std::string& text, std::size_t piece, online_stream::outcome& result)
{
    piece_source source(text, piece);
    line_reader reader(source, 4096);
    recording_sink sink;
    online_stream stream(reader, sink);
    for (int guard = 0; guard < 1000000; ++guard) {
        online_stream::step_result r = stream.step();
        if (r == online_stream::step_result::finished)
            break;
        if (r == online_stream::step_result::need_input)
            reader.fill();
    }
    result = stream.result();
    return sink.log;
}

TEST(OnlineStreamTest, AStreamArrivingByteByByteDoesWhatItDoesInOnePiece)
{
    const std::string header =
        "$#TYPE: COMPLETE TREE\n$#TIME: SET\n$#BOUNDS: NONE\n$#INFORMATION: STANDARD\n"
        "$#NODE_NUMBER: NONE\n";
    struct Case {
        std::string text;
        online_stream::outcome outcome;
        std::string log;
    };
    // In the first case "$N 1", which lacks fields, and "$X 1", with an unknown letter, leave no
    // trace, and "report" after the end line is not logged. The second ends without a line feed,
    // yet its last event counts. The NUL case needs the explicit length 27 (21 characters, the
    // NUL, "junk" and the line feed), since a plain literal would stop at the NUL; substr adds the
    // other four header lines.
    const Case cases[] = {
        {"banner\n" + header + "$N 0 1 3\n$I 1 a b\nlog | 5%\n$D 1 2 4 0\n$P 2 5\n$U 1e3\n"
                               "$L -2.5\n$A 1 \\nc\n$N 1\n$X 1\n$#END_OF_OUTPUT\nreport\n",
         online_stream::outcome::end_line,
         "text banner\nbegin\nN 0 1 3\nI 1 [ a b]\ntext log | 5%\nD 1 2 4 0\nP 2 5\n"
         "U 1000.000000\nL -2.500000\nA 1 [ \\nc]\n"},
        {header + "$N 0 1 3\n$N 1 2 3", online_stream::outcome::input_ended,
         "begin\nN 0 1 3\nN 1 2 3\nended\n"},
        {"x\n$#TYPE: COMPLETE TREE\n", online_stream::outcome::corrupt,
         "text x\ncorrupt\ncorrupt\ncorrupt\ncorrupt\ncorrupt\n"},
        {"", online_stream::outcome::empty, ""},
        // Header lines are whole lines: a NUL byte does not end one early.
        {std::string("$#TYPE: COMPLETE TREE\0junk\n", 27) + header.substr(header.find('\n') + 1),
         online_stream::outcome::corrupt, "corrupt\n"},
    };
    // Both ways of cutting are held against the same log and outcome.
    for (const Case& c : cases)
        for (std::size_t piece : {std::size_t(1), c.text.size() + 1}) {
            online_stream::outcome result;
            EXPECT_EQ(run_stream(c.text, piece, result), c.log) << c.text << piece;
            EXPECT_EQ(result, c.outcome) << c.text << piece;
        }
}

// A number that runs into other characters, a NUL byte or binary junk included, is no number:
// its line has no effect. The blank or carriage return that producers end lines with is fine.
TEST(OnlineStreamTest, ANumberFollowedByOtherCharactersIsNoNumber)
{
    using namespace std::string_literals;
    const std::string header =
        "$#TYPE: COMPLETE TREE\n$#TIME: SET\n$#BOUNDS: NONE\n$#INFORMATION: STANDARD\n"
        "$#NODE_NUMBER: NONE\n";
    // The s suffix on one piece makes the whole joined literal a std::string, which keeps the NUL
    // byte and all that follows it. Only the first line, "$L 7 " and "$U 9" with its carriage
    // return may show up in the log.
    const std::string events = "$N 0 1 3\n"
                               "$L2\x01\x02\n"
                               "$L2\0\x01\n"s
                               "$U 5x\n"
                               "$N 1 2 3junk\n"
                               "$N 1 2x 3\n"
                               "$P 1\x7f 4\n"
                               "$I 1\\itext\n"
                               "$L 7 \n"
                               "$U 9\r\n"
                               "$#END_OF_OUTPUT\n";
    online_stream::outcome result;
    EXPECT_EQ(run_stream(header + events, events.size() + header.size() + 1, result),
              "begin\nN 0 1 3\nL 7.000000\nU 9.000000\n");
    // The rejected lines do not make the stream corrupt: it still runs on to its end line.
    EXPECT_EQ(result, online_stream::outcome::end_line);
}

}  // namespace
}  // namespace drel
