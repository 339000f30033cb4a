// The search progress model: CSV tables worked out by hand for small time-stamped files, the
// shared solver files against a plain reference that rescans the open nodes at every event, the
// pixel-column reduction and the tick choice.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>

#include "tree/core/progress_chart.h"
#include "tree/core/progress_model.h"
#include "tree_test_support.h"

namespace {

using drel::progress_model;
using drel::progress_settings;

const char* const header =
    "#TYPE: COMPLETE TREE\n#TIME: SET\n#BOUNDS: SET\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n";

std::string csv_of(const progress_model& model) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    EXPECT_TRUE(drel::write_progress_csv(out, model));
    std::fclose(out);
    std::string result(text, size);
    std::free(text);
    return result;
}

// Reads a whole time-stamped file into a model, in small slices to cross slice ends often.
bool pass(const char* path, progress_model& model) {
    drel::progress_file_pass p;
    if (!p.open(path)) return false;
    while (p.step(model, 3)) {
    }
    return true;
}

std::string csv_of_body(const std::string& body, const progress_settings& settings) {
    tree_test::temp_file file(std::string(header) + body);
    progress_model model(settings);
    EXPECT_TRUE(pass(file.path(), model));
    return csv_of(model);
}

const std::string csv_header = "time_s,nodes,open_nodes,upper,lower,best_open_bound,gap_percent\n";

progress_settings scip_like() { return drel::make_progress_settings("3", "bound:"); }

struct csv_case {
    const char* name;
    progress_settings settings;
    const char* body;
    const char* rows;
};

