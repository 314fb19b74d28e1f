// The public stream directory's listing: one root element whose children are station entries. Of each
// entry the six children "server_name", "bitrate", "server_type", "listen_url", "genre" and "current_song"
// are read (names in any letter case, XML entities decoded); the bit-rate range, the format flags and the
// two black lists decide which entries become stations.
#pragma once

#include <QStringList>

#include "radio/RadioFormats.h"

namespace qv {

// At most this many entries of a listing are examined.
constexpr int kMaxDirectoryEntries = 60000;

struct TDirectoryFilter {
    int minBr = -1;
    int maxBr = 320;
    QString flagMt = QStringLiteral("11111");  // "1" shows "?", "MP3", "AAC", "AAC+", "OGG"; "00000" = all
    QStringList blackNames;
    QStringList blackUrls;
};

struct TDirectoryParse {
    int listed = 0;    // entries in the document
    int examined = 0;  // entries looked at (at most kMaxDirectoryEntries)
    TStationArray stations;
};

// The bit rate of a "bitrate" text in kbit/s: 0 for a text holding "Quality" or no integer; a value above
// 1000 is taken as bits per second.
int DirectoryBitRate(const QString& text);

// True when the black list holds the text, comparing A..Z without regard to case. Names are compared
// both as stored and as shown (character references decoded).
bool InDirectoryBlackList(const QStringList& list, const QString& text);

// Parses the listing's text. The reading is lenient about what it does not use (unknown entities, stray
// markup), but a document must have a root element that is closed: false (and nothing parsed) otherwise,
// so that a listing cut short is never taken for a whole one.
bool ParseDirectoryText(const QString& text, const TDirectoryFilter& filter, TDirectoryParse& result);

}  // namespace qv
