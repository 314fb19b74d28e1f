/*
 * Runs the notification area icon: it draws the picture, shows tips and balloons, and turns clicks
 * and wheel turns into calls on the host. Qt's activation signal enters at OnActivated, goes to
 * one handler per kind of click and, except for the context menu, ends in Tray_DoAction. A single
 * left click normally waits on tmrTrayDblClickIdent, so that a double click can replace it. The
 * icon object is created on first need and is only hidden, not destroyed, when removed.
 */
#include "mainwindow/TrayIcon.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWheelEvent>

#include "core/CmdCodes.h"

namespace qv {

QString TrayTip(const QString& text) {
    return text.left(63);
}

TTrayIcon::TTrayIcon(TTrayHost& host) : Host(host) {
    // A single click's action runs when these 400 ms pass without a second click.
    tmrTrayDblClickIdent.setInterval(400);
    tmrTrayDblClickIdent.setSingleShot(true);
    connect(&tmrTrayDblClickIdent, &QTimer::timeout, this, [this] { Tray_DoAction(0); });
}

TTrayIcon::~TTrayIcon() = default;

QIcon TTrayIcon::TrayPicture() {
    QIcon icon;
    // Each size is painted on its own instead of scaled, so small icons stay sharp. Shapes are
    // fractions of the size: at 32 the triangle's tip is at 24.32, 16.
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        QLinearGradient fill(0, 0, 0, s);
        fill.setColorAt(0, QColor(0x3c, 0x8d, 0xd8));
        fill.setColorAt(1, QColor(0x1b, 0x4f, 0x8a));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.22, s * 0.22);
        QPainterPath play;
        play.moveTo(s * 0.36, s * 0.26);
        play.lineTo(s * 0.76, s * 0.5);
        play.lineTo(s * 0.36, s * 0.74);
        play.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(play);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QSystemTrayIcon* TTrayIcon::Icon() {
    // Signals and the event filter are attached just once, with the creation. Both AddTrayIcon and
    // SetWheelHook come through here, so the wheel may be hooked before the icon is shown.
    if (!FIcon) {
        FIcon = std::make_unique<QSystemTrayIcon>(TrayPicture());
        connect(FIcon.get(), &QSystemTrayIcon::activated, this, &TTrayIcon::OnActivated);
        connect(FIcon.get(), &QSystemTrayIcon::messageClicked, this, [this] { Host.BalloonClicked(); });
        FIcon->installEventFilter(this);
    }
    return FIcon.get();
}

void TTrayIcon::AddTrayIcon(const QString& tip) {
    Icon();
    RefreshTrayIcon(tip);
    FIcon->show();
    FVisible = true;
}

void TTrayIcon::DeleteTrayIcon() {
    if (FIcon)
        FIcon->hide();
    FVisible = false;
}

void TTrayIcon::RefreshTrayIcon(const QString& tip) {
    // The shortened tip is kept even without an icon; AddTrayIcon creates the icon first, so its
    // tip does reach it.
    FTip = TrayTip(tip);
    if (FIcon)
        FIcon->setToolTip(FTip);
}

void TTrayIcon::ShowBalloonTrayTip(const QString& title, const QString& body) {
    // A balloon asked for while the icon is hidden is dropped, not queued. Title and body are cut
    // to 63 and 255 characters, and it asks for four seconds on screen.
    if (FIcon && FVisible)
        FIcon->showMessage(title.left(63), body.left(255), QSystemTrayIcon::Information, 4000);
}

// The notification area hands the wheel turned over the icon to the icon object as a wheel event.
bool TTrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FIcon.get() || event->type() != QEvent::Wheel)
        return QObject::eventFilter(watched, event);
    if (FWheelHook) {
        const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
        // A turn without a vertical part counts by its horizontal one. The loop works towards zero
        // from either side, so -2 notches give two calls with false.
        int notches = FNotches.Add(delta.y() != 0 ? delta.y() : delta.x());
        for (; notches != 0; notches += notches > 0 ? -1 : 1)
            Host.TrayWheel(notches > 0);
    }
    // Wheel events over the icon are consumed even while the hook is off.
    return true;
}

