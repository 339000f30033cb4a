#ifndef DREL_FOLDTREECMD_H
#define DREL_FOLDTREECMD_H

// The entries of the "Tree" menu: folding and unfolding subtrees of the client's tree.

#include <memory>

#include "framework/NoUndoCmd.h"
#include "frontend/PopupManager.h"

namespace drel {

class Corvane;

// "Expand All": unfolds every folded subtree.
class FoldExpandAllCmd : public NoUndoCmd {
public:
    FoldExpandAllCmd(const char* name, int active, Corvane& client);
    void doAction() override;
    const char* className() const override { return "FoldExpandAllCmd"; }

private:
    Corvane& _client;
};

// "Collapse Finished": folds every maximal subtree without an open node (OpenColors).
class FoldCollapseFinishedCmd : public NoUndoCmd {
public:
    FoldCollapseFinishedCmd(const char* name, int active, Corvane& client);
    void doAction() override;
    const char* className() const override { return "FoldCollapseFinishedCmd"; }

private:
    Corvane& _client;
};

// The dialog of "Collapse Below Depth...": asks the depth whose nodes are folded.
class FoldDepthDiag : public PopupManager {
public:
    FoldDepthDiag(const char* name, Widget parent, Corvane& client);
    void setupButtons() override;
    void createContents() override;
    void okPressed() override;
    // The text of the depth field (for tests and the end-to-end driver).
    Widget depthField() const { return _field; }

private:
    Corvane& _client;
    Widget _field = nullptr;
};

// "Collapse Below Depth...": opens the dialog.
class FoldCollapseDepthCmd : public NoUndoCmd {
public:
    FoldCollapseDepthCmd(const char* name, int active, Corvane& client);
    ~FoldCollapseDepthCmd() override;
    void doAction() override;
    const char* className() const override { return "FoldCollapseDepthCmd"; }
    FoldDepthDiag* dialog() const { return _dialog.get(); }

private:
    Corvane& _client;
    std::unique_ptr<FoldDepthDiag> _dialog;
};

// "Fold Finished As They Finish": while on, a replay or online run folds each subtree the moment
// its last open node closes.
class FoldAsTheyFinishCmd : public NoUndoCmd {
public:
    FoldAsTheyFinishCmd(const char* name, int active, Corvane& client);
    void doAction() override;
    bool isToggle() const override { return true; }
    bool toggleState() const override;
    const char* className() const override { return "FoldAsTheyFinishCmd"; }

private:
    Corvane& _client;
};

}  // namespace drel

#endif
