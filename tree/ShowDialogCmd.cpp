/*
 * Gives dialogs their parent widget, null while no main window exists.
 */
#include "ShowDialogCmd.h"

#include "frontend/DrelWindow.h"

namespace drel {

Widget dialogParent()
{
    return theWindow ? theWindow->widget() : nullptr;
}

}  // namespace drel
