// Presses on the control panel, the skin's texts and the caption bar: the window drag, the title
// ticker, the right click's skin and extension-column switches, the middle click's full screen or
// playlist. TControlPanelMouse owns no state: it switches the title ticker and the second skin in the
// settings and the preferences, and asks the window for the rest. It is the skin's pointer role.
#pragma once

#include "core/CoreHost.h"
#include "skin/SkinPointerRole.h"

class QMouseEvent;
class QObject;
class QPoint;
class QString;
class QWidget;

namespace qv {

struct TControlPressInput {
    enum TButton { Left, Right, Middle, Other };
    TButton Button = Left;
    bool Ctrl = false;
    bool OnControlPanel = false;   // the press is on the control panel itself (not its texts or the caption)
    bool OnTitleText = false;      // on a skin text whose template shows the title
    bool SkinDouble = false;       // a second skin is set ("Nastr.Skin.SkinDouble")
    bool AudioListSkin = false;    // the minimal audio list with the audio skin worn
    bool ExtensionSwitch = false;  // "Nastr.Pl.EnableExt"
};

struct TControlPress {
    bool DragWindow = false;
    bool ToggleTicker = false;
    bool SwitchSkin = false;
    bool SwitchExtension = false;
    bool NoMenu = false;  // the context menu of this right click does not open
    int Command = 0;
};

TControlPress ControlPress(const TControlPressInput& in);

// What the presses need of the main window.
class TControlPanelWindow {
public:
    virtual ~TControlPanelWindow() = default;
    // The window; the skin switches after the press ends, on its event loop.
    virtual QObject& Context() = 0;
    virtual QWidget* ControlPanel() = 0;
    // A press starts the pointer's idle time again.
    virtual void ResetMouseTimeOut() = 0;
    // A drag of the window from the pointer at globalPos; its moves, and its end.
    virtual void DragWindow(const QPoint& globalPos) = 0;
    virtual void MoveWindowDrag(const QPoint& globalPos) = 0;
    virtual void EndWindowDrag() = 0;
    // The ticks move the title ticker or leave it.
    virtual void SetTickerMoves(bool on) = 0;
    virtual void WakeTicks() = 0;
    virtual void ToggleExtensionColumn() = 0;
    virtual bool SkinInstalled(const QString& name) const = 0;
    // Loads the worn skin again; false when no core runs to load it.
    virtual bool ReloadSkin() = 0;
    virtual void PostCommand(int code) = 0;
};

class TControlPanelMouse : public TSkinPointerRole {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TWindowRole& Window;
        TListViewRole& ListView;
    };
    // prefs gives the running preferences, or null before they exist.
    TControlPanelMouse(TControlPanelWindow& window, TRoles roles, TCorePrefs* (*prefs)());

    // A press on the control panel, one of the skin's texts or the caption bar.
    void Press(QWidget* sender, QMouseEvent* e);
    // TSkinPointerRole: a press on the caption bar or a skin's text is a press here; a move with the left
    // button held drags the window.
    void ControlMouseDown(QWidget* sender, QMouseEvent* e) override { Press(sender, e); }
    void ControlMouseMove(QWidget* sender, QMouseEvent* e) override;
    void ControlMouseUp(QWidget* sender, QMouseEvent* e) override;
    void ResetMouseTimeOut() override { Window.ResetMouseTimeOut(); }

    // The title ticker moves or stands ("Nastr.PathTicker").
    void TogglePathTicker();
    // The other of the two skins is worn ("Nastr.Skin.NumActiveSkin").
    void SwitchDoubleSkin();

private:
    TControlPanelWindow& Window;
    TRoles Roles;
    TCorePrefs* (*Prefs)();
};

}  // namespace qv
