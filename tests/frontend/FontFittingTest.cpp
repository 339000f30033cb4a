// The font size search and the alignment, driven through a scripted FontProbe.
#include "frontend/core/FontFitting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using drel::FontProbe;
using drel::FontSearch;

namespace {

// A font family whose bitmap sizes and scalable font are given as height and width per character.
class ScriptedProbe : public FontProbe {
public:
    // Every character has the same width, so a text is count * charWidth pixels wide and each
    // expected fit can be worked out by hand.
    struct Metrics {
        int height;
        int charWidth;
    };

    // Keyed by the full name that name() builds. A size without an entry fails to load, which is
    // how a test leaves gaps in the sizes on offer.
    std::map<std::string, Metrics> bitmaps;
    // Metrics of the scalable font at a size; null: the scalable font does not load.
    Metrics (*scaled)(int size) = nullptr;

    // Names and sizes are logged before the outcome of the load is known, so failed attempts are
    // listed too and a test can check the path of a search, not only its result.
    std::vector<std::string> loadedNames;
    std::vector<int> scaledSizes;
    std::vector<int> measuredCounts;

    // A failed load leaves the old metrics in place but clears loaded, so measuring afterwards is
    // reported as a test failure instead of passing with stale numbers.
    bool loadFont(const std::string& name) override {
        loadedNames.push_back(name);
        auto it = bitmaps.find(name);
        loaded = it != bitmaps.end();
        if (loaded) current = it->second;
        return loaded;
    }
    bool loadScaled(int size) override {
        scaledSizes.push_back(size);
        loaded = scaled != nullptr;
        // The function pointer is called only when it is set; with the default null the load fails
        // and scaledSizes still records the attempt.
        if (loaded) current = scaled(size);
        return loaded;
    }
    int fontHeight() const override {
        EXPECT_TRUE(loaded) << "measured a font that did not load";
        return current.height;
    }
    // The range checks hold the search to its side of the bargain: a count from 0 to the length of
    // the text, and a text that is not null, since strlen could not take one.
    int textWidth(const char* text, int count) const override {
        EXPECT_TRUE(loaded) << "measured a font that did not load";
        EXPECT_GE(count, 0);
        EXPECT_LE(count, static_cast<int>(std::strlen(text)));
        // Measuring is const in the interface, but the log has to grow. The probes of these tests
        // are not const objects, so writing through the cast is well defined.
        const_cast<ScriptedProbe*>(this)->measuredCounts.push_back(count);
        return count * current.charWidth;
    }

private:
    // Outcome of the latest load of either kind; both measuring methods check it first.
    bool loaded = false;
    Metrics current{0, 0};
};

// Builds keys and expected names with the function of the code under test. The literal in
// FirstSizeTriedForTenCharactersInHundredByTwenty pins its format.
std::string name(int size) { return drel::bitmapFontName("-adobe-times-", size); }

// The tolerance is a percentage that widens only the limit for the measured text: width 100 with
// tolerance 10 allows 110 pixels, while the box itself is still passed as 100.
FontSearch search(ScriptedProbe& probe, bool haveScalable, const char* text, int count, int width,
                  int height, double tolerance = 0) {
    return drel::searchFontSize(probe, "-adobe-times-", haveScalable, text, count, width, height,
                                drel::allowedTextWidth(width, tolerance));
}

// Sizes are in tenths of a point. Where the height decides, the size is height * 7, so 20 gives
// 140 and 300 gives 2100, which is cut to 1500. Where the width decides, the integer division
// comes first: 99 / 10 is 9 and 9 * 14 is 126, not 138. Zero means that no font is worth trying.
TEST(FontFitting, EstimatedSizes) {
    struct Case {
        int width, height, count, size;
    } cases[] = {
        {100, 20, 10, 140},                  // width 100 is not below 10 * 20 * 0.5: height decides
        {99, 20, 10, 126},                   // narrower: (99 / 10) * 14
        {100, 8, 10, 0},                     // 8 * 7 = 56 is below the smallest size
        {100, 9, 10, 63},   {30, 20, 10, 0}, // (30 / 10) * 14 = 42
        {3, 100, 1, 0},                      // a box narrower than 4 pixels gets no font
        {4, 10, 1, 0},                       // (4 / 1) * 14 = 56
        {5, 10, 1, 70},     {1000, 300, 1, 1500}, // cut at the largest size
        {200, 40, 0, 280},                        // no characters: height decides
        {200, 40, -1, 280},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drel::estimatedFontSize(c.width, c.height, c.count), c.size)
            << c.width << "x" << c.height << " count " << c.count;
}

TEST(FontFitting, AllowedWidthBoxChangeAndPrintingCount) {
    EXPECT_EQ(drel::allowedTextWidth(100, 0), 100);
    EXPECT_EQ(drel::allowedTextWidth(100, 10), 110);
    EXPECT_EQ(drel::allowedTextWidth(15, 10), 17); // 1.5 rounds up
    EXPECT_EQ(drel::allowedTextWidth(25, 10), 28); // 2.5 rounds up
    EXPECT_EQ(drel::allowedTextWidth(100, -10), 90);
    EXPECT_EQ(drel::allowedTextWidth(15, -10), 13); // -1.5 rounds away from zero

    // One pixel of difference in either dimension does not count as a change, two pixels in a
    // single dimension do.
    EXPECT_TRUE(drel::fitBoxChanged(-1, -1, 100, 20));
    EXPECT_FALSE(drel::fitBoxChanged(100, 20, 101, 19));
    EXPECT_TRUE(drel::fitBoxChanged(100, 20, 102, 20));
    EXPECT_TRUE(drel::fitBoxChanged(100, 20, 100, 18));

    // Nine tenths of the count, rounded to the nearest whole: 4.5 goes up to 5, and 0.9 to 1, so a
    // single character does not vanish.
    EXPECT_EQ(drel::printingCount(10), 9);
    EXPECT_EQ(drel::printingCount(5), 5); // 4.5
    EXPECT_EQ(drel::printingCount(1), 1);
    EXPECT_EQ(drel::printingCount(0), 0);
}

// The estimate is 20 * 7 = 140. No font is scripted, so the search finds nothing and its result is
// left aside; only the first name asked for matters.
TEST(FontFitting, FirstSizeTriedForTenCharactersInHundredByTwenty) {
    ScriptedProbe probe;
    search(probe, true, "0123456789", 10, 100, 20);
    ASSERT_FALSE(probe.loadedNames.empty());
    EXPECT_EQ(probe.loadedNames.front(), "-adobe-times-*-140*");
}

// In a box of 100 x 20 the font of size 140 is too high with 22 pixels, 130 and 110 do not load,
// 120 is too wide, and 100 fits with 90 x 15. A missing bitmap size is passed over and does not
// end the search.
TEST(FontFitting, BitmapSizesGoDownInStepsOfTen) {
    ScriptedProbe probe;
    probe.bitmaps[name(140)] = {22, 9};
    probe.bitmaps[name(120)] = {18, 11}; // 10 characters: 110 pixels, too wide at tolerance 0
    probe.bitmaps[name(100)] = {15, 9};
    EXPECT_EQ(search(probe, true, "0123456789", 10, 100, 20), FontSearch::fits);
    EXPECT_EQ(probe.loadedNames,
              (std::vector<std::string>{name(140), name(130), name(120), name(110), name(100)}));
    // A scalable font was on offer, yet a search that starts among the bitmap sizes does not turn
    // to it.
    EXPECT_TRUE(probe.scaledSizes.empty());

    // Ten per cent more width lets the 12 point font fit.
    ScriptedProbe tolerant;
    // A second probe starts with empty logs. Its limit is 110 pixels, exactly the width of ten
    // characters at size 120, so a text as wide as the limit still fits.
    tolerant.bitmaps = probe.bitmaps;
    EXPECT_EQ(search(tolerant, true, "0123456789", 10, 100, 20, 10), FontSearch::fits);
    EXPECT_EQ(tolerant.loadedNames.back(), name(120));
}

// The first size is 60 * 7 = 420. Each further one is nine tenths of the last with the fraction
// dropped, as in 378 * 0.9 = 340.2, which gives 340. The search stops at the first height of at
// most 60.
TEST(FontFitting, ScalableSizesFromTwoFortyShrinkByTenPercent) {
    ScriptedProbe probe;
    // Height a fifth of the size in tenths of a point.
    probe.scaled = [](int size) { return ScriptedProbe::Metrics{size / 5, 10}; };
    EXPECT_EQ(search(probe, true, "42", 2, 300, 60), FontSearch::fits);
    // 420 -> 84, 378 -> 75, 340 -> 68, 306 -> 61, 275 -> 55 fits.
    EXPECT_EQ(probe.scaledSizes, (std::vector<int>{420, 378, 340, 306, 275}));
    EXPECT_TRUE(probe.loadedNames.empty());
}

TEST(FontFitting, ScalableSizeWithoutScalableFont) {
    ScriptedProbe probe;
    // This font would fit at once, so the empty log shows that the false flag alone keeps the
    // search from trying it.
    probe.scaled = [](int) { return ScriptedProbe::Metrics{1, 1}; };
    EXPECT_EQ(search(probe, false, "42", 2, 300, 60), FontSearch::noScalable);
    EXPECT_TRUE(probe.scaledSizes.empty());
    EXPECT_TRUE(probe.loadedNames.empty());

    // Unlike a missing bitmap size, a scalable font that fails to load ends the search at the
    // first attempt, because only 420 is logged.
    ScriptedProbe missing; // the scalable font does not load
    EXPECT_EQ(search(missing, true, "42", 2, 300, 60), FontSearch::scaledMissing);
    EXPECT_EQ(missing.scaledSizes, std::vector<int>{420});
}

// The smallest bitmap size that is tested is 70; 60 is loaded but not tested.
TEST(FontFitting, NothingFitsEndsTheBitmapSearch) {
    ScriptedProbe probe;
    // All sizes load but are 100 pixels high in a box of 20, so the search can end only by running
    // out of sizes. From 140 down to 60 that makes nine loads.
    for (int size = 60; size <= 140; size += 10)
        probe.bitmaps[name(size)] = {100, 1};
    EXPECT_EQ(search(probe, true, "ab", 2, 60, 20), FontSearch::tooSmall);
    EXPECT_EQ(probe.loadedNames.size(), 9u);
    EXPECT_EQ(probe.loadedNames.back(), name(60));
    EXPECT_TRUE(probe.scaledSizes.empty());
}

TEST(FontFitting, NothingFitsEndsTheScalableSearchAtTheBitmapLimit) {
    ScriptedProbe probe;
    probe.scaled = [](int) { return ScriptedProbe::Metrics{1000, 1000}; };
    // The estimate of 300 * 7 = 2100 is cut to 1500, hence the first size below.
    EXPECT_EQ(search(probe, true, "ab", 2, 1000, 300), FontSearch::tooSmall);
    ASSERT_FALSE(probe.scaledSizes.empty());
    EXPECT_EQ(probe.scaledSizes.front(), 1500);
    // The two bounds pin the stopping point without listing the sizes: the last one tried is still
    // allowed, and one more step of nine tenths would fall below the limit.
    EXPECT_GE(probe.scaledSizes.back(), drel::smallestFontSize);
    EXPECT_LT(static_cast<int>(probe.scaledSizes.back() * 0.9), drel::smallestFontSize);

    // A negative tolerance no text can meet ends the same way.
    ScriptedProbe narrow;
    // Size 420 is 42 pixels high and would fit the box of 60. The tolerance of -100 per cent
    // leaves an allowed width of 0, though, and the two characters take 2 pixels at any size.
    narrow.scaled = [](int size) { return ScriptedProbe::Metrics{size / 10, 1}; };
    EXPECT_EQ(search(narrow, true, "ab", 2, 400, 60, -100), FontSearch::tooSmall);
    EXPECT_LT(narrow.scaledSizes.size(), 30u);
}

// Each box has an estimate of 0 for its own reason: 3 pixels are too narrow, a height of 8 gives
// 56, and 20 pixels for ten characters give (20 / 10) * 14 = 28.
TEST(FontFitting, BoxTooSmallLoadsNothing) {
    for (auto box : {std::pair<int, int>{3, 100}, {100, 8}, {20, 20}}) {
        ScriptedProbe probe;
        EXPECT_EQ(search(probe, true, "0123456789", 10, box.first, box.second),
                  FontSearch::tooSmall);
        EXPECT_TRUE(probe.loadedNames.empty());
        EXPECT_TRUE(probe.scaledSizes.empty());
    }
}

TEST(FontFitting, CountIsMeasuredWithinTheText) {
    ScriptedProbe probe;
    probe.bitmaps[name(140)] = {10, 5};
    // A count beyond the text measures the whole text; a negative one measures nothing.
    EXPECT_EQ(search(probe, true, "7", 3, 100, 20), FontSearch::fits);
    EXPECT_EQ(search(probe, true, "7", -1, 100, 20), FontSearch::fits);
    EXPECT_EQ(search(probe, true, nullptr, 2, 100, 20), FontSearch::fits);
    // One probe serves all three searches. Each starts at 140 and fits there, so each adds a
    // single entry: 3 is cut to the one character present, -1 becomes 0, and so does any count for
    // a null text.
    EXPECT_EQ(probe.measuredCounts, (std::vector<int>{1, 0, 0}));
}

// The column of the code picks 0, half or all of the free width 100 - 40, the row does the same
// with the free height 20 - 10. Code 5 thus gives x = 30 and y = 100 - 5 = 95. Codes outside 1 to
// 9 leave the origin alone.
TEST(FontFitting, AlignmentCodesMoveTheOriginLikeAKeypad) {
    // Box 100 x 20, text 40 wide, font 10 high, origin at the bottom-left baseline (0, 100).
    struct Case {
        // Direction 1 subtracts the vertical shift from y and -1 adds it, so code 9 ends at 90 or
        // at 110; x does not depend on it.
        int code, direction, x, y;
    } cases[] = {
        {1, 1, 0, 100},  {2, 1, 30, 100}, {3, 1, 60, 100}, {4, 1, 0, 95},    {5, 1, 30, 95},
        {6, 1, 60, 95},  {7, 1, 0, 90},   {8, 1, 30, 90},  {9, 1, 60, 90},   {0, 1, 0, 100},
        {10, 1, 0, 100}, {-5, 1, 0, 100}, {4, -1, 0, 105}, {5, -1, 30, 105}, {9, -1, 60, 110},
    };
    for (const Case& c : cases) {
        int x = 0, y = 100;
        drel::alignTextOrigin(c.code, 100, 20, 40, 10, c.direction, x, y);
        EXPECT_EQ(x, c.x) << "code " << c.code << " direction " << c.direction;
        EXPECT_EQ(y, c.y) << "code " << c.code << " direction " << c.direction;
    }
    // Odd differences truncate towards zero in both directions.
    int x = 0, y = 0;
    // The free space is 61 x 5, and its halves are cut to 30 and 2 before the direction is
    // applied, so y becomes -2 and not -3.
    drel::alignTextOrigin(5, 101, 15, 40, 10, 1, x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, -2);
    x = y = 0;
    drel::alignTextOrigin(5, 101, 15, 40, 10, -1, x, y);
    EXPECT_EQ(y, 2);
}

// The name has to begin with a dash and hold exactly fourteen. Point size and both resolutions are
// filled in, pixel size and average width become wildcards, and the other fields stay as given.
// Names of another form, an empty one and null give an empty string.
TEST(FontFitting, ScaledFontNames) {
    EXPECT_EQ(
        drel::scaledFontName("-adobe-times-medium-r-normal--0-0-0-0-p-0-iso8859-1", 140, 75, 75),
        "-adobe-times-medium-r-normal--*-140-75-75-p-*-iso8859-1");
    // Resolution fields are replaced whole.
    EXPECT_EQ(drel::scaledFontName("-b&h-lucida-medium-r-normal-sans-0-0-100-100-p-0-iso8859-1",
                                   420, 96, 96),
              "-b&h-lucida-medium-r-normal-sans-*-420-96-96-p-*-iso8859-1");
    EXPECT_EQ(drel::scaledFontName("-a-b-c-d-e-f-0-0-0-0-p-0-x", 140, 75, 75), "");     // 13 dashes
    EXPECT_EQ(drel::scaledFontName("-a-b-c-d-e-f-0-0-0-0-p-0-x-y-z", 140, 75, 75), ""); // 15
    // This name has fourteen dashes, the last one at its end, but does not begin with one, so
    // counting alone would let it through.
    EXPECT_EQ(
        drel::scaledFontName("adobe-times-medium-r-normal--0-0-0-0-p-0-iso8859-1-", 140, 75, 75),
        "");
    EXPECT_EQ(drel::scaledFontName("", 140, 75, 75), "");
    EXPECT_EQ(drel::scaledFontName(nullptr, 140, 75, 75), "");
}

} // namespace
