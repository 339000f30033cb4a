#ifndef DREL_DRELAPPLICATION_H
#define DREL_DRELAPPLICATION_H

#include "Application.h"

namespace drel {

// The program's application: after the window is up it lets the display area decide on its
// message panel and starts the client.
class DrelApplication : public Application {
public:
    explicit DrelApplication(const char* name);
    ~DrelApplication() override;
    void initialize(int* argc, char** argv) override;

    // The command line as the toolkit left it (its own options removed); 0 and null before initialize.
    int argc() const { return _argc; }
    char** argv() const { return _argv; }

protected:
    int _argc = 0;
    char** _argv = nullptr;
};

} // namespace drel

#endif
