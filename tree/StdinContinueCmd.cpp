/*
 * Resumes the tree client's standard input command, or does nothing without one.
 */
#include "StdinContinueCmd.h"

#include "Corvane.h"
#include "StandardInputCmd.h"

namespace drel {

void StdinContinueCmd::doAction()
{
    if (theTreeClient && theTreeClient->stdinCmd())
        theTreeClient->stdinCmd()->resume();
}

}  // namespace drel