bool TTrayIcon::SetWheelHook() {
    Icon();
    FWheelHook = true;
    FNotches.Reset();
    return true;
}

void TTrayIcon::RemoveWheelHook() {
    FWheelHook = false;
}

int TrayWheelCommand(int mode, bool up) {
    switch (mode) {
        case 0:
            return up ? QVC_SOUND_VOLUME_INC : QVC_SOUND_VOLUME_DEC;
        case 1:
            return up ? QVC_SEEK_FORWARD : QVC_SEEK_BACKWARD;
        case 2:
            return up ? QVC_PLAYBACK_SPEED_PLAY_UP : QVC_PLAYBACK_SPEED_PLAY_DN;
        default:
            // Other modes have no command, which 0 stands for.
            return 0;
    }
}

void TTrayIcon::OnActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            LeftDown();
            break;
        case QSystemTrayIcon::DoubleClick:
            LeftDoubleClick();
            break;
        case QSystemTrayIcon::MiddleClick:
            MiddleClick();
            break;
        case QSystemTrayIcon::Context:
            RightClick(QCursor::pos());
            break;
        default:
            break;
    }
}

void TTrayIcon::LeftDown() {
    ReadActions();
    // Choice 5 gives the double click no action, so there is nothing to wait for and the single
    // click acts immediately.
    if (TrayLDC == 5) {
        Tray_DoAction(0);
        return;
    }
    // Some notification areas report a double click as two single ones: the second within the
    // wait counts as the double click.
    if (tmrTrayDblClickIdent.isActive()) {
        // The first click starts the wait; a second one 200 ms later finds it active and becomes
        // the double click, while one after 500 ms finds it over and starts a new wait.
        LeftDoubleClick();
        return;
    }
    tmrTrayDblClickIdent.start();
}

void TTrayIcon::LeftDoubleClick() {
    ReadActions();
    // Where the platform reports a click and then a double click, the click has already started
    // the wait. Stopping it keeps the single action from running as well.
    tmrTrayDblClickIdent.stop();
    // Comes before the action, because the action may itself make the opposite call with true,
    // which has to be the last one.
    Host.DelayedToggleMinimize(false);
    Tray_DoAction(1);
}

void TTrayIcon::MiddleClick() {
    ReadActions();
    Tray_DoAction(2);
}

void TTrayIcon::RightClick(const QPoint& globalPos) {
    Host.TrayPopup(globalPos);
}

void TTrayIcon::Tray_DoAction(int btn) {
    // Whichever button acts, a single click still waiting is dropped, so a middle click soon after
    // a left one runs just its own action.
    tmrTrayDblClickIdent.stop();
    const int action = btn == 0 ? TrayLC : btn == 1 ? TrayLDC : TrayMID;
    switch (action) {
        case 0:
            // Only the single left click is held back while the settings dialog is open; the
            // double and middle clicks toggle regardless.
            if (btn != 0) {
                Host.DelayedToggleMinimize(true);
            } else if (!Host.SettingsDialogVisible()) {
                // With no double-click action to wait for, the window toggles directly; otherwise
                // the delayed toggle is used, which LeftDoubleClick addresses with false.
                if (TrayLDC > 4)
                    Host.ToggleMinimize();
                else
                    Host.DelayedToggleMinimize(true);
            }
            break;
        case 1:
            Host.Cmd(QVC_PLAYBACK_STOP_PLAY);
            break;
        case 2:
            Host.Cmd(QVC_PLAYLIST_NEXT);
            break;
        case 3:
            Host.Cmd(QVC_PLAYLIST_PREV);
            break;
        case 4:
            Host.Cmd(QVC_SOUND_MUTE);
            break;
        default:
            break;
    }
}

}  // namespace qv
