/*
 * Extracts the plain text of a toolkit string; null input or a failed conversion gives an empty
 * result.
 */
#include "CompoundStrings.h"

namespace drel {

std::string textOf(XmString s)
{
    if (!s)
        return {};
    char* text = nullptr;
    if (!XmStringGetLtoR(s, const_cast<char*>(XmFONTLIST_DEFAULT_TAG), &text) || !text)
        return {};
    std::string result = text;
    XtFree(text);
    return result;
}

}  // namespace drel
