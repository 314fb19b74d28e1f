// The rows of the history window: the records of "History.ini" read with the history's housekeeping
// (records past the age limit removed from both files, a default category for records without one,
// records from before plays were counted upgraded), then the fourteen row filters, the category
// visibility and the sort by a column.
#pragma once

#include <QDateTime>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

#include "playlist/OpenStart.h"

namespace qv {

// The history's two files, in the history folder.
inline constexpr char kHistoryFile[] = "History.ini";
inline constexpr char kHistoryDetFile[] = "HistoryDet.ini";

// One record, as a table row shows it.
struct MyR {
    QString fName;    // file name without folder
    QString fpatch;   // folder, ending in a separator; empty for an address
    QString prosm;    // watched time "hh:mm:ss"
    QDateTime fDate;  // "EndPlay"; invalid when the text is not a date
    QString fprim;    // note
    QString fRazdel;  // category name
    int Razdel = 0;   // category 1..7
    QString fHash;    // media key (the section name)
    qint64 Size = 0;
    qint64 Dur = 0;            // ms
    qint32 kol = 0;            // plays
    QString ext;               // lower-case extension, at most 10 characters
    qint64 ProsmSeconds = -1;  // the watched seconds; -1 when the stored text is not a number
    qint64 PlayPos = 0;        // ms where the last play stopped; 0 when none
};

// Column numbers of the history grid.
enum THistoryColumn {
    hcMarker = 0,
    hcNumber = 1,
    hcRazdel = 2,
    hcName = 3,
    hcPrim = 4,
    hcDate = 5,
    hcTime = 6,
    hcProsm = 7,
    hcDur = 8,
    hcSize = 9,
    hcCount = 10,
    hcExt = 11,
    hcFolder = 12,
    hcHash = 13,
    hcColumns = 14
};

constexpr int kHistoryFilters = 14;

struct THistoryFilters {
    QString Enable = QStringLiteral("11111111111111");  // character k-1 is "1" when filter k is on
    std::array<QString, kHistoryFilters> Text;          // filter k at index k-1
    bool Active(int k) const;                           // on and not empty
    bool AnyActive() const;
};

struct THistoryTableSettings {
    QString HistoryPath;        // ending in "/"
    int MaxDay = 0;             // "History.MaxDay": age limit in days, 0 none
    int DefaultInPLComent = 1;  // "History.Razdel.DefaultInPLComent": default category - 1
    bool ProsmType = true;      // "History.ProsmType": watched shown as a percentage
    std::array<int, 7> FilterDir{1, 1, 1, 1, 1, 1, 1};  // -1 hides a category
    std::array<QString, 7> RazdelText;
    QDate Today;
};

using THistoryLog = std::function<void(const QString&)>;

// Held while the history files are read, changed and written back.
QMutex& HistoryFilesLock();

// Far past any history (some hundred thousand records or plays): a larger file is not read.
inline constexpr qint64 kMaxHistoryFileBytes = 64ll * 1024 * 1024;

class TMemIniFile;
// The text of a history file: empty for a missing one, nothing when it cannot be read. A file that is not
// text or is past kMaxHistoryFileBytes cannot be read either, unless keepBroken: it is then kept as
// "<name>.broken" and reads empty, so that the next save begins it anew. Keep only under the lock.
std::optional<QString> ReadHistoryText(const QString& fileName, bool keepBroken);
// The same into an INI text, keeping a broken file aside (under the lock); false when it cannot be read.
bool LoadHistoryFile(TMemIniFile& ini, const QString& fileName);

// The reads and edits of the history files (the recorder's saves, the record commands, the window's reads)
// run here, off the interface thread, one at a time and in the order they were given: a read sees every
// edit given before it.
QThreadPool& HistoryFilesQueue();
// Waits until everything given to the queue has run (the program's exit).
void WaitForHistoryFiles();

// Reads the records of both history files with the housekeeping above; the files are written back only
// when the housekeeping changed them and both were read whole. ok is false when a file exists but
// cannot be read (nothing is written then).
QVector<MyR> LoadHistoryRecords(const THistoryTableSettings& s, const THistoryLog& log, bool* ok = nullptr);

// The records that pass the filters and the category visibility, sorted by column typSort (1 keeps the
// file order), ascending when asc.
QVector<MyR> FilterHistory(const QVector<MyR>& records, const THistoryFilters& f,
                           const THistoryTableSettings& s, int typSort, bool asc,
                           const THistoryLog& log = {});

// A stable sort by a column's key.
void MySort(QVector<MyR>& rows, int typ, bool asc, bool prosmType);

// The dates of the history files: "dd.MM.yyyy hh:mm:ss", also read in a few other common forms that
// hand editing brings; invalid when none fits. They are wall-clock times, kept without a time zone
// (comparing them then needs no zone look-up).
QDateTime ParseHistoryDate(const QString& text);

// The watched column: the share of the duration as a percentage followed by sym, or the time itself.
QString ProcValue(const QString& st1, const QString& st2, const QString& sym, bool prosmType);
qint64 ProcValue2(const QString& st1, qint64 Value);
// Filter time text ("5", "1:30", "01:30", "1:00:00", "01:00:00") to milliseconds; 0 for anything else.
qint64 myStrTimeToInt(const QString& st);
// Filter size text to bytes: "700M", "5 k", "1.5G"; -1 when it holds no digit.
qint64 RazmToInt(const QString& st);
// The size column: digits grouped by three with blanks, " K" from 10,000 bytes, " M" from 10,000,000.
QString Triada(qint64 Value);
// ---- Record commands; each reads both files whole and writes them back only when both were read ----

struct THistoryNewRecord {
    QString Hash, Path;
    qint64 Size = 0, Dur = 0;
};
// Adds records for media not in the history yet; the number added, -1 when the files could not be read.
int AddHistoryRecords(const QString& historyPath, const QList<THistoryNewRecord>& records, int category,
                      const QDateTime& now);
// Erases the records from both files; false when they could not be read or written.
bool EraseHistoryRecords(const QString& historyPath, const QSet<QString>& hashes);
// Writes one value into the records of "History.ini".
bool SetHistoryValue(const QString& historyPath, const QSet<QString>& hashes, const QString& key,
                     const QString& value);
// How a file starts at a stored position: there, five seconds before the end at most.
TOpenStart HistoryStart(qint64 pos);
// Where a seek of the loaded file to a stored position goes, by the same rule.
qint64 SeekTarget(qint64 pos, qint64 duration);

struct THistoryPlay {
    QDateTime EndPlay;  // invalid when the play has no date
    QString Watched;    // "hh:mm:ss", empty when not a number
    qint64 PlayPos = 0;
};
// The single plays of a record, from "HistoryDet.ini"; waits for the files' lock.
QVector<THistoryPlay> HistoryPlays(const QString& historyPath, const QString& hash, int count);

// The watched seconds as "hh:mm:ss".
QString SecondsText(qint64 seconds);

}  // namespace qv
