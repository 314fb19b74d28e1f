// The player's icon in the notification area: its tip, its balloon, and its clicks turned into the
// configured actions ("FrontEnd.Tray.Left", "FrontEnd.Tray.LeftDbl", "FrontEnd.Tray.Middle").
#pragma once

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>
#include <memory>
#include "foundation/MultiLogEx.h"
#include "foundation/NotBuilt.h"
#include "mainwindow/MouseWheel.h"

namespace qv {

// What the tray asks of the main window.
class TTrayHost {
public:
    virtual ~TTrayHost() = default;
    virtual void Log(const QString& line) { ::Log(line); }
    virtual void Cmd(int code) = 0;
    virtual void ToggleMinimize() = 0;
    // Asks the interface tick to toggle the window shortly (a click that may still become a double).
    virtual void DelayedToggleMinimize(bool on) = 0;
    virtual bool SettingsDialogVisible() const = 0;
    // A right click: the main window comes forward and its context menu pops up at the point.
    virtual void TrayPopup(const QPoint& globalPos) = 0;
    virtual void BalloonClicked() = 0;
    // One notch of the wheel turned over the icon (up: away from the user).
    virtual void TrayWheel(bool up) = 0;
    // The click actions as the preferences now set them; the icon keeps its own without an answer.
    virtual void ReadActions(int& /*left*/, int& /*leftDbl*/, int& /*middle*/) const {
        NotBuilt(QStringLiteral("TTrayHost::ReadActions"));
    }
};

// The tip: the first 63 characters of the text.
QString TrayTip(const QString& text);

// The command of one wheel notch over the icon by "FrontEnd.Tray.Middle_Wheel": 0 the volume, 1 a seek,
// 2 the speed-play rate; 0 (none) for 3 and any other mode.
int TrayWheelCommand(int mode, bool up);

class TTrayIcon : public QObject {
public:
    explicit TTrayIcon(TTrayHost& host);
    ~TTrayIcon() override;

    void AddTrayIcon(const QString& tip);
    void DeleteTrayIcon();
    void RefreshTrayIcon(const QString& tip);
    void ShowBalloonTrayTip(const QString& title, const QString& body);
    bool Visible() const { return FVisible; }
    QString Tip() const { return FTip; }

    // The clicks as the notification area reports them.
    void LeftDown();
    void LeftDoubleClick();
    void MiddleClick();
    void RightClick(const QPoint& globalPos);
    // Btn: 0 single left click, 1 left double click, 2 middle click.
    void Tray_DoAction(int btn);

    // The wheel hook: while it is set, the wheel turned over the icon reaches the host a notch at a time.
    bool SetWheelHook();
    void RemoveWheelHook();
    bool WheelHooked() const { return FWheelHook; }
    // The icon object the notification area talks to (made on first need).
    QSystemTrayIcon* Icon();

    int TrayLC = 0, TrayLDC = 5, TrayMID = 4;
    QTimer tmrTrayDblClickIdent;

    // The icon's picture, drawn here.
    static QIcon TrayPicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnActivated(QSystemTrayIcon::ActivationReason reason);
    void ReadActions() { Host.ReadActions(TrayLC, TrayLDC, TrayMID); }
    TTrayHost& Host;
    std::unique_ptr<QSystemTrayIcon> FIcon;
    QString FTip;
    bool FVisible = false;
    bool FWheelHook = false;
    TWheelNotches FNotches;
};

}  // namespace qv
