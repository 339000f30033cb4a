#include "progress_batch.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <strings.h>

#include "frontend/core/ColorNames.h"

#include "frontend/core/RegularFile.h"
#include "frontend/core/ResourceFile.h"

namespace drel {

void read_progress_resources(progress_settings& settings, progress_style& style) {
    ResourceFile resources("StandardResource.rsc");
    if (resources.failed()) return;
    // lookup's text lives only until the next lookup.
    const char* open = resources.lookup("OpenColors");
    const std::string open_colours = open ? open : "";
    const char* label = resources.lookup("NodeBoundLabel");
    const std::string bound_label = label ? label : "";
    settings = make_progress_settings(open ? open_colours.c_str() : nullptr,
                                      label ? bound_label.c_str() : nullptr);
    struct key {
        const char* name;
        chart_colour* colour;
    };
    const key keys[] = {
        {"ProgressBackgroundColor", &style.background}, {"ProgressTextColor", &style.text},
        {"ProgressGridColor", &style.grid},             {"ProgressUpperColor", &style.upper},
        {"ProgressLowerColor", &style.lower},           {"ProgressBestOpenColor", &style.best_open},
        {"ProgressGapColor", &style.gap},               {"ProgressNodesColor", &style.nodes},
        {"ProgressOpenColor", &style.open},             {"ProgressClockColor", &style.clock},
    };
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
        if (names.count() == 0) names.readResource();
        if (const int row = names.find(name.c_str()))
            *k.colour = {names.redValue(row - 1) / 255.0, names.greenValue(row - 1) / 255.0,
                         names.blueValue(row - 1) / 255.0};
    }
}

namespace {

struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The first line of a readable file, to tell a complete tree from what is no tree file.
bool first_lines(const char* path, std::string& one, std::string& two) {
    std::unique_ptr<std::FILE, file_closer> in(openRegularFile(path));
    if (!in) return false;
    char line[line_size];
    one = std::fgets(line, sizeof line, in.get()) ? line : "";
    two = std::fgets(line, sizeof line, in.get()) ? line : "";
    return true;
}

}  // namespace

bool write_progress_output(const char* out, const char* file, const progress_settings& settings,
                           const progress_style& style, std::string& error) {
    std::string one, two;
    if (!first_lines(file, one, two)) {
        error = std::string("cannot read ") + file;
        return false;
    }
    if (!is_tree_file_header(one.c_str())) {
        error = std::string(file) + " is no tree file";
        return false;
    }
    if (!is_time_stamped_header(two.c_str())) {
        error = std::string(file) + " holds no times";
        return false;
    }
    progress_model model(settings);
    progress_file_pass pass;
    if (!pass.open(file)) {
        error = std::string("cannot read ") + file;
        return false;
    }
    while (pass.step(model, 1 << 16)) {
    }
    if (is_chart_file_name(out)) {
        progress_view view;
        if (!model.knows_open())
            view.note = "No open nodes: the resource file sets no OpenColors.";
        else if (!model.knows_node_bounds())
            view.note = "No best open bound: the resource file sets no NodeBoundLabel.";
        return save_progress_chart(out, model, style, view, 900, 600, error);
    }
    const bool to_stdout = std::strcmp(out, "-") == 0;
    std::unique_ptr<std::FILE, file_closer> owned(to_stdout ? nullptr : std::fopen(out, "w"));
    std::FILE* f = to_stdout ? stdout : owned.get();
    if (!f) {
        error = std::string("cannot write ") + out;
        return false;
    }
    bool ok = write_progress_csv(f, model);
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
