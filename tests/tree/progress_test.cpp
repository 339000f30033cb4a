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

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "tree/core/progress_chart.h"
#include "tree/core/progress_model.h"
#include "tree_test_support.h"

namespace {

using drel::progress_model;
using drel::progress_settings;

// Five lines long, the same number that reference_csv skips at the top of the shared files. The
// bodies of the cases are appended straight after the last line feed, so it must stay.
const char* const header =
    "#TYPE: COMPLETE TREE\n#TIME: SET\n#BOUNDS: SET\n#INFORMATION: STANDARD\n#NODE_NUMBER: NONE\n";

// The stream writes into a buffer that the C library allocates. The pointer and the size are only
// settled once the stream is closed, so fclose comes before the copy into the string, and the
// buffer is then ours to free.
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
    // False means only that the file was refused at opening. A run that breaks off at a line
    // without a stamp still returns true, which the broken-lines case below relies on.
    drel::progress_file_pass p;
    if (!p.open(path)) return false;
    while (p.step(model, 3)) {
    }
    return true;
}

// Takes the same way through the file reader as a real tree: header and body go to a temporary
// file, which has to live until the pass is over, and the model is then written out as CSV.
std::string csv_of_body(const std::string& body, const progress_settings& settings) {
    tree_test::temp_file file(std::string(header) + body);
    progress_model model(settings);
    EXPECT_TRUE(pass(file.path(), model));
    return csv_of(model);
}

// A std::string and not a plain literal, so that the rows of a case can be appended to it with +.
const std::string csv_header = "time_s,nodes,open_nodes,upper,lower,best_open_bound,gap_percent\n";

// Colour 3 is the only open colour and "bound:" the label that the node bounds are read from. The
// tests that leave out one or both of the two see empty columns instead.
progress_settings scip_like() { return drel::make_progress_settings("3", "bound:"); }

// The body is the file without its header and rows the expected CSV without its title line. The
// struct only keeps pointers, so a body built at run time has to outlive the table.
struct csv_case {
    const char* name;
    progress_settings settings;
    const char* body;
    const char* rows;
};

TEST(ProgressCsv, HandComputedTables) {
    // Doubled backslashes put the two characters of an escape into the file, single ones end the
    // line. Best open bound by time: at 1 s node 1 is closed and the smaller of 40 and 60 counts;
    // at 2 s node 2 moves to 70, leaving 60 of node 3; at 3 s node 3 closes, leaving 70; at 4 s
    // the A line brings 75; at 5 s the new text has only "lowerbound:", which is not the label, so
    // the bound is gone; at 6 s nothing is open.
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
    // The gap is the distance of the two bounds over the smaller of their absolute values, in
    // percent: 100 and 80 give 20/80 = 25.0000, 90 and 85 give 5/85 = 5.8824, -1 and -2 give 1/1 =
    // 100.0000. A side without a bound of its own is replaced by the best open bound: upper 100
    // and best 40 give 60/40 = 150.0000. In a maximisation lower 150 and best 200 give 50/150 =
    // 33.3333.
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
         "6.00,3,0,100,,,0.0000\n"},
        {"without OpenColors and NodeBoundLabel", progress_settings{},
         open_closing_body.c_str(),
         "0.00,1,,100,,,\n"
         "1.00,3,,100,,,\n"},
        {"OpenColors without NodeBoundLabel", drel::make_progress_settings("3", nullptr),
         open_closing_body.c_str(),
         "0.00,1,1,100,,,\n"
         "1.00,3,2,100,,,\n"
         "3.00,3,1,100,,,\n"
         "6.00,3,0,100,,,0.0000\n"},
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
        {"a run that ends with no open node closes its gap then, and only then", scip_like(),
         "00:00:00.00 N 0 1 3\n"
         "00:00:00.00 U 110\n"
         "00:00:00.50 L 100\n"
         "00:00:01.00 P 1 4\n"
         "00:00:02.00 N 1 2 3\n"
         "00:00:02.50 P 2 4\n"
         "00:00:03.00 I 2 done\n",
         "0.00,1,1,110,,,\n"
         "0.50,1,1,110,100,,10.0000\n"
         "1.00,1,0,110,100,,10.0000\n"
         "2.00,2,1,110,100,,10.0000\n"
         "2.50,2,0,110,100,,0.0000\n"},
        {"a run that ends with open nodes, or without an incumbent, keeps its gap", scip_like(),
         "00:00:00.00 N 0 1 3\n"
         "00:00:00.00 U 110\n"
         "00:00:00.50 L 100\n",
         "0.00,1,1,110,,,\n"
         "0.50,1,1,110,100,,10.0000\n"},
        {"a maximisation closes on its lower bound", drel::make_progress_settings("3", nullptr),
         "00:00:00.00 N 0 1 3\n"
         "00:00:00.00 L 90\n"
         "00:00:00.10 P 1 4\n",
         "0.00,1,1,,90,,\n"
         "0.10,1,0,,90,,0.0000\n"},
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
    // EXPECT and not ASSERT, so one wrong table does not keep the later ones from being compared;
    // the name tells which one failed.
    for (const csv_case& c : cases)
        EXPECT_EQ(csv_of_body(c.body, c.settings), csv_header + c.rows) << c.name;
}

