/*
 * Checks how ResourceFile finds its files and how it reads them, against small files written to a
 * temporary directory. A path is built from a directory, a client name and the file name, joined
 * without separators. Name and directory come from the origin callbacks or from
 * setLocationForTesting() and are then kept in static state, so tests have to forget them before a
 * new origin counts. The reading tests share one stream position per object: lookups search from
 * the start, while nextLine(), nextKey(), readTriple() and copyTo() go on from where reading
 * stopped. The last test holds the sample resource file to its expected entries.
 */
#include "frontend/core/ResourceFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using drel::ResourceFile;

namespace {

// A fresh temporary directory per test; every test starts with unresolved location.
class ResourceFileTest : public ::testing::Test {
protected:
    // Origin and location are static and survive from test to test. Both are reset, because
    // clearing the origin alone would leave an already resolved location in force.
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        ResourceFile::setOrigin({nullptr, nullptr});
        ResourceFile::forgetLocationForTesting();
    }
    void TearDown() override {
        ResourceFile::setOrigin({nullptr, nullptr});
        ResourceFile::forgetLocationForTesting();
    }
    void write(const std::string& relative, const std::string& content) {
        dir.write(relative, content);
    }
    // Points readers at dir with the name "GRAPH" and writes GRAPH<file>.
    void useFile(const std::string& file, const std::string& content) {
        // Sets name and directory directly, so no origin callback is needed. The directory text
        // must end in a slash, because the file name is appended to it as it is.
        ResourceFile::setLocationForTesting("GRAPH", dir.path().c_str());
        write("GRAPH" + file, content);
    }
    drel_test::TempDir dir{"rsc"};
};

// A lambda without captures converts to a plain function pointer, so this can be handed to
// setOrigin() in several tests.
const char* (*const graphName)() = [] { return "GRAPH"; };

// Makes a null result comparable and printable; building a std::string from a null pointer would
// be undefined behaviour.
std::string orNull(const char* text) { return text ? std::string(text) : std::string("<null>"); }

// --- where the files are -------------------------------------------------------------------

TEST_F(ResourceFileTest, WithoutResourceTheDirectoryIsNameResourceInTheWorkingDirectory) {
    write("GRAPHResource/GRAPHStandardResource.rsc", "DisplayAreaRatio: 30\n");
    char old[PATH_MAX];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    // A label text equal to "ResourceDirectoryPath" counts as not set, so the directory is built
    // from the client name: "GRAPH" gives "GRAPHResource/".
    ResourceFile::setOrigin({graphName, [] { return std::string("ResourceDirectoryPath"); }});
    {
        // The path stays relative, so the file has to be opened while the temporary directory is
        // the current one. The inner block closes it before the test changes back.
        ResourceFile file("StandardResource.rsc");
        EXPECT_FALSE(file.failed());
        EXPECT_EQ(file.path(), "GRAPHResource/GRAPHStandardResource.rsc");
        EXPECT_EQ(orNull(file.lookup("DisplayAreaRatio")), "30");
    }
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(ResourceFile::resourceName(), "GRAPH");
    EXPECT_EQ(ResourceFile::resourceDirectory(), "GRAPHResource/");
}

