#include "NodeListPopup.h"

#include <Xm/SelectioB.h>

#include <string>

#include "CategoryList.h"
#include "NodeEdge.h"
#include "NodePopup.h"
#include "Plexor.h"

namespace drel {

NodeListPopup::NodeListPopup(const char* name, int active, const char* dialogName, Widget parent)
    : NoUndoCmd(name, active), PopupManager(dialogName, parent, XmDIALOG_FULL_APPLICATION_MODAL)
{
    // Categories are never added later, so the list is made once.
    if (thePlexor)
        for (int i = 1; i <= thePlexor->maxNodeCategories(); ++i)
            if (const NodeCategory* c = thePlexor->nodeCategory(i); c && !c->hidden())
                _categoryNames.add(c->name());
}

NodeListPopup::~NodeListPopup()
{
    // "Look of Nodes" has its own shell; it goes before this dialog.
    _nodePopup.reset();
}

void NodeListPopup::createContents()
{
    showCategoryList(_w, "Registered Node-Categories", _categoryNames);
    _nodePopup = std::make_unique<NodePopup>("Look of Nodes", _parent);
}

void NodeListPopup::setupButtons()
{
    hideButton(XmDIALOG_APPLY_BUTTON);
}

void NodeListPopup::okPressed()
{
    const std::string text = selectionText(*this);
    if (!thePlexor || !_nodePopup)
        return;
    for (int i = 1; i <= thePlexor->maxNodeCategories(); ++i)
        if (NodeCategory* c = thePlexor->nodeCategory(i); c && text == c->name())
            _nodePopup->editCategory(c);
}

}  // namespace drel
