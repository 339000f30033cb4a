/*
 * Builds and runs a dialog that edits one registered colour or one drawing context. select creates
 * the widgets on first use and fills them from the record. Picking in a list changes only the
 * dialog's own names, swatch and sample, while the scale and radio boxes hold their own state.
 * applyPressed copies these choices into the record and repaints, so the record stays untouched
 * until Apply or OK. On closing, the dialog reports its pool slot to the owner, which may renumber
 * it.
 */
#include "CCChanger.h"

#include <Xm/DrawingA.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/SelectioB.h>
#include <Xm/Separator.h>

#include <algorithm>

#include "ColorContext.h"
#include "ColorTable.h"
#include "DrawArea.h"
#include "DrawColor.h"
#include "DrawContext.h"
#include "frontend/core/FontList.h"
#include "RadioBox.h"
#include "frontend/core/ResourceFile.h"

namespace drel {

namespace {

// Each label array runs parallel to the constant array below it, so reorder or extend both
// together. Choices count from 1: LineOnOffDash is entry 1 of lineStyles and therefore choice 2.
const char* const lineStyleLabels[] = {"Line solid", "Line on/off dash", "Line double dash"};
const int lineStyles[] = {LineSolid, LineOnOffDash, LineDoubleDash};
const char* const joinStyleLabels[] = {"Join miter", "Join round", "Join bevel"};
const int joinStyles[] = {JoinMiter, JoinRound, JoinBevel};
const char* const capStyleLabels[] = {"Cap not last", "Cap butt", "Cap round", "Cap projecting"};
const int capStyles[] = {CapNotLast, CapButt, CapRound, CapProjecting};

// 1-based choice of an X constant in its list; 0 when it is none of them.
template <std::size_t N>
int choiceOf(const int (&values)[N], int value)
{
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return static_cast<int>(i) + 1;
    return 0;
}

// The X constant of a 1-based choice; `keep` when nothing is chosen.
template <std::size_t N>
int valueOf(const int (&values)[N], int choice, int keep)
{
    // The range test comes first, so choice 0 yields keep instead of reading values[-1].
    return choice >= 1 && choice <= static_cast<int>(N) ? values[choice - 1] : keep;
}

Widget rowColumn(const char* name, Widget parent, unsigned char orientation)
{
    return XtVaCreateManagedWidget(name, xmRowColumnWidgetClass, parent, XmNorientation,
                                   orientation, nullptr);
}

Widget label(const char* name, Widget parent)
{
    return XtVaCreateManagedWidget(name, xmLabelWidgetClass, parent, nullptr);
}

Widget scrolledList(const char* name, Widget parent, CompoundStrings& items)
{
    // Room for exactly the four resources below; another one needs a larger array.
    Arg args[4];
    Cardinal n = 0;
    // n is incremented outside XtSetArg because the macro may evaluate its first argument twice.
    XtSetArg(args[n], XmNitems, items.items()); ++n;
    XtSetArg(args[n], XmNitemCount, items.count()); ++n;
    XtSetArg(args[n], XmNvisibleItemCount, 7); ++n;
    // Browse selection allows one selected item and is the policy under which the
    // XmNbrowseSelectionCallback registered in addCallbacks fires.
    XtSetArg(args[n], XmNselectionPolicy, XmBROWSE_SELECT); ++n;
    // The call returns the list itself, not the scrolled window around it, so callers can set list
    // resources and callbacks on the result.
    Widget list = XmCreateScrolledList(parent, const_cast<char*>(name), args, n);
    XtManageChild(list);
    return list;
}

// Selects the one item and scrolls its row (1-based) to the top; a row outside the list only
// clears the selection.
void selectRow(Widget list, const char* name, int row)
{
    int count = 0;
    XtVaGetValues(list, XmNitemCount, &count, nullptr);
    // Lookups answer 0 for an unknown name, which ends here as an empty selection.
    if (row < 1 || row > count) {
        XmListDeselectAllItems(list);
        return;
    }
    XmString item = XmStringCreateLocalized(const_cast<char*>(name));
    // &item serves as an array of one. The list copies it, so the string can be freed straight
    // afterwards.
    XtVaSetValues(list, XmNselectedItems, &item, XmNselectedItemCount, 1, XmNtopItemPosition, row,
                  nullptr);
    XmStringFree(item);
}

}  // namespace

int CCChanger::_lineWidthSteps = 1000;

// The preview cell starts out equal to the slot but never follows it: setSlot changes _slot alone,
// so a renumbered dialog keeps its own colour cell.
CCChanger::CCChanger(const char* name, Widget parent, int slot, ColorContext* owner)
    : PopupManager(name, parent, XmDIALOG_MODELESS), _owner(owner), _slot(slot), _previewCell(slot)
{
    ResourceFile resources("StandardResource.rsc");
    // The step count is static: each new changer reads it again, and the value holds for all of
    // them.
    _lineWidthSteps = scaleStepsFrom(resources.lookup("LineWidthScaleNumberOfValues"));
}

CCChanger::~CCChanger()
{
    unpost();
    freeSample();
}

// Releases the list before the font it refers to and resets both pointers, so it can be called
// repeatedly, or before a sample was ever loaded.
void CCChanger::freeSample()
{
    if (_sampleFontList)
        XmFontListFree(_sampleFontList);
    if (_sampleFont && _display)
        XFreeFont(_display, _sampleFont);
    _sampleFontList = nullptr;
    _sampleFont = nullptr;
}

void CCChanger::setupButtons()
{
    showButton(XmDIALOG_APPLY_BUTTON);
    XtSetSensitive(dialogChild(XmDIALOG_HELP_BUTTON), False);
}

// Creation order is the left-to-right order in the horizontal subRow: colour column, _sep, line
// and join styles, cap style and width, _separator2, font column. The separators are kept as
// members because showRows hides them along with their columns. The scale gets its limits later,
// in loadContext.
void CCChanger::createContents()
{
    // showFont loads fonts through this display and freeSample frees them through it, so it must
    // be set before either has work to do.
    _display = XtDisplay(_w);
    Widget chooserRow = rowColumn("chooserRow", _w, XmVERTICAL);
    _label = XtVaCreateManagedWidget("ccLabel", xmLabelWidgetClass, chooserRow, XmNalignment,
                                     XmALIGNMENT_CENTER, nullptr);
    XtVaCreateManagedWidget("separator1", xmSeparatorWidgetClass, chooserRow, nullptr);

    Widget subRow = rowColumn("subRow", chooserRow, XmHORIZONTAL);
    Widget firstSubRow = rowColumn("firstSubRow", subRow, XmVERTICAL);
    _sep = XtVaCreateManagedWidget("Sep", xmSeparatorWidgetClass, subRow, XmNorientation,
                                   XmVERTICAL, nullptr);
    _secondSubRow = rowColumn("secondSubRow", subRow, XmVERTICAL);
    _thirdSubRow = rowColumn("thirdSubRow", subRow, XmVERTICAL);
    _separator2 = XtVaCreateManagedWidget("Separator2", xmSeparatorWidgetClass, subRow,
                                          XmNorientation, XmVERTICAL, nullptr);
    _forthSubRow = rowColumn("forthSubRow", subRow, XmVERTICAL);

    label("Color List", firstSubRow);
    _colorList = scrolledList("colorList", firstSubRow, _owner->colorNames());
    label("Color", firstSubRow);
    Widget colorFrame = XtVaCreateManagedWidget("ColorFrame", xmFrameWidgetClass, firstSubRow,
                                                nullptr);
    _swatch = XtVaCreateManagedWidget("colorDisplay", xmDrawingAreaWidgetClass, colorFrame,
                                      XmNheight, 30, nullptr);

    _lineStyle = std::make_unique<RadioBox>(_secondSubRow, "lineStyleRadioBox", 3, lineStyleLabels,
                                            0, XmVERTICAL, 1, true);
    _joinStyle = std::make_unique<RadioBox>(_secondSubRow, "joinStyleRadioBox", 3, joinStyleLabels,
                                            0, XmVERTICAL, 1, true);
    _capStyle = std::make_unique<RadioBox>(_thirdSubRow, "capStyleRadioBox", 4, capStyleLabels, 0,
                                           XmVERTICAL, 1, true);
    _scale = XtVaCreateManagedWidget("contextScale", xmScaleWidgetClass, _thirdSubRow,
                                     XmNorientation, XmHORIZONTAL, XmNshowValue, True, nullptr);

    label("Font List", _forthSubRow);
    _fontList = scrolledList("fontList", _forthSubRow, _owner->fontNames());
    label("Font", _forthSubRow);
    Widget fontFrame = XtVaCreateManagedWidget("FontFrame", xmFrameWidgetClass, _forthSubRow,
                                               nullptr);
    _sample = label("ABC abc", fontFrame);
}

void CCChanger::addCallbacks()
{
    PopupManager::addCallbacks();
    XtAddCallback(_colorList, XmNbrowseSelectionCallback, &CCChanger::colorListCallback, this);
    XtAddCallback(_fontList, XmNbrowseSelectionCallback, &CCChanger::fontListCallback, this);
}

void CCChanger::removeCallbacks()
{
    PopupManager::removeCallbacks();
    // Without a dialog the lists were never created and there is nothing to remove.
    if (!_w)
        return;
    // Xt removes a callback only if procedure and client data both match the registration, so keep
    // these calls in step with addCallbacks.
    XtRemoveCallback(_colorList, XmNbrowseSelectionCallback, &CCChanger::colorListCallback, this);
    XtRemoveCallback(_fontList, XmNbrowseSelectionCallback, &CCChanger::fontListCallback, this);
}

void CCChanger::colorListCallback(Widget, XtPointer clientData, XtPointer callData)
{
    auto* self = static_cast<CCChanger*>(clientData);
    auto* cbs = static_cast<XmListCallbackStruct*>(callData);
    self->_colorName = textOf(cbs->item);
    // Only the swatch needs refreshing: the list already shows the selection, and showColor would
    // also scroll the picked row to the top.
    self->showSwatch();
}

void CCChanger::fontListCallback(Widget, XtPointer clientData, XtPointer callData)
{
    auto* self = static_cast<CCChanger*>(clientData);
    auto* cbs = static_cast<XmListCallbackStruct*>(callData);
    self->_fontName = textOf(cbs->item);
    // Unlike the colour callback, this also selects the row again, which scrolls the picked font
    // towards the top.
    self->showFont();
}

void CCChanger::showSwatch()
{
    if (!_swatch || _colorName.empty() || !theDrawArea || !theDrawArea->colorTable())
        return;
    // allocColor recolours the cell or releases its previous pixel, so dialogs open together need
    // different cells. That is why the fixed _previewCell is passed and not _slot.
    Pixel pixel = theDrawArea->colorTable()->allocColor(_colorName.c_str(), _previewCell);
    XtVaSetValues(_swatch, XmNbackground, pixel, nullptr);
}

void CCChanger::showColor()
{
    // The row is 1-based, and 0 when the name or the table is absent. The swatch is still tried
    // for a name outside the table, since allocColor asks the X server first.
    const int row = theDrawArea && theDrawArea->colorTable()
                        ? theDrawArea->colorTable()->findColorName(_colorName.c_str())
                        : 0;
    selectRow(_colorList, _colorName.c_str(), row);
    showSwatch();
}

// Selects the font's row and loads a sample of it. If the entry or the server font cannot be
// found, the earlier sample stays, but _fontName keeps the new choice and Apply still passes it
// on.
void CCChanger::showFont()
{
    selectRow(_fontList, _fontName.c_str(), _owner->fontList().indexOf(_fontName.c_str()));
    FontEntry entry;
    if (!findFontEntry(_fontName.c_str(), entry))
        return;
    const std::string sampleName = entry.pattern + "*-18*";
    XFontStruct* font = XLoadQueryFont(_display, sampleName.c_str());
    if (!font)
        return;
    XmFontListEntry fontEntry =
        XmFontListEntryCreate(const_cast<char*>(XmFONTLIST_DEFAULT_TAG), XmFONT_IS_FONT, font);
    XmFontList fontList = XmFontListAppendEntry(nullptr, fontEntry);
    // The list has its own copy of the entry. Freeing the entry does not free the font, which
    // stays with this object.
    XmFontListEntryFree(&fontEntry);
    XtVaSetValues(_sample, XmNfontList, fontList, nullptr);
    // The label keeps a copy of the list; the previous font is no longer shown.
    freeSample();
    // Stored only after freeSample, which would otherwise free the font just loaded.
    _sampleFontList = fontList;
    _sampleFont = font;
}

// Unmanaged rows leave the layout but keep their widgets and values, so they can be shown again
// without being rebuilt. Managing a row that is already managed changes nothing.
void CCChanger::showRows(bool lines, bool font)
{
    for (Widget w : {_secondSubRow, _thirdSubRow, _sep}) {
        if (lines)
            XtManageChild(w);
        else
            XtUnmanageChild(w);
    }
    for (Widget w : {_forthSubRow, _separator2}) {
        if (font)
            XtManageChild(w);
        else
            XtUnmanageChild(w);
    }
}

int CCChanger::select(const char* name)
{
    // A null name becomes an empty one, and the copy lets the caller's string go away.
    _editedName = name ? name : "";
    createDialog();
    XmString text = XmStringCreateLocalized(const_cast<char*>(_editedName.c_str()));
    XtVaSetValues(_label, XmNlabelString, text, XmNalignment, XmALIGNMENT_CENTER, nullptr);
    XmStringFree(text);
    // Nothing of an earlier record may reach this one: a font chosen for another context would
    // otherwise be given to a context without one.
    _editedColor = nullptr;
    _editedContext = nullptr;
    _colorName.clear();
    _fontName.clear();

    DrawArea* area = theDrawArea;
    if (!area)
        return 0;
    // Colours are tried before contexts, so a name registered as both opens the colour. Ids start
    // at 1, which lets 0 mean not found.
    if (int id = area->findColor(_editedName.c_str())) {
        _editedColor = area->getColor(id);
        _colorName = _editedColor->colorName;
        showColor();
        showRows(false, false);
    } else if (int id = area->findContext(_editedName.c_str())) {
        loadContext(area->getContext(id));
    } else {
        // The dialog exists and its label has changed by now, but both record pointers are null,
        // so Apply would write to no record.
        return 0;
    }
    XtVaSetValues(_swatch, XmNheight, 30, nullptr);
    return 1;
}

void CCChanger::loadContext(DrawContext* context)
{
    _editedContext = context;
    _colorName = context->color ? context->color->colorName : "";
    showColor();
    if (context->hasFont()) {
        _fontName = context->fontName;
        showFont();
    }
    showRows(true, context->hasFont());

    _maxLineWidth = context->maxLineWidth;
    // Kept as a member because applyPressed must convert the scale position back with the same
    // range.
    _range = scaleRangeFor(_maxLineWidth, _lineWidthSteps);
    // The scale takes no negative decimal places and needs a maximum above its minimum.
    const int maximum = std::max(_range.maximum, 1);
    // Clamped to the limits set below: with a maximum of 1000, position 1500 becomes 1000 and -3
    // becomes 0. A range maximum of 0 has already been raised to 1.
    const int value = std::min(std::max(scalePosition(_range, context->lineWidth), 0), maximum);
    XmString title = XmStringCreateLocalized(const_cast<char*>("Line Width"));
    // Limits and value go in one call, so the value is checked against this context's limits and
    // not those of the one shown before.
    XtVaSetValues(_scale, XmNminimum, 0, XmNmaximum, maximum, XmNdecimalPoints,
                  std::max(_range.decimalPoints, 0), XmNorientation, XmHORIZONTAL, XmNshowValue,
                  True, XmNtitleString, title, XmNscaleMultiple, 1, XmNvalue, value, nullptr);
    XmStringFree(title);

    // A style missing from its table gives choice 0. If the box still reports 0 on Apply, valueOf
    // leaves the record's style as it is.
    _lineStyle->select(choiceOf(lineStyles, context->lineStyle));
    _capStyle->select(choiceOf(capStyles, context->capStyle));
    _joinStyle->select(choiceOf(joinStyles, context->joinStyle));
}

void CCChanger::applyPressed()
{
    if (DrawContext* context = _editedContext) {
        int position = 0;
        XmScaleGetValue(_scale, &position);
        // Relies on _range having been set by loadContext for this same context.
        context->lineWidth = scaleValue(_range, position);
        context->lineStyle = valueOf(lineStyles, _lineStyle->selected(), context->lineStyle);
        context->capStyle = valueOf(capStyles, _capStyle->selected(), context->capStyle);
        context->joinStyle = valueOf(joinStyles, _joinStyle->selected(), context->joinStyle);
        if (!_colorName.empty() && context->color)
            context->color->allocate(_colorName.c_str());
        // select clears _fontName and loadContext fills it only for a context with a font, so the
        // others skip setFont.
        if (!_fontName.empty())
            context->setFont(_fontName.c_str());
        context->dirty = true;
        if (context->color)
            context->color->dirty = true;
    } else if (_editedColor && !_colorName.empty()) {
        _editedColor->allocate(_colorName.c_str());
    }
    if (theDrawArea)
        theDrawArea->repaint();
}

void CCChanger::okPressed()
{
    // oneCleared may swap this dialog to another pool position and change _slot, but it does not
    // destroy it, so applying afterwards still works on the same object and record.
    _owner->oneCleared(_slot);
    applyPressed();
}

void CCChanger::cancelPressed()
{
    // Only gives the slot back; changes written by an earlier Apply stay in the record.
    _owner->oneCleared(_slot);
}

}  // namespace drel
