#ifndef DREL_COMPOUNDSTRINGS_H
#define DREL_COMPOUNDSTRINGS_H

#include <Xm/Xm.h>

#include <string>
#include <vector>

namespace drel {

// Owns a list of compound strings, as list widgets take them (XmNitems, XmNlistItems).
class CompoundStrings {
public:
    CompoundStrings() = default;
    ~CompoundStrings() { clear(); }
    CompoundStrings(const CompoundStrings&) = delete;
    CompoundStrings& operator=(const CompoundStrings&) = delete;

    void add(const char* text)
    {
        _items.push_back(XmStringCreateLocalized(const_cast<char*>(text ? text : "")));
    }
    void clear()
    {
        for (XmString s : _items)
            XmStringFree(s);
        _items.clear();
    }
    XmString* items() { return _items.empty() ? nullptr : _items.data(); }
    int count() const { return static_cast<int>(_items.size()); }
    XmString operator[](int i) const { return _items[static_cast<std::size_t>(i)]; }

private:
    std::vector<XmString> _items;
};

// The text of a compound string (the toolkit's copy freed); empty for null.
std::string textOf(XmString s);

}  // namespace drel

#endif
