// The settings page base: what every page of the settings dialog is to the dialog (two reload flags,
// the expert flag and the page operations), and the one road by which a page reads and writes the
// preference store and reaches the running program.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace qv {

class TCorePrefs;
struct TSettingsSnapshot;

// Where a key routed to the global-keys page came from.
enum TGlobalKeysDestination { GKD_Both = 0, GKD_Keyboard = 1, GKD_MMKeys = 2 };

// A sound output device: the name the renderer module knows it by and the text the user sees.
struct TSoundDeviceEntry {
    QString Name, Description;
};

// The on-screen display's colours in the stored form: text, background, shadow, outline.
struct TOsdColors {
    quint32 Font = 0, Background = 0, Shadow = 0, Outline = 0;
};

// What the settings dialog and its pages need of the running program. The main window implements it;
// tests use a fake.
class TConfigHost {
public:
    virtual ~TConfigHost() = default;

    // ---- Preferences, texts, folders (folders end with '/') ----
    virtual TCorePrefs& Prefs() = 0;
    virtual QString Text(const QString& key) const = 0;
    virtual QString ProgramFolder() const = 0;
    virtual QString PrefsFolder() const = 0;
    // The per-user folder the preferences live in when the program is not portable.
    virtual QString UserDataFolder() const = 0;
    // The user's pictures folder.
    virtual QString PicturesFolder() const = 0;
    // The preference file in use, and a save of the store into it (or another file) as the user's
    // settings; false when nothing was written.
    virtual QString PrefsFile() const = 0;
    virtual bool SavePrefsTo(const QString& fileName) = 0;
    bool SavePrefs() { return !PrefsFile().isEmpty() && SavePrefsTo(PrefsFile()); }
    // The preference file in use goes aside as "<name>.bak" (older backups kept): the next start makes
    // the built-in defaults, with what is changed after this laid over them; the settings of this run are
    // not saved again. False when it stays (the folder is read-only).
    virtual bool ResetPrefs() = 0;
    // From now on the store is saved into this file (after a storage move).
    virtual void SetPrefsFile(const QString& fileName) = 0;

    // ---- The running program ----
    // Copies the preferences into the settings snapshot.
    virtual void UpdateSettings() = 0;
    virtual void ReloadLang() = 0;
    // The caption and the taskbar buttons again.
    virtual void RefreshCaption() = 0;
    virtual bool MainWindowOnTop() const = 0;
    virtual QRect MainWindowGeometry() const = 0;
    virtual bool MediaLoaded() const = 0;
    virtual void StopLogging() = 0;
    // The CPU usage in the caption: its timer runs or stops.
    virtual void SetCPUUsageShown(bool on) = 0;
    virtual void HideBatteryIndicator() = 0;
    // The playlist's bookmark-tree button follows "Playlist.ShowBookmarks".
    virtual void SetBookmarksButton(bool down) = 0;
    // The skin's playlist colours (a column of pixels) and its playlist font; empty without a skin.
    virtual QImage PlaylistSkinColors() = 0;
    virtual QString PlaylistSkinFont() = 0;
    // The playlist, its grid and its panel take the stored look again.
    virtual void ApplyPlaylistLook() = 0;
    // The main window's settings snapshot, as the last UpdateSettings made it.
    virtual const TSettingsSnapshot& Snapshot() const = 0;
    // The skin "FrontEnd.Skin" names, loaded again (the logo shown or hidden).
    virtual void ReloadSkin() = 0;
    // The skin the window wears now.
    virtual QString LoadedSkin() const = 0;
    // A web address (http or https only) in the browser.
    virtual void OpenWebAddress(const QString& url) = 0;
    // The main window's hints on or off.
    virtual void SetHintsShown(bool on) = 0;
    // The thin time line's two parts recoloured at once (stored colours).
    virtual void SetThinTimeLineColors(quint32 left, quint32 right) = 0;
    // The idle picture of the video panel drawn again.
    virtual void RedrawIdlePicture() = 0;
    // The window's look follows the audio-skin switch and the audio skin as stored now.
    virtual void ApplyAudioSkin() = 0;
    // The playing video takes the stored aspect ratio again, and the on-screen text goes.
    virtual void ApplyAspectRatio() = 0;
    // The on-screen display takes the stored settings again.
    virtual void ApplyOsdSettings() = 0;
    // The loaded file's subtitles take the stored settings; the position and duration texts start or stop.
    virtual void ApplySubtitleSettings(bool showPosDurInfo) = 0;
    // The colours the on-screen display would use with or without the skin's, as the store holds the rest.
    virtual TOsdColors OsdColors(bool useSkinColor) = 0;
    // The subtitle folders and the preferred subtitle languages; true when the list changed.
    virtual bool EditSubtitleFolders(QWidget* parent);
    virtual bool EditSubtitleLanguages(QWidget* parent);
    // The disc languages and the sound output devices the renderer module knows.
    virtual QStringList DvdLanguageNames() = 0;
    virtual QList<TSoundDeviceEntry> SoundDevices() = 0;
    // The volume limits of the running player: boost on or off, the largest volume (%) and boost (dB x 10).
    virtual bool BoostEnabled() const = 0;
    virtual void ApplyVolumeLimits(bool boost, int maxVolume, int maxBoost) = 0;
    // The preferred audio languages and the external audio folders; true when the list changed.
    virtual bool EditAudioLanguages(QWidget* parent) = 0;
    virtual void EditExternalAudioFolders(QWidget* parent) = 0;

