#ifndef DREL_FOLDSUMMARYDIAG_H
#define DREL_FOLDSUMMARYDIAG_H

#include <string>

#include "frontend/PopupManager.h"

namespace drel {

// The window of a folded subtree: what its glyph holds, as text.
class FoldSummaryDiag : public PopupManager {
public:
    // parent: the main window's base widget.
    FoldSummaryDiag(const char* name, Widget parent);

    void showText(const std::string& text);
    const std::string& text() const { return _text; }

    void setupButtons() override;
    void createContents() override;

private:
    Widget _textWidget = nullptr;
    std::string _text;
};

}  // namespace drel

#endif