TEST_F(ResourceFileTest, DirectoryFromTheLabelText) {
    struct Case {
        std::string label;     // "@" stands for the temporary directory
        std::string directory;
    };
    // "ResourceDirectoryPath" is 21 characters long, so a longer text that begins with it selects
    // the default as well. An empty label is a valid setting of its own: the directory is then
    // empty and the path is just "GRAPHX.txt".
    const std::vector<Case> cases = {
        {"ResourceDirectoryPath", "GRAPHResource/"},
        {"ResourceDirectoryPathAndMore", "GRAPHResource/"},  // only the first 21 characters count
        {"@/", "@/"},
        {"@/sub", "@/sub"},  // no slash added: "sub" and the file name run together
        {"", ""},
    };
    for (const Case& c : cases) {
        auto expand = [&](std::string s) {
            // The temporary path already ends in a slash, so "@/" is dropped as a whole: "@/sub"
            // becomes the path followed by "sub". A label starting with "@" needs a second
            // character, as substr(2) throws on a shorter string.
            if (!s.empty() && s[0] == '@') s = dir.path() + s.substr(2);
            return s;
        };
        // Static, so that the callback can read it without a capture. The value is assigned in a
        // separate statement because a static initializer would run in the first round only.
        static std::string label;
        label = expand(c.label);
        ResourceFile::forgetLocationForTesting();
        ResourceFile::setOrigin({graphName, [] { return label; }});
        // X.txt is not written by this test, so opening it reports an error, which is caught and
        // dropped here. Directory and path can be read even after a failed open.
        testing::internal::CaptureStderr();
        ResourceFile file("X.txt");
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(ResourceFile::resourceDirectory(), expand(c.directory)) << c.label;
        EXPECT_EQ(file.path(), expand(c.directory) + "GRAPHX.txt") << c.label;
    }
}

TEST_F(ResourceFileTest, LabelWithoutSlashRunsIntoTheFileName) {
    write("subGRAPHStandardResource.rsc", "Key: found\n");
    static std::string label;
    label = dir.path() + "sub";
    ResourceFile::setOrigin({graphName, [] { return label; }});
    ResourceFile file("StandardResource.rsc");
    EXPECT_EQ(orNull(file.lookup("Key")), "found");
}

TEST_F(ResourceFileTest, WithoutOriginTheDefaultClientNameIsUsed) {
    testing::internal::CaptureStderr();
    ResourceFile file("Fonts.ft");
    // The fallback name "Drel" appears twice, in the directory and as the file prefix. The
    // expected message depends on the working directory holding no such file.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "NO RESOURCE-FILE CALLED DrelResource/DrelFonts.ft\n");
    EXPECT_EQ(ResourceFile::resourceDirectory(), "DrelResource/");
}

TEST_F(ResourceFileTest, LocationIsResolvedOnceAndLimitsAreKept) {
    static std::string label;
    label = std::string(600, 'd');
    // The name is cut to 19 characters and the directory to 499. "ANameLongerThanNineteen" has 23,
    // so "teen" is lost. Together with the file name the path comes to 499 + 19 + 1 = 519
    // characters, which is over the path limit, so the open fails and its message is captured.
    ResourceFile::setOrigin({[] { return "ANameLongerThanNineteen"; }, [] { return label; }});
    testing::internal::CaptureStderr();
    { ResourceFile file("a"); }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ResourceFile::resourceName(), "ANameLongerThanNine");
    EXPECT_EQ(ResourceFile::resourceDirectory(), std::string(499, 'd'));

    // A later change of the origin has no effect.
    ResourceFile::setOrigin({graphName, [] { return std::string("/elsewhere/"); }});
    testing::internal::CaptureStderr();
    { ResourceFile file("b"); }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ResourceFile::resourceName(), "ANameLongerThanNine");
}

TEST_F(ResourceFileTest, MissingOrOverlongPathReportsEveryTimeAndReadsNothing) {
    ResourceFile::setLocationForTesting("GRAPH", dir.path().c_str());
    const std::string path = dir.file("GRAPHStandardResource.rsc");
    // The second round shows that a failure is reported again for each new object. On a failed
    // file every reading call returns null or the given default.
    for (int i = 0; i < 2; ++i) {
        testing::internal::CaptureStderr();
        ResourceFile file("StandardResource.rsc");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "NO RESOURCE-FILE CALLED " + path + "\n");
        EXPECT_TRUE(file.failed());
        // The sum 7 + 8 + 9 = 24 shows that readTriple() leaves its arguments alone when there is
        // nothing to read.
        int a = 7, b = 8, c = 9;
        EXPECT_EQ(file.lookup("Key"), nullptr);
        EXPECT_STREQ(file.lookupWithDefault("Key", "dflt"), "dflt");
        EXPECT_EQ(file.nextLine(), nullptr);
        EXPECT_EQ(file.nextKey(), nullptr);
        EXPECT_EQ(file.readTriple(a, b, c), nullptr);
        EXPECT_EQ(a + b + c, 24);
        file.rewindFile();
        FILE* out = tmpfile();
        file.copyTo(out);
        EXPECT_EQ(ftell(out), 0);
        fclose(out);
    }

    // A path over 499 characters is refused, not cut; "%" in it is printed as it is.
    std::string longName = "%s%n" + std::string(500, 'f');
    testing::internal::CaptureStderr();
    ResourceFile file(longName.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "NO RESOURCE-FILE CALLED " + dir.path() + "GRAPH" + longName + "\n");
    EXPECT_TRUE(file.failed());
}

