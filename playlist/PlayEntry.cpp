/*
 * Copies playlist entries and keeps their bookmarks. The bookmark methods maintain two rules
 * together: Bookmarks stays in ascending order of position, and BookmarksCount equals its size.
 * Code that changes the public list directly has to restore both, because the search for the
 * playing bookmark relies on the order. The media-information record is made on demand by Info and
 * belongs to one entry alone.
 */
#include "playlist/PlayEntry.h"

#include "foundation/QVSysStringsHelper.h"
#include "playlist/PlayListText.h"

TPlayEntry::TPlayEntry(const TPlayEntry& other) {
    *this = other;
}

// Written by hand because the unique_ptr member rules out a default copy. A new field must be
// added here too, or copies silently lose it; the copy constructor also goes through this
// operator.
TPlayEntry& TPlayEntry::operator=(const TPlayEntry& other) {
    if (this == &other)
        return *this;
    PathFileName = other.PathFileName;
    FileName = other.FileName;
    FileSize = other.FileSize;
    Duration = other.Duration;
    FileFormat = other.FileFormat;
    Hash64k = other.Hash64k;
    Title = other.Title;
    Artist = other.Artist;
    BDDirName = other.BDDirName;
    icyName = other.icyName;
    Bookmarks = other.Bookmarks;
    BookmarksCount = other.BookmarksCount;
    AlreadyPlayedTimes = other.AlreadyPlayedTimes;
    AlreadyPlayed = other.AlreadyPlayed;
    IsBroken = other.IsBroken;
    Selected = other.Selected;
    GroupSelected = other.GroupSelected;
    PlayingNow = other.PlayingNow;
    InfoAlreadyFilled = other.InfoAlreadyFilled;
    ShouldBePlayed = other.ShouldBePlayed;
    IsSkipped = other.IsSkipped;
    HasVideo = other.HasVideo;
    HasAudio = other.HasAudio;
    HasSubs = other.HasSubs;
    HasMenu = other.HasMenu;
    HasAlbumInfo = other.HasAlbumInfo;
    HasRadioInfo = other.HasRadioInfo;
    HasCover = other.HasCover;
    BlockedTitle = other.BlockedTitle;
    IsDVD = other.IsDVD;
    IsDVD_ISO = other.IsDVD_ISO;
    IsBD = other.IsBD;
    IsURL = other.IsURL;
    IsNetwork = other.IsNetwork;
    IsChunkedNetPL = other.IsChunkedNetPL;
    // The record is duplicated, so changing one entry's information does not touch the other's.
    // The old record is freed, which ends any reference Info returned earlier for this entry.
    FInfo = other.FInfo ? std::make_unique<TPlayEntryInfo>(*other.FInfo) : nullptr;
    return *this;
}

TPlayEntryInfo& TPlayEntry::Info() {
    if (!FInfo)
        FInfo = std::make_unique<TPlayEntryInfo>();
    return *FInfo;
}

void TPlayEntry::AddBookMark(qint64 APos) {
    AddTitledBookMark(APos, QString(), QString(), false);
}

void TPlayEntry::AddTitledBookMark(qint64 APos, const QString& ATitle, const QString& CleanTitle,
                                   bool CheckDublicates) {
    // Only the position is compared: a second bookmark at 5000 ms is refused even under another
    // title.
    if (CheckDublicates) {
        for (const TBookMark& b : Bookmarks) {
            if (b.Pos == APos)
                return;
        }
    }
    TBookMark mark;
    mark.Pos = APos;
    mark.Title = ATitle;
    mark.TitleWithoutTime = CleanTitle.isEmpty() ? ATitle : CleanTitle;
    Bookmarks.append(mark);
    BookmarksCount = int(Bookmarks.size());
    // Sorting may place the new bookmark before others, so bookmark indexes held from before the
    // call can be off by one.
    SortBookMarks();
}

void TPlayEntry::SortBookMarks() {
    // Stable, so bookmarks at the same position keep the order they were added in.
    std::stable_sort(Bookmarks.begin(), Bookmarks.end(),
                     [](const TBookMark& a, const TBookMark& b) { return a.Pos < b.Pos; });
}

qint64 TPlayEntry::GetBookmark(int Index) const {
    if (Index < 0 || Index >= Bookmarks.size())
        return -1;
    return Bookmarks[Index].Pos;
}

bool TPlayEntry::BookmarkExists(qint64 SearchByPos, const QString& SearchByTitle) const {
    if (Bookmarks.isEmpty())
        return false;
    if (SearchByPos < 0 && SearchByTitle.isEmpty())
        return false;
    for (const TBookMark& b : Bookmarks) {
        // Either match is enough, so an equal title at a different position also counts as
        // existing.
        if (b.Pos == SearchByPos || QVSameText(b.Title, SearchByTitle))
            return true;
    }
    return false;
}

int TPlayEntry::GetBookmarkPlayingIndex(bool MediaLoaded, qint64 PlayPos) const {
    if (!MediaLoaded || Bookmarks.isEmpty())
        return -1;
    int found = -1;
    // Relies on the ascending order. With bookmarks at 0, 60000 and 120000 and PlayPos 90000, the
    // last one that fits is index 1.
    for (int i = 0; i < Bookmarks.size(); ++i) {
        if (Bookmarks[i].Pos <= PlayPos)
            found = i;
    }
    return found;
}

void TPlayEntry::DeleteBookMark(int Index) {
    if (Index < 0 || Index >= Bookmarks.size())
        return;
    // Removal keeps the rest in order, so only the count needs updating.
    Bookmarks.removeAt(Index);
    BookmarksCount = int(Bookmarks.size());
}