TEST(ProgressModel, IncumbentMarksAreTheImprovementsOfTheIncumbentSide) {
    progress_model minimising(scip_like());
    // At times 0, 10, ... 60. The infinite 1e20 is no incumbent, 120 and 95 are worse than what
    // came before and the second 90 is no improvement, which leaves 100 at 10, 90 at 30 and 80 at
    // 60.
    const double uppers[] = {1e20, 100, 120, 90, 90, 95, 80};
    for (int i = 0; i < 7; ++i) {
        // The time goes first, because a mark carries the time that is in force when its bound
        // arrives.
        minimising.set_time(i * 10);
        minimising.set_upper_bound(uppers[i]);
        minimising.set_lower_bound(10 + i);  // rising, but the incumbent comes from U
    }
    // Copied into pairs so that times and values are compared in one go, and a surplus mark fails
    // as well as a missing one.
    std::vector<std::pair<long long, double>> marks;
    for (const auto& m : minimising.incumbents()) marks.emplace_back(m.time_cs, m.value);
    EXPECT_EQ(marks, (std::vector<std::pair<long long, double>>{{10, 100}, {30, 90}, {60, 80}}));

    // No upper bound is ever set here, so the lower bounds are the incumbents and larger is
    // better: 5 is a mark, 3 is worse, and 8 at time 7 is the second mark.
    progress_model maximising(scip_like());
    maximising.set_lower_bound(5);
    maximising.set_time(5);
    maximising.set_lower_bound(3);
    maximising.set_time(7);
    maximising.set_lower_bound(8);
    ASSERT_FALSE(maximising.minimising());
    // Has to stop the test on failure, since the next lines index the second mark.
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
    // Slices of 1 against the slices of 3 in pass, so the two readings pause at different places
    // in the file.
    while (p.step(pieces, 1)) {
    }
    EXPECT_EQ(csv_of(pieces), csv_of(whole));
    // Two empty tables would be equal too; this makes sure that the comparison above had something
    // to compare.
    EXPECT_GT(whole.samples().size(), 100u);
}

// ---------------------------------------------------------------- the shared solver files