TEST(ProgressCsv, HandComputedTables) {
    const std::string open_closing_body =
        "00:00:00.00 N 0 1 3\n"
        "00:00:00.00 I 1 \\inode:\\t1\\i\\nbound:\\t-1e20\n"
        "00:00:00.00 U 100\n"
        "00:00:01.00 N 1 2 3\n"
        "00:00:01.00 I 2 \\nbound:\\t40\n"
        "00:00:01.00 N 1 3 3\n"
        "00:00:01.00 I 3 \\nbound:\\t60\n"
        "00:00:01.00 P 1 2\n"
        "00:00:02.00 I 2 \\nbound:\\t70\n"
        "00:00:03.00 P 3 4\n"
        "00:00:04.00 A 2 \\nbound:\\t75\n"
        "00:00:05.00 I 2 \\nvar:\\tx\\nlowerbound:\\t1\n"
        "00:00:06.00 P 2 4\n";
    const csv_case cases[] = {
        {"bounds going both ways", scip_like(),
         "00:00:01.00 N 0 1 3\n"
         "00:00:01.00 U 100\n"
         "00:00:02.50 L 80\n"
         "00:00:03.00 U 90\n"
         "00:00:04.00 L 85\n"
         "00:00:05.00 U 95\n",
         "1.00,1,1,100,,,\n"
         "2.50,1,1,100,80,,25.0000\n"
         "3.00,1,1,90,80,,12.5000\n"
         "4.00,1,1,90,85,,5.8824\n"
         "5.00,1,1,95,85,,11.7647\n"},
        {"1e20 and the largest double are infinite", scip_like(),
         "00:00:00.00 N 0 1 3\n"
         "00:00:00.00 U 1e20\n"
         "00:00:00.10 L -100000000000000000000.000000\n"
         "00:00:00.20 U 50\n"
         "00:00:00.30 L 1.7976931348623157e308\n",
         "0.00,1,1,inf,,,\n"
         "0.10,1,1,inf,-inf,,\n"
         "0.20,1,1,50,-inf,,\n"
         "0.30,1,1,50,inf,,\n"},
        {"opposite signs and zero leave the gap out", scip_like(),
         "00:00:00.00 U 10\n"
         "00:00:00.01 L -5\n"
         "00:00:00.02 L 0\n"
         "00:00:00.03 U -1\n"
         "00:00:00.04 L -2\n",
         "0.00,0,0,10,,,\n"
         "0.01,0,0,10,-5,,\n"
         "0.02,0,0,10,0,,\n"
         "0.03,0,0,-1,0,,\n"
         "0.04,0,0,-1,-2,,100.0000\n"},
        {"equal stamps, stamps going back, a change undone within a hundredth", scip_like(),
         "00:00:01.00 N 0 1 3\n"
         "00:00:01.00 N 1 2 3\n"
         "00:00:01.00 P 1 2\n"
         "00:00:00.50 N 1 3 3\n"
         "00:00:01.01 P 2 4\n"
         "00:00:01.01 P 2 3\n"
         "00:00:02.00 P 3 4\n"
         "01:02:03.04 P 2 4\n",
         "1.00,3,2,,,,\n"
         "2.00,3,1,,,,\n"
         "3723.04,3,0,,,,\n"},
        {"open nodes closing and node bounds changed by I and A lines", scip_like(),
         open_closing_body.c_str(),
         "0.00,1,1,100,,-inf,\n"
         "1.00,3,2,100,,40,150.0000\n"
         "2.00,3,2,100,,60,66.6667\n"
         "3.00,3,1,100,,70,42.8571\n"
         "4.00,3,1,100,,75,33.3333\n"
         "5.00,3,1,100,,,\n"
         "6.00,3,0,100,,,\n"},
        {"without OpenColors and NodeBoundLabel", progress_settings{},
         open_closing_body.c_str(),
         "0.00,1,,100,,,\n"
         "1.00,3,,100,,,\n"},
        {"OpenColors without NodeBoundLabel", drel::make_progress_settings("3", nullptr),
         open_closing_body.c_str(),
         "0.00,1,1,100,,,\n"
         "1.00,3,2,100,,,\n"
         "3.00,3,1,100,,,\n"
         "6.00,3,0,100,,,\n"},
        {"a node closed and opened again brings its bound back; numbers skipped and filled",
         scip_like(),
         "00:00:00.00 N 0 1 3\n"
         "00:00:00.00 I 1 bound: 10\n"
         "00:00:01.00 N 1 5 3\n"
         "00:00:01.00 I 5 bound: 20\n"
         "00:00:01.00 P 1 4\n"
         "00:00:02.00 P 1 3\n"
         "00:00:03.00 N 1 3 3\n"
         "00:00:03.00 I 3 bound: 5\n",
         "0.00,1,1,,,10,\n"
         "1.00,2,1,,,20,\n"
         "2.00,2,2,,,10,\n"
         "3.00,3,3,,,5,\n"},
        {"a maximisation: L lines only, the best open bound stands in for the upper side",
         drel::make_progress_settings("3, 5", "bound:"),
         "00:00:00.00 N 0 1 3\n"
         "00:00:00.00 I 1 bound:\\t200\n"
         "00:00:00.50 L 150\n"
         "00:00:01.00 N 1 2 5\n"
         "00:00:01.00 I 2 bound: 180\n"
         "00:00:01.00 P 1 2\n"
         "00:00:01.50 L 160\n"
         "00:00:01.60 L 155\n",
         "0.00,1,1,,,200,\n"
         "0.50,1,1,,150,200,33.3333\n"
         "1.00,2,1,,150,180,20.0000\n"
         "1.50,2,1,,160,180,12.5000\n"
         "1.60,2,1,,155,180,16.1290\n"},
        {"broken lines are passed over, a line without a stamp ends the run", scip_like(),
         "00:00:00.00 N 0 1 3\n"
         "00:00:00.10 N 1 2000000000 3\n"
         "00:00:00.20 U abc\n"
         "00:00:00.30 P 1 77\n"
         "00:00:00.40 P 99 4\n"
         "00:00:00.50 U 7\n"
         "junk\n"
         "00:00:00.60 U 6\n",
         "0.00,1,1,,,,\n"
         "0.50,1,1,7,,,\n"},
    };
    for (const csv_case& c : cases)
        EXPECT_EQ(csv_of_body(c.body, c.settings), csv_header + c.rows) << c.name;
}

