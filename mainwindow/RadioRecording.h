// The file a radio recording goes to: the recording folder (the preference folder when it is missing)
// and a name made from the upper-cased template, its tags {DATE}, {TIME} and {TITLE} filled in.
#pragma once

#include <QDateTime>
#include <QString>

namespace qv {

struct TRecordNameInput {
    QString SavePath;          // the recording folder
    QString PrefsDir;          // used when the recording folder does not exist
    QString Template;          // e.g. "[{TIME}] {TITLE}", upper case
    bool SplitStream = false;  // a file per stream title: {TITLE} is the stream title
    QString PlayPosTitle;      // the entry's title otherwise
    QDateTime Now;
};

// st: the stream title; ext: the stream kind ("MP3", "AAC+", "OGG", ...). The name is confined to the
// folder: separators and control characters become "_" and it is cut to 255 bytes with its extension.
QString GetNameRecord(const QString& st, const QString& ext, const TRecordNameInput& in);

}  // namespace qv