// A plain reading of the same files: node colours and bounds in maps, the open nodes scanned
// for the best bound after every event, rows compared per hundredth.
std::string reference_csv(const std::string& path, bool& minimising) {
    // Deliberately independent of the model: it shares only the CSV title with the other tests, so
    // an error in the model's bookkeeping cannot show up on both sides.
    std::ifstream in(path);
    std::string line;
    for (int i = 0; i < 5; ++i) std::getline(in, line);
    std::map<int, int> colour;
    std::map<int, double> bound;
    // NaN stands for a bound that has not been seen yet and is printed as an empty field.
    double upper = NAN, lower = NAN;
    bool seen_u = false, seen_l = false;
    long long now = 0;
    // The time is kept apart from the other fields, so that two rows can be compared for a change
    // of state alone.
    struct row {
        long long t;
        std::string values;
    };
    std::vector<row> rows;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    // The direction depends on the whole file but is needed from the first event on, to choose
    // between the smallest and the largest open bound. Hence the lines are gathered first and gone
    // through twice.
    for (const std::string& l : lines) {
        seen_u = seen_u || l.find(" U ") != std::string::npos;
        seen_l = seen_l || l.find(" L ") != std::string::npos;
    }
    // Only a file with L lines and without any U line is a maximisation; a file with neither
    // counts as a minimisation.
    minimising = !(seen_l && !seen_u);
    auto fmt = [](double v) -> std::string {
        // Must come first: comparisons with NaN are false, so it would fall through to snprintf
        // and be printed as a number.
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
        // The %n is not counted in the result, so 5 means four numbers of the stamp and the
        // letter. A line without them ends the reading, as it ends the run in the model.
        if (std::sscanf(l.c_str(), "%d:%d:%d.%d %c%n", &h, &m, &s, &f, &letter, &consumed) != 5) break;
        // In hundredths of a second: 01:02:03.04 is 360000 + 12000 + 300 + 4 = 372304. The maximum
        // keeps time from running backwards, so an event stamped earlier than its predecessor
        // counts at the predecessor's time.
        now = std::max(now, h * 360000LL + m * 6000LL + s * 100LL + f);
        std::istringstream fields(l.substr(static_cast<std::size_t>(consumed)));
        int a, b, c;
        if (letter == 'N' && fields >> a >> b >> c) {
            // The third number is the colour of the node named by the second; the first one plays
            // no part in the table.
            colour[b] = c;
        } else if (letter == 'P' && fields >> a >> b) {
            // A colour for an unknown node is dropped. Without the check the map would create the
            // node and the node count would rise.
            if (colour.count(a)) colour[a] = b;
        } else if (letter == 'I' && fields >> a) {
            const std::size_t at = l.find("\\nbound:\\t");
            bound.erase(a);
            if (at != std::string::npos) {
                // The label as it stands in the file, with its escapes undecoded, is 10 characters
                // long: two for the line feed, six for "bound:" and two for the tab.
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
            // Closed nodes keep their entries in both maps, so a node that is opened again has its
            // old bound back.
            if (col != 3) continue;
            ++open;
            auto it = bound.find(node);
            // An open node without a bound is counted as open but has no say in the best bound.
            if (it == bound.end()) continue;
            if (std::isnan(best) || (minimising ? it->second < best : it->second > best))
                best = it->second;
        }
        std::string gap;
        // Copies, because the best open bound stands in for the missing side only in the gap; the
        // upper and lower columns must still show what the file said.
        double u = upper, lo = lower;
        if (minimising && std::isnan(lo)) lo = best;
        if (!minimising && std::isnan(u)) u = best;
        // A relative gap needs two finite bounds of the same sign and neither of them 0; otherwise
        // the field stays empty.
        if (!std::isnan(u) && !std::isnan(lo) && std::fabs(u) < 1e20 && std::fabs(lo) < 1e20 &&
            u != 0 && lo != 0 && (u < 0) == (lo < 0)) {
            char t[40];
            std::snprintf(t, sizeof t, "%.4f",
                          100 * std::fabs(u - lo) / std::min(std::fabs(u), std::fabs(lo)));
            gap = t;
        }
        // The node count is the number of nodes ever made, since closing a node does not take it
        // out of the map.
        const std::string values = std::to_string(colour.size()) + "," + std::to_string(open) +
                                   "," + fmt(upper) + "," + fmt(lower) + "," + fmt(best) + "," + gap;
        // Events within one hundredth share a row, and the latest state replaces the earlier one.
        if (!rows.empty() && rows.back().t == now) rows.pop_back();
        // Looked up after the row of the same hundredth has been taken away. A change that is
        // undone within that hundredth therefore equals the row before and leaves no row at all.
        const std::string before = rows.empty() ? "" : rows.back().values;
        // The second condition leaves out the time before the first node or bound, when the counts
        // are 0 and the other fields empty.
        if (values != before && !(rows.empty() && values == "0,0,,,,")) rows.push_back({now, values});
    }
    // A run that ends with no open node has proven its incumbent: its last row has no gap.
    long long open_at_end = 0;
    // Adds up comparisons, each worth 0 or 1, so the sum is the number of nodes still in colour 3.
    for (const auto& node : colour) open_at_end += node.second == 3;
    const double incumbent = minimising ? upper : lower;
    // Without nodes there is no proof, and without a finite incumbent there is nothing proven, so
    // both keep the gap field as it is.
    if (!rows.empty() && !colour.empty() && open_at_end == 0 && !std::isnan(incumbent) &&
        std::fabs(incumbent) < 1e20) {
        std::string& values = rows.back().values;
        // The gap is the last field, so what follows the last comma is replaced and the comma
        // kept.
        values = values.substr(0, values.rfind(',') + 1) + "0.0000";
    }
    std::string out = csv_header;
    std::string last;
    for (const row& r : rows) {
        // The closing of the gap may have changed the last row after the comparison in the loop
        // above, so equal neighbours are dropped once more.
        if (r.values == last) continue;
        last = r.values;
        char t[32];
        // Two digits after the point with a leading zero: 372304 becomes 3723.04, and 5 becomes
        // 0.05.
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
        // The length is checked first, because for a shorter name such as "." the subtraction
        // would wrap round to a huge position.
        if (name.size() < 5 || name.compare(name.size() - 5, 5, ".tree") != 0) continue;
        const std::string path = std::string(CORVANE_SOLVER_OUTPUT) + "/" + name;
        progress_model model(scip_like());
        ASSERT_TRUE(pass(path.c_str(), model)) << name;
        bool minimising = true;
        // The call also sets minimising, which the next line needs.
        EXPECT_EQ(csv_of(model), reference_csv(path, minimising)) << name;
        EXPECT_EQ(model.minimising(), minimising) << name;
        ++files;
    }
    closedir(dir);
    // An empty or nearly empty directory would let the loop pass without having tested anything.
    EXPECT_GT(files, 10);
}

TEST(ProgressFilePass, RefusesWhatIsNoTimeStampedTree) {
    tree_test::temp_file complete("#TYPE: COMPLETE TREE\n#TIME: NOT\n");
    tree_test::temp_file other("hello\n");
    // One object for all five attempts, so a refused file must not get in the way of the next
    // open.
    drel::progress_file_pass p;
    // In order: a tree without times, a text that is no tree, a missing file, an empty one and a
    // directory.
    EXPECT_FALSE(p.open(complete.path()));
    EXPECT_FALSE(p.open(other.path()));
    EXPECT_FALSE(p.open("/nonexistent/file.tree"));
    EXPECT_FALSE(p.open("/dev/null"));
    EXPECT_FALSE(p.open(CORVANE_SOLVER_OUTPUT));
}

// ---------------------------------------------------------------- chart arithmetic

TEST(ProgressChart, ColumnsKeepTheExtremesAndTheStepValues) {
    std::vector<drel::progress_sample> samples;
    // Only the upper bound gets a value; the other curves are NaN, and the accessor handed to
    // reduce_to_columns picks the upper one.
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
    // Column 0 sees 5, 9, 1 and 4: the spike sets the maximum although it is neither the first nor
    // the last value.
    EXPECT_EQ(cols[0].lo, 1);
    EXPECT_EQ(cols[0].hi, 9);
    EXPECT_EQ(cols[0].first, 5);
    EXPECT_EQ(cols[0].last, 4);
    EXPECT_EQ(cols[1].lo, 4);  // the step value carries into a column without samples
    EXPECT_EQ(cols[1].hi, 4);
    // The column enters with 4 and turns infinite at 25. The infinite value shows up as the last
    // one but stays out of the extremes, which would otherwise stretch the drawn range to 1e20.
    EXPECT_EQ(cols[2].lo, 4);
    EXPECT_EQ(cols[2].last, 1e20);
    EXPECT_TRUE(cols[3].any);
    // The infinite value carried in does not count, so the 2 at time 38 is both extremes.
    EXPECT_EQ(cols[3].lo, 2);
    EXPECT_EQ(cols[3].hi, 2);

    // A window that begins later starts with the value in force there.
    const auto late = drel::reduce_to_columns(
        samples, [](const drel::progress_sample& s) { return s.upper; }, 10, 20, 1);
    // No sample lies within 10..20; the 4 set at time 6 is still in force.
    EXPECT_EQ(late[0].first, 4);
    EXPECT_EQ(late[0].lo, 4);
}

TEST(ProgressChart, RoundTicksAndTimeUnits) {
    struct tick_case {
        double lo, hi;
        int target;
        std::vector<double> ticks;
    };
    // Ticks are multiples of a round step, not offsets from the lower end: -7..13 takes step 5 and
    // begins at -5. The target is a guide and not a limit, as 0..10 with target 5 has six ticks at
    // step 2. An empty range has none.
    const tick_case cases[] = {
        {0, 10, 5, {0, 2, 4, 6, 8, 10}},
        {0.3, 1.1, 4, {0.4, 0.6, 0.8, 1.0}},
        {-7, 13, 4, {-5, 0, 5, 10}},
        {408.2, 412.1, 4, {409, 410, 411, 412}},
        {5, 5, 4, {}},
    };
    for (const tick_case& c : cases) {
        const auto t = drel::round_ticks(c.lo, c.hi, c.target);
        // Stops on a wrong count, because the loop indexes both vectors with the same i.
        ASSERT_EQ(t.size(), c.ticks.size()) << c.lo << ".." << c.hi;
        for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], c.ticks[i], 1e-9);
    }
    // time_unit takes the span in seconds, returns the name of the unit and stores the seconds per
    // unit here: 1800 s are shown in minutes, 18000 s in hours.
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
    // 437 generally falls between two pixels, so the way there and back has to round to the same
    // hundredth.
    EXPECT_EQ(l.time_at(l.x_of(437)), 437);
    EXPECT_EQ(l.time_at(l.right + 50), 1000);  // clamped to the run
    // The three panels lie below one another without overlapping; y grows downwards.
    EXPECT_LT(l.bottom[0], l.top[1]);
    EXPECT_LT(l.bottom[1], l.top[2]);
}

