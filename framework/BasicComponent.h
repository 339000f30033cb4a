/*
 * Declares the base that pairs a C++ object with the widget a subclass creates for it.
 */
#ifndef DREL_BASICCOMPONENT_H
#define DREL_BASICCOMPONENT_H

#include <X11/Intrinsic.h>

#include <string>

namespace drel {

// Owns one base widget, named after the component.
class BasicComponent {
public:
    virtual ~BasicComponent();
    virtual void manage();
    virtual void unmanage();

    Widget widget() const { return _w; }
    const char* name() const { return _name.c_str(); }

    // A copy would destroy the same widget a second time.
    BasicComponent(const BasicComponent&) = delete;
    BasicComponent& operator=(const BasicComponent&) = delete;

protected:
    explicit BasicComponent(const char* name);

    std::string _name;
    // Null until a subclass creates the widget.
    Widget _w = nullptr;
};

} // namespace drel

#endif
