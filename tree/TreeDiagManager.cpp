/*
 * Shows one tree node in a pooled window and keeps that node highlighted meanwhile. postForNode()
 * recolours the node in the picture and in the tree, then fills and posts the dialog; okPressed()
 * undoes this through releaseNode() and hands the slot back to the pool. Picture and tree hold the
 * colour separately, so both are changed together each time.
 */
#include "TreeDiagManager.h"

#include <X11/IntrinsicP.h>
#include <X11/StringDefs.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>

#include "graph/GraphInformation.h"
#include "graph/NodeInformation.h"
#include "Corvane.h"
#include "Finder.h"
#include "NodeWindowPool.h"
#include "frontend/ReadOnlyText.h"
#include "tree/core/tree.h"

namespace drel {

namespace {

constexpr int highlightColour = 2;

}  // namespace

TreeDiagManager::TreeDiagManager(const char* name, Widget parent, int slot, NodeWindowPool* pool)
    : PopupManager(name, parent, XmDIALOG_MODELESS), _slot(slot), _pool(pool)
{
}

void TreeDiagManager::setupButtons()
{
    hideButton(XmDIALOG_CANCEL_BUTTON);
    showButton(XmDIALOG_APPLY_BUTTON, "Path");
}

void TreeDiagManager::createContents()
{
    _control = XtVaCreateManagedWidget("displayControl", xmFormWidgetClass, _w, nullptr);
    _numberFrame = XtVaCreateManagedWidget("frameNumber", xmFrameWidgetClass, _control,
                                           XmNtopAttachment, XmATTACH_FORM,
                                           XmNleftAttachment, XmATTACH_FORM,
                                           XmNrightAttachment, XmATTACH_FORM,
                                           nullptr);
    _numberText = createReadOnlyText("displayNumber", _numberFrame);
    _infoText = createReadOnlyText("displayInfo", _control);
    XtVaSetValues(_infoText,
                  XmNtopAttachment, XmATTACH_WIDGET, XmNtopWidget, _numberFrame,
                  XmNleftAttachment, XmATTACH_FORM,
                  XmNrightAttachment, XmATTACH_FORM,
                  XmNbottomAttachment, XmATTACH_FORM,
                  nullptr);

    // A refresh with a longer text grows the window instead of cutting the text off.
    Widget shell = XtParent(_w);
    XtVaSetValues(shell, XmNallowShellResize, True, nullptr);
}

void TreeDiagManager::setTexts(const char* info, const char* title)
{
    // The text widgets exist only after createContents(); an earlier call is dropped, which is why
    // postForNode() creates the dialog first.
    if (!_infoText || !_numberText)
        return;
    XmTextSetString(_numberText, const_cast<char*>(title ? title : ""));
    XmTextSetString(_infoText, const_cast<char*>(info ? info : ""));
}

void TreeDiagManager::postForNode(const char* info, const char* title, int number)
{
    _node = number;
    tree* shown = _pool->shownTree();
    if (NodeInformation* nodes = _pool->graphInformation()->nodeInformation()) {
        nodes->eraseNode(number);
        nodes->drawNode(highlightColour, number, -1);
    }
    // Only the node colour is set here. The under colour stays untouched, because releaseNode()
    // reads it to find the colour to restore.
    shown->set_node_colour(number, highlightColour);
    shown->highlight(number, 1);

    // The texts go in before the window comes up, so that it appears in its final size.
    createDialog();
    setTexts(info, title);
    post();
    _posted = 1;
}

void TreeDiagManager::releaseNode()
{
    // The tree is fetched from the pool on each call instead of being kept, so a replaced tree is
    // seen here. The displayed mark is compared with slot + 1, which leaves 0 free for "in no
    // window": the window of slot 2 looks for 3.
    tree* shown = _pool->shownTree();
    // The tree may have been replaced while the window was open (a new emulation run, a new
    // online tree); a node that is not this window's any more is left alone.
    if (_node >= 1 && _node <= shown->get_count() && shown->is_displayed(_node) == _slot + 1) {
        const int c = shown->get_under_colour(_node);
        if (NodeInformation* nodes = _pool->graphInformation()->nodeInformation()) {
            nodes->eraseNode(_node);
            nodes->drawNode(c, _node, -1);
        }
        shown->set_node_colour(_node, c);
        shown->display(_node, 0);
        shown->highlight(_node, 0);
    }
    // Forgotten even when the node was left alone, so a stale number never reaches the next tree.
    _node = 0;
    _posted = 0;
}

void TreeDiagManager::applyPressed()
{
    if (_posted && _node >= 1 && theTreeClient && theTreeClient->finder())
        theTreeClient->finder()->showPath(_node);
}

void TreeDiagManager::okPressed()
{
    // releaseNode() clears _posted, so a second OK stops here and the slot is returned to the pool
    // once per posting.
    if (!_posted)
        return;
    releaseNode();
    _pool->windowClosed(_slot);
}

}  // namespace drel