// --- line syntax and lookups -----------------------------------------------------------------

TEST_F(ResourceFileTest, LookupFollowsTheLineSyntax) {
    struct Case {
        const char* what;
        std::string content;
        const char* key;
        std::string expected;  // "<null>" for none
    };
    // "#" and 254 times "x" make 255 characters, exactly what is kept of one line. The "Key:"
    // after them therefore starts where the next piece of the line would be read, and must not be
    // taken for the start of a line.
    const std::string longComment = "#" + std::string(254, 'x') + "Key: tail of a long comment\n";
    // A key matches only at the start of a line and with the colon directly behind it, which is
    // why "Nodes 1" does not find "Nodes 10: ten" and "Key" does not find "Key :value". A value
    // that is empty or all blanks gives null, just like a missing key. The last entry passes a
    // null key, which finds nothing.
    const std::vector<Case> cases = {
        {"plain entry", "Key: value\n", "Key", "value"},
        {"blanks and tabs after the colon, trailing blanks kept", "Key: \t  value  \n", "Key", "value  "},
        {"no blank needed", "Key:value\n", "Key", "value"},
        {"key with blanks", "Nodes 1: red 2\n", "Nodes 1", "red 2"},
        {"blank before the colon", "Key :value\n", "Key", "<null>"},
        {"prefix key 1 before 10", "Nodes 10: ten\nNodes 1: one\n", "Nodes 1", "one"},
        {"prefix key 10 after 1", "Nodes 1: one\nNodes 10: ten\n", "Nodes 10", "ten"},
        {"value only blanks", "Key:  \t \nOther: x\n", "Key", "<null>"},
        {"empty value", "Key:\n", "Key", "<null>"},
        {"line starting with a blank", " Key: v\n", "Key", "<null>"},
        {"line starting with a tab", "\tKey: v\n", "Key", "<null>"},
        {"comment", "#Key: v\n", "Key", "<null>"},
        {"first of two wins", "Key: first\nKey: second\n", "Key", "first"},
        {"letter case matters", "key: v\n", "Key", "<null>"},
        {"last line without newline", "A: 1\nKey: last", "Key", "last"},
        {"empty lines and comments between", "\n\n# c\n   cont\nKey: v\n", "Key", "v"},
        {"value with a colon", "Key: a:b\n", "Key", "a:b"},
        {"rest of a long comment is not a line", longComment, "Key", "<null>"},
        {"entry after a long comment", longComment + "Key: after\n", "Key", "after"},
        {"long key", "Key: v\n", nullptr, "<null>"},
    };
    for (const Case& c : cases) {
        useFile("T.rsc", c.content);
        ResourceFile file("T.rsc");
        EXPECT_EQ(orNull(file.lookup(c.key)), c.expected) << c.what;
    }
}

TEST_F(ResourceFileTest, LongLinesAreCutAndTheirRestSkipped) {
    const std::string value(300, 'v');
    useFile("T.rsc", "Long: " + value + "\nNext: n\n");
    ResourceFile file("T.rsc");
    const char* longValue = file.lookup("Long");
    ASSERT_NE(longValue, nullptr);
    // The kept 255 characters include "Long: ", which takes 6, so 249 of the 300 value characters
    // remain. The other 51 must be skipped for "Next" to be found as a line.
    EXPECT_EQ(std::string(longValue), std::string(255 - 6, 'v'));
    EXPECT_EQ(orNull(file.lookup("Next")), "n");

    // A key whose search text cannot fit a line finds nothing.
    const std::string longKey(255, 'k');
    EXPECT_EQ(file.lookup(longKey.c_str()), nullptr);
    EXPECT_EQ(file.lookup(nullptr), nullptr);
}

