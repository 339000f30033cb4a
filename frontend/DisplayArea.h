#ifndef DREL_DISPLAYAREA_H
#define DREL_DISPLAYAREA_H

#include "frontend/core/MessageTail.h"
#include "frontend/core/TextOutput.h"
#include "framework/UIComponent.h"

namespace drel {

// The text part of the main window: the status panel on the left (hidden until its first text)
// and the message panel on the right, to which every message of the program is appended. The
// message panel keeps the last lines only (resource MessagePanelLines), so that a program that
// prints for hours neither fills the memory nor slows every later message down.
class DisplayArea : public UIComponent {
public:
    static constexpr int defaultMessageLines = 10000;

    // enabled: the client's hasDisplayArea; while it is 0, printf and printStatus write to
    // standard output.
    DisplayArea(Widget parent, const char* name, int enabled);
    ~DisplayArea() override;

    // Decides, once the window is up, whether messages go to the message panel: not when the
    // display area is not shown or the command line holds "-noRightDisplay".
    void initRightDisplay();
    void initRightDisplay(int argc, char** argv);

    void appendMessage(const char* text);
    // How many lines the message panel keeps.
    std::size_t maxMessageLines() const { return _tail.maxLines(); }
    void setStatus(const char* text);
    void clearStatus();
    void clearMessages();
    // Processes pending exposures of both panels.
    void updateDisplay();

    bool rightDisplayOn() const { return _rightDisplayOn != 0; }
    Widget leftWindow() const { return _leftWindow; }
    Widget leftText() const { return _leftText; }
    Widget rightWindow() const { return _rightWindow; }
    Widget rightText() const { return _rightText; }
    Widget rightScrollBar() const { return _rightScrollBar; }

protected:
    Widget _leftWindow = nullptr;
    Widget _leftText = nullptr;
    Widget _rightWindow = nullptr;
    Widget _rightText = nullptr;
    Widget _rightScrollBar = nullptr;
    int _leftLength = 0;
    int _rightLength = 0;
    MessageTail _tail{defaultMessageLines};
    // Messages that come before initRightDisplay land on the panel.
    unsigned char _rightDisplayOn = 1;
};

extern DisplayArea* theDisplayArea;

}  // namespace drel

#endif
