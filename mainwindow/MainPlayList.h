// The main window's playlist driver. It owns the playlist, the per-file settings store and the playing
// entry as that store sees it, the repeat switch, whether an entry's open is on its way, and the
// background check for missing files. Nothing else holds that state: the window, the core and the player
// reach it through this class; the playlist's grid only shows it.
#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "core/CoreHost.h"
#include "menus/MenuListRole.h"
#include "playback/PlayerList.h"
#include "playback/PlayerMemory.h"

class TPlayEntry;
class TPlayList;
class TMediaSettings;
class TMediaHashEntry;
class ThreadDeleteFiles;
class TPlayListDeleteFilesEnv;

namespace qv {

// What the playlist needs of the main window that no role of the core offers: the grid's selection, the
// window's way of opening an entry and of stepping to the next one, and the playback collaborator.
class TListWindow {
public:
    virtual ~TListWindow() = default;
    // The playback collaborator; it is made after the list, since the player is made with the list's
    // roles.
    virtual TPlaybackRole& Playback() const = 0;
    // The grid's current row; -1 while there is no grid.
    virtual int GridSelIndex() const = 0;
    // The grid selects the row, shows it and brings it into view; nothing without a grid.
    virtual void GridSelect(int index) = 0;
    // The shown playlist plays its selection as its own Enter key does; false when no playlist is shown.
    virtual bool PlayGridSelection() = 0;
    // Opens the entry now, as a click on it does.
    virtual void OpenEntryNow(int index, TOpenStart start) = 0;
    // The next and the previous entry as the end of a file steps to them (or the folder view's).
    virtual void StepNext() = 0;
    virtual void StepPrev() = 0;
    // The recent-media list, newest first.
    virtual QStringList RecentMedia() const = 0;
    // While the folder view shows, it plays the path in its folder (a path that is no file is left
    // alone there): true. False when the folder view is not shown.
    virtual bool FolderViewPlays(const QString& path) = 0;
    // A film resumed at its stored position: the position note shows for a while.
    virtual void ShowResumedPosition() = 0;
};

class TMainPlayList : public TListRole, public TPlayerList, public TPlayerMemory, public TMenuListRole {
public:
    // The roles of the others it uses.
    struct TRoles {
        TSettingsRole& Settings;
        TWindowRole& Window;
        TListViewRole& View;
    };
    TMainPlayList(TListWindow& window, TRoles roles);
    ~TMainPlayList() override;

    // TListRole
    void StartMissingFileCheck() override;
    void EndMissingFileCheck() override;
    int PlCount() const override;
    int PlPlayPos() const override;
    void PlSetPlayPos(int index) override;
    int PlSelIndex() const override;
    void PlSelect(int index) override;
    bool PlBusy() const override { return FOpening; }
    // The start of the entry's open that is posted to the event loop and not yet begun; null when none.
    // A press that says how a film starts changes it there.
    TOpenStart* PostedStart() const { return FPostedStart.get(); }
    QString PlPath(int index) const override;
    int PlIndexOf(const QString& path) const override;
    int PlAddList(const QStringList& paths) override;
    void PlAddFolder(const QString& folder) override;
    void PlPlayEntry(int index, TOpenStart start = {}) override;
    void PlClear() override;
    void PlDelete(int index) override;
    void PlNext() override { Window.StepNext(); }
    void PlPrev() override { Window.StepPrev(); }
    bool PlLoad(const QString& qvpFile) override;
    bool PlAddKept(const QString& file, const TQvpRead& read, int count) override;
    bool PlSaveQVPOnWorker(const QString& file) override;
    bool PlSaveQVP(const QString& file, bool ignoreEraseOnExit) override;
    bool PlSaveM3U(const QString& file) override;
    void SeekToLastPosition() override;
    void SetRepeatOneFile(bool on) override;
    bool RepeatDown() const override { return FRepeat; }
    void SetRepeatDown(bool down) override;
    TPlayList* PlayListModel() override { return FPlayList.get(); }
    TMediaSettings* MediaSettings() override { return FMediaSettings.get(); }
    QString FindRelatedVideoBySubs(const QString& subsFileName) override;
    void MHPlaySel(int index) override;

