// The solver presets under resources/presets/: each gives the node states of its solver looks
// that tell them apart at a glance, keeps category 2 (the highlight) the one square among
// circles, and loads without a word on standard error.

#include "TreeClientTest.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tree/Corvane.h"
#include "graph/NodeEdge.h"
#include "tests/support/ProgramDriver.h"

namespace client_test {
namespace {

namespace fs = std::filesystem;

struct Preset {
    const char* name;
    std::map<int, const char*> states;  // colour number -> colour name in the preset
};

const Preset presets[] = {
    {"scip",
     {{2, "RoyalBlue"}, {3, "orange"}, {4, "gray60"}, {11, "DarkTurquoise"}, {12, "MediumPurple"},
      {14, "green3"}, {15, "red"}}},
    {"basic", {{1, "DimGray"}, {2, "red"}, {3, "orange"}, {4, "SkyBlue"}, {5, "green3"}}},
};

void PrintTo(const Preset& p, std::ostream* os)
{
    *os << p.name;
}

std::string presetDirectory(const Preset& p)
{
    return std::string(CORVANE_SOURCE_DIR) + "/resources/presets/" + p.name + "/";
}

const char* header =
    "#TYPE: COMPLETE TREE\n#TIME: NOT SET\n#BOUNDS: NONE\n#INFORMATION: STANDARD\n"
    "#NODE_NUMBER: NONE\n";

// A root in the first state with one child in every state.
std::string oneNodePerState(const Preset& p)
{
    std::ostringstream out;
    out << header;
    const int n = static_cast<int>(p.states.size()) + 1;
    for (int k = 2; k <= n; ++k)
        out << "e 1 " << k << "\n";
    int k = 1;
    out << "c " << k++ << " " << p.states.begin()->first << "\n";
    for (const auto& state : p.states)
        out << "c " << k++ << " " << state.first << "\n";
    return out.str();
}

// The tree a time-stamped file of the solver ends with: every node in its last colour.
std::string finalTree(const std::string& timedPath)
{
    std::ifstream in(timedPath);
    std::string line;
    std::map<int, int> parent, colour;
    for (int i = 0; i < 5 && std::getline(in, line); ++i) {
    }
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string stamp, letter;
        fields >> stamp >> letter;
        int a = 0, b = 0, c = 0;
        if (letter == "N" && fields >> a >> b >> c) {
            parent[b] = a;
            colour[b] = c;
        } else if (letter == "P" && fields >> a >> b) {
            colour[a] = b;
        }
    }
    std::ostringstream out;
    out << header;
    for (const auto& [node, p] : parent)
        if (p > 0)
            out << "e " << p << " " << node << "\n";
    for (const auto& [node, c] : colour)
        out << "c " << node << " " << c << "\n";
    return out.str();
}

class PresetPictures : public TreeClientTest {
protected:
    // Centre pixel of every node, by the node's colour number.
    std::map<int, std::set<std::uint32_t>> pixelsByState()
    {
        const drel_test::Pixels shot = canvas();
        drel::tree& t = client->getTree();
        std::map<int, std::set<std::uint32_t>> seen;
        for (int k = 1; k <= t.get_count(); ++k)
            seen[t.get_node_colour(k)].insert(nodePixel(shot, k));
        return seen;
    }
};

class Presets : public PresetPictures, public ::testing::WithParamInterface<Preset> {
};

TEST_P(Presets, EveryStateHasItsOwnColourAndTheHighlightItsOwnShape)
{
    const Preset& p = GetParam();
    start(presetDirectory(p));
    TempDir scratch("presets");
    load(scratch.write("states.tree", oneNodePerState(p)));
    ASSERT_FALSE(client->getTree().is_empty());

    std::set<std::uint32_t> distinct;
    for (const auto& [state, pixels] : pixelsByState()) {
        ASSERT_EQ(pixels.size(), 1u) << "state " << state;
        EXPECT_EQ(*pixels.begin(), colour(p.states.at(state))) << "state " << state;
        distinct.insert(*pixels.begin());
        // The look's name is the state's, not a placeholder.
        const std::string name = client->nodeCategory(state)->name();
        EXPECT_EQ(name.find("Unused"), std::string::npos) << name;
    }
    EXPECT_EQ(distinct.size(), p.states.size());
    EXPECT_NE(colour("white"), *distinct.begin());

    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(client->nodeCategory(c)->circles(), c != 2) << "category " << c;
    EXPECT_NE(std::string(client->nodeCategory(2)->name()).find("highlight"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Resources, Presets, ::testing::ValuesIn(presets),
                         [](const ::testing::TestParamInfo<Preset>& info) {
                             return std::string(info.param.name);
                         });

// The shared solver files, as they end: the preset's colour for every state they use, and
// different states never in one colour.
TEST_F(PresetPictures, ScipPresetDrawsTheSharedSolverFiles)
{
    start(presetDirectory(presets[0]));
    TempDir scratch("presets");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(std::string(CORVANE_SOLVER_OUTPUT))) {
        if (entry.path().extension() != ".tree")
            continue;
        ++files;
        load(scratch.write("final.tree", finalTree(entry.path().string())));
        ASSERT_FALSE(client->getTree().is_empty()) << entry.path();
        std::set<std::uint32_t> used;
        // The shared files use 2, 3, 4, 11 and 12.
        for (const auto& [state, pixels] : pixelsByState()) {
            EXPECT_EQ(pixels.size(), 1u) << entry.path() << " state " << state;
            EXPECT_EQ(*pixels.begin(), colour(presets[0].states.at(state)))
                << entry.path() << " state " << state;
            EXPECT_TRUE(used.insert(*pixels.begin()).second) << entry.path();
        }
    }
    EXPECT_GE(files, 5);
}

// Nothing on standard error from the colours, fonts and background of a preset.
TEST(PresetsProgram, EachLoadsWithoutAMessageOnStandardError)
{
    for (const Preset& p : presets) {
        TempDir scratch("presets");
        drel_test::Program::Options options;
        options.resourceDirectory = presetDirectory(p);
        options.args = {"-xrm", "*Corvane.geometry: 700x500+0+0",
                        scratch.write("states.tree", oneNodePerState(p))};
        drel_test::Program program(options);
        ASSERT_TRUE(program.started());
        ASSERT_NE(program.waitForWindow("Corvane"), 0u) << p.name << program.errorOutput();
        bool drawn = false;
        for (int i = 0; i < 100 && !drawn; ++i) {
            program.sync();
            const drel_test::Pixels shot = program.screenshot();
            drawn = true;
            for (const auto& state : p.states)
                drawn = drawn && shot.count(drel_test::colourOf(program.display(), state.second)) > 20;
        }
        EXPECT_TRUE(drawn) << p.name;
        EXPECT_EQ(program.errorOutput(), "") << p.name;
        program.kill();
    }
}

}  // namespace
}  // namespace client_test