// A model of upper bounds (and one lower bound) at times in hundredths.
progress_model bounds_model(const std::vector<std::pair<long long, double>>& uppers,
                            long long end_cs, double lower = NAN) {
    progress_model model;
    // Set before the first set_time, so the lower bound holds from the beginning of the run. NaN,
    // the default, leaves it out.
    if (!std::isnan(lower)) model.set_lower_bound(lower);
    for (const auto& [t, v] : uppers) {
        model.set_time(t);
        model.set_upper_bound(v);
    }
    model.set_time(end_cs);
    // Gives the run an event at end_cs, so that the time axis reaches that far and not just to the
    // last bound.
    model.add_node(0, 1, 3);
    return model;
}

// A step of the curve stands in the pixel column of its incumbent's dot, also on a short run
// whose columns are narrower than a hundredth of a second.
TEST(ProgressChart, AStepStandsInTheColumnOfItsDot) {
    // At 800 pixels, 207 hundredths leave several columns to one hundredth, while 5000 put several
    // hundredths into one column. Rounding errors in the two cases go opposite ways.
    for (long long end : {207LL, 5000LL})
        for (long long t : {1LL, 2LL, 50LL, 101LL, end - 1}) {
            const progress_model model = bounds_model({{0, 10}, {t, 5}}, end);
            const auto l = drel::layout_progress_chart(800, 500, model, drel::progress_view());
            // One column for each whole pixel of the panel's width.
            const int columns = static_cast<int>(l.right - l.left);
            const auto cols = drel::reduce_to_columns(
                model.samples(), [](const drel::progress_sample& s) { return s.upper; }, l.t0,
                l.t1, columns);
            // The panel's width need not be a whole number, so the dot's offset is divided by the
            // true width of a column and not taken as the column's index.
            const int dot = static_cast<int>((l.x_of(t) - l.left) / ((l.right - l.left) / columns));
            if (dot == 0) continue;  // no column before it
            ASSERT_LT(dot, columns);
            // Together with the next line this pins the step from both sides: a step drawn one
            // column late fails here, one drawn a column early fails there.
            EXPECT_EQ(cols[static_cast<std::size_t>(dot)].last, 5) << "step at " << t << " of " << end;
            EXPECT_EQ(cols[static_cast<std::size_t>(dot - 1)].last, 10) << "step at " << t << " of " << end;
        }
}

