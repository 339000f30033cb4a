#ifndef DREL_BATCHEXPORT_H
#define DREL_BATCHEXPORT_H

#include "frontend/core/CommandLine.h"

namespace drel {

// "corvane -export OUT FILE" (the picture, see export_tree) and "corvane -progress OUT FILE" (the
// search progress): writes OUT without opening a display and returns the exit status: 0 when
// written, 1 with one line on standard error when not, 2 for a preset that is not there.
int runBatch(const CommandLine& line);

}  // namespace drel

#endif
