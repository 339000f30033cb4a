/*
 * Fills a category selection dialog and reads back the name standing in its selection field.
 */
#include "CategoryList.h"

#include <Xm/SelectioB.h>
#include <Xm/Text.h>

#include "frontend/CompoundStrings.h"
#include "frontend/PopupManager.h"

namespace drel {

void showCategoryList(Widget dialog, const char* listLabel, CompoundStrings& names)
{
    XmString label = XmStringCreateLocalized(const_cast<char*>(listLabel));
    XmString change = XmStringCreateLocalized(const_cast<char*>("Change"));
    XtVaSetValues(dialog, XmNlistLabelString, label, XmNlistItems, names.items(),
                  XmNlistItemCount, names.count(), XmNokLabelString, change, nullptr);
    // Motif widgets keep their own copies of compound string resources, so both labels are
    // released here.
    XmStringFree(label);
    XmStringFree(change);
}

std::string selectionText(const PopupManager& popup)
{
    Widget field = popup.dialogChild(XmDIALOG_TEXT);
    if (!field)
        return {};
    char* text = XmTextGetString(field);
    std::string result = text ? text : "";
    // XmTextGetString hands over allocated memory, freed once the text is copied into result.
    XtFree(text);
    return result;
}

}  // namespace drel
