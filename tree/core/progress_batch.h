#ifndef DREL_PROGRESS_BATCH_H
#define DREL_PROGRESS_BATCH_H

// "-progress OUT FILE": the search progress of a time-stamped file written without a display.

#include <string>

#include "progress_chart.h"
#include "progress_model.h"

namespace drel {

// The settings and chart colours of the resource file in the current resource directory.
void read_progress_resources(progress_settings& settings, progress_style& style);

// Reads FILE in one pass and writes OUT: a chart for ".png", ".svg" and ".pdf", CSV otherwise
// ("-" is the standard output). False with a one-line message in error.
bool write_progress_output(const char* out, const char* file, const progress_settings& settings,
                           const progress_style& style, std::string& error);

// "corvane [-preset NAME] -progress OUT FILE", with the resource directory chosen: the exit
// status (0, or 1 after one line on standard error).
int run_progress_batch(const std::string& out, const std::string& file);

}  // namespace drel

#endif
