#ifndef DREL_COPYRIGHTDIAG_H
#define DREL_COPYRIGHTDIAG_H

#include "frontend/PopupManager.h"

#include <string>

namespace drel {

// The about dialog: the program's title and version, its licence, credits, and where updates
// and help are to be had, in four panels that read like labels.
class CopyrightDiag : public PopupManager {
public:
    // parent: the main window's base widget.
    CopyrightDiag(const char* name, Widget parent);

    // Shows the dialog (raised when it is up already) with its texts.
    void post() override;
    void okPressed() override {}
    void setupButtons() override;
    void createContents() override;

    bool hasBeenShown() const { return _shown != 0; }

    // The four texts, heading first.
    static std::string headingText();
    static std::string distributionText();
    static std::string creditsText();
    static std::string addressText();

private:
    Widget _control = nullptr;
    Widget _heading = nullptr;
    Widget _displayOne = nullptr;
    Widget _displayTwo = nullptr;
    Widget _frame = nullptr;
    Widget _address = nullptr;
    unsigned char _shown = 0;
};

}  // namespace drel

#endif