    // TPlayerList
    bool selectEntryForOpen() override;
    std::optional<TPlayerEntryInfo> playingEntry() const override;
    void setEntryBroken() override;
    void setEntryAV(bool hasVideo, bool hasAudio) override;
    void setEntryHash(const QString& hash) override;
    void setEntryTitles(const QString& title, const QString& artist) override;
    QString playingTitle() const override;
    bool playlistBusy() const override;
    void clearPlaylistBusy() override;
    void requestMissingFilePass() override;
    void playListStep(bool forward) override;
    void addSimilarFiles(const QString& folder, const QStringList& names,
                         const QString& playingName) override;
    void replayPlayingEntry(TOpenStart start) override { OpenEntry(PlPlayPos(), std::move(start)); }
    void postPlayNext() override;
    QList<TPlayerBookmark> playingBookmarks() const override;
    int playingBookmarkIndex() const override;
    void addPlayingBookmark(qint64 pos, const QString& title) override;
    void clearPlayingBookmarks() override;

    // TPlayerMemory
    QString mediaHash(const QString& fileName) override;
    bool hasMediaRecord(const QString& hash) const override;
    bool ensureMediaRecord(const QString& hash) override;
    QString mediaAttr(const QString& hash, const QString& name) const override;
    void setMediaAttr(const QString& hash, const QString& name, const QString& value) override;
    std::optional<TPrefListItem> discRecord() override;
    void updateDiscPosition(int title, int chapter, int h, int m, int s, qint64 discId) override;

    // TMenuListRole (the counts, the play mark and MHPlaySel are TListRole's)
    std::optional<TMenuEntry> PlayingMenuEntry() override;
    bool PlEntryBroken(int index) override;
    bool PlDeleteEntry(int index) override;
    void PlRepaint() override;
    void PlSetCurrentBookmark() override;
    qint64 BookmarkPosition(int index) override;
    void PlayListAddFiles() override;
    void SavePlayList() override;
    bool PlLoadFile(const QString& qvpFile) override;

    // The one playlist; the grid and the windows of the list show and edit it.
    TPlayList& Model() const { return *FPlayList; }
    // The entry at the play position while a file is loaded; null otherwise.
    TPlayEntry* PlayingEntry() const;
    // The grid shows the change and the caption's "[position/count]" follows it.
    void PlEdited();
    // Before a command line replaces the playlist: where the playing file was, less the resume margin,
    // goes to its per-file record.
    void RememberPlayPosition();
    // The background check for missing files.
    ThreadDeleteFiles& MissingFileCheck() const { return *OprosDeleteFile; }

    // The window's life.
    // The per-file store of the preferences folder: what the start needs of it is read record by record,
    // the rest on a worker once the start is over (ReadAllMediaSettings), at the latest a while after.
    void LoadMediaSettings(const QString& prefsDir);
    // The start is over (the film of the command line opened): the whole store is read on a worker. A file's
    // open ended: its save's reading of the store is done on a worker too.
    void ReadAllMediaSettings();
    // The repeat switch as stored.
    void Initialize();
    // The running settings reached the list and the per-file store.
    void ApplySettings();
    // The per-file store's save begins: its file is written on a worker while the exit goes on.
    void SaveMediaSettings();
    // The save begun is waited for.
    void FinishMediaSettingsSave();
    // The missing-file check's worker stops.
    void StopMissingFileCheck();

private:
    const TSettingsSnapshot& St() const { return Roles.Settings.Snapshot(); }
    void OpenEntry(int index, TOpenStart start);

    TListWindow& Window;
    TRoles Roles;
    std::unique_ptr<TPlayList> FPlayList;
    std::unique_ptr<TMediaSettings> FMediaSettings;
    std::unique_ptr<TMediaHashEntry> FPlayingHash;  // the playing entry as the per-file store sees it
    std::unique_ptr<TPlayListDeleteFilesEnv> FDeleteFilesEnv;
    std::unique_ptr<ThreadDeleteFiles> OprosDeleteFile;
    bool FRepeat = false;
    bool FOpening = false;                     // an entry's open is posted to the event loop
    std::shared_ptr<TOpenStart> FPostedStart;  // the start of the last open posted, until it begins
    QObject FContext;                          // the posted opens and steps end with the list
};

}  // namespace qv
