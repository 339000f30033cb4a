#ifndef DREL_COLORCONTEXT_H
#define DREL_COLORCONTEXT_H

#include <array>
#include <memory>

#include "CompoundStrings.h"
#include "framework/NoUndoCmd.h"
#include "PopupManager.h"

namespace drel {

class CCChanger;
class FontList;

// The colour/context chooser: a list of the registered colours and contexts that are not hidden
// ("Registered Colors/Contexts"). "Change" opens a changer on the chosen name, up to three at a
// time, and leaves the list up; Cancel takes the list and every changer opened from it down.
class ColorContext : public PopupManager {
public:
    static constexpr int poolSize = 3;

    ColorContext(const char* name, Widget parent);
    ~ColorContext() override;

    // The list is built anew on every post: colours and contexts registered since appear.
    void post() override;
    void createDialog() override;
    void createContents() override {}
    void setupButtons() override;
    void addCallbacks() override;
    void removeCallbacks() override;
    // "Change": opens the next free changer on the name in the text field.
    void okPressed() override;
    void cancelPressed() override;

    // A changer of the pool has been closed: it becomes the next free one, the open ones stay
    // in front. Changers outside the pool (3..5) are no business of the chooser.
    void oneCleared(int slot);

    int numOpen() const { return _numOpen; }
    // Pool position 0..2; null before the dialog exists.
    CCChanger* changer(int slot) const;

    // The colour table's names and the font names of "Fonts.ft", for the changers' lists.
    CompoundStrings& colorNames() { return _colorNames; }
    CompoundStrings& fontNames() { return _fontNames; }
    const FontList& fontList() const { return *_fontList; }

private:
    static void changeCallback(Widget, XtPointer clientData, XtPointer);

    std::array<std::unique_ptr<CCChanger>, poolSize> _changers;
    int _numOpen = 0;
    CompoundStrings _colorNames;
    std::unique_ptr<FontList> _fontList;
    CompoundStrings _fontNames;
};

// "Color/Context-Chooser" in the "View" menu: posts the chooser.
class ColorContextCmd : public NoUndoCmd {
public:
    ColorContextCmd(const char* name, int active, ColorContext* chooser)
        : NoUndoCmd(name, active), _chooser(chooser)
    {
    }
    void doAction() override;
    const char* className() const override { return "ColorContextCmd"; }

private:
    ColorContext* _chooser;
};

}  // namespace drel

#endif
