#include "RuxCmd.h"

namespace drel {

void RuxCmd::setInputFile(FILE*, const char* path)
{
    _inputPath = path ? path : "";
}

void RuxCmd::doAction()
{
    // Not built yet: running the algorithm program comes with its own step.
}

}  // namespace drel
