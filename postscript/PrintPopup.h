#ifndef DREL_PRINTPOPUP_H
#define DREL_PRINTPOPUP_H

#include <array>
#include <memory>
#include <string>

#include "frontend/PopupManager.h"
#include "frontend/PrintDialog.h"

namespace drel {

class InputField;
class MultipleInputField;
class RadioBox;

// "Print": file name, paper format, margins, orientation and frame of the next print. Its OK
// button, "Write", hands them to the drawing area's writer and prints. Paper format,
// orientation, frame and file name stay in the widgets from one print to the next; the margins
// come from the writer's settings each time the dialog opens.
class PrintPopup : public PopupManager, public PrintDialog {
public:
    PrintPopup(const char* name, Widget parent);
    ~PrintPopup() override;
    const char* className() const override { return "PrintPopup"; }

    // Margins in points, shown in centimetres.
    void postWithMargins(int left, int right, int top, int bottom);
    void postWithLastMargins() override;

    void okPressed() override;
    void cancelPressed() override {}
    void setupButtons() override;
    void createContents() override;
    void addCallbacks() override { PopupManager::addCallbacks(); }
    void removeCallbacks() override { PopupManager::removeCallbacks(); }

    // The widgets exist from the first post on.
    InputField* fileNameField() const { return _fileNameField.get(); }
    RadioBox* formatBox() const { return _formatBox.get(); }
    RadioBox* orientationBox() const { return _orientationBox.get(); }
    MultipleInputField* marginsField() const { return _marginsField.get(); }
    Widget frameToggle() const { return _frameToggle; }
    const std::array<std::string, 4>& marginTexts() const { return _marginTexts; }

private:
    Widget _printRow = nullptr;
    Widget _topLabel = nullptr;
    Widget _frameToggle = nullptr;
    std::unique_ptr<RadioBox> _formatBox;
    std::unique_ptr<RadioBox> _orientationBox;
    std::unique_ptr<InputField> _fileNameField;
    std::unique_ptr<MultipleInputField> _marginsField;
    std::array<std::string, 4> _marginTexts;
};

}  // namespace drel

#endif