// The time axis never puts two ticks, or two labels, on one spot: short runs included.
TEST(ProgressChart, TimeTicksAreApartAndMatchTheirTimes) {
    struct ticks_case {
        long long end_cs;
        double width;
        bool log;
    };
    // From a run of 0.01 s, where round ticks can easily fall on the same hundredth, up to 80000
    // s, which is shown in hours. The last two are log axes.
    const ticks_case cases[] = {{1, 760, false},   {3, 760, false},   {7, 300, false},
                                {20, 760, false},  {207, 760, false}, {22777, 760, false},
                                {8000000, 900, false}, {22777, 760, true}, {5, 760, true}};
    for (const ticks_case& c : cases) {
        progress_model model;
        // An event right after the start gives the log axis its first time, 0.01 s. When end_cs is
        // 1, both nodes fall on the same hundredth.
        model.set_time(1);
        model.add_node(0, 1, 3);
        model.set_time(c.end_cs);
        model.add_node(1, 2, 3);
        drel::progress_style style;
        style.log_time = c.log;
        const auto l = drel::layout_progress_chart(c.width, 400, model, drel::progress_view(), style);
        const char* unit = "";
        const auto ticks = drel::time_ticks(l, unit);
        // A log axis of less than one decade has its first tick alone.
        ASSERT_GE(ticks.size(), c.log && c.end_cs < 10 ? 1u : 2u) << c.end_cs;
        double divisor = 1;
        // The span is in hundredths and time_unit wants seconds. The labels of a linear axis are
        // in the unit chosen here and have to be turned back with its divisor.
        drel::time_unit(static_cast<double>(l.t1 - l.t0) / 100, divisor);
        // The labels of a log axis stay in seconds however long the run is.
        if (l.log_time) divisor = 1;
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            if (i > 0) {
                EXPECT_GE(ticks[i].x - ticks[i - 1].x, 20) << c.end_cs << " tick " << i;
                EXPECT_NE(ticks[i].text, ticks[i - 1].text) << c.end_cs;
            }
            // The small allowance here and below covers floating-point error at the two ends of
            // the axis.
            EXPECT_GE(ticks[i].x, l.left - 1e-9);
            EXPECT_LE(ticks[i].x, l.right + 1e-9);
            // The label is the time at its place.
            const double cs = std::stod(ticks[i].text) * divisor * 100;
            // Half a hundredth for the rounding of time_at and a thousandth of the time for the
            // digits of the label: a label of 2 min is 12000 hundredths and may be off by 12.5.
            EXPECT_NEAR(static_cast<double>(l.time_at(ticks[i].x)), cs, 0.5 + 1e-3 * cs)
                << c.end_cs << " " << ticks[i].text;
        }
    }
}

