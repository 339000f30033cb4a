#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/core/MessageTail.h"

namespace drel {
namespace {

// A text kept the way the message panel and the online reader's batch keep theirs.
std::string keep(std::size_t maxLines, std::size_t slack, const std::vector<std::string>& pieces)
{
    MessageTail tail(maxLines, slack);
    std::string text;
    for (const std::string& piece : pieces) {
        text += piece;
        text.erase(0, tail.append(piece.data(), piece.size()));
    }
    return text;
}

TEST(MessageTailTest, KeepsTheLastLinesCutAtALineStart)
{
    struct Case {
        std::size_t maxLines, slack;
        std::vector<std::string> pieces;
        std::string kept;
    };
    const Case cases[] = {
        {2, 0, {"a\n", "b\n", "c\n"}, "b\nc\n"},
        {2, 0, {"a\nb\nc\nd"}, "c\nd"},               // an open line counts
        {2, 0, {"a\nb", "b\nc", "c"}, "bb\ncc"},        // lines in pieces
        {2, 0, {"a\n\n\n"}, "\n\n"},                     // empty lines are lines
        {3, 0, {"a\n", "b\n"}, "a\nb\n"},                // under the bound: all of it
        {2, 2, {"a\n", "b\n", "c\n", "d\n"}, "a\nb\nc\nd\n"},  // within the slack
        {2, 2, {"a\n", "b\n", "c\n", "d\n", "e\n"}, "d\ne\n"},  // over it: back to the bound
        {0, 0, {"a\nb\n"}, "b\n"},                       // at least one line
        {2, 0, {"", "a\nb\nc\n", ""}, "b\nc\n"},
    };
    for (const Case& c : cases) {
        std::string all;
        for (const std::string& p : c.pieces)
            all += p;
        EXPECT_EQ(keep(c.maxLines, c.slack, c.pieces), c.kept) << all;
    }
}

TEST(MessageTailTest, ClearForgetsTheText)
{
    MessageTail tail(2);
    tail.append("a\nb\n", 4);
    tail.clear();
    EXPECT_EQ(tail.lines(), 0u);
    EXPECT_EQ(tail.append("c\nd\n", 4), 0u);
    EXPECT_EQ(tail.append("e", 1), 2u);
}

}  // namespace
}  // namespace drel
