#include "ResourceDirectory.h"

#include "framework/Application.h"
#include "ClientInterface.h"
#include "frontend/core/ResourceFile.h"

#include <X11/Xresource.h>
#include <Xm/Label.h>

namespace drel {

namespace {

const char LabelName[] = "ResourceDirectoryPath";

const char* clientResourceName() { return theClient ? theClient->resourceName() : nullptr; }

std::string applicationLabel() {
    Widget shell = theApplication ? theApplication->widget() : nullptr;
    return shell ? resourceDirectoryLabel(shell) : std::string(LabelName);
}

// The label as the batch export's "-xrm" specifications set it.
std::string specifiedLabel = LabelName;

std::string specifiedDirectoryLabel() { return specifiedLabel; }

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

void installResourceOrigin(const std::vector<std::string>& resourceSpecs) {
    specifiedLabel = LabelName;
    if (!resourceSpecs.empty()) {
        // The resource manager needs no server: the resource lines are matched as a widget
        // "ResourceDirectoryPath" under the application shell (class "Drel") would match them.
        XrmInitialize();
        XrmDatabase database = nullptr;
        for (const std::string& line : resourceSpecs)
            XrmPutLineResource(&database, line.c_str());
        char* type = nullptr;
        XrmValue value{0, nullptr};
        const std::string shell = std::string("corvane.") + LabelName + ".labelString";
        const std::string shellClass = std::string("Drel.XmLabel.LabelString");
        if (database && XrmGetResource(database, shell.c_str(), shellClass.c_str(), &type, &value) &&
            value.addr && value.size > 0)
            specifiedLabel.assign(value.addr, value.size - 1);
        if (database) XrmDestroyDatabase(database);
    }
    ResourceFile::setOrigin({clientResourceName, specifiedDirectoryLabel});
}

void installResourceOrigin() {
    (void)originInstalled;
    ResourceFile::setOrigin({clientResourceName, applicationLabel});
}

}  // namespace drel
