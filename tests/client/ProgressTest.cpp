// View > Progress in-process: the curves of a time-stamped file from the pass after loading, of
// an online stream as it is read, and the jump in time by a click on the chart, compared with
// the replay of the file cut at that moment.

#include "TreeClientTest.h"

#include <X11/Intrinsic.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tree/Corvane.h"
#include "tree/ShowDialogCmd.h"
#include "tree/EmlSetupDiag.h"
#include "tree/EmulationCmd.h"
#include "tests/support/FakeInput.h"
#include "tree/ProgressData.h"
#include "tree/ProgressDiag.h"
#include "tree/core/progress_chart.h"
#include "tree/core/progress_model.h"

namespace client_test {
namespace {

using Clock = std::chrono::steady_clock;

const std::string header =
    "#TYPE: COMPLETE TREE\n#TIME: SET\n#BOUNDS: SET\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n";

std::string csvOf(const drel::progress_model& model)
{
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    drel::write_progress_csv(out, model);
    std::fclose(out);
    std::string result(text, size);
    std::free(text);
    return result;
}

// What a replay leaves in the tree: per node its colours and texts, and the bounds shown.
std::string snapshot(drel::Corvane& client)
{
    std::ostringstream s;
    drel::tree& t = client.getTree();
    s << "count " << t.get_count() << "\n";
    for (int k = 1; k <= t.get_count(); ++k)
        s << k << " " << t.get_node_colour(k) << " " << t.get_under_colour(k) << " "
          << (t.get_node_info(k) ? t.get_node_info(k) : "") << "\n";
    s << "bounds " << client.upperBound() << " " << client.lowerBound() << "\n";
    return s.str();
}

class ProgressTest : public TreeClientTest {
public:
    bool runUntil(const std::function<bool()>& cond, int timeoutMs = 10000)
    {
        const Clock::time_point began = Clock::now();
        while (!cond()) {
            if (Clock::now() - began > std::chrono::milliseconds(timeoutMs))
                return false;
            bool fired = false;
            XtAppAddTimeOut(app.appContext(), 1,
                            [](XtPointer p, XtIntervalId*) { *static_cast<bool*>(p) = true; }, &fired);
            while (!fired)
                XtAppProcessEvent(app.appContext(), XtIMAll);
        }
        return true;
    }

    drel::ProgressDiag& openWindow()
    {
        app.press(app.menuEntry("View", "Progress"));
        drel::ProgressDiag& d = *client->progressCmd()->dialog();
        EXPECT_TRUE(d.isPosted());
        EXPECT_TRUE(runUntil([&] { return !client->progressData().passRunning(); }));
        d.redraw();
        return d;
    }

    // Replays the file at once to its end and returns the tree it leaves.
    std::string replayed(const std::string& path)
    {
        load(path);
        drel::EmulationCmd* e = client->emulationCmd();
        e->setChosenTime(0, 0, 0, 0);
        e->execute();
        EXPECT_TRUE(runUntil([&] { return e->isStopped(); }, 60000));
        return snapshot(*client);
    }

    // Pixels of the chart's panels close to a colour (anti-aliased curves blend at their
    // edges); the legend is left out.
    int pixelsNear(drel::ProgressDiag& d, int r, int g, int b)
    {
        const drel_test::Pixels p = app.grab(d.chartWidget());
        const drel::progress_layout l = drel::layout_progress_chart(
            p.width, p.height, client->progressData().model(), d.currentView());
        int n = 0;
        for (int y = static_cast<int>(l.top[0]); y < static_cast<int>(l.bottom[2]); ++y)
            for (int x = static_cast<int>(l.left) + 3; x < static_cast<int>(l.right); ++x) {
                const std::uint32_t c = p.at(x, y);
                const int pr = (c >> 16) & 255, pg = (c >> 8) & 255, pb = c & 255;
                if (std::abs(pr - r) < 24 && std::abs(pg - g) < 24 && std::abs(pb - b) < 24)
                    ++n;
            }
        return n;
    }

    // A click of button 1 at x, y of the chart, as the user makes it.
    void clickChart(drel::ProgressDiag& d, int x, int y)
    {
        drel_test::fakeMotion(d.chartWidget(), x, y);
        drel_test::fakeButton(app.display(), 1, true);
        drel_test::fakeButton(app.display(), 1, false);
        runUntil([] { return false; }, 100);
    }

