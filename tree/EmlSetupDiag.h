#ifndef DREL_EMLSETUPDIAG_H
#define DREL_EMLSETUPDIAG_H

#include <memory>

#include "frontend/PopupManager.h"
#include "frontend/RadioBox.h"

namespace drel {

// "Emulation Setup": the total time of the loaded run and the part not yet replayed, the time
// in which the rest is to be replayed, single step, and whether the whole tree is built in
// advance. Applies to the client's EmulationCmd.
class EmlSetupDiag : public PopupManager {
public:
    // parent: the main window's base widget.
    EmlSetupDiag(const char* name, Widget parent);

    void createContents() override;
    void setupButtons() override;
    void okPressed() override;
    void cancelPressed() override;
    void applyPressed() override;
    void post() override;

    // Writes the emulation's remaining time into "right2".
    void showRemainingTime();

    // The decimal integer that the first four characters of an entry hold (blanks before it
    // skipped); 0 when there is none.
    static int entryValue(const char* text);

    int _lastHours = 0;
    int _lastMinutes = 0;
    int _lastSeconds = 0;
    int _lastMillis = 0;
    // 1 from a post until OK or Cancel; the emulation keeps "right2" up to date meanwhile.
    int _isPosted = 0;

    Widget completeField() const { return _completeField; }
    Widget remainingField() const { return _remainingField; }
    Widget hourField() const { return _hourField; }
    Widget minuteField() const { return _minuteField; }
    Widget secondField() const { return _secondField; }
    Widget milliField() const { return _milliField; }
    RadioBox* stepRadio() const { return _stepRadio.get(); }
    RadioBox* treeRadio() const { return _treeRadio.get(); }

private:
    void apply();

    Widget _displayControl = nullptr;
    Widget _timeControl = nullptr;
    Widget _radioControl = nullptr;
    Widget _completeField = nullptr;
    Widget _remainingField = nullptr;
    Widget _hourField = nullptr;
    Widget _minuteField = nullptr;
    Widget _secondField = nullptr;
    Widget _milliField = nullptr;
    std::unique_ptr<RadioBox> _stepRadio;
    std::unique_ptr<RadioBox> _treeRadio;
};

}  // namespace drel

#endif
