/*
 * Splits running a command in two: execute posts the question and returns, and OK later runs the
 * command.
 */
#include "AskFirstCmd.h"

#include "QuestionDialogManager.h"

namespace drel {

AskFirstCmd::AskFirstCmd(const char* name, int active)
    : Cmd(name, active)
    , _question("Do you really want to execute this command?")
{
}

void AskFirstCmd::setQuestion(const char* question)
{
    _question = question ? question : "";
}

void AskFirstCmd::yesCallback(void* clientData)
{
    // The qualified call skips the override, which would only ask again.
    static_cast<AskFirstCmd*>(clientData)->Cmd::execute();
}

void AskFirstCmd::execute()
{
    theQuestionDialogManager->post(_question.c_str(), this, &AskFirstCmd::yesCallback, nullptr, nullptr);
}

} // namespace drel
