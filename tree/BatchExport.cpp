#include "BatchExport.h"

#include <cstdio>
#include <string>

#include "frontend/ResourceDirectory.h"
#include "frontend/core/RegularFile.h"
#include "frontend/core/ResourceFile.h"
#include "frontend/core/TextOutput.h"
#include "tree/core/fold_set.h"
#include "tree/core/progress_batch.h"
#include "tree/core/tree_export.h"

namespace drel {

namespace {

// What the readers would have put on the message panel; the batch reports in its own words.
std::string panelText;

void collect(const char* text)
{
    if (panelText.size() < 65536)
        panelText += text;
}

}  // namespace

int runBatch(const CommandLine& line)
{
    setTextPanels({collect, collect});
    displayAreaEnabled = 1;
    installResourceOrigin(line.resourceSpecs);
    if (!line.preset.empty()) {
        const std::string complaint = ResourceFile::choosePresetByName(line.preset);
        if (!complaint.empty()) {
            std::fputs(complaint.c_str(), stderr);
            return 2;
        }
    }

    // Opening OUT empties it: were it FILE, the run would destroy its own input.
    const std::string& out = line.hasProgress ? line.progressOut : line.exportPath;
    const bool toStdout = line.hasProgress && out == "-";
    if (!toStdout && sameFile(out.c_str(), line.file.c_str())) {
        std::fprintf(stderr, "corvane: %s is the input file %s itself; nothing written\n",
                     out.c_str(), line.file.c_str());
        return 1;
    }

    if (line.hasProgress)
        return run_progress_batch(line.progressOut, line.file);

    if (line.collapse == "finished") {
        // Asked for by name, the rule must be able to tell a finished subtree.
        ResourceFile resources("StandardResource.rsc");
        if (colour_mask(resources.lookup("OpenColors")) == 0) {
            std::fputs("corvane: -collapse finished needs the open colours of the resources "
                       "(OpenColors), which the presets set (-preset scip)\n",
                       stderr);
            return 2;
        }
    }

    export_request request;
    request.file = line.file;
    request.output = line.exportPath;
    request.paper = line.paper;
    request.landscape = line.landscape;
    request.frame = line.frame;
    request.collapse_finished = line.collapse == "finished";
    request.collapse_depth = line.collapseDepth;
    const std::string error = export_tree(request);
    if (error.empty())
        return 0;
    std::fprintf(stderr, "corvane: %s\n", error.c_str());
    return 1;
}

}  // namespace drel
