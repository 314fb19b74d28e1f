/*
 * Starts a playlist entry and does the follow-up work, reaching the playlist and the player
 * through FEnv. PlayEntry sets the play position, Play settles which entry can run, StartPlayer
 * opens it, and the closing steps follow as the calls return. When the open is still pending after
 * OpenFile, those steps are left to FinishStart, and WaitingStart records which of them are owed.
 * The play position lives in FEnv and can move during a start, so it is read again after steps
 * that may change it.
 */
#include "playlist/PlayControl.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "playlist/NameSimilarity.h"
#include "playlist/PlayListSort.h"

// An index past the end is ignored, while a negative one means entry 0. With doPlaying false the
// entry becomes the current one without being opened, yet AfterPlayEntry still runs.
void TPlayControl::PlayEntry(int EntryIndex, int BookMarkIndex, bool doPlaying, TOpenStart start) {
    const int count = FEnv.Count();
    if (count == 0 || EntryIndex >= count)
        return;
    const int index = std::max(EntryIndex, 0);
    FEnv.Log("+TPlayList.PlayEntry(" + QString::number(index) + ": " + FEnv.Path(index) + ", " +
             QString::number(BookMarkIndex) + ")");
    if (!FEnv.LoadedFileName().isEmpty() && FEnv.PlayPos() >= 0)
        FEnv.StopPlayback();
    FEnv.SetPlayPos(index);
    FEnv.ClearShouldBePlayed(index);
    // The mark may be out of date. A URL, or a file that exists now, loses it and the start goes
    // on; otherwise the request ends here without AfterPlayEntry, with the play position already
    // on the broken entry.
    if (FEnv.IsBroken(index)) {
        if (FEnv.IsURL(index) || FEnv.FileExists(FEnv.Path(index))) {
            FEnv.SetBroken(index, false);
        } else {
            if (!FSet.MissingFileCheckBusy)
                FEnv.RequestMissingFileCheck();
            FEnv.AlertFileIsBroken();
            FEnv.Log("-TPlayList.PlayEntry(Exit)");
            return;
        }
    }
    // A valid bookmark replaces the caller's whole start, not just its position. An index of -1,
    // or one past the last bookmark, leaves the start as given.
    if (BookMarkIndex >= 0 && BookMarkIndex < FEnv.BookmarksCount(index)) {
        start = {};
        start.Position = FEnv.BookmarkPos(index, BookMarkIndex);
    }
    if (doPlaying) {
        Play(std::move(start));
        // The open has not ended, so AfterPlayEntry would come too early. The flag makes
        // FinishStart run it later.
        if (FEnv.WaitingStart) {
            FEnv.WaitingStart->EntryTail = true;
            FEnv.Log("-TPlayList.PlayEntry(the open goes on)");
            return;
        }
    }
    AfterPlayEntry();
}

void TPlayControl::AfterPlayEntry() {
    const int playing = FEnv.PlayPos();
    if (!FEnv.LoadedFileName().isEmpty()) {
        FEnv.Log(" File is loaded");
        if (FSet.SearchForSimilarFiles == 1)
            MergeSimilarFiles(playing);
        // Asked for again because files merged in ahead of the playing entry raise its index; the
        // chapter bookmarks must go to the entry that plays.
        const int now = FEnv.PlayPos();
        if (FSet.BookmarkMkv)
            AddChapterBookmarks(now);
    }
    FEnv.UpdateSeparateWindow();
    const int played = FEnv.PlayPos();
    if (FSet.RecentFolders && played >= 0 && played < FEnv.Count() && !FEnv.IsURL(played))
        FEnv.UpdateHistoryPath(QFileInfo(FEnv.Path(played)).absolutePath() + u'/');
    FEnv.RadioChecksAfterOpen();
    FEnv.Log("-TPlayList.PlayEntry");
}