    // ---- The desktop ----
    virtual void ShowInFileManager(const QString& path) = 0;
    virtual void OpenFolder(const QString& folder) = 0;
    // Empty when cancelled.
    virtual QString AskSaveFile(QWidget* parent, const QString& title, const QString& fileName,
                                const QString& filter) = 0;
    virtual QString AskOpenFile(QWidget* parent, const QString& title, const QString& fileName,
                                const QString& filter) = 0;
    virtual void Message(QWidget* parent, const QString& text) = 0;
    virtual bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
};

// What the pages of one dialog share with it and with each other.
struct TConfigState {
    // The decoder page's signatures of its switches when it read and when it applied them.
    QString DecoderStatusIn, DecoderStatusOut;
    // 1 when a page stored another language.
    int FlagChangeLan = 0;
    // "Nastr.ShowExpertMode": extra controls of the interface page.
    bool ShowImport = false;
    // The tree position of the category shown.
    int SelectedPosition = 0;
    // Whether the dialog keeps itself on top of the main window.
    bool StayOnTopTimer = false;
    // The dialog's own operations; empty while a page stands alone.
    std::function<void()> ApplyPageChanges;
    std::function<void()> CloseDialog;
};

class TConfigPageForm : public QWidget {
    Q_OBJECT
public:
    TConfigPageForm(TConfigHost& host, TConfigState& state, QWidget* parent = nullptr);

    // Set while applying when the open media must be reloaded, or the program restarted, for a change
    // to take effect. Never cleared: a later apply in the same dialog reports them again.
    bool NeedReloadMedia = false;
    bool NeedReloadApp = false;
    // Expert mode, a copy of "FrontEnd.Expert".
    bool ExMd = false;

    // Fills a new page: texts, preferences and expert controls, in the page's order.
    void Create();

    // Loads every control from the store; may run again on a page that exists.
    virtual void ReadPrefs() {}
    // Sets every caption, hint and list text from the language.
    virtual void UpdateLang() {}
    // Writes the controls back and sets the reload flags.
    virtual void ApplyChanges() {}
    // After "Nastr.ShowExpertMode" changed.
    virtual void UpdateHiddden() {}
    virtual void ESCMessage() {}
    virtual void TabMessage(int& key, Qt::KeyboardModifiers shift);
    // Re-reads the expert flag; pages show their expert-only controls exactly in expert mode.
    virtual void RefreshPageOptions();
    // A key or media key captured for the global-keys page.
    virtual void WriteKeyData(int key, Qt::KeyboardModifiers shift, TGlobalKeysDestination destination);
    // An information tag picked from the menu.
    virtual void OSD_mmInfoStr(const QString& tag);

protected:
    TConfigHost& Host() const { return FHost; }
    TConfigState& State() const { return FState; }

    // The preference store, through the page base only.
    bool KeyExists(const QString& key) const;
    QString ReadString(const QString& key) const;
    int ReadInteger(const QString& key) const;
    bool ReadBool(const QString& key) const;
    void WriteString(const QString& key, const QString& value);
    void WriteInteger(const QString& key, int value);
    void WriteBool(const QString& key, bool value);
    // Texts of the language: as they are, and trimmed with one blank on each side (group captions).
    QString MS(const QString& key) const;
    QString MS_TAS(const QString& key) const;
    // A menu entry's text as a caption: without its brackets.
    QString MS_CLS(const QString& key) const;
    // "+<page>.<operation>" and "-<page>.<operation>" around an operation.
    void LogEnter(const char* operation) const;
    void LogLeave(const char* operation) const;

private:
    TConfigHost& FHost;
    TConfigState& FState;
};

}  // namespace qv
