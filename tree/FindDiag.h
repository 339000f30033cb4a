#ifndef DREL_FINDDIAG_H
#define DREL_FINDDIAG_H

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frontend/PopupManager.h"

namespace drel {

class Finder;
class InputField;
class RadioBox;

// "Find Nodes": three choices, a node number or a text typed in the field (a plain text or a
// regular expression, with or without case), or a colour of the legend chosen from a menu. Find
// marks what it finds and moves the view to it; Previous and Next move through the matches in
// number order, Clear takes the marks away. The line under the field tells what was found, or
// why nothing could be. Close and Clear give a search in progress up.
class FindDiag : public PopupManager {
public:
    FindDiag(const char* name, Widget parent, Finder& finder);
    ~FindDiag() override;

    void post() override;
    void setupButtons() override;
    void createContents() override;
    void applyPressed() override { find(); }
    void okPressed() override;
    void cancelPressed() override { okPressed(); }

    // What Find does with the field as it is.
    void find();
    // The line under the field, as shown.
    const std::string& result() const { return _result; }

    enum Choice { NodeNumber = 1, Text = 2, Colour = 3 };
    void choose(Choice choice);
    // The colours the menu offers, as the legend names them: (colour, name), 0 for the colours
    // outside 1..20; only colours that nodes have.
    const std::vector<std::pair<int, std::string>>& colours() const { return _colours; }
    // Chooses a colour of the menu; false when the menu does not offer it.
    bool chooseColour(int colour);
    int chosenColour() const { return _chosenColour; }
    void setText(const char* text);
    void setRegex(bool on);
    void setIgnoreCase(bool on);

    Widget field() const;
    Widget nextButton() const { return _next; }
    Widget previousButton() const { return _previous; }
    Widget clearButton() const { return _clear; }
    Widget regexToggle() const { return _regex; }
    Widget caseToggle() const { return _case; }
    Widget colourMenu() const { return _colourMenu; }

private:
    void update();
    // Offers the colours that nodes have now.
    void refreshColours();
    static void colourPicked(Widget w, XtPointer clientData, XtPointer);
    static void nextPressed(Widget, XtPointer clientData, XtPointer);
    static void previousPressed(Widget, XtPointer clientData, XtPointer);
    static void clearPressed(Widget, XtPointer clientData, XtPointer);
    static void fieldActivated(Widget, XtPointer clientData, XtPointer);
    static void choiceChanged(Widget, XtPointer clientData, XtPointer);

    Finder& _finder;
    std::unique_ptr<RadioBox> _choice;
    std::unique_ptr<InputField> _field;
    Widget _regex = nullptr;
    Widget _case = nullptr;
    Widget _resultLabel = nullptr;
    Widget _next = nullptr;
    Widget _previous = nullptr;
    Widget _clear = nullptr;
    Widget _colourMenu = nullptr;
    Widget _colourPane = nullptr;
    // By colour: 1..20 and 0 for the others; the buttons of colours no node has are unmanaged.
    Widget _colourButtons[21] = {};
    Widget _noColour = nullptr;
    std::vector<std::pair<int, std::string>> _colours;
    int _chosenColour = -1;  // none
    std::string _result;
    bool _byNumber = false;  // what the last Find looked for
    bool _searched = false;  // a text or a colour was looked for since the last Clear
};

}  // namespace drel

#endif
