#pragma once
// The playlist's own file apart from the playlist: read into items and written from copies of the
// entries, so that a long list can be read and written on a worker while the window goes on.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "playlist/PlayEntry.h"
#include "playlist/PlayListText.h"

// One entry of a qvp file: its path (resolved against the file's folder) and its property lines.
struct TQvpItem {
    QString Path;
    QStringList Properties;    // ">N", ">A", ">D", ... lines that follow the path before a blank line
    bool MarkedAfter = false;  // a ">L" line came after this path and before the next
};

struct TQvpRead {
    PlayListText::ReadResult Result = PlayListText::ReadResult::Missing;
    QList<TQvpItem> Items;
    // The file as it was when it was read: a file replaced since does not hold the list read.
    qint64 Size = -1;
    QDateTime Modified;
};

// Reads and parses a qvp file; safe on any thread.
TQvpRead ReadQvpFile(const QString& fileName);

// What a qvp file keeps of one entry: a copy taken on the interface thread, written anywhere.
struct TQvpSaved {
    QString PathFileName, Title, FileName, Artist, icyName, Hash64k;
    qint64 Duration = 0;
    QList<TBookMark> Bookmarks;
    bool HasRadioInfo = false, BlockedTitle = false, IsChunkedNetPL = false, IsSkipped = false;
};

TQvpSaved QvpSavedOf(const TPlayEntry& e);
// The lines of the file: each entry with its properties, ">L" after the entry at `marked`.
QStringList QvpLinesOf(const QList<TQvpSaved>& entries, int marked, const QString& base);
// A number that changes with everything a save of these entries would write (the order, every saved
// field, the mark): equal numbers mean the file written from them is the same.
quint64 QvpFingerprint(const QList<TQvpSaved>& entries, int marked);
