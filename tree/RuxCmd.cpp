#include "RuxCmd.h"

#include <vector>

#include "ClientMain.h"
#include "Corvane.h"
#include "TextOutput.h"

namespace drel {

void RuxCmd::setInputFile(FILE*, const char* path)
{
    _inputPath = path ? path : "";
}

void RuxCmd::doAction()
{
    printf("Execute Clients Program.\n");
    if (theTreeClient) {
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
}

}  // namespace drel
