#ifndef DREL_UICOMPONENT_H
#define DREL_UICOMPONENT_H

#include "BasicComponent.h"

namespace drel {

// A component that notices when the toolkit destroys its widget behind its back
// (for example as the child of a destroyed shell) and then never touches it again.
class UIComponent : public BasicComponent {
public:
    ~UIComponent() override;
    void manage() override;
    virtual void widgetDestroyed();
    virtual const char* className() const { return "UIComponent"; }

protected:
    explicit UIComponent(const char* name);

    // Every subclass calls this right after creating its base widget.
    void installDestroyHandler();

    // Fetches sub-resources into the component object itself.
    void getResources(const XtResourceList resources, Cardinal numResources);

    // Adds "*<name><line>" for every line of a null-terminated array as a default
    // that user resources override. A line is at most 999 characters.
    void setDefaultResources(Widget w, const String* resourceSpec);

private:
    static void widgetDestroyedCallback(Widget w, XtPointer clientData, XtPointer callData);
};

} // namespace drel

#endif
