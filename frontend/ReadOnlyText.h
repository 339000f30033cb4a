#ifndef DREL_READONLYTEXT_H
#define DREL_READONLYTEXT_H

#include <X11/Intrinsic.h>

namespace drel {

// A managed multi-line text that cannot be edited, shows no cursor, keeps margins of 5 pixels
// and sizes itself to its content: a label whose text can be selected and copied.
Widget createReadOnlyText(const char* name, Widget parent);

}  // namespace drel

#endif
