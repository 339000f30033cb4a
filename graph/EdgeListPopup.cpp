/*
 * Lists edge categories in a dialog and opens a changer for the one chosen. The constructor
 * collects the names, createContents puts them into the dialog and builds the changer, and
 * okPressed does the work when the button labelled "Change" is pressed. The names are gathered
 * once, so categories added later do not show in the list.
 */
#include "EdgeListPopup.h"

#include <Xm/SelectioB.h>

#include <algorithm>
#include <string>

#include "frontend/CCChanger.h"
#include "CategoryList.h"
#include "frontend/DrawArea.h"
#include "frontend/DrawContext.h"
#include "NodeEdge.h"
#include "Plexor.h"

namespace drel {

EdgeListPopup::EdgeListPopup(const char* name, int active, const char* dialogName, Widget parent)
    : NoUndoCmd(name, active), PopupManager(dialogName, parent, XmDIALOG_FULL_APPLICATION_MODAL)
{
    if (thePlexor)
        for (int j = 1; j <= thePlexor->maxEdgeCategories(); ++j)
            if (const EdgeCategory* c = thePlexor->edgeCategory(j); c && !c->hidden())
                _categoryNames.add(c->name());
}

EdgeListPopup::~EdgeListPopup()
{
    // Members go in reverse order of declaration, so without this the names would be destroyed
    // before the changer.
    _changer.reset();
}

void EdgeListPopup::createContents()
{
    showCategoryList(_w, "Registered Edge-Categories", _categoryNames);
    _changer = std::make_unique<CCChanger>("Changer", _parent, 5,
                                           theDrawArea ? theDrawArea->colorContextPopup() : nullptr);
}

void EdgeListPopup::setupButtons()
{
    hideButton(XmDIALOG_APPLY_BUTTON);
}

void EdgeListPopup::okPressed()
{
    DrawArea* area = theDrawArea;
    if (!thePlexor || !area || !_changer)
        return;
    double widest = 0;
    for (int i = 1; i <= thePlexor->maxNodeCategories(); ++i)
        if (const NodeCategory* c = thePlexor->nodeCategory(i))
            widest = std::max(widest, 2 * c->radius());
    // Keeps the limit above zero when no node category has a radius.
    if (widest == 0)
        widest = 0.00001;
    for (int j = 1; j <= thePlexor->maxEdgeCategories(); ++j) {
        const EdgeCategory* c = thePlexor->edgeCategory(j);
        DrawContext* context = c ? area->getContext(c->contextId()) : nullptr;
        if (!context)
            continue;
        // With node radii 0.2 and 0.5 the limit is 1.0: a width of 1.5 becomes 1.0, one of 0.3
        // stays.
        if (context->lineWidth > widest) {
            context->lineWidth = widest;
            context->dirty = true;
        }
        area->setMaxLineWidth(c->contextId(), widest);
    }

    // The field may hold typed text; if it matches no category name, nothing opens.
    const std::string text = selectionText(*this);
    for (int j = 1; j <= thePlexor->maxEdgeCategories(); ++j) {
        const EdgeCategory* c = thePlexor->edgeCategory(j);
        if (!c || text != c->name())
            continue;
        if (DrawContext* context = area->getContext(c->contextId());
            context && _changer->select(context->name.c_str()) == 1)
            _changer->post();
    }
}

}  // namespace drel
