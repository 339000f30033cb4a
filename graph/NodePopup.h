#ifndef DREL_NODEPOPUP_H
#define DREL_NODEPOPUP_H

#include <memory>

#include "frontend/PopupManager.h"
#include "frontend/core/ScaleRange.h"

namespace drel {

class CCChanger;
class NodeCategory;
class RadioBox;

// "Look of Nodes": numbers, filling, shape and radius of one node category, and changers for its
// colour and font contexts. Apply writes the dialog into the category and repaints the picture;
// OK applies and closes; Cancel closes the dialog and both changers.
class NodePopup : public PopupManager {
public:
    NodePopup(const char* name, Widget parent);
    ~NodePopup() override;
    const char* className() const override { return "NodePopup"; }

    // Shows the category in the dialog and posts it.
    void editCategory(NodeCategory* category);

    void setupButtons() override;
    void createContents() override;
    void applyPressed() override;
    void okPressed() override;
    void cancelPressed() override;
    void addCallbacks() override;
    void removeCallbacks() override;

    NodeCategory* editedCategory() const { return _editedCategory; }
    RadioBox* numbersBox() const { return _numbers.get(); }
    RadioBox* fillBox() const { return _fill.get(); }
    RadioBox* shapeBox() const { return _shape.get(); }
    Widget radiusScale() const { return _radiusScale; }
    Widget colorButton() const { return _colorButton; }
    Widget fontButton() const { return _fontButton; }
    CCChanger* colorChanger() const { return _colorChanger.get(); }
    CCChanger* fontChanger() const { return _fontChanger.get(); }
    double maxRadius() const { return _maxRadius; }
    const ScaleRange& radiusRange() const { return _range; }
    static int radiusSteps() { return _radiusSteps; }

private:
    static void colorCallback(Widget, XtPointer clientData, XtPointer);
    static void fontCallback(Widget, XtPointer clientData, XtPointer);
    void openChanger(CCChanger* changer, int contextId);

    NodeCategory* _editedCategory = nullptr;
    Widget _label = nullptr;
    std::unique_ptr<CCChanger> _colorChanger;
    std::unique_ptr<CCChanger> _fontChanger;
    Widget _mainRow = nullptr;
    std::unique_ptr<RadioBox> _numbers;
    std::unique_ptr<RadioBox> _fill;
    std::unique_ptr<RadioBox> _shape;
    Widget _radiusScale = nullptr;
    Widget _buttonRow = nullptr;
    Widget _colorButton = nullptr;
    Widget _fontButton = nullptr;
    double _maxRadius = 0;
    ScaleRange _range;

    static int _radiusSteps;
};

}  // namespace drel

#endif
