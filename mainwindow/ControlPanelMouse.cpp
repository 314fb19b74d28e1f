/*
 * Turns mouse presses on the control panel, the skin's texts and the caption bar into window
 * actions. Press gathers the facts of one press, ControlPress decides from them alone, and Press
 * then carries out the decision, so the rules can be followed without a window. The ticker and
 * skin switches change the snapshot and the preferences together before the window is told.
 */
#include "mainwindow/ControlPanelMouse.h"

#include <QMouseEvent>

#include "core/CmdCodes.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/MainTicks.h"
#include "mainwindow/WindowDrag.h"
#include "skin/OptiText.h"
#include "skin/SkinState.h"

namespace qv {

// Depends on nothing but its input and changes nothing; a button with no rule returns the
// defaults, which do nothing.
TControlPress ControlPress(const TControlPressInput& in) {
    TControlPress press;
    switch (in.Button) {
        case TControlPressInput::Left:
            press.DragWindow = true;
            press.ToggleTicker = in.OnTitleText && in.Ctrl;
            break;
        case TControlPressInput::Right:
            // The skin switch wins over the extension switch. Off the panel with both set, only
            // the skin changes and the menu stays shut; on the panel the extension column toggles
            // and the menu still opens.
            if (!in.OnControlPanel && in.SkinDouble && !in.AudioListSkin) {
                press.SwitchSkin = press.NoMenu = true;
            } else if (in.ExtensionSwitch) {
                press.SwitchExtension = true;
                press.NoMenu = !in.OnControlPanel;
            }
            break;
        case TControlPressInput::Middle:
            press.Command = in.OnControlPanel ? QVC_WINDOW_FULLSCREEN : QVC_WINDOW_PLAYLIST;
            break;
        case TControlPressInput::Other:
            break;
    }
    return press;
}

namespace {

TControlPressInput::TButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return TControlPressInput::Left;
        case Qt::RightButton:
            return TControlPressInput::Right;
        case Qt::MiddleButton:
            return TControlPressInput::Middle;
        default:
            return TControlPressInput::Other;
    }
}

}  // namespace

TControlPanelMouse::TControlPanelMouse(TControlPanelWindow& window, TRoles roles, TCorePrefs* (*prefs)())
    : Window(window), Roles(roles), Prefs(prefs) {}

void TControlPanelMouse::ControlMouseMove(QWidget*, QMouseEvent* e) {
    // A move event carries no button of its own, so the held buttons are tested instead.
    if (e->buttons() & Qt::LeftButton)
        Window.MoveWindowDrag(e->globalPosition().toPoint());
}

void TControlPanelMouse::ControlMouseUp(QWidget*, QMouseEvent*) {
    Window.EndWindowDrag();
}

void TControlPanelMouse::Press(QWidget* sender, QMouseEvent* e) {
    DisableMouseHide = false;
    Window.ResetMouseTimeOut();
    const TSettingsSnapshot& st = Roles.Settings.Snapshot();
    // Null when the sender is not a skin text, and OnTitleText is then false.
    const auto* text = qobject_cast<const TOptiText*>(sender);
    TControlPressInput in;
    in.Button = ButtonOf(e->button());
    in.Ctrl = e->modifiers().testFlag(Qt::ControlModifier);
    in.OnControlPanel = sender == Window.ControlPanel();
    in.OnTitleText = text && text->Txt.contains(QLatin1String("{TITLE}"));
    in.SkinDouble = st.stEnableSkinDouble;
    in.AudioListSkin =
        st.stMinAudioList && SkinState::Get().SkinName.compare(st.stSkinA, Qt::CaseInsensitive) == 0;
    in.ExtensionSwitch = st.stPL_EnableExt;
    const TControlPress press = ControlPress(in);
    if (press.DragWindow)
        Window.DragWindow(e->globalPosition().toPoint());
    if (press.ToggleTicker)
        TogglePathTicker();
    if (press.SwitchSkin)
        SwitchDoubleSkin();
    if (press.SwitchExtension)
        Window.ToggleExtensionColumn();
    // Set during the press, ahead of the context menu that the right click would bring up.
    if (press.NoMenu)
        SkinState::Get().OffPopup = true;
    // Zero stands for no command.
    if (press.Command) {
        Log("pnControlMouseDown: " + (sender ? sender->objectName() : QString()));
        Window.PostCommand(press.Command);
    }
}

void TControlPanelMouse::TogglePathTicker() {
    // Fetched at each use, because the preferences may not exist yet; then neither the snapshot
    // nor the window changes.
    TCorePrefs* prefs = Prefs();
    if (!prefs)
        return;
    TSettingsSnapshot& st = Roles.Settings.Snapshot();
    st.stPathTicker = !st.stPathTicker;
    prefs->WriteBool("Nastr.PathTicker", st.stPathTicker);
    Window.SetTickerMoves(st.stPathTicker);
    SkinState::Get().startChar = st.stPathTicker ? 1 : 0;
    Roles.Window.SetCaption(QString());
    Window.WakeTicks();
}

// The skin's controls may be the ones pressed: the skin goes after the press ends. A skin that is not
// there would leave the built-in look in its place and be stored as the one worn: the window stays.
void TControlPanelMouse::SwitchDoubleSkin() {
    TCorePrefs* prefs = Prefs();
    if (!prefs)
        return;
    TSettingsSnapshot& st = Roles.Settings.Snapshot();
    // Any number other than 1 leads to 1, so an unexpected stored value falls back to the first
    // skin.
    const int next = st.stNumActiveSkin == 1 ? 2 : 1;
    const QString skin = next == 1 ? st.stSkinV : st.stSkinDouble;
    if (!Window.SkinInstalled(skin)) {
        Log("SwitchDoubleSkin: the skin is not installed: " + skin);
        return;
    }
    st.stNumActiveSkin = next;
    prefs->WriteInteger("Nastr.Skin.NumActiveSkin", st.stNumActiveSkin);
    StoreSetting(*prefs, "FrontEnd.Skin", st.stSkin, skin);
    // Queued on the window's event loop, so the pressed control is not destroyed inside its own
    // handler. Qt drops the call if the context object is gone, but this object must live until it
    // runs.
    QMetaObject::invokeMethod(
        &Window.Context(),
        [this] {
            SkinState::Get().LiteReload = true;
            const bool reloaded = Window.ReloadSkin();
            // Lowered straight after the reload, whether or not it succeeded, so later reloads are
            // not treated as light ones.
            SkinState::Get().LiteReload = false;
            // The grid reads its compact height by key, as it does its other settings.
            if (reloaded && Roles.Settings.Snapshot().stCompactHeight)
                Roles.ListView.PlSettingsRead();
        },
        Qt::QueuedConnection);
}

}  // namespace qv
