#include "DrelWindow.h"

#include "ClientInterface.h"
#include "framework/CmdList.h"
#include "DisplayArea.h"
#include "DrawArea.h"
#include "LoadCmd.h"
#include "framework/MenuBar.h"
#include "QuitWithMemoryFreeCmd.h"
#include "frontend/core/Rect.h"
#include "SaveCmd.h"
#include "frontend/core/TextOutput.h"
#include "framework/UndoCmd.h"

#include <Xm/PanedW.h>

#include <cassert>

namespace drel {

DrelWindow* theWindow = nullptr;

DrelWindow::DrelWindow(const char* name)
    : MenuWindow(name)
{
    theWindow = this;
}

DrelWindow::~DrelWindow()
{
    delete theClient;
    _drawArea.reset();
    _displayArea.reset();
    if (theWindow == this)
        theWindow = nullptr;
}

Widget DrelWindow::createWorkArea(Widget parent)
{
    // Without these the toolkit makes the window just big enough for its menu bar. They are
    // defaults only: the user's X resources win.
    static const String defaultSizes[] = {
        (String) ".mainWindow.workArea.displayArea.height: 130",
        (String) ".mainWindow.workArea.drawArea.width: 900",
        (String) ".mainWindow.workArea.drawArea.height: 600",
        nullptr,
    };
    setDefaultResources(parent, defaultSizes);

    Widget workArea = XtCreateWidget("workArea", xmPanedWindowWidgetClass, parent, nullptr, 0);

    Rect<double> world(Point<double>(0, 0), Point<double>(1, 1));

    assert(theClient);
    const int withDisplayArea = theClient->hasDisplayArea() & 1;

    // Created first, so it sits above the drawing area.
    _displayArea = std::make_unique<DisplayArea>(workArea, "displayArea", withDisplayArea);
    _drawArea = std::make_unique<DrawArea>(workArea, "drawArea", world, true, _displayArea.get());

    if (withDisplayArea)
        _displayArea->manage();
    _drawArea->manage();

    return workArea;
}

void DrelWindow::createMenuPanes()
{
    theClient->createCommands();

    CmdList fileList;
    CmdList editList;
    CmdList viewList;

    fileList.add(theClient->loadCmd());
    fileList.add(theClient->saveCmd());

    _quitCmd = std::make_unique<QuitWithMemoryFreeCmd>("Quit", 1);

    editList.add(theUndoCmd);

    _drawArea->addCommands(&fileList, &editList, &viewList);
    theClient->addToMenus(&fileList, &editList, &viewList);

    // "Quit" is always the last entry of "File".
    fileList.add(_quitCmd.get());

    _menuBar->addCommands(&fileList, "File");
    _menuBar->addCommands(&editList, "Edit");
    _menuBar->addCommands(&viewList, "View");

    // All three run whatever the earlier ones returned.
    if (!theClient->init())
        printf("ERROR in init!\n");
    if (!theClient->graphicInit())
        printf("ERROR in graphicInit!\n");
    if (!theClient->menuInit(_menuBar.get()))
        printf("ERROR in menuInit!\n");
}

} // namespace drel
