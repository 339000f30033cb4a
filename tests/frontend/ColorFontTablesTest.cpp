// "rgb.txt" and "Fonts.ft" read without a display: the fixtures are written into a fresh
// directory, the sample files are read from resources/.
#include "frontend/core/ColorNames.h"
#include "frontend/core/FontList.h"
#include "frontend/core/ResourceFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using drel::ColorNames;
using drel::FontEntry;
using drel::FontList;
using drel::ResourceFile;

namespace {

// Checks how colour tables and font lists are parsed from their resource files and what the
// lookups return on a hit, a miss and a missing file. SetUp points the GRAPH location at a
// temporary directory; a test then writes its fixture there and only afterwards runs the reader.
// Tests of the sample data redirect the location with useSamples() before they read. The location
// outlives the fixture object, so TearDown forgets it to keep one test from steering the next.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no fixture is written
        // relative to an empty path.
        ASSERT_FALSE(dir.path().empty());
        ResourceFile::setLocationForTesting("GRAPH", dir.path().c_str());
    }
    void TearDown() override { ResourceFile::forgetLocationForTesting(); }
    void write(const std::string& file, const std::string& content) {
        // The location name is also the file name's prefix: write("rgb.txt", ...) creates
        // GRAPHrgb.txt, the name that appears in the missing-file message.
        dir.write("GRAPH" + file, content);
    }
    ColorNames readColors(const std::string& content) {
        write("rgb.txt", content);
        ColorNames names;
        names.readResource();
        return names;
    }
    // Has to run before the reader does, because it only changes where the next read looks. The
    // path brings its own final slash, as location and file name are simply joined.
    static void useSamples() {
        ResourceFile::setLocationForTesting("GRAPH", CORVANE_SOURCE_DIR "/resources/");
    }
    drel_test::TempDir dir{"col"};
};

struct Row {
    const char* name;
    int red, green, blue;
};

// find() counts from 1 and returns 0 for a miss, while the accessors count from 0. Subtracting 1
// turns a miss into -1, which the assertion stops before the accessors are reached. That assertion
// leaves only this helper; the calling test goes on.
void expectRow(const ColorNames& names, const Row& row) {
    SCOPED_TRACE(row.name);
    const int i = names.find(row.name) - 1;
    ASSERT_GE(i, 0);
    EXPECT_STREQ(names.name(i), row.name);
    EXPECT_EQ(names.redValue(i), row.red);
    EXPECT_EQ(names.greenValue(i), row.green);
    EXPECT_EQ(names.blueValue(i), row.blue);
}

// --- rgb.txt --------------------------------------------------------------------------------

TEST_F(TablesTest, RowsKeepNamesAsWrittenAndAreFoundOnlyByExactSpelling) {
    // Blanks and tabs may be mixed before and between the numbers, and those before the name are
    // dropped. The second line therefore gives 0, 128, 0 and "dark green".
    ColorNames names = readColors("0 0 255 blue\n"
                                  "  0\t128   0\t\tdark green\n"
                                  "211 211 211\t\tlight gray\n"
                                  "1 2 3 light  gray \n"
                                  "4 5 6\tLightGray\n"
                                  "7 8 9 blue\n");
    ASSERT_EQ(names.count(), 6);
    expectRow(names, {"blue", 0, 0, 255});
    expectRow(names, {"dark green", 0, 128, 0});
    expectRow(names, {"light gray", 211, 211, 211});
    // Inner and trailing blanks belong to the name.
    expectRow(names, {"light  gray ", 1, 2, 3});
    expectRow(names, {"LightGray", 4, 5, 6});
    // The first of two equal names wins.
    EXPECT_EQ(names.find("blue"), 1);

    // "light  gray" misses because the stored name ends in a blank, and "dark" because a prefix is
    // not a match.
    for (const char* other : {"lightgray", "Light Gray", "light  gray", "Blue", "", "dark"})
        EXPECT_EQ(names.find(other), 0) << other;
    EXPECT_EQ(names.find(nullptr), 0);
}

TEST_F(TablesTest, AccessorsOutsideTheTableReportMinusOne) {
    ColorNames names = readColors("0 0 255 blue\n");
    // With one row loaded only index 0 is valid. Index 1 lies past the loaded rows but within the
    // table's capacity, and 800 lies just past the capacity.
    for (int i : {-1, 1, 800}) {
        EXPECT_EQ(names.redValue(i), -1);
        EXPECT_EQ(names.greenValue(i), -1);
        EXPECT_EQ(names.blueValue(i), -1);
        EXPECT_EQ(names.name(i), nullptr);
    }
}