TEST_F(ResourceFileTest, LookupsComeInAnyOrderAndWithDefaults) {
    useFile("T.rsc", "A: 1\nB: 2\nC: 3\n");
    ResourceFile file("T.rsc");
    // "C" stands after "A" in the file, so the second lookup succeeds only because a lookup starts
    // from the top again.
    EXPECT_EQ(orNull(file.lookup("C")), "3");
    EXPECT_EQ(orNull(file.lookup("A")), "1");
    EXPECT_EQ(orNull(file.nextLine()), "B: 2");  // reading goes on after the last lookup
    const char* dflt = "d";
    // Both sides are char pointers, so this compares addresses: the default comes back as the very
    // pointer passed in.
    EXPECT_EQ(file.lookupWithDefault("Z", dflt), dflt);
    EXPECT_EQ(orNull(file.lookupWithDefault("B", dflt)), "2");
}

TEST_F(ResourceFileTest, LookupIntReadsLikePercentD) {
    // Digits at the start are enough, so "42xyz" gives 42. Text without a leading number gives the
    // default, and so does a number too large for int: "99999999999" yields 50, not INT_MAX, while
    // 2147483647 still fits.
    const std::vector<std::pair<std::string, int>> cases = {
        {"30", 30}, {"-5", -5}, {"+7", 7}, {"42xyz", 42}, {"abc", 50},
        {"", 50}, {"- 3", 50}, {"99999999999", 50}, {"2147483647", INT_MAX},
    };
    for (const auto& [text, expected] : cases) {
        useFile("T.rsc", "Ratio: " + text + "\n");
        ResourceFile file("T.rsc");
        EXPECT_EQ(file.lookupInt("Ratio", 50), expected) << text;
        EXPECT_EQ(file.lookupInt("Absent", 50), 50);
    }
}

TEST_F(ResourceFileTest, NextLineSkipsIgnoredLines) {
    // Lines come back whole, key and colon included, and need not contain a colon. Of the 400 "z"
    // only 255 are returned; the other 145 are dropped instead of coming back as a line of their
    // own.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"# head\nA: 1\n\n  cont\n\tcont\nplain line\n#\nB: 2", {"A: 1", "plain line", "B: 2"}},
        {"A: 1\n# trailing comment without newline", {"A: 1"}},
        {"", {}},
        {"\n\n\n", {}},
        {std::string(400, 'z') + "\nA: 1\n", {std::string(255, 'z'), "A: 1"}},
    };
    for (const auto& [content, lines] : cases) {
        useFile("T.rsc", content);
        ResourceFile file("T.rsc");
        std::vector<std::string> got;
        while (const char* line = file.nextLine()) got.push_back(line);
        EXPECT_EQ(got, lines) << content.substr(0, 40);
        // Rewinding also has to work after the end was reached, as it was in the loop above. The
        // check on lines keeps front() from being called on an empty vector.
        file.rewindFile();
        if (!lines.empty()) {
            EXPECT_EQ(orNull(file.nextLine()), lines.front());
        }
    }
}

TEST_F(ResourceFileTest, NextKeyReturnsScreenFontsOnly) {
    // A key is the text before the colon, and it is skipped if ".ps" occurs anywhere in it, so
    // "a.psx" goes too. In "lucida: helvetica.ps" the ".ps" comes after the colon and does no
    // harm. "last:" counts although it has neither value nor newline.
    useFile("Fonts.ft",
            "# screen fonts and their printer companions\n"
            "fixed: 1\n"
            "fixed.ps: Courier\n"
            "no colon here\n"
            " indented: ignored\n"
            "times-bold:2\n"
            "times-bold.ps: Times-Bold\n"
            "a.psx: skipped, .ps before the colon\n"
            "lucida: helvetica.ps\n"
            "last:");
    ResourceFile file("Fonts.ft");
    std::vector<std::string> keys;
    while (const char* key = file.nextKey()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"fixed", "times-bold", "lucida", "last"}));
}

