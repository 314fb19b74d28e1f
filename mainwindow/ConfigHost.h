// The running program as the settings dialog and its pages see it: the core's preferences, texts and
// folders, the main window's snapshot, volume, caption and meters, the player's disc languages and
// sound devices, and the desktop's file dialogs and file manager.
#pragma once

#include "settings/ConfigPage.h"

namespace qv {

// A forward declaration is enough, since only a reference is kept; users of this header do not
// pull in the main window's.
class TfrMain;

class TMainConfigHost : public TConfigHost {
public:
    // Stores the reference without touching the form, so it may be called while the form is still
    // being built.
    explicit TMainConfigHost(TfrMain& form) : F(form) {}

    TCorePrefs& Prefs() override;
    QString Text(const QString& key) const override;
    QString ProgramFolder() const override;
    QString PrefsFolder() const override;
    QString UserDataFolder() const override;
    QString PicturesFolder() const override;
    QString PrefsFile() const override;
    bool SavePrefsTo(const QString& fileName) override;
    bool ResetPrefs() override;
    void SetPrefsFile(const QString& fileName) override;

    void UpdateSettings() override;
    void ReloadLang() override;
    void RefreshCaption() override;
    bool MainWindowOnTop() const override;
    QRect MainWindowGeometry() const override;
    bool MediaLoaded() const override;
    void StopLogging() override;
    // Expects the page to have stored the switch already; it updates only the snapshot, the meter
    // and the caption.
    void SetCPUUsageShown(bool on) override;
    void HideBatteryIndicator() override;
    void SetBookmarksButton(bool down) override;
    QImage PlaylistSkinColors() override;
    QString PlaylistSkinFont() override;
    void ApplyPlaylistLook() override;
    const TSettingsSnapshot& Snapshot() const override;
    void ReloadSkin() override;
    QString LoadedSkin() const override;
    void OpenWebAddress(const QString& url) override;
    // Like the CPU switch, this brings the running window into line and does not store the
    // preference.
    void SetHintsShown(bool on) override;
    void SetThinTimeLineColors(quint32 left, quint32 right) override;
    void RedrawIdlePicture() override;
    void ApplyAudioSkin() override;
    void ApplyAspectRatio() override;
    void ApplyOsdSettings() override;
    void ApplySubtitleSettings(bool showPosDurInfo) override;
    TOsdColors OsdColors(bool useSkinColor) override;
    // Empty when there is no video or the player's table cannot supply the names.
    QStringList DvdLanguageNames() override;
    QList<TSoundDeviceEntry> SoundDevices() override;
    bool BoostEnabled() const override;
    // Besides setting the limits, this lowers the current volume when it exceeds maxVolume;
    // storing them in the preferences is left to the caller.
    void ApplyVolumeLimits(bool boost, int maxVolume, int maxBoost) override;
    // This and the next two return true when the editor reports a change, so that the caller can
    // act on it. The call blocks until the editor closes.
    bool EditSubtitleFolders(QWidget* parent) override;
    bool EditSubtitleLanguages(QWidget* parent) override;
    bool EditAudioLanguages(QWidget* parent) override;
    void EditExternalAudioFolders(QWidget* parent) override;

    void ShowInFileManager(const QString& path) override;
    void OpenFolder(const QString& folder) override;
    QString AskSaveFile(QWidget* parent, const QString& title, const QString& fileName,
                        const QString& filter) override;
    QString AskOpenFile(QWidget* parent, const QString& title, const QString& fileName,
                        const QString& filter) override;
    void Message(QWidget* parent, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& caption, const QString& text) override;

private:
    // Not owned: the main window must outlive this host, as nearly everything here goes through
    // it.
    TfrMain& F;
};

}  // namespace qv
