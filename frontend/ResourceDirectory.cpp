#include "ResourceDirectory.h"

#include "Application.h"
#include "ClientInterface.h"
#include "ResourceFile.h"

#include <Xm/Label.h>

namespace drel {

namespace {

const char LabelName[] = "ResourceDirectoryPath";

const char* clientResourceName() { return theClient ? theClient->resourceName() : nullptr; }

std::string applicationLabel() {
    Widget shell = theApplication ? theApplication->widget() : nullptr;
    return shell ? resourceDirectoryLabel(shell) : std::string(LabelName);
}

// Installed whenever this file is linked in, so that no reader can come before it.
const bool originInstalled = (installResourceOrigin(), true);

}  // namespace

std::string resourceDirectoryLabel(Widget shell) {
    Widget label = XtCreateWidget(LabelName, xmLabelWidgetClass, shell, nullptr, 0);
    XmString compound = nullptr;
    XtVaGetValues(label, XmNlabelString, &compound, nullptr);
    // A text that cannot be converted counts as unset.
    std::string text = LabelName;
    char* converted = nullptr;
    if (compound && XmStringGetLtoR(compound, XmFONTLIST_DEFAULT_TAG, &converted) && converted)
        text = converted;
    XtFree(converted);
    if (compound) XmStringFree(compound);
    XtDestroyWidget(label);
    return text;
}

void installResourceOrigin() {
    (void)originInstalled;
    ResourceFile::setOrigin({clientResourceName, applicationLabel});
}

}  // namespace drel
