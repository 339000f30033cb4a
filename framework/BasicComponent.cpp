/*
 * Ties one widget's lifetime to a C++ object.
 */
#include "BasicComponent.h"

#include <cassert>

namespace drel {

static const char* checkedName(const char* name)
{
    assert(name);
    return name;
}

BasicComponent::BasicComponent(const char* name)
    : _name(checkedName(name))
{
}

BasicComponent::~BasicComponent()
{
    // Null if no widget was built or UIComponent saw the toolkit destroy it.
    if (_w)
        XtDestroyWidget(_w);
}

void BasicComponent::manage()
{
    assert(_w);
    XtManageChild(_w);
}

void BasicComponent::unmanage()
{
    assert(_w);
    XtUnmanageChild(_w);
}

} // namespace drel
