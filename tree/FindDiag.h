#ifndef DREL_FINDDIAG_H
#define DREL_FINDDIAG_H

#include <memory>
#include <string>

#include "frontend/PopupManager.h"

namespace drel {

class Finder;
class InputField;
class RadioBox;

// "Find Nodes": a field and two choices, a node number or a text (a plain text or a POSIX
// extended regular expression, with or without case). Find marks what it finds and moves the
// view to it; Previous and Next move through the matches in number order, Clear takes the
// marks away. The line under the field tells what was found, or why nothing could be.
class FindDiag : public PopupManager {
public:
    FindDiag(const char* name, Widget parent, Finder& finder);
    ~FindDiag() override;

    void post() override;
    void setupButtons() override;
    void createContents() override;
    void applyPressed() override { find(); }
    void okPressed() override {}

    // What Find does with the field as it is.
    void find();
    // The line under the field, as shown.
    const std::string& result() const { return _result; }

    enum Choice { NodeNumber = 1, Text = 2 };
    void choose(Choice choice);
    void setText(const char* text);
    void setRegex(bool on);
    void setIgnoreCase(bool on);

    Widget field() const;
    Widget nextButton() const { return _next; }
    Widget previousButton() const { return _previous; }
    Widget clearButton() const { return _clear; }
    Widget regexToggle() const { return _regex; }
    Widget caseToggle() const { return _case; }

private:
    void update();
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
    std::string _result;
    bool _byNumber = false;  // what the last Find looked for
    bool _searched = false;  // a text was looked for since the last Clear
};

}  // namespace drel

#endif
