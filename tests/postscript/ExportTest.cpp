// File > Print into PDF, SVG and PNG files on the tree client in-process: the name's extension
// chooses cairo, and the page shows the tree where and as the PostScript file does.

#include "PrintFixture.h"

#include <Xm/ToggleBG.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "postscript/core/CairoPage.h"
#include "CairoRendering.h"
#include "tree/Corvane.h"
#include "frontend/DrawColor.h"
#include "frontend/InputField.h"
#include "frontend/RadioBox.h"

namespace {

using client_test::ResourceDir;
using drel::Rect;
using print_test::Print;
using ps_test::Rendering;

class Export : public Print {
protected:
    void writeTo(const char* name)
    {
        openDialog();
        XmTextSetString(popup()->fileNameField()->text(), const_cast<char*>(name));
        write();
    }
    static Rendering renderAny(const std::string& path)
    {
        switch (*drel::cairoFormat(path.c_str())) {
        case drel::CairoFormat::pdf:
            return ps_test::renderPdf(path);
        case drel::CairoFormat::svg:
            return ps_test::renderSvg(path);
        case drel::CairoFormat::png:
            break;
        }
        return ps_test::readPng(path, drel::pngDpi);
    }
};

struct Sheet {
    const char* file;
    bool a3LandscapeWithFrame;
};

void PrintTo(const Sheet& s, std::ostream* out)
{
    *out << s.file << (s.a3LandscapeWithFrame ? " on A3 landscape with a frame" : " on A4");
}

class ExportAs : public Export, public ::testing::WithParamInterface<Sheet> {};

// Every node of the tree shows where the PostScript file rendered by Ghostscript shows it, in
// the colour the canvas gives it.
TEST_P(ExportAs, EveryNodeWhereAndAsThePostscriptFileShowsIt)
{
    const Sheet sheet = GetParam();
    start();
    load(client_test::examplePath("knapsack-node-limit.tree"));
    const drel_test::Pixels screen = canvas();
    openDialog();
    if (sheet.a3LandscapeWithFrame) {
        popup()->formatBox()->select(2);       // "Din A3"
        popup()->orientationBox()->select(2);  // "Landscape"
        XmToggleButtonGadgetSetState(popup()->frameToggle(), True, True);
    }
    XmTextSetString(popup()->fileNameField()->text(), const_cast<char*>("tree.ps"));
    write();
    writeTo(sheet.file);  // the dialog keeps sheet and frame
    EXPECT_EQ(messages().find("Can't open"), std::string::npos) << messages();

    const int w = sheet.a3LandscapeWithFrame ? 1184 : 592, h = 840;
    const Rendering ps = sheet.a3LandscapeWithFrame ? ps_test::render(workDir.file("tree.ps"), 840, 1184)
                                                    : ps_test::render(workDir.file("tree.ps"));
    ASSERT_TRUE(ps.ok) << ps.output;
    const Rendering out = renderAny(workDir.file(sheet.file));
    ASSERT_TRUE(out.ok) << out.output;
    EXPECT_EQ(out.width, static_cast<int>(std::lround(w * out.pixelsPerPoint)));
    EXPECT_EQ(out.height, static_cast<int>(std::lround(h * out.pixelsPerPoint)));

    Rect<int> area(43, 43, w - 43, h - 43);
    if (sheet.a3LandscapeWithFrame)
        area = drel::shrinkPageArea(area);
    const Placement place = placement(drel::theDrawArea->worldRect(), area);
    drel::tree& t = client->getTree();
    for (int k = 1; k <= t.node_count; ++k) {
        SCOPED_TRACE(testing::Message() << "node " << k);
        const int x = place.x(t.get_Xcoord(k)), y = place.y(t.get_Ycoord(k));
        // The PostScript sheet is turned onto an upright page; the others are the sheet itself.
        const std::uint32_t inPs = sheet.a3LandscapeWithFrame ? ps.atPoint(840 - y, x) : ps.atPoint(x, y);
        ASSERT_PRED2(print_test::sameColour, inPs, nodePixel(screen, k));
        EXPECT_PRED2(print_test::sameColour, out.atPoint(x, y), inPs);
    }
    if (sheet.a3LandscapeWithFrame) {  // the frame's sides
        for (const auto& [x, y] : {std::pair{43, 400}, std::pair{1140, 400}, std::pair{600, 43}, std::pair{600, 796}}) {
            int darkest = 255;
            for (int d = -1; d <= 1; ++d)
                darkest = std::min(darkest, static_cast<int>(out.atPoint(x + d, y + d) & 0xFF));
            EXPECT_LT(darkest, 0x90) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, ExportAs,
                         ::testing::Values(Sheet{"tree.pdf", true}, Sheet{"tree.png", false},
                                           Sheet{"tree.svg", false}),
                         [](const ::testing::TestParamInfo<Sheet>& info) {
                             std::string name = info.param.file;
                             return name.substr(name.find('.') + 1);
                         });

// The numbers in the nodes stand centred in their node on the PNG and the PDF as on the
// PostScript page.
TEST_F(Export, NodeNumbersAreCentredAsInThePostscriptFile)
{
    std::string resources = client_test::testResourceText();
    resources = std::regex_replace(resources, std::regex("black TimesMedium -nyy"), "black TimesMedium -yyy");
    ResourceDir dir(resources.c_str());
    start(dir);
    load(client_test::examplePath("assignment.tree"));
    writeTo("numbers.ps");
    writeTo("numbers.pdf");
    writeTo("numbers.png");
    const Placement place = placement(drel::theDrawArea->worldRect(), Rect<int>(43, 43, 549, 797));
    drel::tree& t = client->getTree();
    const double r = client->nodeRadius() * place.s;
    // The centre of the black pixels inside node 1.
    auto ink = [&](const Rendering& page) {
        const int x0 = place.x(t.get_Xcoord(1)), y0 = place.y(t.get_Ycoord(1));
        double sx = 0, sy = 0;
        long n = 0;
        const double step = 1 / page.pixelsPerPoint;
        for (double y = y0 - r + 1; y < y0 + r - 1; y += step)
            for (double x = x0 - r + 1; x < x0 + r - 1; x += step) {
                const int px = static_cast<int>(x * page.pixelsPerPoint);
                const int py = page.height - 1 - static_cast<int>(y * page.pixelsPerPoint);
                if ((page.rgb[static_cast<std::size_t>(py) * page.width + px] & 0xFFFFFF) < 0x404040) {
                    sx += x - x0;
                    sy += y - y0;
                    ++n;
                }
            }
        return std::make_pair(n ? sx / n : 99.0, n ? sy / n : 99.0);
    };
    const Rendering ps = ps_test::render(workDir.file("numbers.ps"));
    ASSERT_TRUE(ps.ok) << ps.output;
    const auto [psX, psY] = ink(ps);
    ASSERT_LT(std::abs(psX), r / 2) << "no number in node 1 on the PostScript page";
    for (const char* file : {"numbers.pdf", "numbers.png"}) {
        SCOPED_TRACE(file);
        const Rendering page = renderAny(workDir.file(file));
        ASSERT_TRUE(page.ok) << page.output;
        const auto [x, y] = ink(page);
        EXPECT_NEAR(x, psX, 1.5);
        EXPECT_NEAR(y, psY, 1.5);
    }
}

// Primitives of one look and kind in a row are one path of the SVG, every text one element: as
// many as the PostScript file of the same print has runs of such drawing lines (nodes, edges,
// the frame) and texts.
TEST_F(Export, TheSvgIsWellFormedWithOnePathPerRunOfOneLook)
{
    std::string resources = client_test::testResourceText();
    resources = std::regex_replace(resources, std::regex("black TimesMedium -nyy"), "black TimesMedium -yyy");
    ResourceDir dir(resources.c_str());
    start(dir);
    load(client_test::examplePath("assignment.tree"));
    openDialog();
    XmToggleButtonGadgetSetState(popup()->frameToggle(), True, True);
    XmTextSetString(popup()->fileNameField()->text(), const_cast<char*>("tree.ps"));
    write();
    writeTo("tree.svg");
    std::istringstream ps(ps_test::readFile(workDir.file("tree.ps")));
    const std::regex shape(R"(-?\d+( -?\d+)* (-?\d+) (line|circle|fillcircle|rectangle|fillrectangle))");
    const std::regex text(R"(\(.*\)( -?\d+)+ drawstring)");
    int runs = 0, shapes = 0, texts = 0;
    std::string look;  // index and kind of the run going on; none after a text
    for (std::string line; std::getline(ps, line);) {
        std::smatch m;
        if (std::regex_match(line, m, shape)) {
            ++shapes;
            if (m[3].str() + " " + m[4].str() != look)
                ++runs;
            look = m[3].str() + " " + m[4].str();
        } else if (std::regex_match(line, text)) {
            ++texts;
            look.clear();
        }
    }
    ASSERT_GT(texts, 0);
    ASSERT_LT(runs, shapes);  // the edges of one look in a row
    const ps_test::SvgShapes svg = ps_test::svgShapes(workDir.file("tree.svg"));
    ASSERT_TRUE(svg.wellFormed) << svg.output;
    EXPECT_EQ(svg.paths, runs);
    EXPECT_EQ(svg.texts, texts);
}

// The extension in any case chooses cairo; every other name stays PostScript.
TEST_F(Export, TheExtensionChoosesTheFormat)
{
    start();
    load(client_test::examplePath("knapsack-node-limit.tree"));
    const struct {
        const char* name;
        std::string start;
    } cases[] = {
        {"TREE.PDF", "%PDF-"},
        {"tree.Svg", "<?xml"},
        {"tree.png", "\x89PNG\r\n"},
        {"tree.pdf.ps", "%!PS-Adobe-3.0"},
        {"tree", "%!PS-Adobe-3.0"},
    };
    for (const auto& c : cases) {
        writeTo(c.name);
        EXPECT_EQ(ps_test::readFile(workDir.file(c.name)).substr(0, c.start.size()), c.start)
            << c.name;
        EXPECT_FALSE(drel::theDrawArea->postscript()->isPrinting());
    }
}

// A file that cannot be made is reported with its name as text, and nothing else happens; a
// file that cannot take the picture is reported as a failed write.
TEST_F(Export, FilesThatCannotBeWrittenAreReported)
{
    start();
    load(client_test::examplePath("knapsack-node-limit.tree"));
    const drel_test::Pixels before = canvas();
    clearPanels();
    for (const char* path : {"/nonexistent-dir/x.pdf", "/nonexistent-dir/%s%n%d.svg", "/nonexistent-dir/x.png"}) {
        writeTo(path);
        EXPECT_NE(messages().find(std::string("Can't open ") + path + "\n"), std::string::npos)
            << messages();
        EXPECT_FALSE(drel::theDrawArea->postscript()->isPrinting());
    }
    ASSERT_EQ(symlink("/dev/full", workDir.file("full.png").c_str()), 0);
    writeTo("full.png");
    EXPECT_NE(messages().find("IO-ERROR in CairoWriter::print()\n"), std::string::npos) << messages();
    EXPECT_FALSE(drel::theDrawArea->postscript()->isPrinting());
    EXPECT_TRUE(canvas().rgb == before.rgb);
    writeTo("ok.png");
    EXPECT_TRUE(ps_test::readPng(workDir.file("ok.png"), drel::pngDpi).ok);
}

}  // namespace

namespace {

// A background colour the user chose fills the page area of a PNG as of a PostScript file, and
// the picture keeps 2.5 % off its edge.
TEST_F(Export, AChosenBackgroundFillsThePageArea)
{
    start();
    load(client_test::examplePath("knapsack-node-limit.tree"));
    const int background = drel::theDrawArea->findColor("Background");
    ASSERT_NE(background, 0);
    ASSERT_TRUE(drel::theDrawArea->getColor(background)->allocate("light blue"));
    drel::theDrawArea->repaint();
    const drel_test::Pixels screen = canvas();
    writeTo("background.png");
    const Rendering r = ps_test::readPng(workDir.file("background.png"), drel::pngDpi);
    ASSERT_TRUE(r.ok) << r.output;
    EXPECT_EQ(r.atPoint(44, 44), 0xADD8E6u);
    EXPECT_EQ(r.atPoint(548, 796), 0xADD8E6u);
    EXPECT_EQ(r.atPoint(30, 30), 0xFFFFFFu);
    const Placement place = placement(drel::theDrawArea->worldRect(),
                                      drel::shrinkPageArea(Rect<int>(43, 43, 549, 797)));
    drel::tree& t = client->getTree();
    for (int k = 1; k <= t.node_count; ++k)
        EXPECT_PRED2(print_test::sameColour,
                     r.atPoint(place.x(t.get_Xcoord(k)), place.y(t.get_Ycoord(k))),
                     nodePixel(screen, k))
            << "node " << k;
}

}  // namespace