TEST(ProgressChart, LogTimeAxisRunsInDecadesFromTheFirstTime) {
    const progress_model model = bounds_model({{0, 10}, {37, 8}, {4000, 5}}, 22777);
    drel::progress_style style;
    style.log_time = true;
    const auto l = drel::layout_progress_chart(800, 500, model, drel::progress_view(), style);
    ASSERT_TRUE(l.log_time);
    EXPECT_EQ(l.t0, 10);  // the decade of 0.37 s
    EXPECT_EQ(l.t1, 22777);
    EXPECT_DOUBLE_EQ(l.x_of(10), l.left);
    EXPECT_DOUBLE_EQ(l.x_of(0), l.left);  // the start stands at the left edge
    EXPECT_NEAR(l.x_of(22777), l.right, 1e-9);
    // From 10 to 22777 hundredths is a factor of 2277.7, about 3.36 decades, which share the width
    // of the panel equally.
    const double decade = (l.right - l.left) / std::log10(2277.7);
    EXPECT_NEAR(l.x_of(100) - l.x_of(10), decade, 1e-9);
    EXPECT_NEAR(l.x_of(1000) - l.x_of(100), decade, 1e-9);
    for (long long t : {10LL, 37LL, 4000LL, 22777LL}) EXPECT_EQ(l.time_at(l.x_of(t)), t);
    // Left of the axis lies the start of the run, which has no place of its own on a log scale.
    EXPECT_EQ(l.time_at(l.left - 1), 0);
    // Column ends must rise strictly from the left edge and the last one must hit the end of the
    // run exactly; otherwise columns would be empty or the last samples would be lost. The ends
    // are fractions, since the first columns of a log axis are narrower than a hundredth.
    double before = l.t0;
    for (int c = 0; c < 700; ++c) {
        const double end = l.column_end(c, 700);
        EXPECT_GT(end, before);
        before = end;
    }
    EXPECT_EQ(before, 22777.0);

    // A run all at its start has no decades: the axis stays linear.
    const progress_model short_run = bounds_model({{0, 10}}, 0);
    // The style still asks for a log axis; the layout's own flag tells what was really used, so
    // callers have to look at that one.
    EXPECT_FALSE(drel::layout_progress_chart(800, 500, short_run, drel::progress_view(), style).log_time);
}

