// GoogleTest before the X headers, whose macros (None, Bool) it would trip over.
#include <gtest/gtest.h>

#include "ClientInterface.h"
#include "ResourceDirectory.h"
#include "ResourceFile.h"
#include "TestApplication.h"

#include <X11/Xresource.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using drel::ResourceFile;

namespace {

class GraphClient : public drel::ClientInterface {
public:
    const char* resourceName() override { return "GRAPH"; }
};

// The tree viewer's client, a temporary directory with a resource file in it, and the directory
// as the current one, so that the default "GRAPHResource/" lies inside it too.
class ResourceDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/corvane-xrd.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_NE(getcwd(oldDir, sizeof oldDir), nullptr);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        write("GRAPHResource/GRAPHStandardResource.rsc", "Where: default directory\n");
        write("chosen/GRAPHStandardResource.rsc", "Where: chosen directory\n");
        write("chosenGRAPHStandardResource.rsc", "Where: beside the chosen directory\n");
        drel::installResourceOrigin();
        ResourceFile::forgetLocationForTesting();
    }
    void TearDown() override {
        ResourceFile::forgetLocationForTesting();
        EXPECT_EQ(chdir(oldDir), 0);
        fs::remove_all(dir);
    }
    void write(const std::string& relative, const std::string& content) {
        fs::path p = fs::path(dir) / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << content;
    }
    std::string where() {
        ResourceFile file("StandardResource.rsc");
        const char* value = file.lookup("Where");
        return value ? value : "<none>";
    }

    GraphClient client;
    std::string dir;
    char oldDir[PATH_MAX];
};

TEST_F(ResourceDirectoryTest, WithoutTheResourceTheDefaultDirectoryIsUsed) {
    drel_test::TestApplication app;
    EXPECT_EQ(drel::resourceDirectoryLabel(app.shell()), "ResourceDirectoryPath");
    EXPECT_EQ(where(), "default directory");
    EXPECT_EQ(ResourceFile::resourceName(), "GRAPH");
    EXPECT_EQ(ResourceFile::resourceDirectory(), "GRAPHResource/");
}

TEST_F(ResourceDirectoryTest, ResourceOnTheCommandLineNamesTheDirectory) {
    drel_test::TestApplication app({"-xrm", "*ResourceDirectoryPath.labelString: " + dir + "/chosen/"});
    EXPECT_EQ(where(), "chosen directory");
    EXPECT_EQ(ResourceFile::resourceDirectory(), dir + "/chosen/");
}

TEST_F(ResourceDirectoryTest, LabelTextsAndTheFilesTheyName) {
    drel_test::TestApplication app;
    XrmDatabase database = XtDatabase(app.display());
    struct Case {
        std::string value;
        std::string expected;
    };
    const Case cases[] = {
        {dir + "/chosen/", "chosen directory"},
        {dir + "/chosen", "beside the chosen directory"},  // no slash is added
        {"chosen/", "chosen directory"},                   // relative to the working directory
        {"ResourceDirectoryPath", "default directory"},
        {dir + "/missing/", "<none>"},
    };
    for (const Case& c : cases) {
        XrmPutStringResource(&database, "*ResourceDirectoryPath.labelString", c.value.c_str());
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
    XrmPutStringResource(&database, "*ResourceDirectoryPath.labelString", (dir + "/chosen/").c_str());
    EXPECT_EQ(where(), "chosen directory");
    XrmPutStringResource(&database, "*ResourceDirectoryPath.labelString", "ResourceDirectoryPath");
    EXPECT_EQ(where(), "chosen directory");
}

TEST_F(ResourceDirectoryTest, WithoutApplicationShellTheDefaultRuleApplies) {
    EXPECT_EQ(where(), "default directory");
}

}  // namespace
