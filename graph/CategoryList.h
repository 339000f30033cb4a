#ifndef DREL_CATEGORYLIST_H
#define DREL_CATEGORYLIST_H

// What the node and edge list popups share: the selection dialog's labels and the chosen text.

#include <X11/Intrinsic.h>

#include <string>

namespace drel {

class CompoundStrings;
class PopupManager;

// Sets the list label, the items and "Change" as the OK label of a selection dialog.
void showCategoryList(Widget dialog, const char* listLabel, CompoundStrings& names);
// The text of a selection dialog's selection field.
std::string selectionText(const PopupManager& popup);

}  // namespace drel

#endif
