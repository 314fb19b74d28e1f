// The settings entries of the quick menus: how files open and similar files are searched, the audio
// skin and playlist synchronisation ("Search"), key-frame and keyboard seeking ("Frame"), session zoom,
// aspect ratio, the global mouse-area mode and the window place after opening ("Original"), and the
// wheel functions, fast opening and the hidden-settings editor ("Mouse"). Each entry carries its
// number; a click writes the preferences and the snapshot fields that follow them.
#pragma once

#include <QString>

namespace qv {

class TCorePrefs;
struct TSettingsSnapshot;

// What the entries need of the main window.
class TQuickSettingsHost {
public:
    virtual ~TQuickSettingsHost() = default;
    virtual TCorePrefs& Prefs() = 0;
    virtual TSettingsSnapshot& Snapshot() = 0;
    // The media loaded has a picture.
    virtual bool MediaHasVideo() const = 0;
    // The skin worn now, and loading the one "FrontEnd.Skin" names.
    virtual QString LoadedSkin() const = 0;
    virtual void ReloadSkin() = 0;
    // The look the window wears: 0 video, 1 audio.
    virtual void SetVisualMode(int mode) = 0;
    virtual bool PlayListVisible() const = 0;
    virtual bool FullScreen() const = 0;
    virtual int WindowWidth() const = 0;
    // The window's width beside the video panel's.
    virtual int VideoWidthMargin() const = 0;
    virtual int PlayListWidth() const = 0;
    virtual void SetPlayListWidth(int width) = 0;
    // The mouse-area settings again, and the zone frame hidden when it shows.
    virtual void LoadAreaSettings() = 0;
    virtual void HideZoneFrame() = 0;
    virtual void UpdateSettings() = 0;
    // Opens the playing media again where it is, paused or playing as it was.
    virtual void ReloadMediaInPlace() = 0;
    // The hidden-settings editor; true when it changed the preferences.
    virtual bool OpenHiddenSettings() = 0;
    // Closes the main window, so that the program ends and starts again.
    virtual void CloseForRestart() = 0;
};

// The entries' work by their number.
class TQuickSettings {
public:
    explicit TQuickSettings(TQuickSettingsHost& host) : Host(host) {}
    void Search(int helpContext);
    void Frame(int helpContext);
    void Original(int helpContext);
    void Mouse(int helpContext);

private:
    void SwitchAudioSkin();
    void WearSkin(const QString& skin);

    TQuickSettingsHost& Host;
};

class TFullPopupMenu;
class TMenuItem;

// The click handlers of the four menu families: the entry's work, then the menu's use ends.
void OnItemClickSearch(TFullPopupMenu& m, TMenuItem& item);
void OnItemClickFrame(TFullPopupMenu& m, TMenuItem& item);
void OnItemClickORIGINAL(TFullPopupMenu& m, TMenuItem& item);
void OnItemClickMouse(TFullPopupMenu& m, TMenuItem& item);

}  // namespace qv
