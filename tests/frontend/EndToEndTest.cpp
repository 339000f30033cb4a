// The built program under the test's own X server, driven from outside like a user would.

#include <gtest/gtest.h>  // before the X headers, whose macros clash with it

#include "ProgramDriver.h"
#include "TempDir.h"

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

// The app-defaults file that installing writes, found where the toolkit looks for installed
// ones, names the resource directory of a run without -xrm. The program's message about the
// resource file it could not open shows which directory it took.
TEST(EndToEnd, AnInstalledAppDefaultsFileNamesTheResourceDirectory)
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

    const struct {
        const char* what;
        std::vector<std::string> environment;
        std::string directory;
    } runs[] = {
        {"installed", {"XFILESEARCHPATH=" + dir.path() + "system/%T/%N%S"}, dir.path() + "installed/"},
        {"not installed", {}, "GRAPHResource/"},
    };
    for (const auto& run : runs) {
        Program::Options options;
        options.resourceDirectory = "";
        options.workingDirectory = dir.path();
        options.environment = run.environment;
        Program program(options);
        ASSERT_NE(program.waitForWindow("Corvane"), 0u) << run.what << program.errorOutput();
        EXPECT_NE(program.errorOutput().find("NO RESOURCE-FILE CALLED " + run.directory
                                             + "GRAPHStandardResource.rsc\n"),
                  std::string::npos)
            << run.what << ": " << program.errorOutput();
        program.kill();
    }
}

}  // namespace
