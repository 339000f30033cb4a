// "corvane -export": the picture written without a window is the page File > Print writes of the
// fitted view (in-process, rendered and compared pixel by pixel), and the built program writes
// it with no X server at all and reports bad input in one line.

#include "PrintFixture.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <vector>

#include "postscript/core/CairoPage.h"
#include "CairoRendering.h"
#include "frontend/core/CommandLine.h"
#include "tree/EmulationCmd.h"
#include "postscript/Postscript.h"
#include "frontend/ViewCmds.h"
#include "tree/core/fold_glyph.h"
#include "tree/core/tree_export.h"
#include "tree/core/tree_picture.h"

namespace {

using print_test::Print;
using ps_test::Rendering;

Rendering renderAny(const std::string& path)
{
    const std::optional<drel::CairoFormat> format = drel::cairoFormat(path.c_str());
    if (!format)
        return ps_test::render(path);
    switch (*format) {
    case drel::CairoFormat::pdf:
        return ps_test::renderPdf(path);
    case drel::CairoFormat::svg:
        return ps_test::renderSvg(path);
    case drel::CairoFormat::png:
        break;
    }
    return ps_test::readPng(path, drel::pngDpi);
}

// Pixels whose channels differ by more than one step.
long differingPixels(const Rendering& a, const Rendering& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    long n = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i)
        n += !print_test::sameColour(a.rgb[i], b.rgb[i]);
    return n;
}

long nonWhitePixels(const Rendering& r)
{
    return std::count_if(r.rgb.begin(), r.rgb.end(), [](std::uint32_t p) { return p != 0xFFFFFFu; });
}

