/*
 * Reads a time-stamped tree file to its end and writes its progress as a chart or as CSV,
 * depending on the output's name. run_progress_batch() gathers settings and style from the
 * resource file, passes them to write_progress_output() and turns a failure into a message on
 * stderr and the return value 1. The input's kind is checked before a model is built, and the
 * model is filled completely before anything is written.
 */
#include "progress_batch.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <strings.h>

#include "frontend/core/ColorNames.h"
#include "frontend/core/ResourceFile.h"
#include "file_check.h"

namespace drel {

void read_progress_resources(progress_settings& settings, progress_style& style) {
    ResourceFile resources("StandardResource.rsc");
    // Without a resource file both arguments stay as the caller set them.
    if (resources.failed()) return;
    // lookup's text lives only until the next lookup.
    const char* open = resources.lookup("OpenColors");
    const std::string open_colours = open ? open : "";
    const char* label = resources.lookup("NodeBoundLabel");
    const std::string bound_label = label ? label : "";
    // After the second lookup the pointer open serves only as a null test and the text comes from
    // the copy. Null is passed on for an absent key, which keeps it distinct from a key with an
    // empty value.
    settings = make_progress_settings(open ? open_colours.c_str() : nullptr,
                                      label ? bound_label.c_str() : nullptr);
    struct key {
        const char* name;
        chart_colour* colour;
    };
    // The pointers lead into the caller's style, so the loop below changes it in place and an
    // absent key leaves its colour alone.
    const key keys[] = {
        {"ProgressBackgroundColor", &style.background}, {"ProgressTextColor", &style.text},
        {"ProgressGridColor", &style.grid},             {"ProgressUpperColor", &style.upper},
        {"ProgressLowerColor", &style.lower},           {"ProgressBestOpenColor", &style.best_open},
        {"ProgressGapColor", &style.gap},               {"ProgressNodesColor", &style.nodes},
        {"ProgressOpenColor", &style.open},             {"ProgressClockColor", &style.clock},
    };
    // Leading blanks are skipped and the words are compared by their beginning in either case, so
    // text after "yes" does not matter; "1" must be all that is left. An absent key counts as no.
    auto yes = [](const char* v) {
        if (v) v += std::strspn(v, " \t");
        return v && (strncasecmp(v, "yes", 3) == 0 || strncasecmp(v, "on", 2) == 0 ||
                     strncasecmp(v, "true", 4) == 0 || std::strcmp(v, "1") == 0);
    };
    style.hidden = parse_progress_curves(resources.lookup("ProgressHide"));
    style.log_time = yes(resources.lookup("ProgressLogTime"));
    style.log_gap = yes(resources.lookup("ProgressLogGap"));
    ColorNames names;
    for (const key& k : keys) {
        const char* value = resources.lookup(k.name);
        if (!value || parse_chart_colour(value, *k.colour)) continue;
        // X colour names, as the node colours take them, from the colour table.
        const std::string name = value;
        // The table is read when the first colour needs it, so a file whose colours all parse
        // directly never loads it.
        if (names.count() == 0) names.readResource();
        // Rows count from 1 here, hence row - 1; 0 means an unknown name and leaves the colour as
        // it was. Components are scaled from 0..255 to 0..1, so 51 becomes 0.2.
        if (const int row = names.find(name.c_str()))
            *k.colour = {names.redValue(row - 1) / 255.0, names.greenValue(row - 1) / 255.0,
                         names.blueValue(row - 1) / 255.0};
    }
}

namespace {

struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Enough of a solver's output to pass over the banner and parameters it prints before the
// stream's header.
constexpr long long online_search_limit = 1 << 20;

// Why a file that is not time-stamped has no progress to write.
std::string no_times(const char* file, file_kind kind) {
    if (kind == file_kind::complete_tree)
        return std::string(file) + " holds no times: it is a complete tree";
    // The kind alone does not single out an online stream, so the file is opened again and
    // searched for one, up to the limit, just to give a more exact message.
    tree_stream in(file);
    if (in.is_open() && holds_online_stream(in, online_search_limit))
        return std::string(file) + " holds no times: it is an online stream";
    return std::string(file) + ": not a tree file";
}

}  // namespace

bool write_progress_output(const char* out, const char* file, const progress_settings& settings,
                           const progress_style& style, std::string& error) {
    file_kind kind = file_kind::other;
    std::string why;
    if (!checked_file_kind(file, kind, why)) {
        // The reason is appended directly to the file name, so it has to bring its own separator.
        error = file + why;
        return false;
    }
    if (kind != file_kind::time_stamped) {
        error = no_times(file, kind);
        return false;
    }
    progress_model model(settings);
    progress_file_pass pass;
    if (!pass.open(file)) {
        error = std::string("cannot read ") + file;
        return false;
    }
    // The work happens in the condition: each call feeds the model, which is ready to be written
    // once step() returns false.
    while (pass.step(model, 1 << 16)) {
    }
    if (is_chart_file_name(out)) {
        progress_view view;
        // Only one note fits, and missing open nodes take precedence over a missing bound.
        if (!model.knows_open())
            view.note = "No open nodes: the resource file sets no OpenColors.";
        else if (!model.knows_node_bounds())
            view.note = "No best open bound: the resource file sets no NodeBoundLabel.";
        return save_progress_chart(out, model, style, view, 900, 600, error);
    }
    const bool to_stdout = std::strcmp(out, "-") == 0;
    // For "-" the owner stays null, so stdout is never closed here; a file is closed by the owner
    // on any way out.
    std::unique_ptr<std::FILE, file_closer> owned(to_stdout ? nullptr : std::fopen(out, "w"));
    std::FILE* f = to_stdout ? stdout : owned.get();
    if (!f) {
        error = std::string("cannot write ") + out;
        return false;
    }
    bool ok = write_progress_csv(f, model);
    // Closing writes out what is still buffered, so a full disk may show only now. fclose stands
    // first so that it runs even after a failed write, and release() keeps the owner from closing
    // the file twice.
    if (owned) ok = std::fclose(owned.release()) == 0 && ok;
    if (!ok) error = std::string("cannot write ") + out;
    return ok;
}

int run_progress_batch(const std::string& out, const std::string& file) {
    progress_settings settings;
    progress_style style;
    read_progress_resources(settings, style);
    std::string error;
    if (!write_progress_output(out.c_str(), file.c_str(), settings, style, error)) {
        std::fprintf(stderr, "corvane: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace drel
