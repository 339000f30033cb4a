#include "RuxCmd.h"

#include <vector>

#include "ClientMain.h"
#include "Corvane.h"
#include "frontend/core/TextOutput.h"

namespace drel {

void RuxCmd::setInputFile(FILE*, const char* path)
{
    _inputPath = path ? path : "";
}

void RuxCmd::doAction()
{
    printf("Execute Clients Program.\n");
    if (theTreeClient) {
        theTreeClient->runEngine().begin(*this, run_kind::user_algorithm);
        theTreeClient->getTree().clear();
        theTreeClient->DeactivateAlgorithmCommands();
    }
    // The program gets writable copies, as a program's entry does; argv[0] is the command's label.
    std::string label = name() ? name() : "";
    std::vector<char> program(label.begin(), label.end());
    program.push_back('\0');
    std::vector<char> input(_inputPath.begin(), _inputPath.end());
    input.push_back('\0');
    char* argv[] = {program.data(), input.data(), nullptr};
    clientMain(2, argv);
    // A program that forgot AlgorithmStopped has ended all the same.
    programEnded();
}

void RuxCmd::programEnded()
{
    if (theTreeClient)
        theTreeClient->runEngine().finished(*this);
}

}  // namespace drel
