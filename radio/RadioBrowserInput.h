// The keys and the mouse of the radio browser: window keys, the grid's keys (commands bound to keys,
// row moves, keypad row numbers and steps), header clicks that sort, double clicks that play, the grid's
// and the buttons' context menus, and the volume bar's keys and wheel.
#pragma once

#include <QObject>

class QKeyEvent;

namespace qv {

class TfrmAddRadio;

class TRadioBrowserInput : public QObject {
    Q_OBJECT
public:
    explicit TRadioBrowserInput(TfrmAddRadio& form);

    // Keys the window sees first: Esc closes; in the custom mode Insert adds and F4 edits.
    bool WindowKey(QKeyEvent* event);
    bool GridKey(QKeyEvent* event);
    bool VolumeKey(QKeyEvent* event);
    void VolumeWheel(int angleDelta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CommandKey(QKeyEvent* event);
    bool KeypadDigit(QKeyEvent* event);
    void GridMouseRelease(const QPoint& pos);
    int VolumeStep() const;

    TfrmAddRadio& F;
    int deltaY = 0;  // the grid row under the last left-button press
};

}  // namespace qv
