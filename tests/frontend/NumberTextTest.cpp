/*
 * Runs odd strings through leadingInt and leadingDouble with the defaults -7 and -7.5, which no
 * row spells out as typed text, so a default that comes back cannot be taken for a number that was
 * read.
 */
#include <gtest/gtest.h>

#include "frontend/core/NumberText.h"
#include "frontend/core/ResourceFile.h"

#include <vector>

namespace {

// What a dialog reads from odd typed text: the number the text starts with, or the default.
struct NumberCase {
    const char* why;
    const char* text;
    int integer;   // leadingInt(text, -7)
    double real;   // leadingDouble(text, -7.5)
};

// The two readers judge a text separately. "1.5e3" is 1 for the integer one, which stops at the
// point, and 1500 for the other. "1e999" still starts with the integer 1 but overflows a double
// and gives the default.
const std::vector<NumberCase> cases = {
    {"empty field", "", -7, -7.5},
    {"null text", nullptr, -7, -7.5},
    {"blanks only", "   ", -7, -7.5},
    {"plain", "42", 42, 42.0},
    {"blanks and sign", "  -12", -12, -12.0},
    {"plus sign", "+3", 3, 3.0},
    {"lone sign", "-", -7, -7.5},
    {"trailing garbage", "12abc", 12, 12.0},
    {"not a number", "abc", -7, -7.5},
    {"fraction", "2.54", 2, 2.54},
    {"leading point", ".5", -7, 0.5},
    {"lone point", ".", -7, -7.5},
    {"trailing point", "5.", 5, 5.0},
    {"exponent", "1.5e3", 1, 1500.0},
    {"exponent without digits", "2e", 2, 2.0},
    {"decimal comma", "2,5", 2, 2.0},
    {"largest int", "2147483647", 2147483647, 2147483647.0},
    {"smallest int", "-2147483648", -2147483647 - 1, -2147483648.0},
    {"just beyond int", "2147483648", -7, 2147483648.0},
    {"far beyond int", "99999999999999999999999", -7, 1e23},
    {"beyond double", "1e999", 1, -7.5},
    {"beyond double, negative", "-1e999", -1, -7.5},
    {"below double", "1e-999", 1, -7.5},
    {"infinity spelt out", "inf", -7, -7.5},
    {"not-a-number spelt out", "nan", -7, -7.5},
    {"hexadecimal", "0x10", 0, 0.0},
    {"newline before", "\n8", 8, 8.0},
};

TEST(NumberText, OddTypedTextGivesTheNumberItStartsWithOrTheDefault)
{
    // The reason in c.why names the failing row.
    for (const NumberCase& c : cases) {
        EXPECT_EQ(drel::leadingInt(c.text, -7), c.integer) << c.why;
        EXPECT_DOUBLE_EQ(drel::leadingDouble(c.text, -7.5), c.real) << c.why;
    }
}

}  // namespace
