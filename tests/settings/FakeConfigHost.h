// A settings host for tests: the built-in default preferences in memory, folders in a temporary
// directory, and a record of what the dialog and the pages asked of the running program.
#pragma once

#include <QDir>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include "TestPaths.h"
#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "foundation/QVLangMgr.h"
#include "settings/ConfigPage.h"

namespace qv {

// Stands in for the running program behind the settings dialog: pages read its answers from public
// fields that a test can preset, and what they ask for is kept as counters, lists and last values.
// Preferences live in FPrefs, and the folders lie under the temporary Dir. Some calls feed later
// answers: ApplyVolumeLimits changes what BoostEnabled returns, ReloadSkin what LoadedSkin
// returns, and a successful ResetPrefs makes SavePrefsTo refuse. Dialog calls return a preset
// answer at once, so no test waits for a user.
class FakeConfigHost : public TConfigHost {
public:
    // The members declared further down are already built when this body runs, so Dir and FPrefs
    // can be used here. Only the program and user folders are created; the preferences file and
    // the pictures folder are just names until something makes them.
    FakeConfigHost() {
        FPrefs.LoadDefaults();
        QDir().mkpath(Program());
        QDir().mkpath(User());
        PrefsFileName = User() + "QV.xml";
        // Language files come from the source tree and not from Program(), which starts out empty.
        Lang.ProgramFolder = QV_TEST_SOURCE_DIR "/resources/";
        Lang.ReLoadLngFile("English");
    }

    // Both paths end in a slash, so a file name can be appended directly, as the constructor does
    // with QV.xml.
    QString Program() const { return Dir.path() + "/program/"; }
    QString User() const { return Dir.path() + "/user/"; }

    TCorePrefs& Prefs() override { return FPrefs; }
    // An entry in Texts wins even when its text is empty, because the key is looked for and not
    // the value.
    QString Text(const QString& key) const override {
        return Texts.contains(key) ? Texts.value(key) : Lang.GetLngStr(key);
    }
    QString ProgramFolder() const override { return Program(); }
    // An empty override means there is none, so it cannot be used to imitate an empty folder name.
    QString PrefsFolder() const override {
        return PrefsFolderOverride.isEmpty() ? User() : PrefsFolderOverride;
    }
    QString UserDataFolder() const override { return User(); }
    QString PicturesFolder() const override { return Dir.path() + "/pictures/"; }
    QString PrefsFile() const override { return PrefsFileName; }
    // After a successful reset this returns false without touching the file, so the preferences
    // still in memory cannot be written over the reset.
    bool SavePrefsTo(const QString& fileName) override { return !Reset && FPrefs.SaveToFile(fileName); }
    // FPrefs keeps its values; only the flag changes. With ResetWorks set to false the reset fails
    // and saving stays possible.
    bool ResetPrefs() override {
        Reset = ResetWorks;
        return ResetWorks;
    }
    bool ResetWorks = true, Reset = false;
    void SetPrefsFile(const QString& fileName) override { PrefsFileName = fileName; }

