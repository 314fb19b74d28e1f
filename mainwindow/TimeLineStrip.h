// The mouse on the thin time-line strip at the window's bottom: a press seeks to the pressed share of
// the media, a drag follows the pointer, and any move over it keeps the cursor from hiding.
#pragma once

#include <QObject>

class QWidget;

namespace qv {

class TfrMain;

class TTimeLineStripMouse : public QObject {
public:
    // Watches the strip and its two parts (played, rest).
    TTimeLineStripMouse(TfrMain& form, QWidget* strip, QWidget* played, QWidget* rest);
    bool Dragging() const { return FDragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void SeekAt(int x);

    TfrMain& F;
    QWidget* FStrip;
    QWidget* FPlayed;
    bool FDragging = false;
    int FLastX = -1;
};

}  // namespace qv
