#ifndef DREL_ASKFIRSTCMD_H
#define DREL_ASKFIRSTCMD_H

#include "Cmd.h"

#include <string>

namespace drel {

// Runs only after the user confirmed a question in the question dialog.
class AskFirstCmd : public Cmd {
public:
    AskFirstCmd(const char* name, int active);
    void execute() override;
    const char* className() const override { return "AskFirstCmd"; }

    void setQuestion(const char* question);
    const char* question() const { return _question.c_str(); }

private:
    static void yesCallback(void* clientData);

    std::string _question;
};

} // namespace drel

#endif
