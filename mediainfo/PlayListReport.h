// The HTML report of a playlist: a template (built in, or a file) cut into header, entry block and
// footer; every playable entry fills a copy of the entry block with its tags, and the footer gets the
// totals. Every value taken from the media is HTML-escaped.
#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "mediainfo/PlaylistInform.h"

namespace qv {

struct TReportInput {
    QList<TPlayEntry*> Entries;  // the whole playlist, in order
    QString LastUpdate;          // "dd-MM-yyyy (hh:mm)"
    QString Version;             // "v4.9.2.2506"
    // Fills an entry's media information when it has none yet.
    std::function<void(TPlayEntry*)> Retrieve;
    // Called after every sixth written entry with the entry number and the entry count.
    std::function<void(int, int)> Progress;
};

// The template the program carries.
QString BuiltInReportTemplate();

// The report's text; an entry that is marked broken or whose file does not exist is left out (its
// number is not reused).
QString BuildReport(const QString& templ, const TReportInput& in, TReportTotals& totals);

// Reads the template file (by its byte-order mark, else UTF-8 when valid, else Windows-1252), or the
// built-in one when templatePath names no file, and writes the report to fileName (UTF-8, with a mark
// when the template file had one). False with error set when the file cannot be written.
bool SaveReport(const QString& fileName, const QString& templatePath, const TReportInput& in,
                TReportTotals& totals, QString* error = nullptr);

}  // namespace qv