TEST_F(TablesTest, LinesWithoutThreeLeadingIntegersAreSkipped) {
    ColorNames names = readColors("! $Xorg: rgb.txt,v 1.3 $\n"
                                  "0 0 255 blue\n"
                                  "12 34 only two numbers\n"
                                  "# a comment\n"
                                  "\n"
                                  "255 0 0 red\n");
    // Four of the six lines are dropped, among them the one with only two integers, and reading
    // continues after each of them.
    ASSERT_EQ(names.count(), 2);
    expectRow(names, {"blue", 0, 0, 255});
    expectRow(names, {"red", 255, 0, 0});
    EXPECT_EQ(names.find("only two numbers"), 0);
}

TEST_F(TablesTest, LastEntryWithoutNewlineIsNotRead) {
    ColorNames names = readColors("0 0 255 blue\n255 0 0 red");
    // The red row has all its fields, yet without a closing newline it does not count.
    EXPECT_EQ(names.count(), 1);
    EXPECT_EQ(names.find("red"), 0);
}

TEST_F(TablesTest, AtMostEightHundredRowsAreRead) {
    std::string content;
    // The remainder keeps the red value within 0 to 255 while the names stay distinct, so a row
    // can be identified by its name.
    for (int i = 1; i <= 1000; ++i)
        content += std::to_string(i % 256) + " 0 0 c" + std::to_string(i) + "\n";
    ColorNames names = readColors(content);
    EXPECT_EQ(names.count(), 800);
    // The last row kept has red 800 % 256 = 32. Row 801 is dropped and does not overwrite an
    // earlier one.
    expectRow(names, {"c800", 800 % 256, 0, 0});
    EXPECT_EQ(names.find("c801"), 0);
}

TEST_F(TablesTest, MissingColourFileLeavesTheTableEmpty) {
    ColorNames names;
    // Capturing starts before the read because the message is printed during it. The comparison
    // below covers the whole output, so a second message would fail the test.
    testing::internal::CaptureStderr();
    names.readResource();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(err, "NO RESOURCE-FILE CALLED " + dir.path() + "GRAPHrgb.txt\n");
    EXPECT_EQ(names.find("blue"), 0);
}

TEST_F(TablesTest, SampleColourFileHoldsTheStandardNames) {
    useSamples();
    ColorNames names;
    names.readResource();
    EXPECT_GT(names.count(), 700);
    EXPECT_LE(names.count(), ColorNames::maxRows);
    EXPECT_EQ(names.find("snow"), 1);
    // "dark slate gray" and "DarkSlateGray" are separate rows with equal values, since the lookup
    // does not fold spellings.
    for (const Row& row :
         {Row{"blue", 0, 0, 255}, Row{"black", 0, 0, 0}, Row{"white", 255, 255, 255},
          Row{"gray50", 127, 127, 127}, Row{"dark slate gray", 47, 79, 79},
          Row{"DarkSlateGray", 47, 79, 79}, Row{"LightGreen", 144, 238, 144}})
        expectRow(names, row);
}

// --- Fonts.ft --------------------------------------------------------------------------------

const char fontFile[] = "# fonts\n"
                        "Times: -adobe-times-medium-r-normal-\n"
                        "Times.ps: Times-Roman\n"
                        " Hidden: -adobe-hidden-\n"
                        "TimesBold:\t-adobe-times-bold-r-normal-\n"
                        "NoPostscript: -misc-fixed-medium-r-normal-\n"
                        "TimesBold.ps: Times-Bold\n"
                        "not an entry\n"
                        "Times: -second-entry-\n";

