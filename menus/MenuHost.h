// What the context menus read and change outside themselves: the playback facade of the loaded media,
// and the main window with its playlist, preferences, settings snapshot and skin. The main window
// implements both; tests use fakes.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

#include "renderer/WZRTypes.h"

class QWidget;

namespace qv {

class TCorePrefs;
class TQuickSettingsHost;
struct TSettingsSnapshot;
class TvirtAdvDir;

// One selectable sub-stream of a filter (a program of a transport stream and the like).
struct TFilterStream {
    QString Name;    // empty: not listed
    int Group = -1;  // -1: not grouped
    int State = 0;   // -1 not selectable, 1 active, else selectable
};

struct TSubsStreamName {
    QString Name;
    int Type = 0;  // 0 embedded, 1 external
};

// The playback facade as the menus use it: the streams, filters, titles, chapters and angles of the
// loaded media, and the switches a menu item makes.
class TMenuPlayer {
public:
    virtual ~TMenuPlayer() = default;

    virtual int GetAudioStreamsCount() = 0;
    virtual int GetAudioStreamIndex() = 0;
    virtual QString GetAudioStreamName(int idx) = 0;
    virtual int GetSubsStreamsCount() = 0;
    virtual int GetSubsStreamIndex() = 0;
    virtual TSubsStreamName GetSubsStreamName(int idx) = 0;
    virtual int GetSubsStreamsCount2() = 0;
    virtual int GetSubsStreamIndex2() = 0;
    virtual TSubsStreamName GetSubsStreamName2(int idx) = 0;
    virtual bool SubsHasExternalVobSub() = 0;
    virtual void SetSubsStream(int idx) = 0;
    virtual void SetSubsStream2(int idx) = 0;

    virtual int GetFiltersCount() = 0;
    virtual QString GetFilterName(int idx) = 0;
    virtual bool FilterHasPropertyPage(int idx) = 0;
    virtual int FiltersSubProps_GetCount(int filter) = 0;
    virtual TFilterStream FiltersSubProps_GetName(int filter, int stream) = 0;

    virtual int DvdGetTitlesCount() = 0;
    virtual int DvdGetChaptersCount(int title) = 0;
    virtual int DvdSelectedChapter(TNavType kind) = 0;
    virtual QString DvdGetChapterName(int chapter, int title) = 0;
    virtual QString BDGetPlaylistName(int idx) = 0;
    // Angle count and the current angle (1-based).
    virtual void DvdGetAngles(int& count, int& current) = 0;
    virtual QString DvdGetAngleName(int idx) = 0;

    virtual double GetPlaybackRate() = 0;

    // The item switches (each takes what the clicked item carries).
    virtual void SwitchAudioStream(int idx) = 0;
    virtual void SwitchSubsStream(int idx) = 0;
    virtual void SwitchSubs2Stream(int idx) = 0;
    virtual void FiltersShowProps(int filter) = 0;
    virtual void SwitchSubProps(int stream, int filter) = 0;
    virtual void SwitchPlaybackSpeed(int tenths) = 0;
    virtual void SwitchBDPL(int value) = 0;
    virtual void SwitchToBDPL(int playlist) = 0;
    virtual void SwitchToChapter(int chapter, int title) = 0;
    virtual void SwitchToAngle(int angle) = 0;
    // The normalization method of the current audio setup, handed to the renderer at once.
    virtual void SetNormalizeMethod(int method) = 0;
};

// The playing entry as the menus see it.
struct TMenuEntry {
    bool IsDVD = false, IsBD = false, IsDVD_ISO = false;
    QStringList BookmarkTitles;
    int BookmarkPlayingIndex = -1;  // the last bookmark at or before the play position
};

// What lies under the cursor of a right click.
struct TPopupTarget {
    enum TKind {
        None,            // nothing (the tray, an empty spot)
        PlayListBottom,  // the playlist's bottom bar
        PlayListArea,    // the playlist grid, the playlist panel or the search box
        Control,         // any other control: a skin button carries its command, others their hint
    };
    TKind Kind = None;
    bool IsHoverButton = false;
    int ButtonCommand = 0;
    QString Hint;
};

// An optical or removable drive the disc submenu offers.
struct TMenuDrive {
    QString Path;
    QString Label;
};

// A sound output device: the name the renderer takes, the text a menu shows (the name when empty).
struct TMenuDevice {
    QString Name;
    QString Description;
};

// The video geometry the renderer switch keeps across a reload.
struct TVideoGeometry {
    QPointF Ofs;
    QPointF Zoom;
};

class TMenuHost {
public:
    virtual ~TMenuHost() = default;

