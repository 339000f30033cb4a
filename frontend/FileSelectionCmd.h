#ifndef DREL_FILESELECTIONCMD_H
#define DREL_FILESELECTIONCMD_H

#include "framework/NoUndoCmd.h"

#include <X11/Intrinsic.h>

#include <cstdio>

namespace drel {

// What "Load" and "Save" share: a file selection dialog, made on first use and reused so it
// keeps the directory and mask the user left in it, that hands the chosen file to the client.
class FileSelectionCmd : public NoUndoCmd {
public:
    void doAction() override;
    Widget dialog() const { return _dialog; }

    // What OK in the dialog does with the chosen path; the command line loads through it too.
    // False when the file does not open.
    bool openAndHandOver(const char* path);

protected:
    FileSelectionCmd(const char* name, int active);

    virtual const char* dialogTitle() const = 0;
    virtual const char* filterKey() const = 0;
    virtual const char* openMode() const = 0;
    virtual void handOver(FILE* file, const char* path) = 0;

    // Left to the widget tree.
    Widget _dialog = nullptr;

private:
    void createDialog();
    FILE* open(const char* path) const;
    static void okCallback(Widget w, XtPointer clientData, XtPointer callData);
    static void cancelCallback(Widget w, XtPointer clientData, XtPointer callData);
};

} // namespace drel

#endif
