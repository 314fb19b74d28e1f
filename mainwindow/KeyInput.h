// The one road every key press of the main window takes: the running modes claim their keys first
// (speed play held by a mouse button, the directory panel, the expert keypad keys, the focused
// playlist), a few keys are fixed toggles (speed range, skin hot key, expert keys on and off, link
// monitoring, language reload), and every other key goes by its name to the key bindings.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include "core/ExpertKeys.h"
#include "core/SettingsSnapshot.h"

namespace qv {

// The directory panel's part in the key road; the panel owns its controls.
class TDirPanelKeys {
public:
    enum TControl { dcNone, dcFile1, dcKatalog1, dcKatalog2, dcDrive1, dcDrive2, dcFiltr1 };
    virtual ~TDirPanelKeys() = default;
    virtual bool DiskInDrive(QChar letter) const = 0;
    // Selects the drive of the letter and shows its folders.
    virtual void SelectDrive(QChar letter) = 0;
    virtual void SelectFilter(int index) = 0;
    virtual void SizePnDir() = 0;
    virtual void SizeFileMax() = 0;
    virtual bool Built() const = 0;
    // Its incremental search runs (its edit box has the text).
    virtual bool IncrementalSearch() const = 0;
    virtual void SearchNext(bool down) = 0;
    virtual TControl FocusedControl() const = 0;
};

// What the key road needs of the window and the program besides the expert keys' needs.
class TKeyInputHost : public TExpertHost {
public:
    virtual bool CommandsReady() const = 0;
    virtual int GetCommandID(const QString& keyName) const = 0;
    virtual void ProcessKey(const QString& keyName) = 0;
    virtual void ReloadSkin() = 0;
    // Reads the language file again, then the skin.
    virtual void ReloadLang() = 0;
    // The installed skins and the position of the current one in that list.
    virtual QStringList SkinList(int& current) const = 0;
    // The directory panel, while it takes the playlist's place and exists.
    virtual TDirPanelKeys* DirPanel() = 0;
    // The focused playlist grid handled the key (selection moves, Enter plays).
    virtual bool PlayGridKeyDown() = 0;
    // The position of a bookmark on the position bar; -1 for none or when the bar is disabled.
    virtual qint64 BookMark(int index) const = 0;
    virtual bool PositionBarEnabled() const = 0;
    virtual void SeekTo(qint64 ms) = 0;
    // Works the speed of a held-button speed play out again from where the pointer is.
    virtual void RecomputeSpeedRate() = 0;
    // Loads the expert keys' settings into the snapshot (they are kept only while the keys are on).
    virtual void LoadExpertSettings() = 0;
};

// Speed play started by holding a mouse button on the time line.
struct TSpeedHold {
    bool Down = false;                // flagDownSpeed: it runs
    bool Longirovanie = false;        // it goes on after the button is released (F10)
    bool LongirovanieSeting = false;  // the rate follows the pointer without a held button (F9)
};

// Virtual-key code and state of a key press.
struct TKeyPress {
    int Key = 0;  // virtual-key code
    TKeyShift Shift;
    QString Name;  // the key name bindings use ("Ctrl+Right")
};

class TKeyInput {
    TSettingsSnapshot& st;

public:
    // The snapshot the road reads and keeps up to date for the toggles it owns.
    explicit TKeyInput(TSettingsSnapshot& snapshot) : st(snapshot), Expert(snapshot) {}

    // Held-modifier flags, read by the wheel and the seek bar.
    bool GlobalShift = false, GlobalCtrl = false, GlobalAlt = false;
    bool AltIsPressed = false;  // the last key that reached the bindings had Alt held
    bool LWinPressed = false;
    TSpeedHold Speed;
    TExpertKeys Expert;

    // The key-down road; true when the key was consumed.
    bool KeyDown(const TKeyPress& press, TKeyInputHost& host);
    // Key release: keeps the held-modifier flags.
    void KeyUp(const TKeyPress& press, TKeyInputHost& host);
    // Forgets held modifiers and ends a held-button speed play (a dialog takes the keys, the program
    // lost the focus), so that nothing released meanwhile stays held.
    void ClsAltCtrlShift(TKeyInputHost& host);

private:
    enum TRoad { rdGoOn, rdEnd, rdConsume };
    TRoad SpeedHoldKeys(const TKeyPress& press, TKeyInputHost& host);
    TRoad DirPanelKeys(const TKeyPress& press, TKeyInputHost& host);
    void SkinHotKey(const TKeyPress& press, TKeyInputHost& host);
};

// The top of the held-button speed range of a key (F2 to F7), in tenths of normal speed; 0 for others.
int SpeedRangeOfKey(int key);

}  // namespace qv
