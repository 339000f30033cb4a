// The built program under the test's own X server, driven from outside like a user would.

#include <gtest/gtest.h>  // before the X headers, whose macros clash with it

#include "tests/support/ProgramDriver.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using drel_test::Program;

const char* const QuestionWindow = "QuestionDialog_popup";

TEST(EndToEnd, WindowComesUpWithItsPanesAndQuitAsksFirst)
{
    Program program;
    Window main = program.waitForWindow("Corvane");
    ASSERT_NE(main, 0u) << program.errorOutput();
    // "File", "Edit", "View" and the client's panes.
    ASSERT_GE(program.menuCascades(main).size(), 3u);

    // File > Quit (its last entry), then Cancel: the program goes on.
    auto entries = program.openMenu(main, 0);
    ASSERT_GE(entries.size(), 2u);
    program.click(entries.back());
    Window question = program.waitForWindow(QuestionWindow);
    ASSERT_NE(question, 0u);
    program.focus(question);
    program.key("Escape");
    EXPECT_TRUE(program.waitForWindowGone(QuestionWindow));
    EXPECT_TRUE(program.running());
    EXPECT_NE(program.waitForWindow("Corvane", 2000), 0u);

    // Again, and OK: it ends with status 0.
    ASSERT_TRUE(program.selectMenu(main, 0, static_cast<int>(entries.size()) - 1));
    question = program.waitForWindow(QuestionWindow);
    ASSERT_NE(question, 0u);
    program.focus(question);
    program.key("Return");
    EXPECT_EQ(program.waitExit(), 0) << program.errorOutput();
}

TEST(EndToEnd, MenuBarIsDrawnWithTheWindow)
{
    Program program;
    Window main = program.waitForWindow("Corvane");
    ASSERT_NE(main, 0u);
    program.sync();
    drel_test::Pixels shot = program.grab(main);
    ASSERT_FALSE(shot.empty());
    // The menu bar's labels are drawn in a colour other than its background.
    auto cascades = program.menuCascades(main);
    ASSERT_FALSE(cascades.empty());
    drel_test::Pixels file = program.grab(cascades[0]);
    ASSERT_FALSE(file.empty());
    long background = file.count(file.at(file.width / 2, 1));
    EXPECT_LT(background, static_cast<long>(file.rgb.size())) << "the label is drawn";
    program.kill();
}

// Without -xrm the resource directory is looked for: the app-defaults file that installing
// writes (found where the toolkit looks for installed ones) wins, then CORVANE_RESOURCES, the
// installed directory beside the program, and the source tree for the program of the build
// directory; "GRAPHResource/" of the working directory is the last resort. The program's message
// about the resource file it could not open shows which directory it took; places that are
// there but empty make it speak.
TEST(EndToEnd, TheResourceDirectoryIsFoundWithoutOptions)
{
    drel_test::TempDir dir("appdefaults");
    std::ifstream in(CORVANE_SOURCE_DIR "/resources/Drel.ad.in");
    std::stringstream text;
    text << in.rdbuf();
    std::string appDefaults = text.str();
    const std::string placeholder = "@CORVANE_RESOURCE_DIR_WITH_SLASH@";
    const std::size_t at = appDefaults.find(placeholder);
    ASSERT_NE(at, std::string::npos);
    appDefaults.replace(at, placeholder.size(), dir.path() + "installed/");
    dir.write("system/app-defaults/Drel", appDefaults);
    dir.write("env/presets/mine/README", "");
    dir.write("prefix/share/corvane/resources/README", "");
    for (const char* copy : {"prefix/bin/corvane", "elsewhere/corvane"}) {
        std::filesystem::create_directories(std::filesystem::path(dir.file(copy)).parent_path());
        std::filesystem::copy_file(CORVANE_BINARY, dir.file(copy));
    }
    const std::string appDefaultsPath = "XFILESEARCHPATH=" + dir.path() + "system/%T/%N%S";
    const std::string env = "CORVANE_RESOURCES=" + dir.path() + "env";

    const struct {
        const char* what;
        std::vector<std::string> environment;
        std::string binary;
        std::vector<std::string> args;
        std::string directory;  // empty: every resource file is found
    } runs[] = {
        {"installed app-defaults over everything", {appDefaultsPath, env}, dir.file("prefix/bin/corvane"), {}, dir.path() + "installed/"},
        {"the environment", {env}, dir.file("prefix/bin/corvane"), {}, dir.path() + "env/"},
        {"a preset of the environment's directory", {env}, "", {"-preset", "mine"}, dir.path() + "env/presets/mine/"},
        {"installed beside the program", {"CORVANE_RESOURCES="}, dir.file("prefix/bin/corvane"), {}, dir.path() + "prefix/share/corvane/resources/"},
        {"the program of the build directory", {"CORVANE_RESOURCES="}, "", {}, ""},
        {"a preset of the source tree", {"CORVANE_RESOURCES="}, "", {"-preset", "scip"}, ""},
        {"a copy elsewhere", {"CORVANE_RESOURCES="}, dir.file("elsewhere/corvane"), {}, "GRAPHResource/"},
    };
    for (const auto& run : runs) {
        Program::Options options;
        options.resourceDirectory = "";
        options.workingDirectory = dir.path();
        options.environment = run.environment;
        options.binary = run.binary;
        options.args = run.args;
        Program program(options);
        ASSERT_NE(program.waitForWindow("Corvane"), 0u) << run.what << program.errorOutput();
        if (run.directory.empty()) {
            EXPECT_EQ(program.errorOutput().find("NO RESOURCE-FILE"), std::string::npos)
                << run.what << ": " << program.errorOutput();
        } else {
            EXPECT_NE(program.errorOutput().find("NO RESOURCE-FILE CALLED " + run.directory
                                                 + "GRAPHStandardResource.rsc\n"),
                      std::string::npos)
                << run.what << ": " << program.errorOutput();
        }
        program.kill();
    }
}

// -help and -version answer without a display; a preset that is not there ends the program
// with the known ones, before a window opens.
TEST(EndToEnd, HelpVersionAndUnknownPresets)
{
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> environment;
        int status;
        std::string output;       // found in standard output
        std::string errorOutput;  // found in standard error
    } runs[] = {
        {"-help", {"-help"}, {"DISPLAY="}, 0, "  -preset NAME ", ""},
        {"-version", {"-version"}, {"DISPLAY="}, 0, "corvane " CORVANE_VERSION "\n", ""},
        {"-version after a toolkit option", {"-geometry", "300x200", "-version"}, {"DISPLAY="}, 0, "corvane ", ""},
        {"an unknown preset", {"-preset", "nosuch"}, {"CORVANE_RESOURCES="}, 2, "",
         "no preset \"nosuch\" in " CORVANE_SOURCE_DIR "/resources/presets/\nKnown presets: basic scip\n"},
        {"a preset out of presets/", {"-preset", "../presets"}, {"CORVANE_RESOURCES="}, 2, "", "Known presets: basic scip\n"},
        {"an unknown option", {"-bogus"}, {}, 2, "", "corvane: unknown option -bogus\nusage: corvane"},
    };
    for (const auto& run : runs) {
        Program::Options options;
        options.resourceDirectory = "";
        options.args = run.args;
        options.environment = run.environment;
        Program program(options);
        EXPECT_EQ(program.waitExit(), run.status) << run.what << ": " << program.errorOutput();
        EXPECT_NE(program.output().find(run.output), std::string::npos) << run.what << ": " << program.output();
        EXPECT_NE(program.errorOutput().find(run.errorOutput), std::string::npos)
            << run.what << ": " << program.errorOutput();
    }
}

}  // namespace
