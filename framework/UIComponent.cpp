/*
 * Keeps _w in step with the toolkit: the destroy callback nulls it, so the base destructor does
 * not destroy the widget again. Also reads resources into the component and adds default ones.
 */
#include "UIComponent.h"

#include <X11/StringDefs.h>
#include <X11/Xresource.h>

#include <cassert>
#include <cstdio>

namespace drel {

UIComponent::UIComponent(const char* name)
    : BasicComponent(name)
{
}

UIComponent::~UIComponent()
{
    // Runs before the base destructor destroys the widget, so the destroy callback cannot reach
    // this half-destroyed object.
    if (_w)
        XtRemoveCallback(_w, XtNdestroyCallback, &UIComponent::widgetDestroyedCallback, this);
}

void UIComponent::widgetDestroyedCallback(Widget, XtPointer clientData, XtPointer)
{
    static_cast<UIComponent*>(clientData)->widgetDestroyed();
}

void UIComponent::widgetDestroyed()
{
    _w = nullptr;
}

void UIComponent::installDestroyHandler()
{
    assert(_w);
    XtAddCallback(_w, XtNdestroyCallback, &UIComponent::widgetDestroyedCallback, this);
}

void UIComponent::manage()
{
    assert(_w);
    assert(XtHasCallbacks(_w, XtNdestroyCallback) == XtCallbackHasSome);
    XtManageChild(_w);
}

void UIComponent::getResources(const XtResourceList resources, Cardinal numResources)
{
    assert(_w);
    assert(resources);
    XtGetSubresources(XtParent(_w), static_cast<XtPointer>(this), _name.c_str(),
                      className(), resources, numResources, nullptr, 0);
}

void UIComponent::setDefaultResources(Widget w, const String* resourceSpec)
{
    XrmDatabase rdb = XrmGetStringDatabase("");
    char buf[1000];
    for (int i = 0; resourceSpec[i]; ++i) {
        // With the name menubar, a line ".background: grey" becomes "*menubar.background: grey".
        std::snprintf(buf, sizeof buf, "*%s%s", _name.c_str(), resourceSpec[i]);
        XrmPutLineResource(&rdb, buf);
    }
    if (rdb) {
        XrmDatabase db = XtDatabase(XtDisplay(w));
        // False keeps the values already in the display's database; the call also frees rdb.
        XrmCombineDatabase(rdb, &db, False);
    }
}

} // namespace drel