// Marks missing entries broken; false when nothing can be started.
bool TPlayControl::CheckBroken() {
    // The list must not be empty and the position must lie inside it; Play sees to both. The
    // search moves the real play position: with skipping on, entries 0 and 1 missing and entry 2
    // present, 0 and 1 are marked broken, the position ends at 2 and the result is true.
    int pos = FEnv.PlayPos();
    const int last = FEnv.Count() - 1;
    // The drive is asked first, so a path on a drive that is not ready counts as missing without a
    // file check. URLs never count as missing.
    auto missing = [&](int i) {
        const QString path = FEnv.Path(i);
        return !FEnv.IsURL(i) && (!FEnv.DriveReady(path) || !FEnv.FileExists(path));
    };
    if (missing(pos)) {
        FEnv.SetBroken(pos, true);
        FEnv.AlertFileIsBroken();
        if (!FSet.PlaylistSkipBrokens)
            return false;
        while (pos < last && missing(pos)) {
            FEnv.SetBroken(pos, true);
            FEnv.SetPlayPos(++pos);
        }
        if (missing(pos))
            FEnv.SetBroken(pos, true);  // the last entry is not opened when missing either
    }
    if (!FEnv.IsBroken(pos))
        return true;
    // The mark is left from an earlier check and the file is there again, so the entry can play.
    if (!missing(pos)) {
        FEnv.SetBroken(pos, false);
        return true;
    }
    if (!FSet.MissingFileCheckBusy)
        FEnv.RequestMissingFileCheck();
    while (FEnv.IsBroken(pos)) {
        // The search only goes forward and does not wrap round to the start of the list.
        if (pos >= last) {
            FEnv.AlertFileIsBroken();
            return false;
        }
        FEnv.SetPlayPos(++pos);
    }
    return true;
}

void TPlayControl::Play(TOpenStart start) {
    FEnv.Log("+TPlayList.Play");
    // Busy alone is enough to stop the player, since a start sets it before there is a loaded file
    // name.
    if (FEnv.Busy() || (!FEnv.LoadedFileName().isEmpty() && FEnv.PlayPos() >= 0)) {
        FEnv.Log(" Calling StopMedia (loaded: " + FEnv.LoadedFileName() +
                 ", busy: " + (FEnv.Busy() ? "True" : "False") + ")");
        FEnv.StopMedia();
    }
    FEnv.SetBusy(false);
    const int count = FEnv.Count();
    if (count > 0) {
        // A position of -1 becomes 0 and one past the end becomes the last entry, so CheckBroken
        // gets a valid index.
        FEnv.SetPlayPos(std::clamp(FEnv.PlayPos(), 0, count - 1));
        const int asked = FEnv.PlayPos();
        if (!CheckBroken()) {
            FEnv.Log("-TPlayList.Play");
            return;
        }
        if (FEnv.PlayPos() != asked)
            start = {};  // the entry that plays instead starts as its own
        FEnv.Log(" Calling StartPlayer");
        FEnv.SetBusy(true);
        StartPlayer(std::move(start));
        FEnv.Log(" Pass StartPlayer");
        // AfterOpen belongs after the end of the open, so it is handed over to FinishStart in the
        // same way as PlayEntry's ending.
        if (FEnv.WaitingStart) {
            FEnv.WaitingStart->PlayTail = true;
            FEnv.Log("-TPlayList.Play(the open goes on)");
            return;
        }
    }
    FEnv.AfterOpen();
    FEnv.Log("-TPlayList.Play");
}

void TPlayControl::StartPlayer(TOpenStart start) {
    if (!FEnv.LoadedFileName().isEmpty())
        FEnv.StopPlayback();
    const int count = FEnv.Count();
    if (count == 0)
        return;
    const int pos = std::min(FEnv.PlayPos(), count - 1);
    FEnv.SetPlayPos(pos);
    const QString path = FEnv.Path(pos);
    // Drops what an earlier start left, so that a value found here after the open belongs to this
    // one. Play and PlayEntry then add their flags to it as the calls return.
    FEnv.WaitingStart.reset();
    if (FEnv.LoadedFileName().isEmpty()) {
        FEnv.Log(" Calling PlayFile");
        FEnv.OpenFile(path, std::move(start));
        if (FEnv.OpenPending()) {
            FEnv.WaitingStart = TPlayStartRest{path, pos};
            return;
        }
    }
    AfterStartPlayer(path, pos);
}

// Keeps the order of a start that opened at once: AfterStartPlayer, then Play's ending, then
// PlayEntry's. After a direct call of Play, EntryTail stays false and AfterPlayEntry is left out.
// The flags are read between the steps, so rest must outlive them.
void TPlayControl::FinishStart(const TPlayStartRest& rest) {
    FEnv.Log("+TPlayList.FinishStart(" + rest.Path + ")");
    AfterStartPlayer(rest.Path, rest.Pos);
    if (rest.PlayTail)
        FEnv.AfterOpen();
    if (rest.EntryTail)
        AfterPlayEntry();
    FEnv.Log("-TPlayList.FinishStart");
}

