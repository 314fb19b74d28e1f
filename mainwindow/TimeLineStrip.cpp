/*
 * Makes the strip a seek bar by filtering the mouse events of its three widgets. A left press or
 * double click seeks and starts a drag, moves seek on while the drag lasts, and a left release
 * ends it. All seeks go through SeekAt, which turns x into a media position and redraws the played
 * part.
 */
#include "mainwindow/TimeLineStrip.h"

#include <QMouseEvent>
#include <QWidget>

#include "mainwindow/MainForm.h"
#include "mainwindow/MainTimers.h"
#include "mainwindow/TimerSteps.h"
#include "playback/Player.h"

namespace qv {

TTimeLineStripMouse::TTimeLineStripMouse(TfrMain& form, QWidget* strip, QWidget* played, QWidget* rest)
    : QObject(strip), F(form), FStrip(strip), FPlayed(played) {
    // Without tracking, moves would arrive only with a button held, and plain hovering could not
    // reset the mouse time-out.
    for (QWidget* w : {strip, played, rest}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

bool TTimeLineStripMouse::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, e);
    auto* m = static_cast<QMouseEvent*>(e);
    // Both parts report in the strip's own coordinates, so a press on the rest counts from the start.
    const int x = static_cast<QWidget*>(watched)->mapTo(FStrip, m->position().toPoint()).x();
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m->button() != Qt::LeftButton)
                return false;
            FDragging = true;
            FLastX = -1;
            SeekAt(x);
            return true;
        case QEvent::MouseMove:
            F.Timers().ResetMouseTimeOut();
            // Purely vertical movement leaves x unchanged and causes no new seek.
            if (FDragging && x != FLastX)
                SeekAt(x);
            return FDragging;
        default:
            if (m->button() != Qt::LeftButton)
                return false;
            FDragging = false;
            return true;
    }
}

void TTimeLineStripMouse::SeekAt(int x) {
    FLastX = x;
    if (F.Playback().LoadedFileName().isEmpty() || !F.Player())
        return;
    const qint64 length = F.Playback().Duration();
    const qint64 target = TimeLineSeekTarget(x, FStrip->width(), length);
    // A negative target means that the length or the strip's width is not known yet.
    if (target < 0)
        return;
    F.Playback().SeekTo(target);
    // The played part follows the pointer at once instead of waiting for a later position update.
    FPlayed->setFixedWidth(TimeLineLeftWidth(FStrip->width(), target, length));
}

}  // namespace qv
