/*
 * Converts auto-seek intervals between the grid's texts, the numeric TSeek table and an ini file,
 * and does the arithmetic of the time fields. The functions share no state: a table goes out
 * through TableToRows() and comes back through RowsToTable(), while SaveGridFile() and
 * ReadGridFile() move the same rows to and from numbered sections. The clamps and FieldsTime()
 * prepare the text that AddToCell() and SubtractFromCell() take as second operand.
 */
#include "mediainfo/AutoSeekGrid.h"

#include <QFileInfo>
#include <algorithm>

#include "mediainfo/IniFile.h"
#include "mediainfo/uAutoSeek.h"

namespace qv {

namespace {

QString ClampField(const QString& text, int top, const QString& over) {
    if (text.isEmpty())
        return text;
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < 0)
        return QStringLiteral("0");
    // A value in range is returned as typed, so "07" stays "07", while "75" with a top of 59 gives
    // "59".
    return v > top ? over : text;
}

}  // namespace

QVector<TSeek> RowsToTable(const QVector<TAutoSeekRow>& rows, qint64 maxPos) {
    QVector<TSeek> table;
    // Counterpart of the single empty row that TableToRows() makes from an empty table; the texts
    // are compared, not the times.
    if (rows.size() == 1 && rows[0].Start == rows[0].End)
        return table;
    for (const TAutoSeekRow& row : rows) {
        TSeek s;
        s.Enabled = row.Flag == QLatin1String("1");
        s.X1 = std::min(TimeToInt(row.Start), maxPos);
        s.X2 = std::min(TimeToInt(row.End), maxPos);
        table << s;
    }
    return table;
}

QVector<TAutoSeekRow> TableToRows(const QVector<TSeek>& table) {
    QVector<TAutoSeekRow> rows;
    for (const TSeek& s : table)
        rows << TAutoSeekRow{s.Enabled ? "1" : "0", IntToTime(s.X1), IntToTime(s.X2)};
    if (rows.isEmpty())
        rows << TAutoSeekRow{};
    return rows;
}

bool SaveGridFile(const QString& fileName, const QVector<TAutoSeekRow>& rows) {
    TMemIniFile ini;
    int n = 0;
    for (const TAutoSeekRow& row : rows) {
        if (row.Start.trimmed().isEmpty() && row.End.trimmed().isEmpty())
            continue;
        // Only written rows are counted, so a blank row between two others leaves no gap: they
        // become sections 1 and 2.
        ++n;
        ini.WriteString(AutoSeekSection(n), "E", row.Flag == QLatin1String("1") ? "1" : "0");
        ini.WriteString(AutoSeekSection(n), "X1", row.Start);
        ini.WriteString(AutoSeekSection(n), "X2", row.End);
    }
    if (n == 0)
        return true;
    return ini.SaveToFile(fileName, false);
}

QVector<TAutoSeekRow> ReadGridFile(const QString& fileName) {
    QVector<TAutoSeekRow> rows;
    TMemIniFile ini;
    if (!QFileInfo(fileName).isFile() || !ini.LoadFromFile(fileName))
        return rows;
    for (int i = 1; i <= 100; ++i) {
        if (!ini.SectionExists(AutoSeekSection(i)))
            continue;
        TAutoSeekRow row;
        row.Flag = ini.ReadString(AutoSeekSection(i), "E", "0") == QLatin1String("1") ? "1" : "0";
        row.Start = ini.ReadString(AutoSeekSection(i), "X1", QString());
        row.End = ini.ReadString(AutoSeekSection(i), "X2", QString());
        rows << row;
    }
    return rows;
}

QString ClampHours(const QString& text) {
    return ClampField(text, 23, QStringLiteral("23"));
}

QString ClampMinSec(const QString& text) {
    return ClampField(text, 59, QStringLiteral("59"));
}

QString FieldsTime(const QString& hh, const QString& mm, const QString& ss) {
    const auto pad = [](const QString& t) {
        return t.isEmpty() ? QStringLiteral("00") : t.rightJustified(2, '0');
    };
    return pad(hh) + ':' + pad(mm) + ':' + pad(ss);
}

QString AddToCell(const QString& cell, const QString& fieldsTime, qint64 maxPos) {
    // The inner max keeps the bounds in order for std::clamp when maxPos is negative; the result
    // is then time 0.
    return IntToTime(
        std::clamp<qint64>(TimeToInt(cell) + TimeToInt(fieldsTime), 0, std::max<qint64>(0, maxPos)));
}

QString SubtractFromCell(const QString& cell, const QString& fieldsTime) {
    return IntToTime(std::max<qint64>(0, TimeToInt(cell) - TimeToInt(fieldsTime)));
}

}  // namespace qv