TEST(ProgressModel, IncumbentMarksAreTheImprovementsOfTheIncumbentSide) {
    progress_model minimising(scip_like());
    const double uppers[] = {1e20, 100, 120, 90, 90, 95, 80};
    for (int i = 0; i < 7; ++i) {
        minimising.set_time(i * 10);
        minimising.set_upper_bound(uppers[i]);
        minimising.set_lower_bound(10 + i);  // rising, but the incumbent comes from U
    }
    std::vector<std::pair<long long, double>> marks;
    for (const auto& m : minimising.incumbents()) marks.emplace_back(m.time_cs, m.value);
    EXPECT_EQ(marks, (std::vector<std::pair<long long, double>>{{10, 100}, {30, 90}, {60, 80}}));

    progress_model maximising(scip_like());
    maximising.set_lower_bound(5);
    maximising.set_time(5);
    maximising.set_lower_bound(3);
    maximising.set_time(7);
    maximising.set_lower_bound(8);
    ASSERT_FALSE(maximising.minimising());
    ASSERT_EQ(maximising.incumbents().size(), 2u);
    EXPECT_EQ(maximising.incumbents()[1].time_cs, 7);
    EXPECT_EQ(maximising.incumbents()[1].value, 8);
}

TEST(ProgressModel, ReplayedInPiecesGivesTheSameAsOnePass) {
    // The chart of a replay and of the one pass come from the same model; what the replay
    // applies event by event must add up to what the pass read.
    const std::string path = std::string(CORVANE_SOLVER_OUTPUT) + "/p18.default_feature.tree";
    progress_model whole(scip_like());
    ASSERT_TRUE(pass(path.c_str(), whole));
    progress_model pieces(scip_like());
    drel::progress_file_pass p;
    ASSERT_TRUE(p.open(path.c_str()));
    while (p.step(pieces, 1)) {
    }
    EXPECT_EQ(csv_of(pieces), csv_of(whole));
    EXPECT_GT(whole.samples().size(), 100u);
}

// ---------------------------------------------------------------- the shared solver files

// A plain reading of the same files: node colours and bounds in maps, the open nodes scanned
// for the best bound after every event, rows compared per hundredth.
std::string reference_csv(const std::string& path, bool& minimising) {
    std::ifstream in(path);
    std::string line;
    for (int i = 0; i < 5; ++i) std::getline(in, line);
    std::map<int, int> colour;
    std::map<int, double> bound;
    double upper = NAN, lower = NAN;
    bool seen_u = false, seen_l = false;
    long long now = 0;
    struct row {
        long long t;
        std::string values;
    };
    std::vector<row> rows;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    for (const std::string& l : lines) {
        seen_u = seen_u || l.find(" U ") != std::string::npos;
        seen_l = seen_l || l.find(" L ") != std::string::npos;
    }
    minimising = !(seen_l && !seen_u);
    auto fmt = [](double v) -> std::string {
        if (std::isnan(v)) return "";
        if (v >= 1e20) return "inf";
        if (v <= -1e20) return "-inf";
        char t[40];
        std::snprintf(t, sizeof t, "%.10g", v);
        return t;
    };
    for (const std::string& l : lines) {
        int h, m, s, f;
        char letter;
        int consumed = 0;
        if (std::sscanf(l.c_str(), "%d:%d:%d.%d %c%n", &h, &m, &s, &f, &letter, &consumed) != 5) break;
        now = std::max(now, h * 360000LL + m * 6000LL + s * 100LL + f);
        std::istringstream fields(l.substr(static_cast<std::size_t>(consumed)));
        int a, b, c;
        if (letter == 'N' && fields >> a >> b >> c) {
            colour[b] = c;
        } else if (letter == 'P' && fields >> a >> b) {
            if (colour.count(a)) colour[a] = b;
        } else if (letter == 'I' && fields >> a) {
            const std::size_t at = l.find("\\nbound:\\t");
            bound.erase(a);
            if (at != std::string::npos) {
                const double v = std::strtod(l.c_str() + at + 10, nullptr);
                bound[a] = v;
            }
        } else if (letter == 'U') {
            fields >> upper;
        } else if (letter == 'L') {
            fields >> lower;
        }
        long long open = 0;
        double best = NAN;
        for (const auto& [node, col] : colour) {
            if (col != 3) continue;
            ++open;
            auto it = bound.find(node);
            if (it == bound.end()) continue;
            if (std::isnan(best) || (minimising ? it->second < best : it->second > best))
                best = it->second;
        }
        std::string gap;
        double u = upper, lo = lower;
        if (minimising && std::isnan(lo)) lo = best;
        if (!minimising && std::isnan(u)) u = best;
        if (!std::isnan(u) && !std::isnan(lo) && std::fabs(u) < 1e20 && std::fabs(lo) < 1e20 &&
            u != 0 && lo != 0 && (u < 0) == (lo < 0)) {
            char t[40];
            std::snprintf(t, sizeof t, "%.4f",
                          100 * std::fabs(u - lo) / std::min(std::fabs(u), std::fabs(lo)));
            gap = t;
        }
        const std::string values = std::to_string(colour.size()) + "," + std::to_string(open) +
                                   "," + fmt(upper) + "," + fmt(lower) + "," + fmt(best) + "," + gap;
        if (!rows.empty() && rows.back().t == now) rows.pop_back();
        const std::string before = rows.empty() ? "" : rows.back().values;
        if (values != before && !(rows.empty() && values == "0,0,,,,")) rows.push_back({now, values});
    }
    std::string out = csv_header;
    std::string last;
    for (const row& r : rows) {
        if (r.values == last) continue;
        last = r.values;
        char t[32];
        std::snprintf(t, sizeof t, "%lld.%02lld,", r.t / 100, r.t % 100);
        out += t + r.values + "\n";
    }
    return out;
}

