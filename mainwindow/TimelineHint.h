#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace qv {

// Left edge for a window `width` wide centred under cursor x and kept on the monitor that starts
// at monitorLeft and is monitorWidth wide; a window wider than the monitor starts at its left edge.
int TimelineHintLeft(int cursorX, int width, int monitorLeft, int monitorWidth);

// Set once the time hint has been shown for the first time (it then takes its narrow width).
extern bool flagzahoda;

// The small stay-on-top window that shows the time under the cursor while an auto-seek interval is
// dragged out on the seek bar. It never takes the focus from the main window.
class TfrTimeline_Hint : public QWidget {
public:
    TfrTimeline_Hint();
    ~TfrTimeline_Hint() override;

    // Shows `text` with its top at globalPos.y() and centred under globalPos.x() on `monitor`.
    void ShowAt(const QPoint& globalPos, const QString& text, const QRect& monitor);
    void SetColors(const QColor& bg, const QColor& font);

    QLabel* lblPos = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void FormActivate();
    QColor FBg, FFont;
};

}  // namespace qv
