// The main window as its context menu sees it: the playback facade of the loaded media, the playlist,
// the preferences and the window, what lies under the cursor of a right click, and the parts a right
// click tells apart.
#pragma once

#include <memory>

#include "mainwindow/MainPopup.h"
#include "mainwindow/QuickSettingsHost.h"
#include "menus/MenuHost.h"

class CQVPlayerVideo;

namespace qv {

class TfrMain;

// The places of the main window a right click tells apart.
struct TPopupAreas {
    QWidget* PlayListPanel = nullptr;  // the grid, the search box and the bottom bar lie inside it
    QWidget* PlayListBottom = nullptr;
    QWidget* Window = nullptr;  // where the search for a control ends
};

// What lies under the cursor: a skin button with its command, a skinned control with its hint, the
// playlist area, or a plain part of the window.
TPopupTarget PopupTargetOf(QWidget* underCursor, const TPopupAreas& areas);

// The playback facade as the menus use it.
class TMainMenuPlayer : public TMenuPlayer {
public:
    explicit TMainMenuPlayer(CQVPlayerVideo& video) : V(video) {}
    bool Wraps(const CQVPlayerVideo& video) const { return &V == &video; }

    int GetAudioStreamsCount() override;
    int GetAudioStreamIndex() override;
    QString GetAudioStreamName(int idx) override;
    int GetSubsStreamsCount() override;
    int GetSubsStreamIndex() override;
    TSubsStreamName GetSubsStreamName(int idx) override;
    int GetSubsStreamsCount2() override;
    int GetSubsStreamIndex2() override;
    TSubsStreamName GetSubsStreamName2(int idx) override;
    bool SubsHasExternalVobSub() override;
    void SetSubsStream(int idx) override;
    void SetSubsStream2(int idx) override;
    int GetFiltersCount() override;
    QString GetFilterName(int idx) override;
    bool FilterHasPropertyPage(int idx) override;
    int FiltersSubProps_GetCount(int filter) override;
    TFilterStream FiltersSubProps_GetName(int filter, int stream) override;
    int DvdGetTitlesCount() override;
    int DvdGetChaptersCount(int title) override;
    int DvdSelectedChapter(TNavType kind) override;
    QString DvdGetChapterName(int chapter, int title) override;
    QString BDGetPlaylistName(int idx) override;
    void DvdGetAngles(int& count, int& current) override;
    QString DvdGetAngleName(int idx) override;
    double GetPlaybackRate() override;
    void SwitchAudioStream(int idx) override;
    void SwitchSubsStream(int idx) override;
    void SwitchSubs2Stream(int idx) override;
    void FiltersShowProps(int filter) override;
    void SwitchSubProps(int stream, int filter) override;
    void SwitchPlaybackSpeed(int tenths) override;
    void SwitchBDPL(int value) override;
    void SwitchToBDPL(int playlist) override;
    void SwitchToChapter(int chapter, int title) override;
    void SwitchToAngle(int angle) override;
    void SetNormalizeMethod(int method) override;

private:
    CQVPlayerVideo& V;
};

class TMainMenuHost : public TMenuHost, public TPopupWindow {
public:
    explicit TMainMenuHost(TfrMain& form);
    ~TMainMenuHost() override;

    TCorePrefs& Prefs() override;
    TSettingsSnapshot& Snapshot() override;
    QString Lang(const QString& key) override;
    QString CommandKey(int code) override;
    bool IsCMDActive(int code) override;
    void Log(const QString& line) override;
    void PostCommand(int code) override;
    void Cmd(int code) override;
    void Info(const QString& text) override;
    void ShowAutoSeek() override;
    QString PrefsDir() override;
    QString ProgramDir() override;

    bool TrayMode() override;
    bool PlayListVisible() override;
    TPopupTarget Target(QWidget* underCursor) override;
    QString LoadedFileName() override;
    bool HasVideo() override;
    TPlayerState PlayerState() override;
    int MediaGeneration() override;
    TMenuPlayer* Player() override;
    QList<TMenuDrive> Drives() override;
    QList<TMenuDevice> SoundDevices() override;
    QImage SkinImage(const QString& id) override;

    int PlCount() override;
    int PlSelIndex() override;
    int PlPlayPos() override;
    std::optional<TMenuEntry> PlayingEntry() override;
    bool PlEntryBroken(int index) override;
    bool PlDeleteEntry(int index) override;
    void PlRepaint() override;
    void SavePlayList() override;
    bool PlLoadFile(const QString& qvpFile) override;
    void PlSetCurrentBookmark() override;
    qint64 BookmarkPosition(int index) override;

    qint64 Position() override;
    void SeekTo(qint64 ms) override;
    void Pause() override;
    void ReloadMedia() override;
    TVideoGeometry Geometry() override;
    void SetGeometry(const TVideoGeometry& geometry) override;
    void OSDTick() override;
    QStringList MediaHistory() override;
    QStringList ReloadMediaHistory() override;
    void MHPlaySel(int index) override;

    void UpdateSettings() override;
    void SetVolume(bool showInfo) override;
    void ShowPlayingState() override;
    void SetSchedulerModel(int value) override;
    void StartPowerOffTimer() override;
    void RefreshCaption() override;
    void LoadFavorite() override;
    void LoadCover() override;
    void LoadExpertHotKeys() override;
    void PlayListAddFiles() override;
    void UpdateOnTopState(int mode) override;
    void ReloadSkin() override;
    void SkinChosen(bool newVideoSkin) override;
    void ApplyMinTimeLine(bool on) override;
    TvirtAdvDir* AdvDir() override;
    void ShowAdvDirSettings() override;
    void RefreshAdvDir() override;
    TQuickSettingsHost& QuickSettings() override { return FQuick; }

    // TPopupWindow
    QWidget& Widget() override;
    TMenuHost& MenuHost() override { return *this; }
    QWidget* VideoArea() const override;
    QWidget* PlayListArea() const override;
    QWidget* PlayListBottom() const override;
    QWidget* FolderViewArea() const override;
    bool BookmarksShown() const override;

private:
    TfrMain& F;
    TMainQuickSettings FQuick;
    std::unique_ptr<TMainMenuPlayer> FPlayer;
};

}  // namespace qv