TEST(ProgressCsv, SharedSolverFilesWithTheScipPresetMatchAPlainRescan) {
    DIR* dir = opendir(CORVANE_SOLVER_OUTPUT);
    ASSERT_NE(dir, nullptr);
    int files = 0;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() < 5 || name.compare(name.size() - 5, 5, ".tree") != 0) continue;
        const std::string path = std::string(CORVANE_SOLVER_OUTPUT) + "/" + name;
        progress_model model(scip_like());
        ASSERT_TRUE(pass(path.c_str(), model)) << name;
        bool minimising = true;
        EXPECT_EQ(csv_of(model), reference_csv(path, minimising)) << name;
        EXPECT_EQ(model.minimising(), minimising) << name;
        ++files;
    }
    closedir(dir);
    EXPECT_GT(files, 10);
}

TEST(ProgressFilePass, RefusesWhatIsNoTimeStampedTree) {
    tree_test::temp_file complete("#TYPE: COMPLETE TREE\n#TIME: NOT\n");
    tree_test::temp_file other("hello\n");
    drel::progress_file_pass p;
    EXPECT_FALSE(p.open(complete.path()));
    EXPECT_FALSE(p.open(other.path()));
    EXPECT_FALSE(p.open("/nonexistent/file.tree"));
    EXPECT_FALSE(p.open("/dev/null"));
    EXPECT_FALSE(p.open(CORVANE_SOLVER_OUTPUT));
}

// ---------------------------------------------------------------- chart arithmetic

TEST(ProgressChart, ColumnsKeepTheExtremesAndTheStepValues) {
    std::vector<drel::progress_sample> samples;
    auto add = [&](long long t, double v) {
        drel::progress_sample s;
        s.time_cs = t;
        s.upper = v;
        s.lower = s.best_low = s.best_high = NAN;
        samples.push_back(s);
    };
    // Columns of 10 hundredths over 0..40.
    add(0, 5);
    add(3, 9);   // a spike inside column 0
    add(4, 1);
    add(6, 4);
    add(25, 1e20);  // infinite: no value from here
    add(38, 2);
    const auto cols = drel::reduce_to_columns(
        samples, [](const drel::progress_sample& s) { return s.upper; }, 0, 40, 4);
    ASSERT_EQ(cols.size(), 4u);
    EXPECT_TRUE(cols[0].any);
    EXPECT_EQ(cols[0].lo, 1);
    EXPECT_EQ(cols[0].hi, 9);
    EXPECT_EQ(cols[0].first, 5);
    EXPECT_EQ(cols[0].last, 4);
    EXPECT_EQ(cols[1].lo, 4);  // the step value carries into a column without samples
    EXPECT_EQ(cols[1].hi, 4);
    EXPECT_EQ(cols[2].lo, 4);
    EXPECT_EQ(cols[2].last, 1e20);
    EXPECT_TRUE(cols[3].any);
    EXPECT_EQ(cols[3].lo, 2);
    EXPECT_EQ(cols[3].hi, 2);

    // A window that begins later starts with the value in force there.
    const auto late = drel::reduce_to_columns(
        samples, [](const drel::progress_sample& s) { return s.upper; }, 10, 20, 1);
    EXPECT_EQ(late[0].first, 4);
    EXPECT_EQ(late[0].lo, 4);
}

