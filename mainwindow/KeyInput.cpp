/*
 * Decides what a pressed or released key does, and tells the caller whether the key was used up.
 * KeyDown walks through its handlers in a fixed order, from the keys of a held speed play to the
 * general bindings, and the first that takes the key ends the walk. The helpers answer with rdGoOn
 * to continue, rdConsume to stop with true or rdEnd to stop with false. Effects go through the
 * host, while the modifier flags and many settings are shared globals. KeyUp and ClsAltCtrlShift
 * bring the flags and the speed state back in line.
 */
#include "mainwindow/KeyInput.h"

#include "core/CmdExec.h"

#include "foundation/MultiLogEx.h"

namespace qv {

namespace {

// These are Windows virtual-key codes, in which digits and letters equal their characters; that is
// why keys are compared with '1' or 'A' below.
constexpr int kBackspace = 8, kEnter = 13, kShift = 16, kCtrl = 17, kAlt = 18;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr int kF9 = 120, kF10 = 121;
constexpr int kLWin = 91, kBracketRight = 221;

bool IsModifier(int key) {
    return key == kShift || key == kCtrl || key == kAlt;
}

}  // namespace

// The top speed is range / 10 + 1, so 150 gives x16. The result 0 means that the key chooses no
// range, and callers use it as that test.
int SpeedRangeOfKey(int key) {
    switch (key) {
        case 113:
            return 20;  // F2: up to x3
        case 114:
            return 70;  // F3: x8
        case 115:
            return 150;  // F4: x16
        case 116:
            return 310;  // F5: x32
        case 117:
            return 990;  // F6: x100
        case 118:
            return 1990;  // F7: x200
        default:
            return 0;
    }
}

TKeyInput::TRoad TKeyInput::SpeedHoldKeys(const TKeyPress& press, TKeyInputHost& host) {
    if (press.Key == kF9) {
        // While this is set, ClsAltCtrlShift clears the speed state without calling Play, so the
        // speed play goes on.
        Speed.LongirovanieSeting = !Speed.LongirovanieSeting;
        host.RecomputeSpeedRate();
        return rdConsume;
    }
    if (press.Key == kF10) {
        // This too keeps ClsAltCtrlShift from calling Play; the other flag is cleared so that its
        // early return is not taken.
        Speed.Longirovanie = true;
        Speed.LongirovanieSeting = false;
        return rdConsume;
    }
    const int range = SpeedRangeOfKey(press.Key);
    if (press.Key != kCtrl && press.Key != kAlt && range == 0)
        return rdGoOn;
    // Ctrl or Alt alone widen the range only while they are held; F2..F7 choose it for good.
    st.MaxSpeedMiddle = range ? range : 310;
    if (range)
        host.SetPrefText("Nastr.MaxSpeedMiddle", QString::number(range));
    host.RecomputeSpeedRate();
    return rdConsume;
}

TKeyInput::TRoad TKeyInput::DirPanelKeys(const TKeyPress& press, TKeyInputHost& host) {
    TDirPanelKeys* panel = host.DirPanel();
    if (!panel)
        return rdGoOn;
    const TKeyShift& sh = press.Shift;
    const int key = press.Key;
    const bool visible = host.PlayListVisible();
    // A letter without a drive is not taken here and continues through the tests below.
    if (sh.Ctrl && sh.Alt && sh.Shift && key >= 'A' && key <= 'Z' && visible &&
        panel->DiskInDrive(QChar(key))) {
        panel->SelectDrive(QChar(key));
        return rdEnd;
    }
    if (sh.Ctrl && sh.Shift && key >= '1' && key <= '5' && visible) {
        // Keys 1 to 5 become filters 0 to 4.
        panel->SelectFilter(key - '1');
        return rdEnd;
    }
    // Works while the panel is hidden as well, and does not return: the key goes on to the later
    // steps. With Ctrl and Shift together both sizes change.
    if (key == kBracketRight) {
        if (sh.Shift)
            panel->SizePnDir();
        if (sh.Ctrl)
            panel->SizeFileMax();
    }
    if (!panel->Built() || !visible)
        return rdGoOn;
    // During the search Up and Down move between the matches, and every key ends the walk here, so
    // typed letters do not start commands.
    if (panel->IncrementalSearch()) {
        if (key == kDown || key == kUp)
            panel->SearchNext(key == kDown);
        return rdEnd;
    }
    const TDirPanelKeys::TControl focus = panel->FocusedControl();
    // With the focus in one of the panel's controls these keys are left to it: rdEnd skips the
    // bindings and reports the key as not consumed.
    if (focus != TDirPanelKeys::dcNone && (key == kUp || key == kDown))
        return rdEnd;
    if (key == kEnter && !sh.Alt &&
        (focus == TDirPanelKeys::dcKatalog1 || focus == TDirPanelKeys::dcKatalog2))
        return rdEnd;
    if (key == kBackspace && (focus == TDirPanelKeys::dcFile1 || focus == TDirPanelKeys::dcKatalog2))
        return rdEnd;
    if (key == kLeft || key == kRight) {
        // Runs the binding directly and consumes the key even if it has none, so the panel's
        // controls do not act on it.
        host.ProcessKey(press.Name);
        return rdConsume;
    }
    return rdGoOn;
}

void TKeyInput::SkinHotKey(const TKeyPress& press, TKeyInputHost& host) {
    if (press.Shift.Alt || press.Shift.Ctrl) {
        int index = 0;
        const QStringList skins = host.SkinList(index);
        if (!skins.isEmpty()) {
            // Alt steps back and Ctrl forward; both together cancel out. The ends join: of 3
            // skins, index 2 goes on to 0, and index 0 goes back to 2.
            if (press.Shift.Alt)
                --index;
            if (press.Shift.Ctrl)
                ++index;
            if (index > skins.size() - 1)
                index = 0;
            if (index < 0)
                index = int(skins.size()) - 1;
            host.SetPrefText("FrontEnd.Skin", skins[index]);
        }
    }
    // Comes after the new name is stored. Without Alt or Ctrl, or with no skins listed, this is a
    // plain reload.
    host.ReloadSkin();
}

bool TKeyInput::KeyDown(const TKeyPress& press, TKeyInputHost& host) {
    const int key = press.Key;
    const TKeyShift& sh = press.Shift;
    dvdVolume = false;
    // 1. Keys of a held-button speed play.
    if (Speed.Down) {
        // Only rdConsume becomes true; rdEnd stops the walk as well but returns false.
        if (const TRoad road = SpeedHoldKeys(press, host); road != rdGoOn)
            return road == rdConsume;
    }
    // 2. Ctrl with F2..F7 chooses the speed range.
    if (sh.Ctrl && st.stGlobal && SpeedRangeOfKey(key)) {
        const int range = SpeedRangeOfKey(key);
        st.MaxSpeedMiddle = range;
        // A range of 20 is shown as 1x-3x.
        host.Info(host.LangText("OSD.RangeSpeed") + ": 1x-" + QString::number(range / 10 + 1) + "x");
        host.SetPrefText("Nastr.MaxSpeedMiddle", QString::number(range));
        return true;
    }
    // 3. The directory panel.
    if (st.stAdvDir) {
        if (const TRoad road = DirPanelKeys(press, host); road != rdGoOn)
            return road == rdConsume;
    }
    // 6. Held-modifier flags.
    if (!IsModifier(key))
        GlobalShift = GlobalAlt = GlobalCtrl = false;
    // The flags add up: Ctrl followed by Alt leaves both set, until another kind of key clears all
    // three above.
    GlobalShift = GlobalShift || key == kShift;
    GlobalCtrl = GlobalCtrl || key == kCtrl;
    GlobalAlt = GlobalAlt || key == kAlt;
    // 7. Expert keys on and off.
    if (st.stHotKeyEnableExpert != 0 && key == st.stHotKeyEnableExpert) {
        // There is no return here, so the same key still passes through the steps below with the
        // new setting in force.
        st.stExpertHotKey = !st.stExpertHotKey;
        host.SetPrefText("ExtHotKey.ExpertHotKey", st.stExpertHotKey ? "1" : "0");
        if (st.stExpertHotKey)
            host.LoadExpertSettings();
        host.Info(st.stExpertHotKey ? "HotKey Expert On" : "HotKey Expert Off");
    }
    // 8. The skin hot key.
    if (st.stSkinHotKeyEnable && key == st.stSkinHotKey) {
        SkinHotKey(press, host);
        return true;
    }
    // 9. The expert keypad keys.
    if (st.stExpertHotKey && Expert.AdvansedKey(key, sh, host))
        return true;
    // 10.
    AltIsPressed = sh.Alt;
    LWinPressed = key == kLWin;
    // 11. The focused playlist grid.
    if (host.PlayGridKeyDown())
        return true;
    // 12. The key bindings.
    if (!host.CommandsReady() || IsModifier(key) || press.Name.isEmpty())
        return false;
    bool consumed = false;
    if (key >= '1' && key <= '9' && st.stUseNumberBook && !sh.Shift && !sh.Ctrl && !sh.Alt &&
        host.PositionBarEnabled()) {
        // Keys 1 to 9 stand for bookmarks 0 to 8, and -1 means that none is set. The digit is
        // consumed even then, so a binding on it does not run.
        const qint64 pos = host.BookMark(key - '1');
        if (pos != -1)
            host.SeekTo(pos);
        consumed = true;
    } else if (host.GetCommandID(press.Name) >= 0) {
        host.ProcessKey(press.Name);
        // Consumed, so that a focused control does not act on it a second time.
        consumed = true;
    }
    // 13. and 14., after a binding of the same keys has run.
    if (sh.Ctrl && sh.Shift && key == 'U') {
        // Leaves consumed as it was, so the result still tells only whether a bookmark key or
        // binding took the key.
        st.stMonitoringUrls = !st.stMonitoringUrls;
        host.SetPrefText("Nastr.MonitoringUrls", st.stMonitoringUrls ? "1" : "0");
        host.Info(host.LangText(st.stMonitoringUrls ? "UrlOn" : "UrlOff"));
    }
    if (sh.Ctrl && sh.Shift && key == 'L')
        host.ReloadLang();
    return consumed;
}

void TKeyInput::ClsAltCtrlShift(TKeyInputHost& host) {
    GlobalShift = GlobalCtrl = GlobalAlt = false;
    if (Speed.LongirovanieSeting) {
        // Resets the whole speed state and returns before Play, so playback keeps its speed.
        Speed = {};
        return;
    }
    // Normal play resumes only if a held speed play is still running and was not set to stay on.
    if (Speed.Down && !Speed.Longirovanie && host.PlayerState() == psSpeedPlay)
        host.Play();
    Speed.Down = false;
}

void TKeyInput::KeyUp(const TKeyPress& press, TKeyInputHost& host) {
    const int key = press.Key;
    if (!IsModifier(key)) {
        // KeyDown cleared the flags for this key; the state that comes with its release sets those
        // still held again.
        GlobalAlt = press.Shift.Alt;
        GlobalCtrl = press.Shift.Ctrl;
        GlobalShift = press.Shift.Shift;
        return;
    }
    // The rate depends on Ctrl and Alt, so letting go of either means working it out anew.
    if (Speed.Down && (key == kCtrl || key == kAlt))
        host.RecomputeSpeedRate();
    if (key == kShift)
        GlobalShift = false;
    if (key == kCtrl)
        GlobalCtrl = false;
    if (key == kAlt)
        GlobalAlt = false;
}

}  // namespace qv
