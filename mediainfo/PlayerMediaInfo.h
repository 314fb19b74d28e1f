// The media-information service of the renderer module, as the playback facade offers it. The module
// reads one file at a time, so a reading holds the service from its open to its close, whichever
// thread it runs on.
#pragma once

#include <mutex>

#include "mediainfo/PlaylistInform.h"

class CQVPlayerVideo;

namespace qv {

class TPlayerMediaInfo : public TMediaInfoSource {
public:
    explicit TPlayerMediaInfo(CQVPlayerVideo* video) : Video(video) {}
    ~TPlayerMediaInfo() override;
    bool Open(const QString& fileName) override;
    QString Get(TMIStreamKind kind, int index, const QString& parameter) override;
    void Close() override;

private:
    CQVPlayerVideo* Video;
    std::unique_lock<std::mutex> Hold;
};

// Copies what a reading wrote into an entry (made on a copy, on a worker) into the playlist's entry.
void AdoptRetrievedInfo(TPlayEntry& target, const TPlayEntry& read);

}  // namespace qv