TEST_F(ResourceFileTest, ReadTripleReadsOneColourPerLine) {
    useFile("rgb.txt",
            "255 250 250\t\tsnow\n"
            "  0   0   0 black  \n"
            "1 2 x rest\n"
            "! not a number\n"
            "-3 99999999999 +4 " + std::string(150, 'n') + "\n"
            "10\n20\n30 split\n"
            "7 8 9 last without newline");
    ResourceFile file("rgb.txt");
    struct Row {
        int r, g, b;
        std::string rest;
    };
    // Conversion stops at the first part that is no number, and the rest of the line is returned
    // from there: "1 2 x rest" sets two values and returns "x rest". A number too large becomes
    // INT_MAX here, unlike in lookupInt(). The rest is cut to 99 characters, and the remaining 51
    // "n" are skipped so that the next call starts at "10".
    const std::vector<Row> expected = {
        {255, 250, 250, "snow"},
        {0, 0, 0, "black  "},
        {1, 2, -1, "x rest"},            // the third stays as it was
        {-1, -1, -1, "! not a number"},  // none converted, rest returned all the same
        {-3, INT_MAX, 4, std::string(99, 'n')},
        {10, 20, 30, "split"},           // free spacing, line ends included
    };
    for (const Row& row : expected) {
        // Set to -1 before each call, so that a number left unconverted shows up as -1 and not as
        // the value of the row before.
        int r = -1, g = -1, b = -1;
        const char* rest = file.readTriple(r, g, b);
        ASSERT_NE(rest, nullptr) << row.rest;
        EXPECT_EQ(rest, row.rest);
        EXPECT_EQ(r, row.r);
        EXPECT_EQ(g, row.g);
        EXPECT_EQ(b, row.b);
    }
    int r, g, b;
    EXPECT_EQ(file.readTriple(r, g, b), nullptr);  // the last entry has no newline
    EXPECT_EQ(file.readTriple(r, g, b), nullptr);
}

TEST_F(ResourceFileTest, ReadTripleAtTheEndOfACleanFile) {
    // The blank lines after the entry must end in null, not in an entry with an empty text.
    useFile("rgb.txt", "1 2 3 a\n\n  \n");
    ResourceFile file("rgb.txt");
    int r, g, b;
    EXPECT_STREQ(file.readTriple(r, g, b), "a");
    EXPECT_EQ(file.readTriple(r, g, b), nullptr);
}

TEST_F(ResourceFileTest, CopyToCopiesTheRemainderByteForByte) {
    std::string content = "%!PS prologue\n";
    // The explicit length keeps the zero byte inside the text, where the plain constructor would
    // stop after "bin". It counts the ten characters written and the literal's closing zero, so
    // the content holds two zero bytes.
    content += std::string("bin\0ary\xff\r\n", 11);
    // Far longer than the 255 characters kept by the line readers, to show that copyTo() has no
    // such limit.
    content += std::string(10000, 'p') + "\nend";
    useFile("Header.ps", content);
    ResourceFile file("Header.ps");
    auto copied = [&] {
        FILE* out = tmpfile();
        file.copyTo(out);
        // The temporary file starts empty, so its position after copyTo() is the number of bytes
        // written. This relies on copyTo() leaving the stream open and at its end.
        std::string got(static_cast<std::size_t>(ftell(out)), '\0');
        rewind(out);
        EXPECT_EQ(fread(got.data(), 1, got.size(), out), got.size());
        fclose(out);
        return got;
    };
    EXPECT_EQ(copied(), content);
    file.rewindFile();
    ASSERT_NE(file.nextLine(), nullptr);
    // nextLine() used up the first line with its newline, so the copy starts right behind it. That
    // copy reaches the end, and the next one is empty.
    EXPECT_EQ(copied(), content.substr(content.find('\n') + 1));
    EXPECT_EQ(copied(), "");
}

