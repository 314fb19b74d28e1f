// Starting a playlist entry in the window: play control's view of the playlist, the player and the
// window (broken and missing entries, similar files of the folder, chapter bookmarks, auto-seek
// intervals, what follows an open).
#pragma once

#include "playlist/PlayControl.h"

class TPlayEntry;

namespace qv {

class TfrMain;

class TMainPlayControl : public TPlayControlEnv {
public:
    explicit TMainPlayControl(TfrMain& form) : F(form) {}

    // The settings of the next start, from the snapshot and the preferences.
    TPlayControlSettings Settings() const;

    void Log(const QString& line) override;
    int Count() const override;
    int PlayPos() const override;
    void SetPlayPos(int index) override;
    QString Path(int index) const override;
    bool IsURL(int index) const override;
    bool IsBroken(int index) const override;
    void SetBroken(int index, bool broken) override;
    void ClearShouldBePlayed(int index) override;
    int BookmarksCount(int index) const override;
    qint64 BookmarkPos(int index, int bookmark) const override;
    bool BookmarkExists(int index, qint64 pos, const QString& title) const override;
    void AddBookmark(int index, qint64 pos, const QString& title) override;
    bool EntryExists(const QString& path) const override;
    void InsertPath(int index, const QString& path) override;
    QStringList SimilarFolderFiles(const QString& path) const override;
    bool FileExists(const QString& path) const override;
    bool DriveReady(const QString& path) const override;
    void UpdateSeparateWindow() override;
    void RadioChecksAfterOpen() override;
    bool Busy() const override;
    void SetBusy(bool busy) override;
    QString LoadedFileName() const override;
    bool OpenPending() const override;
    void StopPlayback() override;
    void StopMedia() override;
    void OpenFile(const QString& path, TOpenStart start) override;
    qint64 Duration() const override;
    void SetEntryDuration(int index, qint64 ms) override;
    void Play() override;
    QStringList ChapterNames() const override;
    void LoadAutoSeek(const QString& file, const QString& media) override;
    void ClearAutoSeek() override;
    void AlertFileIsBroken() override;
    void RequestMissingFileCheck() override;
    void UpdateHistoryPath(const QString& folder) override;
    void AfterOpen() override;

private:
    TPlayEntry* Entry(int index) const;
    TfrMain& F;
};

}  // namespace qv
