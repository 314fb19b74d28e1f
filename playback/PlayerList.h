#pragma once
// The playlist as the player sees it: the entry being opened or played, its bookmarks, and the next one.
#include "playback/PlayerTypes.h"
#include "playlist/OpenStart.h"

class TPlayerList {
public:
    virtual ~TPlayerList() = default;

    // Playlist. The player opens the entry at the play position; when none, the selected one, else
    // the first. Returns false when the playlist is empty.
    virtual bool selectEntryForOpen() = 0;
    virtual std::optional<TPlayerEntryInfo> playingEntry() const = 0;
    virtual void setEntryBroken() = 0;
    virtual void setEntryAV(bool hasVideo, bool hasAudio) = 0;
    virtual void setEntryHash(const QString& hash) = 0;
    virtual void setEntryTitles(const QString& title, const QString& artist) = 0;
    virtual QString playingTitle() const = 0;
    virtual bool playlistBusy() const {
        NotBuilt(QStringLiteral("TPlayerList::playlistBusy"));
        return false;
    }
    virtual void clearPlaylistBusy() { NotBuilt(QStringLiteral("TPlayerList::clearPlaylistBusy")); }
    virtual void requestMissingFilePass() { NotBuilt(QStringLiteral("TPlayerList::requestMissingFilePass")); }
    // Moves the playlist to the next or the previous entry and plays it, as the playlist's own next and
    // previous commands do.
    virtual void playListStep(bool forward) = 0;
    // Adds the files a similar-files scan found beside the playing one (names in folder, in the order
    // the folder lists them) that the playlist types as media.
    virtual void addSimilarFiles(const QString& folder, const QStringList& names,
                                 const QString& playingName) = 0;
    // Opens the playing entry again, as choosing it in the playlist does (an online-video page whose
    // media address has arrived, a reload in place), to start as `start` says.
    virtual void replayPlayingEntry(TOpenStart start) = 0;
    // Starts the next entry later, from the event loop, never from inside the caller.
    virtual void postPlayNext() = 0;
    virtual void playNextNow() { postPlayNext(); }
    // Disc navigation. The bookmarks of the playing entry, the one last passed (-1 when none or
    // nothing is loaded); adding one repaints the playlist.
    virtual QList<TPlayerBookmark> playingBookmarks() const {
        NotBuilt(QStringLiteral("TPlayerList::playingBookmarks"));
        return {};
    }
    virtual int playingBookmarkIndex() const {
        NotBuilt(QStringLiteral("TPlayerList::playingBookmarkIndex"));
        return -1;
    }
    virtual void addPlayingBookmark(qint64 /*pos*/, const QString& /*title*/) {
        NotBuilt(QStringLiteral("TPlayerList::addPlayingBookmark"));
    }
    virtual void clearPlayingBookmarks() { NotBuilt(QStringLiteral("TPlayerList::clearPlayingBookmarks")); }
};
