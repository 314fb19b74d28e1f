// Writes a small Blu-ray folder: BDMV with index.bdmv, MovieObject.bdmv, one playlist per clip in
// PLAYLIST, the clip information in CLIPINF and the transport streams in STREAM (made by ffmpeg).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace BlurayFixture {

struct Playlist {
    int number = 0;        // the file "%05d.mpls"
    int seconds = 1;       // length of its clip
    QList<int> chapterMs;  // chapter starts from the playlist's start
};

// Binary layouts of the navigation files, for the clip of `seconds` seconds whose first picture has the
// presentation time `firstPts90k`, whose stream is `packets` packets of 192 bytes long and whose key
// frames are the entry points.
QByteArray indexFile(int titles);
QByteArray movieObjectFile(int objects);
QByteArray playlistFile(int clip, int seconds, qint64 firstPts90k, const QList<int>& chapterMs);
struct EntryPoint {
    qint64 pts90k = 0;   // a key frame's presentation time
    quint32 packet = 0;  // the source packet where it starts
};
QByteArray clipInfoFile(int seconds, qint64 firstPts90k, quint32 packets,
                        const QList<EntryPoint>& entryPoints);

// Builds the folder `root` (its BDMV below it); empty on success, else what failed.
QString write(const QString& root, const QList<Playlist>& playlists);

}  // namespace BlurayFixture