std::vector<std::string> solverFiles()
{
    std::vector<std::string> files;
    if (DIR* dir = opendir(CORVANE_SOLVER_OUTPUT)) {
        while (const dirent* e = readdir(dir)) {
            const std::string name = e->d_name;
            if (name.size() > 5 && name.compare(name.size() - 5, 5, ".tree") == 0)
                files.push_back(std::string(CORVANE_SOLVER_OUTPUT "/") + name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool timed(const std::string& path)
{
    std::ifstream in(path);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    return second == "#TIME: SET";
}

class BatchExport : public Print {
protected:
    // The window's picture of the file: a complete tree as loaded, a time-stamped run replayed
    // to its end in no time; then Fit To Window.
    void showFinalPicture(const std::string& path)
    {
        load(path);
        if (timed(path)) {
            drel::EmulationCmd* replay = client->emulationCmd();
            replay->setChosenTime(0, 0, 0, 0);
            replay->execute();
            for (int i = 0; i < 60000 && !replay->isStopped(); ++i)
                XtAppProcessEvent(app.appContext(), XtIMAll);
            ASSERT_TRUE(replay->isStopped()) << path;
            client->RepaintTree();  // whatever paint the pacer still holds back
        }
        drel::theDrawArea->fitImageCmd()->execute();
    }
    void printTo(const std::string& name)
    {
        auto* writer = static_cast<drel::Postscript*>(drel::theDrawArea->postscript());
        writer->print(workDir.file(name).c_str());
    }
    std::string exportTo(const std::string& file, const std::string& name, int paper = 2,
                         bool landscape = false, bool frame = false)
    {
        drel::export_request request;
        request.file = file;
        request.output = workDir.file(name);
        request.paper = paper;
        request.landscape = landscape;
        request.frame = frame;
        return drel::export_tree(request);
    }
    void expectSamePage(const std::string& printed, const std::string& exported,
                        const std::string& what)
    {
        const Rendering a = renderAny(workDir.file(printed));
        const Rendering b = renderAny(workDir.file(exported));
        ASSERT_TRUE(a.ok) << what << a.output;
        ASSERT_TRUE(b.ok) << what << b.output;
        EXPECT_GT(nonWhitePixels(b), 0) << what;
        EXPECT_EQ(differingPixels(a, b), 0) << what;
    }
};

// Every shared solver run (time-stamped: its final tree) in every format, in the sample
// resources' looks: the exported page is the printed page of the fitted window.
TEST_F(BatchExport, EverySolverRunInEveryFormatIsThePrintedPage)
{
    start(std::string(CORVANE_SOURCE_DIR "/resources/"));
    const std::vector<std::string> files = solverFiles();
    ASSERT_GE(files.size(), 10u);
    for (const std::string& file : files) {
        showFinalPicture(file);
        for (const char* ext : {"ps", "pdf", "svg", "png"}) {
            const std::string printed = std::string("printed.") + ext;
            const std::string exported = std::string("exported.") + ext;
            printTo(printed);
            ASSERT_EQ(exportTo(file, exported), "") << file;
            expectSamePage(printed, exported, file + " as " + ext + ": ");
        }
    }
}

// Sheet, orientation and frame mean what the print dialog's mean; node numbers, squares and a
// coloured background come out as printed too.
TEST_F(BatchExport, SheetFrameNumbersAndBackgroundAsPrinted)
{
    std::string resources = client_test::testResourceText();
    resources = std::regex_replace(resources, std::regex("black TimesMedium -nyy"), "black TimesMedium -yyn");
    resources += "\nDrawAreaBackgroundColor: LightYellow\n";
    client_test::ResourceDir dir(resources.c_str());
    start(dir);
    const std::string file = client_test::examplePath("knapsack-node-limit.tree");
    showFinalPicture(file);
    auto* writer = static_cast<drel::Postscript*>(drel::theDrawArea->postscript());
    writer->setPage(1, 1, 1);  // frame, landscape, "Din A3"
    for (const char* ext : {"ps", "pdf"}) {
        const std::string printed = std::string("printed.") + ext;
        const std::string exported = std::string("exported.") + ext;
        printTo(printed);
        ASSERT_EQ(exportTo(file, exported, 1, true, true), "");
        if (std::string(ext) == "ps") {
            // An A3 sheet turned: rendered upright as the printer takes it.
            const Rendering a = ps_test::render(workDir.file(printed), 842, 1191);
            const Rendering b = ps_test::render(workDir.file(exported), 842, 1191);
            ASSERT_TRUE(a.ok && b.ok) << a.output << b.output;
            EXPECT_EQ(differingPixels(a, b), 0);
            EXPECT_NE(ps_test::readFile(workDir.file(exported)).find("drawstring"), std::string::npos);
        } else {
            expectSamePage(printed, exported, "A3 landscape framed: ");
        }
    }
}

// -collapse: the exported page is the printed page of the window after the same rule of the
// Tree menu, glyphs and all, and the nodes inside them left out as the window leaves them out.
TEST_F(BatchExport, CollapsedPictureIsThePrintedPage)
{
    start(std::string(CORVANE_SOURCE_DIR "/resources/presets/scip/"));
    const std::string file = CORVANE_SOLVER_OUTPUT "/p1250-2.default_release.tree";
    showFinalPicture(file);
    drel::tree& t = client->getTree();
    ASSERT_EQ(exportTo(file, "unfolded.png"), "");
    const struct {
        bool finished;
        int depth;
    } rules[] = {{true, -1}, {false, 2}, {false, 0}};
    for (const auto& rule : rules) {
        const std::string what = rule.finished ? "finished" : "depth " + std::to_string(rule.depth);
        client->ExpandAll();
        if (rule.finished)
            client->CollapseFinished();
        else
            client->CollapseBelowDepth(rule.depth);
        ASSERT_GT(t.folds.folded_count(), 0) << what;
        drel::theDrawArea->fitImageCmd()->execute();
        for (const char* ext : {"ps", "svg", "png"}) {
            const std::string printed = std::string("printed.") + ext;
            const std::string exported = std::string("exported.") + ext;
            printTo(printed);
            drel::export_request request;
            request.file = file;
            request.output = workDir.file(exported);
            request.collapse_finished = rule.finished;
            request.collapse_depth = rule.depth;
            ASSERT_EQ(drel::export_tree(request), "") << what;
            expectSamePage(printed, exported, what + " as " + ext + ": ");
        }
        EXPECT_GT(differingPixels(renderAny(workDir.file("exported.png")),
                                  renderAny(workDir.file("unfolded.png"))),
                  0)
            << what << ": the folds change the picture";
    }
}

// The built program with no X server to talk to: each format written and rendered, exit 0;
// bad input: one line on standard error and exit 1, nothing written; bad options: the usage
// and exit 2.
TEST(BatchExportProgram, WritesWithoutADisplayAndReportsBadInputInOneLine)
{
    drel_test::TempDir dir;
    const std::string program = std::string("cd ") + dir.path() + " && env -u DISPLAY -u XAUTHORITY " +
                                CORVANE_BINARY + " -xrm '*ResourceDirectoryPath.labelString: " +
                                CORVANE_SOURCE_DIR + "/resources/' ";
    const std::string run = std::string(CORVANE_SOLVER_OUTPUT "/p1250-2.default_release.tree");
    std::string output;
    for (const char* ext : {"ps", "pdf", "svg", "png"}) {
        const std::string out = dir.file(std::string("run.") + ext);
        EXPECT_EQ(ps_test::run(program + "-export " + out + " " + run, output), 0)
            << ext << ": " << output;
        const Rendering r = renderAny(out);
        EXPECT_TRUE(r.ok) << ext << ": " << r.output;
        EXPECT_GT(nonWhitePixels(r), 0) << ext;
    }

    dir.write("corrupt.tree", "#TYPE: COMPLETE TREE\n#TIME: NOT\n#BOUNDS: NONE\n#INFORMATION: STANDARD\n"
                              "#NODE_NUMBER: NONE\nn 1 \\i\\i\ne 1 7\n");
    dir.write("notes.txt", "not a tree\n");
    mkfifo(dir.file("pipe.tree").c_str(), 0600);
    const struct {
        std::string args;
        int status;
    } cases[] = {
        {"-export out.pdf missing.tree", 1},
        {"-export out.pdf corrupt.tree", 1},
        {"-export out.pdf notes.txt", 1},
        {"-export out.pdf pipe.tree", 1},
        {"-export out.pdf .", 1},
        {"-export no-such-dir/out.pdf " + run, 1},
        {"-export out.pdf", 2},
        {"-export out.pdf -paper A7 " + run, 2},
        {"-paper A3 " + run, 2},
        {"-export out.pdf -bogus " + run, 2},
    };
    for (const auto& c : cases) {
        std::string err;
        const int status = ps_test::run(program + c.args, err);
        EXPECT_EQ(status, c.status) << c.args << ": " << err;
        if (c.status == 1) {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.args << ": " << err;
            struct stat st;
            EXPECT_NE(stat(dir.file("out.pdf").c_str(), &st), 0) << c.args;
        } else {
            // What was wrong, then the usage.
            EXPECT_EQ(err.rfind("corvane: ", 0), 0u) << c.args << ": " << err;
            EXPECT_NE(err.find(drel::commandLineUsage()), std::string::npos) << c.args;
        }
    }
}

// The built program folds as asked: one filled triangle and one count per glyph, in the glyphs'
// own contexts; "finished" without open colours in the resources is refused before anything
// is written.
TEST(BatchExportProgram, CollapseDrawsGlyphsWithTheirCounts)
{
    drel_test::TempDir dir;
    const std::string program = std::string("cd ") + dir.path() + " && env -u DISPLAY -u XAUTHORITY " +
                                CORVANE_BINARY + " -xrm '*ResourceDirectoryPath.labelString: " +
                                CORVANE_SOURCE_DIR + "/resources/' ";
    const std::string run = std::string(CORVANE_SOLVER_OUTPUT "/p1250-2.default_release.tree");
    drel::tree t;
    ASSERT_TRUE(drel::read_final_timed_tree(run.c_str(), t));
    const struct {
        const char* what;
        bool finished;
        int depth;
    } rules[] = {{"finished", true, -1}, {"2", false, 2}};
    for (const auto& rule : rules) {
        SCOPED_TRACE(rule.what);
        t.folds.unfold_all();
        if (rule.finished)
            t.folds.collapse_finished(t, 1u << 3);  // the scip preset's open colour
        else
            t.folds.collapse_below_depth(t, rule.depth);
        const std::vector<int> glyphs = t.folds.visible_folds();
        ASSERT_FALSE(glyphs.empty());
        std::string output;
        ASSERT_EQ(ps_test::run(program + "-preset scip -collapse " + rule.what
                                   + " -export out.ps " + run,
                               output),
                  0)
            << output;
        const std::string page = ps_test::readFile(dir.file("out.ps"));
        const std::string body = page.substr(page.find("% Start Painting"));
        std::size_t triangles = 0;
        for (std::size_t at = body.find("closepath fill end"); at != std::string::npos;
             at = body.find("closepath fill end", at + 1))
            ++triangles;
        EXPECT_EQ(triangles, glyphs.size());
        for (int v : glyphs)
            EXPECT_NE(body.find("(" + drel::grouped_count(t.folds.summary(v)->nodes) + ")"),
                      std::string::npos)
                << "the count of glyph " << v;
        EXPECT_NE(page.find("Name: Folded Subtree Count"), std::string::npos);
    }

    std::string err;
    EXPECT_EQ(ps_test::run(program + "-collapse finished -export out.pdf " + run, err), 2);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("OpenColors"), std::string::npos) << err;
    struct stat st;
    EXPECT_NE(stat(dir.file("out.pdf").c_str(), &st), 0);
}

}  // namespace
