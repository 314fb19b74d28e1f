/*
 * Carries out the start of a playlist entry on the real window. Play control asks about entries,
 * files and mounts by index or path, then opens through OpenFile(), and the follow-up calls fill
 * in duration, chapters, intervals and selection. The playlist's busy flag is shared with the
 * other users of the list: SetBusy() changes it and OpenFile() clears it. Changes to an entry's
 * bookmarks and duration go through the playlist's EditEntry().
 */
#include "mainwindow/MainPlayControl.h"

#include <QFileInfo>

#include "browse/AdvDirLists.h"
#include "core/CorePrefs.h"
#include "core/QVCore.h"
#include "foundation/FileNameBytes.h"
#include "foundation/ModelMgr.h"
#include "foundation/MountTable.h"
#include "mainwindow/MainButtons.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainIntervals.h"
#include "mainwindow/MainListView.h"
#include "mainwindow/PlayListPanel.h"
#include "mediainfo/uAutoSeek.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"
#include "playlist/ThreadDeleteFiles.h"
#include "skin/SkinState.h"

namespace qv {

TPlayControlSettings TMainPlayControl::Settings() const {
    TPlayControlSettings s;
    s.PlaylistSkipBrokens = F.st.stPlaylistSkipBrokens;
    s.SearchForSimilarFiles = F.st.stOnOpenSearchForSimilarFiles;
    s.BookmarkMkv = F.st.stBookmarkMkv;
    s.ClearOELoadMedia = F.st.stClearOELoadMedia;
    s.LoadOE = F.st.stLoadOE;
    s.OldExtOE = F.st.stOldExtOE;
    // Read live from the checker, so it holds only for the moment of this call.
    s.MissingFileCheckBusy = F.List().MissingFileCheck().PassRunning();
    s.RecentFolders = !F.st.stHistoryPathName.isEmpty();
    return s;
}

TPlayEntry* TMainPlayControl::Entry(int index) const {
    return F.PlayList().GetEntryByIndex(index);
}

void TMainPlayControl::Log(const QString& line) {
    F.PlayerEnv().log(line);
}

int TMainPlayControl::Count() const {
    return F.List().PlCount();
}

int TMainPlayControl::PlayPos() const {
    return F.List().PlPlayPos();
}

void TMainPlayControl::SetPlayPos(int index) {
    F.List().PlSetPlayPos(index);
}

QString TMainPlayControl::Path(int index) const {
    return F.List().PlPath(index);
}

// Wider than the test of the same name in TMainNavigation: an entry marked as network counts here
// too.
bool TMainPlayControl::IsURL(int index) const {
    const TPlayEntry* e = Entry(index);
    return e && (e->IsURL || e->IsNetwork);
}

bool TMainPlayControl::IsBroken(int index) const {
    const TPlayEntry* e = Entry(index);
    return e && e->IsBroken;
}

// Repaints only when the flag really changes, so repeated reports about one entry cost no redraw.
// An index without an entry is ignored.
void TMainPlayControl::SetBroken(int index, bool broken) {
    if (TPlayEntry* e = Entry(index); e && e->IsBroken != broken) {
        e->IsBroken = broken;
        F.ListView().PlRepaint();
    }
}

void TMainPlayControl::ClearShouldBePlayed(int index) {
    if (TPlayEntry* e = Entry(index))
        e->ShouldBePlayed = false;
}

int TMainPlayControl::BookmarksCount(int index) const {
    const TPlayEntry* e = Entry(index);
    return e ? int(e->Bookmarks.size()) : 0;
}

// An index out of range gives 0, which is also a valid position, so take the bounds from
// BookmarksCount().
qint64 TMainPlayControl::BookmarkPos(int index, int bookmark) const {
    const TPlayEntry* e = Entry(index);
    return e && bookmark >= 0 && bookmark < e->Bookmarks.size() ? e->Bookmarks[bookmark].Pos : 0;
}

// Either a match of the position or of the title is enough. With a bookmark at 60000 named
// "Intro", both 60000 with another title and 61000 with "Intro" are found, while 60001 with
// another title is not. Chapters sharing one title therefore count as the same bookmark.
bool TMainPlayControl::BookmarkExists(int index, qint64 pos, const QString& title) const {
    const TPlayEntry* e = Entry(index);
    if (!e)
        return false;
    for (const TBookMark& b : e->Bookmarks)
        if (b.Pos == pos || b.Title == title)
            return true;
    return false;
}

void TMainPlayControl::AddBookmark(int index, qint64 pos, const QString& title) {
    TPlayEntry* e = Entry(index);
    if (!e)
        return;
    // The edit comes first, then the refresh of the bookmark data, then the repaint, so that the
    // grid draws from data that already holds the new mark.
    F.PlayList().EditEntry(e, [&](TPlayEntry& entry) { entry.AddTitledBookMark(pos, title, title, false); });
    F.PlayList().RefreshBookmarksData();
    F.ListView().PlRepaint();
}

bool TMainPlayControl::EntryExists(const QString& path) const {
    return F.List().PlIndexOf(path) >= 0;
}

void TMainPlayControl::InsertPath(int index, const QString& path) {
    const int added =
        F.PlayList().AddEntry(path, true, QString(), false, false, false, false, true, QString());
    // The clamp keeps the target inside the list as it is after the add: with 6 entries an index
    // of 9 becomes 5. A negative result from the add means there is nothing to move, and testing
    // it first also ensures that the list is not empty when the bounds are formed.
    if (added >= 0 && added != index)
        F.PlayList().Entries.Move(added, std::clamp(index, 0, Count() - 1));
    F.List().PlEdited();
}

// The files the playlist's folder search takes with the given one (a series, an album), without it.
QStringList TMainPlayControl::SimilarFolderFiles(const QString& path) const {
    QStringList found = F.PlayList().SimilarFolderFiles(path, false);
    found.removeAll(path);
    return found;
}

bool TMainPlayControl::FileExists(const QString& path) const {
    return LocalExists(path);
}

// The mount the path lies on answers (a removed disc or an unmounted share does not); where no mount can
// be told, a file that can be read is played.
bool TMainPlayControl::DriveReady(const QString& path) const {
    return VolumeReadyFor(path);
}

bool TMainPlayControl::Busy() const {
    return F.PlayList().Playfile_is_Busy;
}

void TMainPlayControl::SetBusy(bool busy) {
    F.PlayList().Playfile_is_Busy = busy;
}

QString TMainPlayControl::LoadedFileName() const {
    return F.Playback().LoadedFileName();
}

// False without a player, as nothing can then be waiting to open.
bool TMainPlayControl::OpenPending() const {
    return F.Player() && F.Player()->LocalOpenPending();
}

void TMainPlayControl::StopPlayback() {
    F.Playback().Stop();
}

void TMainPlayControl::StopMedia() {
    F.Playback().StopMedia();
}

// Needs an existing player. The restart counter and disc state of the previous file are cleared,
// and playback is told of the request, before the player gets the path, so the new open does not
// begin with old state.
void TMainPlayControl::OpenFile(const QString& path, TOpenStart start) {
    F.Timers().countrestart = 0;
    F.Parts().Events->ResetDiscState();
    F.Playback().OpenAsked();
    F.Player()->PlayFile(path, std::move(start));
    F.PlayList().Playfile_is_Busy = false;  // also where the open gave up before it began
}

qint64 TMainPlayControl::Duration() const {
    return F.Playback().Duration();
}

void TMainPlayControl::SetEntryDuration(int index, qint64 ms) {
    // Saved on a worker while the film plays, not by the exit.
    F.PlayList().EditEntry(
        Entry(index), [ms](TPlayEntry& e) { e.Duration = ms; }, TPlayList::TEntryEdit::Learned);
}

void TMainPlayControl::UpdateSeparateWindow() {
    F.ListView().FollowInSeparateWindow();
}

void TMainPlayControl::Play() {
    F.Playback().PlayOpened();
}

void TMainPlayControl::RadioChecksAfterOpen() {
    F.RadioChecksAfterOpen();
}

// The chapter names of the playing title; a Blu-ray entry's bookmarks are the playlist's chapters
// alone, so they are cleared first.
QStringList TMainPlayControl::ChapterNames() const {
    // With no player there are no names, and the entry's bookmarks are left untouched.
    if (!F.Player())
        return {};
    CQVPlayerVideo& video = *F.Player()->Video;
    int title = 0;
    if (const TPlayEntry* e = F.List().PlayingEntry(); e && e->IsBD) {
        F.PlayerEnv().log(" ... its BD");
        F.List().clearPlayingBookmarks();
        // Only a disc with several playlists needs the choice. A selection of -1, meaning none,
        // becomes 0, so the chapters of the first playlist are read.
        if (video.DvdGetTitlesCount() > 1)
            title = std::max(video.DvdSelectedChapter(ntBDPlaylist), 0);
    }
    QStringList names;
    const int count = video.DvdGetChaptersCount(title);
    for (int i = 0; i < count; ++i)
        names << video.DvdGetChapterName(i, title);
    return names;
}

// The intervals are looked up by media alone; the file argument plays no part.
void TMainPlayControl::LoadAutoSeek(const QString& /*file*/, const QString& media) {
    F.Intervals().Load(media);
}

// The intervals lie in the shared skin state, so clearing them affects its other readers as well.
void TMainPlayControl::ClearAutoSeek() {
    SkinState::Get().mSeek.clear();
}

void TMainPlayControl::AlertFileIsBroken() {
    F.Info(F.PlayerEnv().lang("Error.CantOpen"));
    Log("AlertFileIsBroken");
    // The button models are released only in this mode; otherwise they keep the state they had
    // before the failed open.
    if (JustUnpress) {
        for (const char* model : {"App.SuperPlay", "Playback.Stop", "Playback.Play", "Player.SpeedPlay"})
            F.Buttons().SetModel(model, 0);
    }
}

void TMainPlayControl::RequestMissingFileCheck() {
    F.List().requestMissingFilePass();
}

// The list is a file of the preference folder: a name with a folder in it keeps only its last part.
void TMainPlayControl::UpdateHistoryPath(const QString& folder) {
    // For example "lists/recent.txt" becomes "recent.txt", while "lists/" leaves an empty name and
    // nothing is written.
    const QString name = QFileInfo(F.st.stHistoryPathName).fileName();
    if (name.isEmpty())
        return;
    // The qv:: prefix is needed: without it the name would find this method instead of the free
    // function.
    if (!qv::UpdateHistoryPath(Core->GetPrefsDir() + name, folder))
        Log("ERROR: the recent-folder list cannot be written: " + name);
}

// Whether the open succeeded is judged by the loaded name. On success the grid scrolls unless the
// entry was started with the mouse, where the row is already under the pointer.
void TMainPlayControl::AfterOpen() {
    const int pos = PlayPos();
    if (!LoadedFileName().isEmpty()) {
        if (F.ListView().Grid() && !F.PlayList().Play_by_mouse)
            F.ListView().Grid()->Scrolling();  // the playing entry comes into view
        F.List().PlSelect(pos);
        F.ListView().RefreshPlaylistButtons();
    } else {
        // The old selection is reset before the entry is selected; the other way round the reset
        // would follow the new selection.
        if (F.ListView().Grid())
            F.ListView().Grid()->ResetSelection();
        F.List().PlSelect(pos);
    }
}

}  // namespace qv
