// The directory panel's files beside the folders it shows: the log of deleted files, the list of the
// folders played from most recently, and the colour a file's age gives it in the file list.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace qv {

// Appends one line, the path in quotation marks, to the deletion log: UTF-16 little-endian (a new log
// begins with the byte-order mark) or UTF-8. Errors are logged and otherwise ignored.
void WriteHistoryDeleteFile(const QString& logPath, const QString& file, bool unicode,
                            const std::function<void(const QString&)>& log);

// Puts folder at the head ("Path0") of the recent-folder file, section "Favorites", keys "Path0" to
// "Path19": a folder already listed moves up, a new one pushes the oldest out when all 20 are taken.
bool UpdateHistoryPath(const QString& iniPath, const QString& folder);

// The age limits in days and their colours; a limit of 0 is off.
struct TAgeColors {
    bool On = false;
    int Days[3] = {0, 0, 0};
    quint32 Colors[3] = {255, 65535, 4227072};
};

// The colour of a file changed at `changed` seen on `today`: the first limit it is younger than. None
// when the colouring is off, the first limit is 0, the date is unknown or the file is older.
std::optional<quint32> AgeColor(const TAgeColors& ages, const QDateTime& changed, const QDate& today);

}  // namespace qv
