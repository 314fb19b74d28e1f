// The main window's hints: shown or not as the preferences say, after their pause and for their time;
// over the control panel and the playlist's button bar in the skin's hint colours, and naming the
// volume over the volume bar.
#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

namespace qv {

struct THintSettings {
    bool Show = true;
    int PauseMs = 500;  // before a hint shows
    int HideMs = 5000;  // how long it stays
};

struct THintLook {
    QString Text;
    bool SkinColors = false;  // the skin's hint background and font colours
};

// The text and colours of the hint of widget w, whose own hint is text. Parts of the control panel and
// of the playlist's button bar take the skin's colours; the volume bar's hint is the language's
// volume text.
THintLook HintFor(const QWidget* w, const QString& text, const std::function<QString(const QString&)>& lang);

// A hint's picture marks "<img>N</img>" (0 the left mouse button, 1 the right one) made into pictures
// the hint window shows: the skin's when it gives both, else the program's own.
QString RichHintText(const QString& text, const QImage& left, const QImage& right);
// The program's own picture of a mouse with its left (0) or right (1) button marked.
QImage DefaultHintImage(int index);

class TMainHints : public QObject {
public:
    using TLang = std::function<QString(const QString&)>;
    // Hints of the widgets inside window are handled; lang gives language texts.
    TMainHints(QWidget* window, TLang lang);
    ~TMainHints() override;

    void Apply(const THintSettings& settings);
    // The skin's mouse-button pictures (both null: the program's own).
    void SetImages(const QImage& left, const QImage& right);
    const THintSettings& Settings() const { return FSettings; }
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ShowPending();

    QWidget* FWindow;
    TLang FLang;
    THintSettings FSettings;
    QTimer FPause;
    QPointer<QWidget> FPendingWidget;
    QPoint FPendingPos;
    QImage FLeft, FRight;
};

}  // namespace qv