TEST_F(TablesTest, FontListHoldsTheScreenFontsInFileOrder) {
    write("Fonts.ft", fontFile);
    FontList list;
    // Of the nine lines four count as fonts. The two .ps lines only supply PostScript names, the
    // comment, the indented line and the line without a colon are skipped, and the repeated Times
    // stays as an entry of its own.
    ASSERT_EQ(list.count(), 4);
    EXPECT_STREQ(list.name(0), "Times");
    EXPECT_STREQ(list.name(1), "TimesBold");
    EXPECT_STREQ(list.name(2), "NoPostscript");
    EXPECT_STREQ(list.name(3), "Times");
    EXPECT_EQ(list.name(4), nullptr);
    EXPECT_EQ(list.name(-1), nullptr);

    // indexOf() counts from 1, but a miss gives count() + 1, here 5, and not 0 as in the colour
    // table. Of the two Times entries the first is reported.
    EXPECT_EQ(list.indexOf("Times"), 1);
    EXPECT_EQ(list.indexOf("NoPostscript"), 3);
    EXPECT_EQ(list.indexOf("Times.ps"), 5);
    EXPECT_EQ(list.indexOf("times"), 5);
    EXPECT_EQ(list.indexOf(nullptr), 5);
}

TEST_F(TablesTest, FontEntryGivesPatternAndPostscriptName) {
    write("Fonts.ft", fontFile);
    FontEntry entry;
    ASSERT_TRUE(drel::findFontEntry("Times", entry));
    // The first Times line supplies the pattern; "-second-entry-" is never reached.
    EXPECT_EQ(entry.pattern, "-adobe-times-medium-r-normal-");
    EXPECT_EQ(entry.postscriptName, "Times-Roman");

    // The tab after the colon is not part of the pattern, and the .ps line is found although
    // another font stands between the two.
    ASSERT_TRUE(drel::findFontEntry("TimesBold", entry));
    EXPECT_EQ(entry.pattern, "-adobe-times-bold-r-normal-");
    EXPECT_EQ(entry.postscriptName, "Times-Bold");

    ASSERT_TRUE(drel::findFontEntry("NoPostscript", entry));
    // A font without a .ps line is still found. The entry held "Times-Bold" before, so the empty
    // string also shows that old contents are cleared.
    EXPECT_EQ(entry.postscriptName, "");

    // A failed lookup has to empty the entry filled above. "Tim" and "Time" show that a prefix
    // does not match, and "Hidden" that an indented line is no entry.
    for (const char* absent : {"Tim", "Hidden", "times", "Time"}) {
        EXPECT_FALSE(drel::findFontEntry(absent, entry)) << absent;
        EXPECT_EQ(entry.pattern, "");
    }
    EXPECT_FALSE(drel::findFontEntry(nullptr, entry));
}

TEST_F(TablesTest, MissingFontFileGivesNoFonts) {
    // The list reads its file on construction, so capturing has to begin before it is declared.
    testing::internal::CaptureStderr();
    FontList list;
    FontEntry entry;
    EXPECT_FALSE(drel::findFontEntry("Times", entry));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(list.count(), 0);
    // In an empty list the miss value is 0 + 1 = 1, which would be the first entry in a filled
    // one. Callers have to compare with count().
    EXPECT_EQ(list.indexOf("Times"), 1);
    EXPECT_NE(err.find("NO RESOURCE-FILE CALLED " + dir.path() + "GRAPHFonts.ft\n"), std::string::npos);
}

TEST_F(TablesTest, EverySampleFontHasAPatternAndAPostscriptName) {
    useSamples();
    FontList list;
    // Fatal, because the last loop would pass without checking anything if the list were empty.
    ASSERT_GE(list.count(), 12);
    // The graph layer's default node font.
    EXPECT_LE(list.indexOf("TimesMedium"), list.count());
    for (const char* family : {"Times", "Helvetica", "Courier"}) {
        bool found = false;
        // Searching backwards from position 0 can match only at the start, so this tests whether
        // the name begins with the family.
        for (int i = 0; i < list.count(); ++i)
            found |= std::string(list.name(i)).rfind(family, 0) == 0;
        EXPECT_TRUE(found) << family;
    }
    for (int i = 0; i < list.count(); ++i) {
        SCOPED_TRACE(list.name(i));
        FontEntry entry;
        ASSERT_TRUE(drel::findFontEntry(list.name(i), entry));
        // The closing dash makes a pattern end on a whole field of the X font name, so it cannot
        // match half a word.
        EXPECT_EQ(entry.pattern.front(), '-');
        EXPECT_EQ(entry.pattern.back(), '-');
        EXPECT_FALSE(entry.postscriptName.empty());
        EXPECT_EQ(entry.postscriptName.find(' '), std::string::npos);
    }
}

} // namespace