    // ---- Preferences, texts and commands ----
    virtual TCorePrefs& Prefs() = 0;
    virtual TSettingsSnapshot& Snapshot() = 0;
    virtual QString Lang(const QString& key) = 0;
    virtual QString CommandKey(int code) = 0;
    virtual bool IsCMDActive(int code) = 0;
    virtual void Log(const QString& line) = 0;
    // Runs the command after the current event (the menu has closed by then).
    virtual void PostCommand(int code) = 0;
    // Runs the command at once.
    virtual void Cmd(int code) = 0;
    virtual void Info(const QString& text) = 0;
    virtual QString PrefsDir() = 0;
    virtual QString ProgramDir() = 0;

    // ---- State at the right click ----
    // The main window is hidden or minimised: the menu comes from the tray.
    virtual bool TrayMode() = 0;
    virtual bool PlayListVisible() = 0;
    virtual TPopupTarget Target(QWidget* underCursor) = 0;
    virtual QString LoadedFileName() = 0;
    virtual bool HasVideo() = 0;
    virtual TPlayerState PlayerState() = 0;
    // Changes with every open and close of media: items of the file a menu was built for do not act
    // on another one.
    virtual int MediaGeneration() = 0;
    virtual TMenuPlayer* Player() = 0;
    virtual QList<TMenuDrive> Drives() = 0;
    virtual QList<TMenuDevice> SoundDevices() = 0;
    virtual QImage SkinImage(const QString& id) = 0;

    // ---- Playlist ----
    virtual int PlCount() = 0;
    virtual int PlSelIndex() = 0;
    virtual int PlPlayPos() = 0;
    virtual std::optional<TMenuEntry> PlayingEntry() = 0;
    virtual bool PlEntryBroken(int index) = 0;
    // False when the playlist refused (a file is being opened).
    virtual bool PlDeleteEntry(int index) = 0;
    virtual void PlRepaint() = 0;
    virtual void SavePlayList() = 0;
    // Clears the playlist and loads the playlist file; false (nothing changed) while the playlist
    // refuses to be cleared.
    virtual bool PlLoadFile(const QString& qvpFile) = 0;
    virtual void PlSetCurrentBookmark() = 0;
    virtual qint64 BookmarkPosition(int index) = 0;

    // ---- Playback ----
    virtual qint64 Position() = 0;
    virtual void SeekTo(qint64 ms) = 0;
    virtual void Pause() = 0;
    virtual void ReloadMedia() = 0;
    virtual TVideoGeometry Geometry() = 0;
    virtual void SetGeometry(const TVideoGeometry& geometry) = 0;
    virtual void OSDTick() = 0;
    // The recent-media list, reloaded from its file; playing its entry at a position.
    virtual QStringList MediaHistory() = 0;
    virtual QStringList ReloadMediaHistory() = 0;
    virtual void MHPlaySel(int index) = 0;

    // ---- Window ----
    virtual void UpdateSettings() = 0;
    virtual void SetVolume(bool showInfo) = 0;
    // The skin buttons and models of playing, after a reload that started paused.
    virtual void ShowPlayingState() = 0;
    virtual void SetSchedulerModel(int value) = 0;
    virtual void StartPowerOffTimer() = 0;
    virtual void RefreshCaption() = 0;
    virtual void LoadCover() = 0;
    virtual void LoadExpertHotKeys() = 0;
    virtual void PlayListAddFiles() = 0;
    virtual void UpdateOnTopState(int mode) = 0;
    // Loads the skin "FrontEnd.Skin" names.
    virtual void ReloadSkin() = 0;
    // After a skin was chosen: the grid takes its font again when the video skin changed and the rows
    // are compact; the audio skin gets its playlist width.
    virtual void SkinChosen(bool newVideoSkin) = 0;
    // The folder-bookmarks window loads the favourites file now chosen.
    virtual void LoadFavorite();
    // The auto-seek intervals dialog of the loaded file.
    virtual void ShowAutoSeek();
    virtual void ApplyMinTimeLine(bool on) = 0;
    // The directory panel's logic (nullptr before the panel exists), its settings dialog, and showing
    // what a menu entry changed in it.
    virtual TvirtAdvDir* AdvDir() = 0;
    virtual void ShowAdvDirSettings() = 0;
    virtual void RefreshAdvDir() = 0;
    // What the settings entries of the quick menus change in the window.
    virtual TQuickSettingsHost& QuickSettings() = 0;
};

}  // namespace qv