TEST_F(ResourceFileTest, FailingCloseIsReportedWithTheBaseName) {
    useFile("Header.ps", "x\n");
    // The message comes from the destructor, so capturing has to start before the block and end
    // after it.
    testing::internal::CaptureStderr();
    {
        ResourceFile file("Header.ps");
        // Close the descriptor under the stream so that closing the stream fails.
        const std::string target = fs::canonical(file.path()).string();
        // On Linux each entry here is a link named after an open descriptor and pointing to its
        // file. The target was made canonical so that it can be compared with the link text.
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            // The overload with an error code returns an empty path for an entry that cannot be
            // read, where the other one would throw.
            if (fs::read_symlink(entry.path(), ec).string() == target)
                close(std::atoi(entry.path().filename().c_str()));
        }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can not close Source-File Header.ps correctly\n");
}

}  // namespace

namespace {

// The repository's sample resource directory, as the run command uses it.
TEST(SampleResourceFile, HoldsEveryKeyAtItsDefault) {
    // This test has no fixture, so it sets the location itself and has to forget it at the end.
    ResourceFile::setLocationForTesting("GRAPH", CORVANE_SOURCE_DIR "/resources/");
    ResourceFile file("StandardResource.rsc");
    ASSERT_FALSE(file.failed());
    // A null value means that the key is there without a text. lookup() cannot tell this from a
    // missing key; the count of the lines further down does.
    const std::pair<const char*, const char*> keys[] = {
        {"UserDefinedCommandName", "User Algorithm"},
        {"TreeLevelSeparationValue", "2"},
        {"TreeSubtreeSeparationValue", "4"},
        {"TreeSiblingSeparationValue", "4"},
        {"TreeNodeRadiusValue", "10"},
        {"VisualizeAlgorithmTimeIntervall", "1000"},
        {"DisplayAreaRatio", "50"},
        {"MessagePanelLines", "10000"},
        {"LoadFileFilter", nullptr},
        {"SaveFileFilter", nullptr},
        {"DrawAreaBackgroundColor", nullptr},
        {"RadiusScaleNumberOfValues", "1000"},
        {"LineWidthScaleNumberOfValues", "1000"},
        {"FindMarkColor", "DeepPink"},
        {"PathEdgeColor", "OrangeRed"},
        {"PathEdgeWidth", "3"},
        {"ProgressBackgroundColor", "#ffffff"},
        {"ProgressTextColor", "#262626"},
        {"ProgressGridColor", "#e0e0e0"},
        {"ProgressUpperColor", "#d62728"},
        {"ProgressLowerColor", "#1f77b4"},
        {"ProgressBestOpenColor", "#2ca02c"},
        {"ProgressGapColor", "#9467bd"},
        {"ProgressNodesColor", "#8c564b"},
        {"ProgressOpenColor", "#ff7f0e"},
        {"ProgressClockColor", "#333333"},
    };
    // What a solver's colours and texts mean is the presets' business.
    EXPECT_EQ(file.lookup("OpenColors"), nullptr);
    EXPECT_EQ(file.lookup("NodeBoundLabel"), nullptr);
    std::vector<std::string> present;
    for (const auto& [key, value] : keys) {
        EXPECT_EQ(orNull(file.lookup(key)), orNull(value)) << key;
    }
    // Every entry besides the categories is one of these keys, written once.
    file.rewindFile();
    while (const char* line = file.nextLine()) {
        std::string entry = line;
        // rfind() with position 0 tests only the start of the entry. The category lines are left
        // out, as they are not in the table.
        if (entry.rfind("Nodes ", 0) == 0 || entry.rfind("Edges ", 0) == 0) continue;
        present.push_back(entry.substr(0, entry.find(':')));
    }
    // Equal totals and a count of one for each key together rule out unknown, missing and repeated
    // entries. Either check alone would let some through: a misspelt key keeps the total, and an
    // additional one keeps the counts.
    EXPECT_EQ(present.size(), std::size(keys));
    for (const auto& [key, value] : keys) EXPECT_EQ(std::count(present.begin(), present.end(), key), 1) << key;
    ResourceFile::forgetLocationForTesting();
}

}  // namespace
