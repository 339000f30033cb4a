/*
 * Lists the registered colours and contexts and runs a pool of reusable changer dialogs for them.
 * The first _numOpen entries of _changers are the open ones and the rest are free; okPressed opens
 * the entry at _numOpen, and a closing changer calls oneCleared, which restores that order. Colour
 * names are copied in the constructor alone, so theDrawArea and its colour table must exist by
 * then.
 */
#include "ColorContext.h"

#include <Xm/SelectioB.h>
#include <Xm/Text.h>

#include <cstdio>
#include <utility>

#include "CCChanger.h"
#include "ColorTable.h"
#include "DrawArea.h"
#include "DrawColor.h"
#include "DrawContext.h"
#include "frontend/core/FontList.h"

namespace drel {

ColorContext::ColorContext(const char* name, Widget parent)
    : PopupManager(name, parent, XmDIALOG_MODELESS), _fontList(std::make_unique<FontList>())
{
    if (theDrawArea && theDrawArea->colorTable()) {
        const ColorTable* table = theDrawArea->colorTable();
        for (int i = 0; i < table->count(); ++i)
            _colorNames.add(table->name(i));
    }
    for (int i = 0; i < _fontList->count(); ++i)
        _fontNames.add(_fontList->name(i));
}

ColorContext::~ColorContext()
{
    // The changers' dialogs live inside this dialog's widget tree: they go first.
    for (auto& changer : _changers)
        changer.reset();
}

CCChanger* ColorContext::changer(int slot) const
{
    return slot >= 0 && slot < poolSize ? _changers[static_cast<std::size_t>(slot)].get() : nullptr;
}

void ColorContext::createDialog()
{
    // A second run would replace the pool and destroy changers that may be open.
    if (_w)
        return;
    createSelectionDialog();
    for (int k = 0; k < poolSize; ++k)
        _changers[static_cast<std::size_t>(k)] = std::make_unique<CCChanger>("Changer", _w, k, this);
}

void ColorContext::setupButtons()
{
    hideButton(XmDIALOG_APPLY_BUTTON);
    // Without the toolkit's own handler the list stays up when "Change" is pressed.
    XtRemoveAllCallbacks(dialogChild(XmDIALOG_OK_BUTTON), XmNactivateCallback);
}

void ColorContext::addCallbacks()
{
    PopupManager::addCallbacks();
    // "Change" opens a changer and leaves the list up: its handler replaces the one that closes.
    Widget ok = dialogChild(XmDIALOG_OK_BUTTON);
    XtRemoveAllCallbacks(ok, XmNactivateCallback);
    XtAddCallback(ok, XmNactivateCallback, &ColorContext::changeCallback, this);
}

void ColorContext::removeCallbacks()
{
    PopupManager::removeCallbacks();
    if (Widget ok = dialogChild(XmDIALOG_OK_BUTTON))
        XtRemoveCallback(ok, XmNactivateCallback, &ColorContext::changeCallback, this);
}

void ColorContext::changeCallback(Widget, XtPointer clientData, XtPointer)
{
    static_cast<ColorContext*>(clientData)->okPressed();
}

void ColorContext::post()
{
    createDialog();
    CompoundStrings items;
    if (DrawArea* area = theDrawArea) {
        // Ids run from 1 up to and including the count.
        for (int id = 1; id <= area->numColors(); ++id)
            if (DrawColor* color = area->getColor(id); color && !color->hidden)
                items.add(color->idName.c_str());
        for (int id = 1; id <= area->numContexts(); ++id)
            if (DrawContext* context = area->getContext(id); context && !context->hidden)
                items.add(context->name.c_str());
    }
    XmString label = XmStringCreateLocalized(const_cast<char*>("Registered Colors/Contexts"));
    XmString change = XmStringCreateLocalized(const_cast<char*>("Change"));
    // The selection box copies the strings, so the labels can be freed here and items can end with
    // this method.
    XtVaSetValues(_w, XmNlistLabelString, label, XmNlistItems, items.items(), XmNlistItemCount,
                  items.count(), XmNokLabelString, change, nullptr);
    XmStringFree(label);
    XmStringFree(change);
    XtSetSensitive(dialogChild(XmDIALOG_HELP_BUTTON), False);
    PopupManager::post();
}

void ColorContext::okPressed()
{
    char* text = XmTextGetString(dialogChild(XmDIALOG_TEXT));
    // With three changers open, a further press does nothing.
    if (_numOpen < poolSize) {
        CCChanger* next = _changers[static_cast<std::size_t>(_numOpen)].get();
        // Counted only after select succeeds, so an unknown name typed into the field leaves the
        // same changer next in line.
        if (next && next->select(text ? text : "") == 1) {
            next->post();
            ++_numOpen;
        }
    }
    XtFree(text);
}

void ColorContext::cancelPressed()
{
    for (int k = 0; k < _numOpen; ++k)
        _changers[static_cast<std::size_t>(k)]->unpost();
    // Reset once after the loop, which needs the count unchanged while it runs.
    _numOpen = 0;
}

void ColorContext::oneCleared(int slot)
{
    if (slot < 0 || slot >= poolSize)
        return;
    if (_numOpen == 0) {
        std::fprintf(stderr, "ERROR in ColorContext::oneCleared\n");
        return;
    }
    --_numOpen;
    // With A, B and C open, closing slot 0 lowers the count to 2 and gives C, B, A: the open ones
    // stay in front and A is next. Closing the last open one swaps it with itself.
    std::swap(_changers[static_cast<std::size_t>(slot)],
              _changers[static_cast<std::size_t>(_numOpen)]);
    // Both changers need their new positions, because each reports _slot when it closes.
    _changers[static_cast<std::size_t>(slot)]->setSlot(slot);
    _changers[static_cast<std::size_t>(_numOpen)]->setSlot(_numOpen);
}

void ColorContextCmd::doAction()
{
    if (_chooser)
        _chooser->post();
}

}  // namespace drel
