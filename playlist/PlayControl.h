#pragma once
// Starting an entry: the public play request with an optional bookmark, the checks of the entry and its
// followers for missing files and drives, handing the path to the player, and what follows a successful
// open (similar files of the folder merged in, the bookmark sought, chapter names turned into bookmarks).
#include <QString>
#include <QStringList>
#include <optional>
#include "foundation/MultiLogEx.h"
#include "foundation/NotBuilt.h"
#include "playlist/OpenStart.h"

#include "renderer/WZRTypes.h"

struct TPlayControlSettings {
    bool PlaylistSkipBrokens = false;   // "Playlist.PlaylistSkipBrokens"
    int SearchForSimilarFiles = 0;      // "OnOpen.SearchForSimilarFiles"
    bool BookmarkMkv = false;           // "OnOpen.BookMarkMkv"
    bool ClearOELoadMedia = false;      // "OnOpen.ClearOELoadMedia"
    bool LoadOE = false;                // "OnOpen.LoadOE"
    bool OldExtOE = false;              // "OnOpen.OldExtOE"
    bool MissingFileCheckBusy = false;  // the background check is running
    bool RecentFolders = false;         // "OpenWin.Favorites.HistoryPathName" names a file
};

// What is left of a start while its open goes on after OpenFile returned: taken when the open ends.
struct TPlayStartRest {
    QString Path;
    int Pos = -1;
    bool PlayTail = false;   // Play() started it: its end comes after
    bool EntryTail = false;  // PlayEntry() started it: its end comes after
};

// The playlist, the player and the main window as play control sees them.
class TPlayControlEnv {
public:
    virtual ~TPlayControlEnv() = default;
    virtual void Log(const QString& line) { ::Log(line); }

    virtual int Count() const = 0;
    virtual int PlayPos() const = 0;
    virtual void SetPlayPos(int index) = 0;
    virtual QString Path(int index) const = 0;
    virtual bool IsURL(int index) const = 0;  // URLs and network entries
    virtual bool IsBroken(int index) const = 0;
    virtual void SetBroken(int index, bool broken) = 0;
    virtual void ClearShouldBePlayed(int index) = 0;
    virtual int BookmarksCount(int index) const = 0;
    virtual qint64 BookmarkPos(int index, int bookmark) const = 0;
    virtual bool BookmarkExists(int index, qint64 pos, const QString& title) const = 0;
    virtual void AddBookmark(int index, qint64 pos, const QString& title) = 0;
    virtual bool EntryExists(const QString& path) const = 0;
    virtual void InsertPath(int index, const QString& path) = 0;
    // The files the folder search takes with the given file (by "OnOpen.TypSearch"), without it.
    virtual QStringList SimilarFolderFiles(const QString& /*path*/) const {
        NotBuilt(QStringLiteral("TPlayControlEnv::SimilarFolderFiles"));
        return {};
    }
    virtual bool FileExists(const QString& path) const = 0;
    virtual bool DriveReady(const QString& path) const = 0;

    // The separate playlist window, when there is one, selects the play position.
    virtual void UpdateSeparateWindow() = 0;
    // The entry opened: its stream kind is kept, and automatic recording starts for a stream.
    virtual void RadioChecksAfterOpen() = 0;
    virtual bool Busy() const = 0;  // Playfile_is_Busy
    virtual void SetBusy(bool busy) = 0;
    virtual QString LoadedFileName() const = 0;
    virtual void StopPlayback() = 0;  // the main window's stop
    virtual void StopMedia() = 0;     // the player facade's stop
    // Opens the file, to start as `start` says once it has opened.
    virtual void OpenFile(const QString& path, TOpenStart start) = 0;
    // The open OpenFile began goes on after it returned.
    virtual bool OpenPending() const = 0;
    // The start waiting for its open to end; set and read by play control only.
    std::optional<TPlayStartRest> WaitingStart;
    virtual qint64 Duration() const = 0;
    virtual void SetEntryDuration(int index, qint64 ms) = 0;
    // The opened file plays (unless it is reopened in place from a pause: the window knows).
    virtual void Play() = 0;
    virtual QStringList ChapterNames() const {
        NotBuilt(QStringLiteral("TPlayControlEnv::ChapterNames"));
        return {};
    }
    virtual void LoadAutoSeek(const QString& /*file*/, const QString& /*media*/) {
        NotBuilt(QStringLiteral("TPlayControlEnv::LoadAutoSeek"));
    }
    virtual void ClearAutoSeek() { NotBuilt(QStringLiteral("TPlayControlEnv::ClearAutoSeek")); }
    virtual void AlertFileIsBroken() { NotBuilt(QStringLiteral("TPlayControlEnv::AlertFileIsBroken")); }
    virtual void RequestMissingFileCheck() {
        NotBuilt(QStringLiteral("TPlayControlEnv::RequestMissingFileCheck"));
    }
    // The folder (ending with '/') of a local entry that plays goes first in the recent-folder list.
    virtual void UpdateHistoryPath(const QString& /*folder*/) {
        NotBuilt(QStringLiteral("TPlayControlEnv::UpdateHistoryPath"));
    }
    virtual void AfterOpen() {
        NotBuilt(QStringLiteral("TPlayControlEnv::AfterOpen"));
    }  // grid scrolling and selection, buttons, caption, on-screen information
};

class TPlayControl {
public:
    TPlayControl(TPlayControlEnv& env, const TPlayControlSettings& settings) : FEnv(env), FSet(settings) {}

    // Plays the entry, from its bookmark when one is given (an index), else as `start` says; a start is
    // the asked entry's alone: an entry played instead of it (it has gone) starts as its own.
    void PlayEntry(int EntryIndex, int BookMarkIndex, bool doPlaying, TOpenStart start = {});
    void Play(TOpenStart start = {});
    void StartPlayer(TOpenStart start = {});
    // The open of a start that went on after OpenFile returned has ended: the start's last steps.
    void FinishStart(const TPlayStartRest& rest);

    // The position a chapter name of the form "[h:mm:ss] name" carries; nothing for other names.
    static std::optional<qint64> ChapterPosition(const QString& name);
    // The index after which a similar file goes: the last similar entry, or the one before the first
    // similar entry it sorts before; the last index when no entry is similar.
    static int SimilarInsertIndex(const QStringList& playlistNames, const QString& newName);
    // The auto-seek file of a media file: "<name>.skip", "<name>.oe" (old extension), "Default.skip",
    // "Default.oe" in its folder; empty when none exists.
    static QString AutoSeekFile(const QString& mediaPath, bool oldExt);

private:
    bool CheckBroken();
    void MergeSimilarFiles(int index);
    void AddChapterBookmarks(int index);
    void AfterStartPlayer(const QString& path, int pos);
    void AfterPlayEntry();

    TPlayControlEnv& FEnv;
    TPlayControlSettings FSet;
};
