#ifndef DREL_DRELAPPLICATION_H
#define DREL_DRELAPPLICATION_H

#include "framework/Application.h"

#include <string>

namespace drel {

// The program's application: after the window is up it lets the display area decide on its
// message panel, loads the file named on the command line and starts the client.
class DrelApplication : public Application {
public:
    explicit DrelApplication(const char* name);
    ~DrelApplication() override;
    void initialize(int* argc, char** argv) override;

    // The command line as the toolkit left it (its own options removed); 0 and null before initialize.
    int argc() const { return _argc; }
    char** argv() const { return _argv; }

    // The file named on the command line, as File > Load would load it; empty when none.
    const std::string& startFile() const { return _startFile; }

protected:
    // Leaves the program with status 2 and the usage for a line parseCommandLine refuses, and
    // with status 0 after -help or -version.
    void argumentsParsed(int* argc, char** argv) override;
    // Reads the resources of -preset NAME; a name with no directory there ends the program with
    // status 2 and the known names on standard error.
    void choosePreset(const std::string& name);

    int _argc = 0;
    char** _argv = nullptr;
    bool _hasStartFile = false;
    std::string _startFile;
};

} // namespace drel

#endif