    int chartX(drel::ProgressDiag& d, long long cs)
    {
        Dimension w = 0, h = 0;
        XtVaGetValues(d.chartWidget(), XmNwidth, &w, XmNheight, &h, nullptr);
        return static_cast<int>(
            drel::layout_progress_chart(w, h, client->progressData().model(), d.currentView()).x_of(cs) + 0.5);
    }

    TempDir dir{"progress"};
};

const std::string scip = std::string(CORVANE_SOURCE_DIR) + "/resources/presets/scip/";
const std::string p18 = std::string(CORVANE_SOLVER_OUTPUT) + "/p18.default_feature.tree";

TEST_F(ProgressTest, FileCurvesAreTheOnePassFaintUntilTheReplayClockReachesThem)
{
    start(scip);
    load(p18);
    drel::ProgressDiag& d = openWindow();

    // The same curves as the pass without a display, with the preset's keys.
    drel::progress_model pass(drel::make_progress_settings("3", "bound:"));
    drel::progress_file_pass reader;
    ASSERT_TRUE(reader.open(p18.c_str()));
    while (reader.step(pass, 1000)) {
    }
    EXPECT_EQ(csvOf(client->progressData().model()), csvOf(pass));
    EXPECT_EQ(d.currentView().note, "");

    // Before the replay the whole run is faint: no pixel in the full upper-bound colour.
    const drel::chart_colour upper = client->progressData().style().upper;
    const int r = static_cast<int>(upper.r * 255), g = static_cast<int>(upper.g * 255),
              b = static_cast<int>(upper.b * 255);
    EXPECT_EQ(pixelsNear(d, r, g, b), 0);

    // A replay run to its end leaves its clock at the end: the curves are drawn in full.
    drel::EmulationCmd* e = client->emulationCmd();
    e->setChosenTime(0, 0, 0, 0);
    e->execute();
    ASSERT_TRUE(runUntil([&] { return e->isStopped(); }, 60000));
    ASSERT_TRUE(runUntil([&] { return d.currentView().clock_cs >= pass.end_time(); }));
    d.redraw();
    EXPECT_GT(pixelsNear(d, r, g, b), 20);
    EXPECT_LE(d.lastRedrawMs(), 1000.0);

    // The log toggle is a redraw, not a change of the data.
    d.setLogGap(true);
    EXPECT_TRUE(d.logGap());
    EXPECT_EQ(csvOf(client->progressData().model()), csvOf(pass));

    // Save writes the data and the picture.
    ASSERT_TRUE(d.save(dir.file("p.csv").c_str()));
    std::ifstream csv(dir.file("p.csv"));
    std::stringstream text;
    text << csv.rdbuf();
    EXPECT_EQ(text.str(), csvOf(pass));
    ASSERT_TRUE(d.save(dir.file("p.png").c_str()));
    std::ifstream png(dir.file("p.png"), std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_FALSE(d.save(dir.file("no/such/dir/p.svg").c_str()));
}

TEST_F(ProgressTest, WithoutTimesOrKeysTheWindowSaysWhy)
{
    start();
    load(examplePath("assignment.tree"));
    drel::ProgressDiag& d = openWindow();
    EXPECT_EQ(client->progressData().source(), drel::ProgressData::Source::complete);
    EXPECT_NE(d.currentView().note.find("holds no times"), std::string::npos);

    load(p18);  // the test resources set neither OpenColors nor NodeBoundLabel
    ASSERT_TRUE(runUntil([&] { return !client->progressData().passRunning(); }));
    EXPECT_NE(d.currentView().note.find("OpenColors"), std::string::npos);
    EXPECT_FALSE(client->progressData().model().knows_open());
}

// The file of the jump test: node bounds, closings, both bounds, and an equal stamp straddling
// nothing: the moment at 1.00 s takes every line stamped 1.00.
const std::string jumpBody =
    "00:00:00.10 N 0 1 3\n"
    "00:00:00.10 I 1 \\nbound:\\t5\n"
    "00:00:00.20 U 30\n"
    "00:00:00.50 N 1 2 3\n"
    "00:00:00.50 N 1 3 3\n"
    "00:00:00.50 P 1 2\n"
    "00:00:01.00 L 10\n"
    "00:00:01.00 P 2 4\n"
    "00:00:01.00 I 3 \\nbound:\\t12\n"
    "00:00:01.50 N 3 4 3\n"
    "00:00:01.50 U 20\n"
    "00:00:02.00 P 3 2\n"
    "00:00:03.00 P 4 4\n";

TEST_F(ProgressTest, AClickOnTheChartShowsTheTreeOfThatMomentAndTheReplayGoesOnFromThere)
{
    start(scip);
    dir.write("cut.tree", header + jumpBody.substr(0, jumpBody.find("00:00:01.50")));
    dir.write("run.tree", header + jumpBody);
    const std::string atTheMoment = replayed(dir.file("cut.tree"));
    const std::string atTheEnd = replayed(dir.file("run.tree"));

    load(dir.file("run.tree"));
    drel::ProgressDiag& d = openWindow();
    clickChart(d, chartX(d, 120), 200);  // 1.20 s, before the start
    drel::EmulationCmd* e = client->emulationCmd();
    EXPECT_EQ(e->clockMs(), 1200);
    EXPECT_EQ(snapshot(*client), atTheMoment);
    EXPECT_EQ(status(), "Upper Bound: 30.000000\nLower Bound: 10.000000\nGap: 200.0000 %\n");
    // The setup dialog counts the remaining time from the moment: 3.00 - 1.20.
    int h, m, s, f;
    e->remainingTime(h, m, s, f);
    EXPECT_EQ(h * 360000 + m * 6000 + s * 100 + f, 180);

    // A drag while stopped moves the moment again; Start goes on from where it stands.
    clickChart(d, chartX(d, 60), 200);
    EXPECT_EQ(e->clockMs(), 600);
    clickChart(d, chartX(d, 120), 200);
    e->setChosenTime(0, 0, 0, 0);
    e->execute();
    ASSERT_TRUE(runUntil([&] { return e->isStopped(); }, 60000));
    EXPECT_EQ(snapshot(*client), atTheEnd);

    // While interrupted, a click moves the replay, and Continue goes on from there.
    load(dir.file("run.tree"));
    e->setChosenTime(0, 0, 30, 0);  // slow: the replay is still at its start when interrupted
    e->execute();
    e->interrupt();
    ASSERT_TRUE(runUntil([&] { return !client->progressData().passRunning(); }));
    clickChart(d, chartX(d, 120), 200);
    EXPECT_EQ(snapshot(*client), atTheMoment);
    // While the replay runs, the chart leaves it alone.
    e->resume();
    const std::string running = snapshot(*client);
    clickChart(d, chartX(d, 20), 200);
    EXPECT_EQ(e->clockMs() >= 1200, true);
    EXPECT_EQ(snapshot(*client).substr(0, 8), running.substr(0, 8));
    e->setChosenTime(0, 0, 0, 0);
    ASSERT_TRUE(runUntil([&] { return e->isStopped(); }, 60000));
    EXPECT_EQ(snapshot(*client), atTheEnd);

    // A moment past the end is the end.
    load(dir.file("run.tree"));
    ASSERT_TRUE(runUntil([&] { return !client->progressData().passRunning(); }));
    clickChart(d, chartX(d, 300), 200);
    EXPECT_EQ(snapshot(*client), atTheEnd);
}

// The window looks for changes only while something moves: the pass, a replay that runs, new
// data. Otherwise it waits to be told, and costs nothing.
TEST_F(ProgressTest, TheWindowIdlesWhileNothingMoves)
{
    start(scip);
    load(p18);
    drel::ProgressDiag& d = openWindow();
    EXPECT_TRUE(runUntil([&] { return !d.watching(); }));

    drel::EmulationCmd* e = client->emulationCmd();
    e->setChosenTime(0, 0, 30, 0);
    e->execute();
    EXPECT_TRUE(d.watching());
    e->interrupt();
    EXPECT_TRUE(runUntil([&] { return !d.watching(); }));
    e->resume();
    EXPECT_TRUE(d.watching());
    e->stop();
    EXPECT_TRUE(runUntil([&] { return !d.watching(); }));

    // A click on the chart while stopped moves the clock, and the chart follows at once.
    clickChart(d, chartX(d, 5000), 200);
    EXPECT_EQ(d.currentView().clock_cs, e->clockMs() / 10);
    EXPECT_TRUE(runUntil([&] { return !d.watching(); }));

    // Another file brings new data to draw.
    load(examplePath("knapsack-timed.tree"));
    EXPECT_TRUE(d.watching());
    EXPECT_TRUE(runUntil([&] { return !d.watching(); }));
    d.okPressed();
    EXPECT_FALSE(d.watching());
}

// Each curve can be hidden, the time axis made logarithmic; the resource file says where the
// toggles begin.
TEST_F(ProgressTest, CurvesAreHiddenAndTheTimeAxisMadeLogarithmic)
{
    ResourceDir resources((testResourceText() +
                           "\nOpenColors: 3\nNodeBoundLabel: bound:\nProgressHide: lower, open\n"
                           "ProgressLogTime: yes\n")
                              .c_str());
    start(resources);
    load(p18);
    drel::ProgressDiag& d = openWindow();
    EXPECT_FALSE(d.curveShown(drel::curve_lower));
    EXPECT_FALSE(d.curveShown(drel::curve_open));
    EXPECT_TRUE(d.curveShown(drel::curve_upper));
    EXPECT_TRUE(d.logTime());
    EXPECT_TRUE(XmToggleButtonGetState(d.logTimeToggle()));
    EXPECT_FALSE(XmToggleButtonGetState(d.curveToggle(drel::curve_lower)));

    const drel::chart_colour upper = client->progressData().style().upper;
    const int r = static_cast<int>(upper.r * 255), g = static_cast<int>(upper.g * 255),
              b = static_cast<int>(upper.b * 255);
    client->emulationCmd()->setChosenTime(0, 0, 0, 0);
    client->emulationCmd()->execute();
    ASSERT_TRUE(runUntil([&] { return client->emulationCmd()->isStopped(); }, 60000));
    d.redraw();
    EXPECT_GT(pixelsNear(d, r, g, b), 20);

    // A click on a curve's toggle, as the user gives it, takes the curve away; the incumbents'
    // dots, in the same colour, go with their own toggle.
    const int withCurve = pixelsNear(d, r, g, b);
    XmToggleButtonSetState(d.curveToggle(drel::curve_upper), False, True);
    EXPECT_FALSE(d.curveShown(drel::curve_upper));
    d.redraw();
    const int dotsOnly = pixelsNear(d, r, g, b);
    EXPECT_LT(dotsOnly, withCurve);
    EXPECT_GT(dotsOnly, 0);
    XmToggleButtonSetState(d.curveToggle(drel::curve_incumbents), False, True);
    d.redraw();
    EXPECT_EQ(pixelsNear(d, r, g, b), 0);
    XmToggleButtonSetState(d.logTimeToggle(), False, True);
    EXPECT_FALSE(d.logTime());
    EXPECT_FALSE(d.style().log_time);
    // The toggles are the user's from now on: another file keeps them.
    load(p18);
    ASSERT_TRUE(runUntil([&] { return !client->progressData().passRunning(); }));
    EXPECT_FALSE(d.curveShown(drel::curve_upper));
    EXPECT_FALSE(d.curveShown(drel::curve_incumbents));
    EXPECT_FALSE(d.logTime());
}

TEST_F(ProgressTest, AnOnlineStreamGrowsTheCurvesLive)
{
    ResourceDir resources((testResourceText() + "\nOpenColors: 3\nNodeBoundLabel: bound:\n").c_str());
    const std::string stream =
        "$#TYPE: COMPLETE TREE\n$#TIME: SET\n$-\n$#INFORMATION: STANDARD\n$#NODE_NUMBER: NONE\n"
        "$N 0 1 3\n$I 1 \\nbound:\\t4\n$U 10\n$N 1 2 3\n$N 1 3 3\n$I 3 \\nbound:\\t6\n$P 1 2\n"
        "$L 5\n$P 2 4\n$#END_OF_OUTPUT\n";
    start(resources, Stdin::Pipe, stream);
    const drel::ProgressData& data = client->progressData();
    ASSERT_EQ(data.source(), drel::ProgressData::Source::online);
    const drel::progress_sample last = data.model().current();
    EXPECT_EQ(last.nodes, 3);
    EXPECT_EQ(last.open, 1);
    EXPECT_EQ(last.upper, 10);
    EXPECT_EQ(last.lower, 5);
    EXPECT_EQ(last.best_open(true), 6);
    EXPECT_FALSE(data.model().samples().empty());
    drel::ProgressDiag& d = openWindow();
    EXPECT_EQ(d.currentView().clock_cs, -1);  // no replay clock: everything in full
    const drel::chart_colour open = data.style().open;
    EXPECT_GT(pixelsNear(d, static_cast<int>(open.r * 255), static_cast<int>(open.g * 255),
                         static_cast<int>(open.b * 255)),
              0);
}

}  // namespace
}  // namespace client_test
