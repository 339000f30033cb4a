#ifndef DREL_CCCHANGER_H
#define DREL_CCCHANGER_H

#include <X11/Xlib.h>
#include <Xm/Xm.h>

#include <memory>
#include <string>

#include "PopupManager.h"
#include "frontend/core/ScaleRange.h"

namespace drel {

class ColorContext;
class DrawColor;
class DrawContext;
class RadioBox;

// One changer dialog: edits one registered colour (colour list and swatch) or one drawing
// context (colour, line width, line style, join and cap style, and font when the context has
// one). Apply writes the dialog into the record and repaints the picture; OK applies and closes;
// Cancel closes. The colour and font name lists are those of the owner, the chooser.
class CCChanger : public PopupManager {
public:
    // slot: the position in the owner's pool (0..2), or 3..5 for changers of the category popups;
    // it is also the colour table's preview cell of the swatch.
    CCChanger(const char* name, Widget parent, int slot, ColorContext* owner);
    ~CCChanger() override;
    const char* className() const override { return "CCChanger"; }

    // Loads the colour or context registered under that name into the dialog (creating it the
    // first time) without posting it: 1 when there is one, 0 when there is none.
    int select(const char* name);
    void setSlot(int slot) { _slot = slot; }
    int slot() const { return _slot; }
    int previewCell() const { return _previewCell; }

    // What the dialog shows.
    const std::string& editedName() const { return _editedName; }
    DrawColor* editedColor() const { return _editedColor; }
    DrawContext* editedContext() const { return _editedContext; }
    const std::string& colorName() const { return _colorName; }
    const std::string& fontName() const { return _fontName; }
    const ScaleRange& lineWidthRange() const { return _range; }
    double maxLineWidth() const { return _maxLineWidth; }
    static int lineWidthSteps() { return _lineWidthSteps; }

    // The dialog's rows, for whoever drives it.
    Widget colorList() const { return _colorList; }
    Widget fontList() const { return _fontList; }
    Widget swatch() const { return _swatch; }
    Widget lineWidthScale() const { return _scale; }
    Widget lineRows() const { return _secondSubRow; }
    Widget capRow() const { return _thirdSubRow; }
    Widget fontRow() const { return _forthSubRow; }
    RadioBox* lineStyleBox() const { return _lineStyle.get(); }
    RadioBox* capStyleBox() const { return _capStyle.get(); }
    RadioBox* joinStyleBox() const { return _joinStyle.get(); }

    void okPressed() override;
    void cancelPressed() override;
    void applyPressed() override;
    void setupButtons() override;
    void createContents() override;
    void addCallbacks() override;
    void removeCallbacks() override;

private:
    static void colorListCallback(Widget, XtPointer clientData, XtPointer callData);
    static void fontListCallback(Widget, XtPointer clientData, XtPointer callData);

    void showColor();
    void showFont();
    void showSwatch();
    void loadContext(DrawContext* context);
    void showRows(bool lines, bool font);
    void freeSample();

    Widget _label = nullptr;
    Widget _secondSubRow = nullptr;
    Widget _thirdSubRow = nullptr;
    Widget _forthSubRow = nullptr;
    Widget _sep = nullptr;
    Widget _separator2 = nullptr;
    Widget _colorList = nullptr;
    Widget _swatch = nullptr;
    Widget _scale = nullptr;
    Widget _fontList = nullptr;
    Widget _sample = nullptr;
    std::unique_ptr<RadioBox> _lineStyle;
    std::unique_ptr<RadioBox> _capStyle;
    std::unique_ptr<RadioBox> _joinStyle;

    ColorContext* _owner;
    int _slot;
    int _previewCell;
    std::string _editedName;
    std::string _colorName;  // empty: none chosen
    std::string _fontName;
    double _maxLineWidth = 0;
    ScaleRange _range;
    DrawColor* _editedColor = nullptr;
    DrawContext* _editedContext = nullptr;
    // The sample's font, owned; the label holds a copy of the font list that refers to it.
    Display* _display = nullptr;
    XmFontList _sampleFontList = nullptr;
    XFontStruct* _sampleFont = nullptr;

    static int _lineWidthSteps;
};

}  // namespace drel

#endif