    void UpdateSettings() override { ++UpdateSettingsCalls; }
    void ReloadLang() override { ++ReloadLangCalls; }
    void RefreshCaption() override { ++RefreshCaptionCalls; }
    bool MainWindowOnTop() const override { return OnTop; }
    QRect MainWindowGeometry() const override { return MainRect; }
    bool MediaLoaded() const override { return Loaded; }
    void StopLogging() override { ++StopLoggingCalls; }
    void SetCPUUsageShown(bool on) override { CpuShown = on; }
    void HideBatteryIndicator() override { ++HideBatteryCalls; }
    void SetBookmarksButton(bool down) override { BookmarksDown = down; }
    QImage PlaylistSkinColors() override { return SkinColors; }
    QString PlaylistSkinFont() override { return SkinFont; }
    void ApplyPlaylistLook() override { ++PlaylistLookCalls; }
    QImage SkinColors;
    QString SkinFont;
    int PlaylistLookCalls = 0;
    const TSettingsSnapshot& Snapshot() const override { return St; }
    // The name is read at the time of the call, so a page has to store FrontEnd.Skin before it
    // asks for the reload.
    void ReloadSkin() override {
        ++ReloadSkinCalls;
        Worn = FPrefs.ReadString("FrontEnd.Skin").trimmed();
    }
    QString LoadedSkin() const override { return Worn; }
    // Web addresses, files and folders share the one list, in the order of the calls.
    void OpenWebAddress(const QString& url) override { Shown << url; }
    QString Worn = "<QVOmega>";
    void SetHintsShown(bool on) override { HintsShown = on; }
    void SetThinTimeLineColors(quint32 left, quint32 right) override { TimeLineColors = {left, right}; }
    void RedrawIdlePicture() override { ++IdlePictureCalls; }
    void ApplyAudioSkin() override { ++AudioSkinCalls; }
    int AudioSkinCalls = 0;
    void ApplyAspectRatio() override { ++AspectRatioCalls; }
    int AspectRatioCalls = 0;
    void ApplyOsdSettings() override { ++OsdSettingsCalls; }
    void ApplySubtitleSettings(bool posDur) override { SubtitleSettings << posDur; }
    TOsdColors OsdColors(bool useSkin) override { return useSkin ? SkinOsd : TOsdColors{}; }
    // The comma operator counts the edit first and then returns ListChanged; both subtitle editors
    // share the counter.
    bool EditSubtitleFolders(QWidget*) override { return ++SubtitleListEdits, ListChanged; }
    bool EditSubtitleLanguages(QWidget*) override { return ++SubtitleListEdits, ListChanged; }
    int OsdSettingsCalls = 0, SubtitleListEdits = 0;
    QList<bool> SubtitleSettings;
    TOsdColors SkinOsd{0x00FFFF, 0x202020, 0x0000FF, 0xFF0000};
    bool ListChanged = false;
    TSettingsSnapshot St;
    int ReloadSkinCalls = 0, IdlePictureCalls = 0;
    bool HintsShown = true;
    std::pair<quint32, quint32> TimeLineColors{0, 0};
    QStringList DvdLanguageNames() override { return DvdLanguages; }
    QList<TSoundDeviceEntry> SoundDevices() override { return Devices; }
    bool BoostEnabled() const override { return Boost; }
    // The limits are kept exactly as passed, without clamping, so a test sees the page's own
    // numbers.
    void ApplyVolumeLimits(bool boost, int maxVolume, int maxBoost) override {
        ++VolumeLimitCalls;
        Boost = boost;
        MaxVolume = maxVolume;
        MaxBoost = maxBoost;
    }
    bool EditAudioLanguages(QWidget*) override { return AudioLanguagesChange; }
    void EditExternalAudioFolders(QWidget*) override { ++ExternalFolderEdits; }
    void ShowInFileManager(const QString& path) override { Shown << path; }
    void OpenFolder(const QString& folder) override { Shown << folder; }
    // Both file dialogs give the same Answer, which is empty until a test sets it.
    QString AskSaveFile(QWidget*, const QString&, const QString&, const QString&) override { return Answer; }
    QString AskOpenFile(QWidget*, const QString&, const QString&, const QString&) override { return Answer; }
    void Message(QWidget*, const QString& text) override { Messages << text; }
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return Yes; }

    // The folder is deleted together with the host, so files in it must be checked while the host
    // lives.
    QTemporaryDir Dir;
    TXMLCorePrefs FPrefs;
    // The English texts, unless a test gives its own.
    CLanguageManager Lang;
    QHash<QString, QString> Texts;
    QString PrefsFileName;
    QString PrefsFolderOverride;
    bool OnTop = false;
    bool Loaded = false;
    QRect MainRect{100, 120, 640, 480};
    QStringList DvdLanguages{"English", "German", "French"};
    QList<TSoundDeviceEntry> Devices{{"auto", "Autoselect device"}, {"pulse/speakers", "Speakers"}};
    bool Boost = true;
    int MaxVolume = 0, MaxBoost = 0;
    bool AudioLanguagesChange = false;
    QString Answer;
    bool Yes = true;
    QStringList Messages, Shown;
    int UpdateSettingsCalls = 0, ReloadLangCalls = 0, RefreshCaptionCalls = 0, StopLoggingCalls = 0,
        HideBatteryCalls = 0, VolumeLimitCalls = 0, ExternalFolderEdits = 0;
    bool CpuShown = false;
    bool BookmarksDown = false;
};

}  // namespace qv