void TPlayControl::AfterStartPlayer(const QString& path, int pos) {
    // Clearing has to come before loading, or it would discard the data just loaded for this file.
    if (FSet.ClearOELoadMedia)
        FEnv.ClearAutoSeek();
    if (FSet.LoadOE) {
        const QString autoSeek = AutoSeekFile(path, FSet.OldExtOE);
        if (!autoSeek.isEmpty())
            FEnv.LoadAutoSeek(autoSeek, path);
    }
    // Without a loaded name there is nothing to play, and the entry keeps its stored duration. A
    // negative duration is stored as 0.
    if (!FEnv.LoadedFileName().isEmpty()) {
        FEnv.SetEntryDuration(pos, std::max<qint64>(FEnv.Duration(), 0));
        FEnv.Play();
    }
}

std::optional<qint64> TPlayControl::ChapterPosition(const QString& name) {
    static const QRegularExpression shape(R"(^\[(\d):(\d\d):(\d\d)\])");
    // The bracketed time alone takes nine characters, so a shorter name cannot match.
    if (name.size() <= 8)
        return std::nullopt;
    const QRegularExpressionMatch match = shape.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    // "[1:02:03] Intro" gives 3600000 + 120000 + 3000 = 3723000 ms.
    return match.captured(1).toLongLong() * 3600000 + match.captured(2).toLongLong() * 60000 +
           match.captured(3).toLongLong() * 1000;
}

void TPlayControl::AddChapterBookmarks(int index) {
    FEnv.Log("Adding MKV/DVD/BD bookmarks");
    for (const QString& name : FEnv.ChapterNames()) {
        const std::optional<qint64> pos = ChapterPosition(name);
        // This tests whether a time was found, not its value, so a chapter at 0 ms is added too.
        if (pos && !FEnv.BookmarkExists(index, *pos, name))
            FEnv.AddBookmark(index, *pos, name);
    }
}

int TPlayControl::SimilarInsertIndex(const QStringList& playlistNames, const QString& newName) {
    int insertAt = int(playlistNames.size()) - 1;
    bool similarMet = false;
    // Going backwards, the lowest similar entry that the new name sorts before decides. With
    // similar names ep1, ep2, ep4 and a new ep3, index 2 is taken first, ep4 lowers it to 1, and
    // ep2 and ep1 leave it there, so ep3 goes in after ep2. An empty list gives -1, which the
    // caller turns into index 0.
    for (int i = int(playlistNames.size()) - 1; i >= 0; --i) {
        const QString& name = playlistNames[i];
        if (!NameSimilarity::AreSimilarNames(newName, name, true, false))
            continue;
        if (!similarMet)
            insertAt = i;
        similarMet = true;
        if (CompareDel0(newName, name) < 0)
            insertAt = i - 1;
    }
    return insertAt;
}

void TPlayControl::MergeSimilarFiles(int index) {
    QStringList found = FEnv.SimilarFolderFiles(FEnv.Path(index));
    std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) {
        return CompareDel0(FileNameView(a), FileNameView(b)) < 0;
    });
    for (const QString& path : found) {
        if (FEnv.EntryExists(path))
            continue;
        // Built anew for each file, because the previous insert shifted the indexes and the new
        // file must be placed among those already merged. Each name is copied out at once, since
        // the view points into a temporary path.
        QStringList names;
        for (int i = 0; i < FEnv.Count(); ++i)
            names << FileNameView(FEnv.Path(i)).toString();
        const int at = SimilarInsertIndex(names, FileNameView(path).toString());
        FEnv.InsertPath(at + 1, path);
    }
}

QString TPlayControl::AutoSeekFile(const QString& mediaPath, bool oldExt) {
    const QFileInfo media(mediaPath);
    // Only the last extension is dropped: "a.b.mkv" looks for "a.b.skip".
    const QString stem = media.path() + "/" + media.completeBaseName();
    QStringList candidates{stem + ".skip"};
    if (oldExt)
        candidates << stem + ".oe";
    candidates << media.path() + "/Default.skip";
    if (oldExt)
        candidates << media.path() + "/Default.oe";
    for (const QString& file : candidates) {
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}
