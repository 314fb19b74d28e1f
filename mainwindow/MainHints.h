// The main window's hints: shown or not as the preferences say, after their pause and for their time,
// in the hint window. Over the control panel and the playlist's button bar they take the skin's hint
// colours; a command's hint names the key bound to it, and the volume bar's hint the volume.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "foundation/HintWindow.h"

class QWidget;

namespace qv {

struct THintSettings {
    bool Show = true;
    int PauseMs = 500;  // before a hint shows
    int HideMs = 5000;  // how long it stays
};

// What a hint's text is made of.
struct THintSources {
    std::function<QString(const QString&)> Lang;
    std::function<QString(int)> CommandKey;  // the key bound to a command; empty when none
    std::function<QString()> PlayingTitle;
    std::function<int()> Volume;
};

struct THintLook {
    QString Text;
    bool SkinColors = false;  // the skin's hint background, frame and font colours
};

// The text and colours of the hint of widget w, whose own hint is hint: a language key of a command's
// hint becomes its text followed by the command's key in brackets; "!SYS_PLAYING_TITLE!" the playing
// title, the volume bar's hint the volume. Parts of the control panel and of the playlist's button
// bar, and hints of commands, take the skin's colours.
THintLook HintFor(const QWidget* w, const QString& hint, const THintSources& sources);

// The program's own picture of a mouse with its left (0) or right (1) button marked.
QImage DefaultHintImage(int index);

class TMainHints : public QObject {
public:
    // Hints of the widgets inside window are handled.
    TMainHints(QWidget* window, THintSources sources);
    ~TMainHints() override;

    void Apply(const THintSettings& settings);
    // The skin's mouse-button pictures (both null: the program's own).
    void SetImages(const QImage& left, const QImage& right);
    const THintSettings& Settings() const { return FSettings; }
    // The hint window; null before the first hint.
    TQVHintWindow* Window() const { return FHintWnd.get(); }
    bool eventFilter(QObject* watched, QEvent* e) override;
    // The hint of w shows now at the pointer's place.
    void ShowFor(QWidget* w, const QPoint& globalPos);
    void Hide();

private:
    void ShowPending();
    TVsHint Look(bool skinColors) const;

    QWidget* FWindow;
    THintSources FSources;
    THintSettings FSettings;
    QTimer FPause, FHide;
    QPointer<QWidget> FPendingWidget;
    QPoint FPendingPos;
    QImage FLeft, FRight;
    std::unique_ptr<TQVHintWindow> FHintWnd;
};

}  // namespace qv
