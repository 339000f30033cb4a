#ifndef DREL_BATCHEXPORT_H
#define DREL_BATCHEXPORT_H

#include "CommandLine.h"

namespace drel {

// "corvane -export OUT FILE": writes the picture (see export_tree) without opening a display and
// returns the exit status: 0 when written, 1 with one line on standard error when not.
int runBatchExport(const CommandLine& line);

}  // namespace drel

#endif
