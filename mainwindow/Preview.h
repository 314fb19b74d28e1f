#pragma once

#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qv {

// Left edge of the seek preview (width pw) under cursor x: centred, kept on the monitor, and kept
// within the main window's span (form) where the cursor nears its edges.
int PreviewLeft(int cursorX, int pw, const QRect& monitor, const QRect& form);
// Client height for a client width showing a video of the given size with a 4-pixel border
// around the picture; the fallback height without a known video size.
int PreviewClientHeight(int clientWidth, const QSize& video, int fallback);
// Bottom edge of the preview shown over the seek bar: it overlaps the control panel's top by 4 pixels
// in the window; in full screen it sits right on it.
int PreviewBottom(int controlPanelTop, bool fullScreen);
// Width after one wheel notch (10 pixels in the wheel's direction), within 50 … the monitor's width.
int PreviewWheelWidth(int width, int wheelDelta, int monitorWidth);

// What the preview needs of the renderer and the main window.
struct TPreviewHooks {
    std::function<bool(qint64 posMs)> SetPosition;  // draws the frame at posMs; false when none shown
    std::function<void()> UpdateVideo;              // re-lays the drawn frame out in the panel
    std::function<void()> FormHide;                 // the window was hidden
    std::function<QSize()> VideoSize;               // the video's size, empty when unknown
    std::function<bool()> CursorOnSeekBar;          // the preview hides once this turns false
    std::function<bool()> WheelResizes;             // the wheel resizes the preview (right drag on the bar)
    std::function<QRect()> Monitor;                 // the monitor nearest the main window
    std::function<QRect()> Form;                    // the main window's frame
    std::function<void(QSize)> SizeChanged;         // a new size chosen with the wheel, to be kept
    std::function<QSize()> ClientSize;              // the size the settings give, taken at each showing
};

// The black panel inside the preview window that the renderer draws the frame into.
class TVideoPanelPreview : public QWidget {
public:
    explicit TVideoPanelPreview(QWidget* parent, std::function<void()> resized);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    std::function<void()> FResized;
};

// The borderless seek preview shown above the seek bar with the frame at the hovered time.
class TfrPreview : public QWidget {
public:
    TfrPreview(TPreviewHooks hooks, QSize clientSize);

    // Shows the frame at posMs; hides the window when the renderer shows none.
    void SeekTo(bool update, qint64 posMs);
    // Shows the window with its left edge from the cursor's x and its bottom edge at `bottom`.
    void ShowAt(int cursorX, int bottom, const QRect& monitor, const QRect& form);
    // One wheel notch while the wheel resizes the preview: the bottom edge stays, the width steps.
    void WheelResize(int wheelDelta, int cursorX);

    TVideoPanelPreview* pnPreview = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void CheckCursor();
    TPreviewHooks FHooks;
    QSize FClientSize;
    QTimer FLeaveCheck;
};

}  // namespace qv
