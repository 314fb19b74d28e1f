/*
 * Passes media-information requests to the player's video object under one process-wide mutex,
 * taken in Open and released in Close or the destructor. Open, Get and Close belong on one thread,
 * since a std::mutex must be unlocked by the thread that locked it.
 */
#include "mediainfo/PlayerMediaInfo.h"

#include "playback/QVPlayerVideo.h"

namespace qv {

namespace {
std::mutex& ServiceLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

TPlayerMediaInfo::~TPlayerMediaInfo() {
    if (Hold.owns_lock())
        Close();
}

bool TPlayerMediaInfo::Open(const QString& fileName) {
    if (!Video)
        return false;
    // Opening again without a Close keeps the lock already held; locking the mutex twice on one
    // thread would deadlock.
    if (!Hold.owns_lock())
        Hold = std::unique_lock<std::mutex>(ServiceLock());
    Video->MIOpen(fileName);
    return true;
}

QString TPlayerMediaInfo::Get(TMIStreamKind kind, int index, const QString& parameter) {
    return Video && Hold.owns_lock() ? Video->MIGet(kind, index, parameter) : QString();
}

void TPlayerMediaInfo::Close() {
    // The service is closed before the lock goes, so the next holder can't open a file in between.
    if (Video && Hold.owns_lock())
        Video->MIClose();
    if (Hold.owns_lock())
        Hold.unlock();
}

void AdoptRetrievedInfo(TPlayEntry& target, const TPlayEntry& read) {
    target.Title = read.Title;
    target.Artist = read.Artist;
    target.Duration = read.Duration;
    target.HasVideo = read.HasVideo;
    target.HasAudio = read.HasAudio;
    target.HasSubs = read.HasSubs;
    target.HasMenu = read.HasMenu;
    target.HasAlbumInfo = read.HasAlbumInfo;
    target.HasCover = read.HasCover;
    target.InfoAlreadyFilled = read.InfoAlreadyFilled;
    // With nothing read, the target keeps the details it had.
    if (read.InfoIfAny())
        target.Info() = *read.InfoIfAny();
}

}  // namespace qv
