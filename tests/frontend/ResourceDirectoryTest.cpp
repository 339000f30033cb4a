// GoogleTest before the X headers, whose macros (None, Bool) it would trip over.
#include <gtest/gtest.h>

#include "frontend/ClientInterface.h"
#include "frontend/ResourceDirectory.h"
#include "frontend/core/ResourceFile.h"
#include "tests/support/TempDir.h"
#include "TestApplication.h"

#include <X11/Xresource.h>
#include <unistd.h>

#include <climits>
#include <string>

using drel::ResourceFile;

namespace {

// The name returned here becomes the prefix of both the file names and the default directory, as
// in "GRAPHResource/GRAPHStandardResource.rsc".
class GraphClient : public drel::ClientInterface {
public:
    const char* resourceName() override { return "GRAPH"; }
};

// The tree viewer's client, a temporary directory with a resource file in it, and the directory
// as the current one, so that the default "GRAPHResource/" lies inside it too.
class ResourceDirectoryTest : public ::testing::Test {
protected:
    // Each of the three files holds a different text under the same key, so what where() reads
    // tells which path was opened. The old working directory has to be recorded before the
    // chdir(), since TearDown() goes back to it.
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        ASSERT_NE(getcwd(oldDir, sizeof oldDir), nullptr);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        dir.write("GRAPHResource/GRAPHStandardResource.rsc", "Where: default directory\n");
        dir.write("chosen/GRAPHStandardResource.rsc", "Where: chosen directory\n");
        dir.write("chosenGRAPHStandardResource.rsc", "Where: beside the chosen directory\n");
        drel::installResourceOrigin();
        // The location outlives the ResourceFile objects, so one resolved by an earlier test in
        // the same process would still be in force here.
        ResourceFile::forgetLocationForTesting();
    }
    void TearDown() override {
        ResourceFile::forgetLocationForTesting();
        EXPECT_EQ(chdir(oldDir), 0);
    }
    std::string where() {
        ResourceFile file("StandardResource.rsc");
        const char* value = file.lookup("Where");
        return value ? value : "<none>";
    }

    GraphClient client;
    drel_test::TempDir dir{"xrd"};
    char oldDir[PATH_MAX];
};

TEST_F(ResourceDirectoryTest, WithoutTheResourceTheDefaultDirectoryIsUsed) {
    drel_test::TestApplication app;
    // With nothing set, the label reads as its own name, and that text is what selects the default
    // directory.
    EXPECT_EQ(drel::resourceDirectoryLabel(app.shell()), "ResourceDirectoryPath");
    EXPECT_EQ(where(), "default directory");
    EXPECT_EQ(ResourceFile::resourceName(), "GRAPH");
    EXPECT_EQ(ResourceFile::resourceDirectory(), "GRAPHResource/");
}

TEST_F(ResourceDirectoryTest, ResourceOnTheCommandLineNamesTheDirectory) {
    drel_test::TestApplication app({"-xrm", "*ResourceDirectoryPath.labelString: " + dir.path() + "chosen/"});
    EXPECT_EQ(where(), "chosen directory");
    EXPECT_EQ(ResourceFile::resourceDirectory(), dir.path() + "chosen/");
}

TEST_F(ResourceDirectoryTest, LabelTextsAndTheFilesTheyName) {
    drel_test::TestApplication app;
    XrmDatabase database = XtDatabase(app.display());
    struct Case {
        std::string value;
        std::string expected;
    };
    const Case cases[] = {
        {dir.path() + "chosen/", "chosen directory"},
        {dir.path() + "chosen", "beside the chosen directory"},  // no slash is added
        {"chosen/", "chosen directory"},                   // relative to the working directory
        {"ResourceDirectoryPath", "default directory"},
        {dir.path() + "missing/", "<none>"},
    };
    for (const Case& c : cases) {
        // Putting the same specifier again replaces the value from the round before.
        XrmPutStringResource(&database, "*ResourceDirectoryPath.labelString", c.value.c_str());
        // Without this, the location found in the first round would answer for the later ones too.
        ResourceFile::forgetLocationForTesting();
        testing::internal::CaptureStderr();
        EXPECT_EQ(where(), c.expected) << c.value;
        std::string errors = testing::internal::GetCapturedStderr();
        if (c.expected == "<none>")
            EXPECT_EQ(errors, "NO RESOURCE-FILE CALLED " + c.value + "GRAPHStandardResource.rsc\n");
        else
            EXPECT_EQ(errors, "");
    }
}

TEST_F(ResourceDirectoryTest, DirectoryIsResolvedOnlyOnce) {
    drel_test::TestApplication app;
    XrmDatabase database = XtDatabase(app.display());
    XrmPutStringResource(&database, "*ResourceDirectoryPath.labelString", (dir.path() + "chosen/").c_str());
    EXPECT_EQ(where(), "chosen directory");
    // No forgetLocationForTesting() follows, so this text, which would otherwise select the
    // default directory, has no effect.
    XrmPutStringResource(&database, "*ResourceDirectoryPath.labelString", "ResourceDirectoryPath");
    EXPECT_EQ(where(), "chosen directory");
}

TEST_F(ResourceDirectoryTest, WithoutApplicationShellTheDefaultRuleApplies) {
    EXPECT_EQ(where(), "default directory");
}

}  // namespace
