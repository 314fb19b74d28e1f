// The auto-seek window's table as the user types it: one row per interval, the enabled flag ("1" or
// "0") and the start and end as "hh:mm:ss" texts. Turning rows into the interval table, the table into
// rows, the rows into an interval file and back, and the arithmetic of the time fields.
#pragma once

#include <QString>
#include <QVector>

#include "skin/SkinHost.h"

namespace qv {

struct TAutoSeekRow {
    QString Flag = QStringLiteral("1");
    QString Start;
    QString End;
    bool operator==(const TAutoSeekRow&) const = default;
};

// One row whose start and end texts are equal (both empty, say) empties the table; else one interval
// per row, enabled for "1", times held at maxPos.
QVector<TSeek> RowsToTable(const QVector<TAutoSeekRow>& rows, qint64 maxPos);
// The table as rows; an empty table is one empty row.
QVector<TAutoSeekRow> TableToRows(const QVector<TSeek>& table);

// Writes the rows as they stand into sections OE1, OE2, ... of the file; rows without a start and an
// end are left out. With no row left the file is kept as it is (never deleted). False when it cannot
// be written.
bool SaveGridFile(const QString& fileName, const QVector<TAutoSeekRow>& rows);
// The rows of an interval file's sections OE1 to OE100 that exist, in order; a flag other than "1"
// reads as "0". Nothing for a missing or unreadable file.
QVector<TAutoSeekRow> ReadGridFile(const QString& fileName);

// The time fields: hours above 23 become "23", minutes or seconds of 60 and more "59", a text that
// is no number "0"; an empty field stays empty.
QString ClampHours(const QString& text);
QString ClampMinSec(const QString& text);
// "hh:mm:ss" of the three fields, each padded to two digits (empty counts as "00").
QString FieldsTime(const QString& hh, const QString& mm, const QString& ss);
// The cell's time plus or minus the fields' time, held within 0..maxPos.
QString AddToCell(const QString& cell, const QString& fieldsTime, qint64 maxPos);
QString SubtractFromCell(const QString& cell, const QString& fieldsTime);

}  // namespace qv