TEST(ProgressChart, RoundTicksAndTimeUnits) {
    struct tick_case {
        double lo, hi;
        int target;
        std::vector<double> ticks;
    };
    const tick_case cases[] = {
        {0, 10, 5, {0, 2, 4, 6, 8, 10}},
        {0.3, 1.1, 4, {0.4, 0.6, 0.8, 1.0}},
        {-7, 13, 4, {-5, 0, 5, 10}},
        {408.2, 412.1, 4, {409, 410, 411, 412}},
        {5, 5, 4, {}},
    };
    for (const tick_case& c : cases) {
        const auto t = drel::round_ticks(c.lo, c.hi, c.target);
        ASSERT_EQ(t.size(), c.ticks.size()) << c.lo << ".." << c.hi;
        for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], c.ticks[i], 1e-9);
    }
    double divisor = 0;
    EXPECT_STREQ(drel::time_unit(90, divisor), "s");
    EXPECT_EQ(divisor, 1);
    EXPECT_STREQ(drel::time_unit(1800, divisor), "min");
    EXPECT_EQ(divisor, 60);
    EXPECT_STREQ(drel::time_unit(5 * 3600, divisor), "h");
    EXPECT_EQ(divisor, 3600);
}

TEST(ProgressChart, LayoutMapsTimesToColumnsAndBack) {
    progress_model model;
    model.set_time(1000);
    model.set_upper_bound(1);
    drel::progress_view view;
    const auto l = drel::layout_progress_chart(800, 500, model, view);
    EXPECT_EQ(l.t1, 1000);
    EXPECT_EQ(l.time_at(l.left), 0);
    EXPECT_EQ(l.time_at(l.right), 1000);
    EXPECT_EQ(l.time_at(l.x_of(437)), 437);
    EXPECT_EQ(l.time_at(l.right + 50), 1000);  // clamped to the run
    EXPECT_LT(l.bottom[0], l.top[1]);
    EXPECT_LT(l.bottom[1], l.top[2]);
}

}  // namespace

namespace {

// The label is found the same in the text as written and in the text decoded: escapes around
// it, the short text, escaped backslashes.
TEST(ProgressModel, NodeBoundsAreReadFromTheDecodedText) {
    struct bound_case {
        const char* text;
        double bound;  // NaN: none
    };
    const bound_case cases[] = {
        {"\\nbound:\\t40", 40},
        {"bound: 41", 41},
        {" bound:\\t\\t 42", 42},
        {"\\ibound:\\t1\\i\\nbound:\\t43", 43},   // the short text's label does not count
        {"\\ibound:\\t1\\i", NAN},
        {"lowerbound:\\t1", NAN},                 // a label must follow white space
        {"\\qbound:\\t1", NAN},                   // "\q" is "q"
        {"\\ bound:\\t44", 44},                   // "\ " is a blank
        {"bound:\\t1\\nbound:\\t45", 45},         // the last one counts
        {"bound:\\n46", 46},                      // a decoded line feed is white space to strtod
        {"x\\\\nbound:\\t47", NAN},               // an escaped backslash, then "n"
        {"\\\\ \\nbound:\\t48", 48},
        {"bound:\\t-", NAN},
    };
    for (const bound_case& c : cases) {
        progress_model model(drel::make_progress_settings("3", "bound:"));
        model.add_node(0, 1, 3);
        model.set_node_information(1, c.text);
        const double got = model.current().best_low;
        if (std::isnan(c.bound))
            EXPECT_TRUE(std::isnan(got)) << c.text << " gave " << got;
        else
            EXPECT_EQ(got, c.bound) << c.text;
    }
}

}  // namespace
