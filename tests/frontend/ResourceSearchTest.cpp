// Where the resource directory is looked for when no X resource names it, and the presets in it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/core/ResourceSearch.h"
#include "tests/support/TempDir.h"

using drel::ResourcePlaces;

namespace {

// Real files are laid out on disk because the search is handed isDirectory, which looks at the
// file system. Each case then varies only the environment and the program's path, and compares the
// answer as an exact string, including its closing slash.
TEST(ResourceSearch, PlacesAreTriedInOrder)
{
    drel_test::TempDir dir("search");
    // The path ends in a slash, so every name below is appended to it directly.
    const std::string root = dir.path();
    dir.write("env/GRAPHStandardResource.rsc", "");
    dir.write("prefix/share/corvane/resources/GRAPHStandardResource.rsc", "");
    dir.write("prefix/bin/corvane", "");
    dir.write("build/corvane", "");
    dir.write("build/tests/corvane_test", "");
    dir.write("source/resources/GRAPHStandardResource.rsc", "");
    dir.write("elsewhere/corvane", "");
    // A plain file that exists but is no directory: existence alone must not make the search
    // accept it.
    dir.write("a-file", "");
    // Written without "bin/..", although installedFromBin climbs out of bin: the answer must come
    // back with the ".." already resolved, or the string comparison fails.
    const std::string installed = root + "prefix/share/corvane/resources/";
    const std::string source = root + "source/resources/";

    struct Case {
        const char* what;
        std::string environment;
        std::string executable;
        std::string expected;
    } cases[] = {
        {"the environment first", root + "env", root + "prefix/bin/corvane", root + "env/"},
        {"the environment, with its slash", root + "env/", root + "build/corvane", root + "env/"},
        {"an environment naming nothing is passed over", root + "missing", root + "build/corvane", source},
        {"an environment naming a file is passed over", root + "a-file", root + "prefix/bin/corvane", installed},
        {"installed beside the program", "", root + "prefix/bin/corvane", installed},
        {"the program of the build directory", "", root + "build/corvane", source},
        {"another program in the build tree", "", root + "build/tests/corvane_test", ""},
        {"a copy elsewhere", "", root + "elsewhere/corvane", ""},
        {"an unknown program", "", "", ""},
    };
    // The source directory exists in every case, so the empty answers show that it is given only
    // to a program lying directly in the build directory. For build/tests/corvane_test the
    // program's directory is build/tests/, which differs from build/, and build/share does not
    // exist either, so nothing is found.
    for (const Case& c : cases) {
        ResourcePlaces places;
        places.environment = c.environment;
        places.executable = c.executable;
        places.installedFromBin = "../share/corvane/resources/";
        places.buildDirectory = root + "build/";
        places.sourceResources = source;
        EXPECT_EQ(drel::searchResourceDirectory(places, drel::isDirectory), c.expected) << c.what;
    }
}

TEST(ResourceSearch, TheBuildsOwnPlacesAreCompiledIn)
{
    // The test program lies in the build tree, not in its top directory: it takes no resources
    // from the source tree, while the program beside the build's top would.
    const ResourcePlaces places = drel::currentResourcePlaces();
    EXPECT_EQ(places.sourceResources, CORVANE_SOURCE_DIR "/resources/");
    EXPECT_EQ(places.installedFromBin, "../share/corvane/resources/");
    EXPECT_NE(places.executable.find("resource_search_test"), std::string::npos);
    EXPECT_TRUE(drel::isDirectory(places.buildDirectory));
    // A copy stands in for the installed build's main program. The environment is tried first, so
    // a value set where the tests run would win over the source tree if it were not cleared.
    ResourcePlaces asBuilt = places;
    asBuilt.environment.clear();
    asBuilt.executable = places.buildDirectory + "corvane";
    EXPECT_EQ(drel::searchResourceDirectory(asBuilt, drel::isDirectory), places.sourceResources);
}

// The names come back sorted whatever order the directory lists them in: scip is written before
// basic here. The plain file beside them is left out, and a directory without a presets
// subdirectory gives an empty list rather than an error.
TEST(ResourceSearch, PresetsAreTheSubdirectoriesOfPresets)
{
    drel_test::TempDir dir("presets");
    dir.write("presets/scip/GRAPHrgb.txt", "");
    dir.write("presets/basic/GRAPHrgb.txt", "");
    dir.write("presets/a-file", "");
    EXPECT_EQ(drel::presetNames(dir.path()), (std::vector<std::string>{"basic", "scip"}));
    EXPECT_EQ(drel::presetNames(dir.path() + "presets/scip/"), std::vector<std::string>{});
    // This path has no closing slash while the one of the temporary directory has, so both forms
    // must work.
    EXPECT_EQ(drel::presetNames(CORVANE_SOURCE_DIR "/resources"),
              (std::vector<std::string>{"basic", "scip"}));
    for (const char* name : {"scip", "my-solver.v2"})
        EXPECT_TRUE(drel::isPresetName(name)) << name;
    // A preset name has to stay a single subdirectory of presets. Dots inside a name are fine, as
    // in my-solver.v2, but an empty name, "." or "..", or anything with a slash could lead to
    // another directory.
    for (const char* name : {"", ".", "..", "../scip", "scip/"})
        EXPECT_FALSE(drel::isPresetName(name)) << name;
}

}  // namespace
