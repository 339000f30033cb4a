#ifndef DREL_CLIENTINTERFACE_H
#define DREL_CLIENTINTERFACE_H

#include "frontend/core/Point.h"

#include <cstdio>
#include <memory>

namespace drel {

class CmdList;
class MenuBar;
class LoadCmd;
class SaveCmd;

// The front end's one client: the window builds its work area and menus from it and hands
// it files and pointer buttons. Every default is safe to leave in place.
class ClientInterface {
public:
    ClientInterface();

    // Creates "Load" and "Save", both inactive; a client activates what it supports.
    virtual void createCommands();
    // Each returns 0 on failure; the window reports it and goes on.
    virtual int init() { return 1; }
    virtual int graphicInit() { return 1; }
    virtual int menuInit(MenuBar*) { return 1; }
    // Given an open stream and its path; the result is not looked at.
    virtual int loadFile(FILE*, const char*) { return 1; }
    virtual int saveFile(FILE*, const char*) { return 1; }
    // World points under the pointer.
    virtual void button1Press(Point<double>) {}
    virtual void button3Press(Point<double> p) { button1Press(p); }
    virtual void button1Motion(Point<double>) {}
    virtual ~ClientInterface();
    virtual const char* resourceName() { return "Drel"; }
    virtual const char* clientName() { return "Drel"; }
    virtual int hasDisplayArea() { return 1; }
    // Contributes entries to the window's standard panes, before "Quit" is appended.
    virtual void addToMenus(CmdList*, CmdList*, CmdList*) {}
    // Runs once, when the window is up.
    virtual int applicationStarted() { return 0; }

    LoadCmd* loadCmd() const { return _loadCmd.get(); }
    SaveCmd* saveCmd() const { return _saveCmd.get(); }

    ClientInterface(const ClientInterface&) = delete;
    ClientInterface& operator=(const ClientInterface&) = delete;

protected:
    // Owned here: derived clients use them but never delete them.
    std::unique_ptr<LoadCmd> _loadCmd;
    std::unique_ptr<SaveCmd> _saveCmd;
};

extern ClientInterface* theClient;

} // namespace drel

#endif