// Rows of the picture where the upper bound's colour stands inside the bounds panel.
std::pair<int, int> upper_rows(const progress_model& model, const drel::progress_style& style) {
    const int w = 800, h = 500;
    // A pixel in this format is one 32-bit word with red in bits 16 to 23, green in 8 to 15 and
    // blue in 0 to 7, which the shifts below rely on.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(surface);
    drel::draw_progress_chart(cr, w, h, model, style, drel::progress_view());
    cairo_destroy(cr);
    // Needed before the pixels are read directly, so that pending drawing has reached the memory.
    cairo_surface_flush(surface);
    const auto l = drel::layout_progress_chart(w, h, model, drel::progress_view(), style);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // The style has its colours as fractions of 1, the picture in steps of 255; 3 steps allow for
    // rounding. Blended pixels at the rim of a line are mostly further off and do not count.
    auto near = [](int a, double b) { return std::abs(a - static_cast<int>(std::lround(b * 255))) <= 3; };
    // The start values say "nothing found": last stays -1 when no pixel matches.
    int first = h, last = -1;
    // Two pixels are left out along the sides so that the panel's edge is not searched.
    for (int y = static_cast<int>(l.top[0]) + 2; y < static_cast<int>(l.bottom[0]) - 2; ++y)
        for (int x = static_cast<int>(l.left) + 2; x < static_cast<int>(l.right) - 2; ++x) {
            // Rows are stride bytes apart, which may be more than the width needs, so the row is
            // found in bytes and only then the column in pixels.
            const auto* p = reinterpret_cast<const std::uint32_t*>(data + y * stride) + x;
            const int r = (*p >> 16) & 255, g = (*p >> 8) & 255, b = *p & 255;
            if (near(r, style.upper.r) && near(g, style.upper.g) && near(b, style.upper.b)) {
                first = std::min(first, y);
                last = std::max(last, y);
            }
        }
    // The pixel data belongs to the surface, so it can only go once the search is done.
    cairo_surface_destroy(surface);
    return {first, last};
}

// A bogus lower bound far from the incumbents squeezes them together; hidden, it leaves the
// bounds panel to them. Hidden curves are neither drawn nor in the legend's colours.
TEST(ProgressChart, HiddenCurvesLeaveTheAxisToTheOthers) {
    // With the lower bound at 0 the axis has to span about 410, and the 9 between 410 and 401 take
    // some 2 % of the panel. Without it the 9 are nearly all there is to show.
    const progress_model model = bounds_model({{10, 410}, {200, 405}, {400, 401}}, 600, 0.0);
    drel::progress_style all;
    drel::progress_style no_lower;
    no_lower.hidden = drel::curve_lower;
    const auto squeezed = upper_rows(model, all);
    const auto spread = upper_rows(model, no_lower);
    // When no pixel is found the difference of the rows is negative and would pass the "less than"
    // check below, so both pictures must first be shown to contain the curve.
    ASSERT_GE(squeezed.second, squeezed.first);
    ASSERT_GE(spread.second, spread.first);
    const auto l = drel::layout_progress_chart(800, 500, model, drel::progress_view(), all);
    const double panel = l.bottom[0] - l.top[0];
    EXPECT_LT(squeezed.second - squeezed.first, panel * 0.05);
    EXPECT_GT(spread.second - spread.first, panel * 0.6);

    drel::progress_style no_upper;
    // The incumbents' dots are hidden along with the curve, so that no pixel of the upper bound's
    // colour is expected in the panel.
    no_upper.hidden = drel::curve_upper | drel::curve_incumbents;
    EXPECT_EQ(upper_rows(model, no_upper).second, -1);
}

TEST(ProgressChart, CurveNamesOfTheResourceFile) {
    EXPECT_EQ(drel::parse_progress_curves("lower"), unsigned{drel::curve_lower});
    // Commas, blanks and tabs all separate, empty entries between two commas are passed over, and
    // upper or lower case makes no difference.
    EXPECT_EQ(drel::parse_progress_curves(" Lower, incumbents\tbest-open,,nodes open gap upper"),
              unsigned{drel::curve_lower | drel::curve_incumbents | drel::curve_best_open |
                       drel::curve_nodes | drel::curve_open | drel::curve_gap | drel::curve_upper});
    // Names count only as whole words: "lowerbound" is not "lower" and "best" is not "best-open".
    // Unknown words add nothing.
    EXPECT_EQ(drel::parse_progress_curves("lowerbound best"), 0u);
    EXPECT_EQ(drel::parse_progress_curves(nullptr), 0u);
}

