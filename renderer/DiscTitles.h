#pragma once

#include <QList>
#include <QString>

// The title table of a disc: for a DVD folder or image its titles (read with libdvdread), for a Blu-ray
// folder or image its playlists (read with libbluray), each with its chapters, angles and length.
struct DiscTitles {
    struct Title {
        int chapters = 0;
        int angles = 1;
        qint64 durationMs = 0;    // 0 when unknown
        int playlist = -1;        // Blu-ray: the number of its "%05d.mpls" file
        QList<qint64> chapterMs;  // Blu-ray: chapter starts from the playlist's start
    };
    QList<Title> titles;  // Blu-ray: in the order of their playlist numbers
    bool bluray = false;
    int mainTitle = 0;  // the one a disc starts with: Blu-ray's main feature

    // An empty table when the disc cannot be read (or the library is not available).
    static DiscTitles read(const QString& device);
    static DiscTitles readBluray(const QString& device);

    // The playlist's file name, "00001.mpls"; empty for a title without one.
    static QString playlistName(const Title& title);
    // Position of the playlist numbered `playlist`, -1 when the disc has none of that number.
    int indexOfPlaylist(int playlist) const;
};
