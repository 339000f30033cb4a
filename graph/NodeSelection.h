#ifndef DREL_NODESELECTION_H
#define DREL_NODESELECTION_H

#include <memory>

#include "frontend/PopupManager.h"

namespace drel {

class InputField;

// "Node Selection": a dialog holding a starting node number, to be posted by a client that asks
// the user for one (postWith); OK hands the number on, Cancel says no. Pointer button 1 on the
// canvas sets the number without posting the dialog.
class NodeSelection : public PopupManager {
public:
    using OkFunction = void (*)(int startingNode);
    using CancelFunction = void (*)();

    NodeSelection(const char* name, Widget parent);
    ~NodeSelection() override;

    // Posts the dialog with an empty field; OK calls ok with the number, Cancel calls cancel.
    void postWith(OkFunction ok, CancelFunction cancel);
    // Shows the number in the field (an empty field for a negative number). Before the dialog
    // exists the number is kept and the field starts with it.
    void setStartingNode(int number);
    // The number the field starts with; -1 when it does not start with one.
    int startingNode() const;

    void setupButtons() override;
    void createContents() override;
    void okPressed() override;
    void cancelPressed() override;

    InputField* field() const { return _field.get(); }

private:
    Widget _row = nullptr;
    Widget _title = nullptr;
    std::unique_ptr<InputField> _field;
    OkFunction _ok = nullptr;
    CancelFunction _cancel = nullptr;
    int _startingNode = -1;
};

}  // namespace drel

#endif