// Why a run has no gap, one line for the chart's gap panel.
TEST(ProgressModel, GapNoteSaysWhyThereIsNone) {
    struct note_case {
        const char* name;
        progress_settings settings;
        const char* body;
        const char* note;  // "" when the run has a gap
    };
    // The settings matter as much as the lines: with the same missing lower bound the note blames
    // the absent OpenColors and NodeBoundLabel only when they are not set. In a maximisation the
    // missing side is the upper one.
    const note_case cases[] = {
        {"a gap", scip_like(), "00:00:00.00 U 10\n00:00:01.00 L 5\n", ""},
        {"no incumbent", scip_like(), "00:00:00.00 N 0 1 3\n",
         "No gap: the run has no upper bound."},
        {"no lower bound, no labels", progress_settings{}, "00:00:00.00 U 10\n",
         "No gap: no lower bound (no L line, and no best open bound without OpenColors and "
         "NodeBoundLabel)."},
        {"no lower bound, no open node bounds", scip_like(),
         "00:00:00.00 N 0 1 3\n00:00:00.00 U 10\n",
         "No gap: no lower bound and no best open bound."},
        {"opposite signs", scip_like(), "00:00:00.00 U 10\n00:00:00.00 L -5\n",
         "No gap: the bounds have opposite signs or one is 0."},
        {"infinite", scip_like(), "00:00:00.00 U 1e20\n00:00:00.00 L 5\n",
         "No gap: a bound is infinite, or they have opposite signs or one is 0."},
        {"a maximisation without an upper side", progress_settings{}, "00:00:00.00 L 5\n",
         "No gap: no upper bound (no U line, and no best open bound without OpenColors and "
         "NodeBoundLabel)."},
    };
    for (const note_case& c : cases) {
        tree_test::temp_file file(std::string(header) + c.body);
        progress_model model(c.settings);
        ASSERT_TRUE(pass(file.path(), model)) << c.name;
        EXPECT_EQ(drel::progress_gap_note(model), c.note) << c.name;
    }
}

TEST(ProgressModel, StatusTextOfTheBounds) {
    // A bound whose flag is false is left out whatever its number is; the zeros in those places
    // are fillers.
    struct status_case {
        bool has_upper;
        double upper;
        bool has_lower;
        double lower;
        const char* text;
    };
    // The gap line appears only when both bounds are there and a gap can be formed: 30 and 10 give
    // 20/10 = 200 %. An infinite bound or a 0 keeps the bound lines and drops only the gap.
    const status_case cases[] = {
        {false, 0, false, 0, ""},
        {true, 30, false, 0, "Upper Bound: 30.000000\n"},
        {false, 0, true, 10, "Lower Bound: 10.000000\n"},
        {true, 30, true, 10, "Upper Bound: 30.000000\nLower Bound: 10.000000\nGap: 200.0000 %\n"},
        {true, -1e20, true, 10, "Upper Bound: -inf\nLower Bound: 10.000000\n"},
        {true, 5, true, 0, "Upper Bound: 5.000000\nLower Bound: 0.000000\n"},
    };
    for (const status_case& c : cases)
        EXPECT_EQ(drel::bounds_status_text(c.has_upper, c.upper, c.has_lower, c.lower), c.text);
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
    // The texts are as they stand in the file, so "\\n" is a backslash and an n. In "x\\\\nbound:"
    // the file has two backslashes, which decode to one; the n after it is a plain letter, so the
    // label follows no white space and does not count. Two escaped backslashes further on do no
    // harm, because a real line feed comes before the label.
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
        // A new model for each text, so that a bound found in one case cannot pass for the result
        // of the next.
        progress_model model(drel::make_progress_settings("3", "bound:"));
        // The node has to exist and be open in colour 3. As the only open node its bound is the
        // best one, which is how the parsed value is read back.
        model.add_node(0, 1, 3);
        model.set_node_information(1, c.text);
        const double got = model.current().best_low;
        // NaN is unequal to itself, so the cases without a bound cannot go through EXPECT_EQ.
        if (std::isnan(c.bound))
            EXPECT_TRUE(std::isnan(got)) << c.text << " gave " << got;
        else
            EXPECT_EQ(got, c.bound) << c.text;
    }
}

}  // namespace
