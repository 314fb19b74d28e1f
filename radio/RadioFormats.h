// The station record every radio list holds, and the short format names of its stream types.
#pragma once

#include <QString>
#include <QVector>

namespace qv {

// One internet-radio station. A record with an empty id (URL) is an empty slot: never shown, never written.
struct s_StationsList {
    QString name;
    QString ct;                            // current title
    QString genre;                         // several genres separated by blanks
    int br = 0;                            // kbit/s; 0 = none given
    QString mt = QStringLiteral("?");      // MIME type or format name as a list gave it
    QString id;                            // stream URL
    int ind = 0;                           // index of the record in its own array
    QString status = QStringLiteral("0");  // "0" not tried, "1" works, "2" broken
    quint8 razdel = 0;                     // section 0..7; 0 = none
    QString co;
    QString lang;
    QString note;  // several lines joined by " # "
};

using TStationArray = QVector<s_StationsList>;

// Format names in the order of the format flags ("?", "MP3", "AAC", "AAC+", "OGG").
constexpr int kFormatCount = 5;
QString FormatName(int index);

// MIME type or format name to format name; anything else "?".
QString MimeToString(const QString& mime);
// Free text to format name by the names it contains: "MP3", "OGG", "AAC+", "AAC" (in that order, any letter
// case), else "?". A MIME type such as "audio/mpeg" therefore gives "?".
QString CheckMimeToString(const QString& st);
// Format name to MIME type; anything else "?".
QString StringToMime(const QString& str);
// Format name to its index among the format names; anything else 0.
int MimeToInt(const QString& str);
// The leading decimal digits as a number; 0 when the text does not start with a digit.
int CheckStrToBr(const QString& st);
// The text without any "|".
QString DelS(const QString& st);
// A number of a station list or a filter (a bit rate), held to +-2147483646.
int RadioNumber(const QString& text);

}  // namespace qv
