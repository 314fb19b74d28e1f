/*
 * Reads the play history from its INI file into MyR rows, tidies it, filters and sorts it for the
 * table, and carries out the commands that add, erase or change records. LoadHistoryRecords first
 * scans the text without the lock and goes over to the slower TMemIniFile, under HistoryFilesLock,
 * when a record has to be removed or completed. FilterHistory then picks rows through
 * PassesFilters and orders them with MySort. A record and its single plays lie in two files under
 * the same section name, so adding, erasing and purging touch both. Writers hold the lock from
 * reading to saving, so that no change is lost between them.
 */
#include "mediainfo/HistoryTable.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QStringView>
#include <algorithm>
#include <cmath>
#include <optional>

#include "foundation/FileNameBytes.h"
#include "foundation/KeptFiles.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"
#include "mediainfo/IniFile.h"
#include "mediainfo/uAutoSeek.h"
#include "playlist/PlayListText.h"

namespace qv {

namespace {

// Stands in for a missing end date when a first play is written to the detail file. ReadRecord
// falls back to the same text.
constexpr char kNoDate[] = "01.01.2010 01:01:01";

// The log callback may be empty, and the message is then dropped.
void Say(const THistoryLog& log, const QString& text) {
    if (log)
        log(text);
}

// Reads a fixed run of ASCII digits and gives -1 at the first other character. The caller must
// make sure that from + count lies within the text. "07" gives 7.
int Digits(QStringView s, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = s[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// The recorder's own form, read without the cost of a general parser (histories hold many records).
QDateTime ParseOwnForm(QStringView t) {
    // The length and the separators are checked before any part is cut out, so the fixed positions
    // exist: day at 0, month at 3, year at 6, then the time from 11. UTC is only a common label
    // for the clock time as written, which keeps differences free of daylight saving jumps.
    if (t.size() != 19 || t[2] != '.' || t[5] != '.' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return {};
    const QDate date(Digits(t, 6, 4), Digits(t, 3, 2), Digits(t, 0, 2));
    const QTime time(Digits(t, 11, 2), Digits(t, 14, 2), Digits(t, 17, 2));
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

// Case-insensitive containment of a filter text.
bool Has(const QString& text, const QString& filter) {
    return text.contains(filter, Qt::CaseInsensitive);
}

// Text that is no number counts as 0, and large figures are held just inside the 32-bit range:
// 3000000000 becomes 2147483646.
qint64 BoundedInt(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::clamp<qint64>(v, -2147483646, 2147483646) : 0;
}

// The keys of a record the table reads, in the order of TRawRecord::Values.
constexpr const char* kRecordKeys[] = {"fpatch", "prosm", "EndPlay", "prim",   "Size",
                                       "Dur",    "Count", "Razdel",  "PlayPos"};
// Must equal the length of the list above. ReadRecord picks values by position (0 is the path, 2
// the end date, 7 the category), so new keys belong at the end.
constexpr int kRecordKeyCount = 9;

// One section of "History.ini" as read: views of the values of the table's keys (null when missing)
// into the text they were read from.
struct TRawRecord {
    QString Section;
    std::array<QStringView, kRecordKeyCount> Values;
    // The fallback stands only for a missing key. A key written with nothing after the equals sign
    // gives its empty value.
    QStringView Get(int key, QStringView fallback) const {
        return Values[key].isNull() ? fallback : Values[key];
    }
};

// Like BoundedInt but without limits, since sizes in bytes can pass 32 bits.
qint64 Number(QStringView text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

// Turns raw texts into a row and marks what is lacking: a category or count of 0 asks for
// housekeeping, and -1 watched seconds means an unreadable number. The category's name is left for
// the caller to fill in.
MyR ReadRecord(const TRawRecord& raw) {
    MyR r;
    r.fHash = raw.Section;
    // A name stored as its file address (no UTF-8, or a line break) is shown and used as the name.
    const QString stored = raw.Get(0, QStringView()).startsWith(QLatin1String("file://"), Qt::CaseInsensitive)
                               ? FileNameFromStored(raw.Get(0, QStringView()).toString())
                               : QString();
    const QStringView path = stored.isEmpty() ? raw.Get(0, QStringView()) : QStringView(stored);
    // The name starts after the last backslash, colon or slash. "D:\Films\a.mkv" gives the folder
    // "D:\Films\", the name "a.mkv" and the extension "mkv". Without a separator the cut is -1, so
    // the whole text is the name and the folder is empty.
    qsizetype cut = std::max(path.lastIndexOf('\\'), path.lastIndexOf(':'));
    cut = std::max(cut, path.lastIndexOf('/'));
    r.fName = path.mid(cut + 1).toString();
    // A path with a scheme such as a stream address gets neither folder nor extension, only the
    // name after its last separator.
    if (!path.contains(QLatin1String("://"))) {
        r.fpatch = path.left(cut + 1).toString();
        const qsizetype dot = r.fName.lastIndexOf('.');
        if (dot >= 0)
            r.ext = r.fName.mid(dot + 1).left(10).toLower();
    }
    bool ok = false;
    const qint64 seconds = raw.Get(1, u"0").trimmed().toLongLong(&ok);
    // A missing value reads as 0 seconds, but an unreadable one becomes -1 with an empty text, so
    // the two can be told apart.
    r.ProsmSeconds = ok ? seconds : -1;
    r.prosm = ok ? SecondsText(seconds).left(10) : QString();
    const QStringView date = raw.Get(2,
                                     u""
                                     "01.01.2010 01:01:01");
    // The quick reader comes first, and the slower list of forms is tried only when it fails.
    r.fDate = ParseOwnForm(date.trimmed());
    if (!r.fDate.isValid())
        r.fDate = ParseHistoryDate(date.toString());
    if (!raw.Values[3].isEmpty())
        r.fprim = raw.Values[3].toString();
    r.Size = Number(raw.Get(4, u"0"));
    r.Dur = Number(raw.Get(5, u"0"));
    // A negative or unreadable count ends as 0, which NeedsHousekeeping reports.
    r.kol = qint32(std::clamp<qint64>(Number(raw.Get(6, u"0")), 0, INT32_MAX));
    bool catOk = false;
    const qint64 cat = raw.Get(7, u"0").trimmed().toLongLong(&catOk);
    // Held to 0..7, where 0 means that no category is set: 9 becomes 7 and -3 becomes 0. The upper
    // bound also keeps later indexing with Razdel - 1 inside the seven names.
    r.Razdel = catOk ? int(std::clamp<qint64>(cat, 0, 7)) : 0;
    const qint64 pos = Number(raw.Get(8, u"0"));
    // A position outside 1..INT32_MAX is treated as none.
    r.PlayPos = pos > 0 && pos <= INT32_MAX ? pos : 0;
    return r;
}

// The values are copied into `store`, which must outlive the record.
TRawRecord RawRecord(const TMemIniFile& ini, const QString& section,
                     std::array<QString, kRecordKeyCount>& store) {
    // Gives ReadRecord the same shape that ScanRecords produces, so both ways of loading share one
    // interpretation of a record.
    TRawRecord raw;
    raw.Section = section;
    for (int k = 0; k < kRecordKeyCount; ++k) {
        store[k] = ini.ReadString(section, QLatin1String(kRecordKeys[k]), QString());
        raw.Values[k] = store[k].isNull() ? QStringView() : QStringView(store[k]);
    }
    return raw;
}

// Reads the records of an INI text the way TMemIniFile reads it (a repeated section continues the first,
// a repeated key replaces the earlier value), without keeping the keys the table does not show: large
// histories open fast.
QVector<TRawRecord> ScanRecords(const QString& text) {
    // Makes one pass over the text and copies only the section names. The values are views, so the
    // text must stay alive and unchanged while the records are in use.
    QVector<TRawRecord> records;
    QHash<QString, int> index;
    // A guess of about 120 characters a record, made to save regrowth; a wrong guess costs only
    // time or memory.
    records.reserve(text.size() / 120);
    index.reserve(text.size() / 120);
    TRawRecord* current = nullptr;
    const QStringView all(text);
    qsizetype start = 0;
    const qsizetype size = all.size();
    while (start <= size) {
        qsizetype end = start;
        while (end < size && all[end] != '\r' && all[end] != '\n')
            ++end;
        const QStringView line = all.mid(start, end - start).trimmed();
        // A carriage return with a line feed counts as one break, either alone as a break too. At
        // the end of the text, start passes size and the loop ends.
        start = end + (end + 1 < size && all[end] == '\r' && all[end + 1] == '\n' ? 2 : 1);
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toString();
            const QString folded = name.toCaseFolded();
            // Section names are matched without regard to case, and the first spelling is the one
            // kept.
            auto it = index.constFind(folded);
            if (it == index.constEnd()) {
                it = index.insert(folded, int(records.size()));
                records.append(TRawRecord{name, {}});
            }
            // Taken afresh at each header, because an append may move the records and leave an
            // older pointer dangling.
            current = &records[*it];
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Skips lines before the first section and lines without a key in front of the equals
        // sign.
        if (!current || eq <= 0)
            continue;
        const QStringView key = line.left(eq).trimmed();
        for (int k = 0; k < kRecordKeyCount; ++k) {
            if (key.compare(QLatin1String(kRecordKeys[k]), Qt::CaseInsensitive) == 0) {
                // Only the first equals sign divides the line, so later ones belong to the value.
                // A repeated key simply overwrites the view.
                const QStringView value = line.mid(eq + 1);
                // An empty value is there, not missing: it must not be null.
                current->Values[k] = value.isEmpty() ? QStringView(u"") : value;
                break;
            }
        }
    }
    return records;
}

// The watched figure the filters compare: seconds times 1000, or the percentage of the duration.
qint64 WatchedForFilter(const MyR& r, const QString& filter, bool prosmType) {
    // A filter with a colon is a time even in percentage mode, so "1:30" is compared with
    // milliseconds and "50" with percent. The limit in PassesFilters is chosen by the same test,
    // and the two must stay in step.
    if (!prosmType || filter.contains(':'))
        return std::max<qint64>(r.ProsmSeconds, 0) * 1000;
    // When no percentage can be formed, ProcValue returns the time text, which is no plain number
    // and so counts as 0.
    return BoundedInt(ProcValue(r.prosm, IntToTime(r.Dur), QString(), true));
}

// A row must pass each active filter. They are numbered from 1: name, remark, a pair for the date,
// pairs for watched time, duration, size and count, then extension and folder. In a pair the odd
// number asks for more than the limit and the even one for less.
bool PassesFilters(const MyR& r, const THistoryFilters& f, bool prosmType, const THistoryLog& log) {
    const auto text = [&](int k) { return f.Text[k - 1]; };
    if (f.Active(1) && !Has(r.fName, text(1)))
        return false;
    if (f.Active(2) && !Has(r.fprim, text(2)))
        return false;
    for (int k : {3, 4}) {
        if (!f.Active(k))
            continue;
        const QDateTime limit = ParseHistoryDate(text(k));
        // A limit that is no date is logged and left out, instead of hiding the whole table.
        if (!limit.isValid()) {
            Say(log, k == 3 ? "ERROR: Load Info exception #1" : "ERROR: Load Info exception #2");
            continue;
        }
        // A row whose own date does not read cannot satisfy a date filter.
        if (!r.fDate.isValid() || (k == 3 ? !(r.fDate > limit) : !(r.fDate < limit)))
            return false;
    }
    const auto compare = [&](int k, qint64 value, qint64 limit) {
        // Both comparisons are strict: with a limit of 3, a count of 3 passes neither the "more"
        // nor the "less" filter.
        return k % 2 == 1 ? value > limit : value < limit;
    };
    for (int k = 5; k <= 12; ++k) {
        if (!f.Active(k))
            continue;
        qint64 value = 0, limit = 0;
        if (k <= 6) {
            value = WatchedForFilter(r, text(k), prosmType);
            // In percentage mode "50" stays 50. Otherwise it is read as seconds and becomes 50000
            // milliseconds, the unit WatchedForFilter returns in that case.
            limit = prosmType && !text(k).contains(':') ? BoundedInt(text(k)) : myStrTimeToInt(text(k));
        } else if (k <= 8) {
            value = r.Dur;
            limit = myStrTimeToInt(text(k));
        } else if (k <= 10) {
            value = r.Size;
            limit = RazmToInt(text(k));
            if (limit < 0)
                continue;  // no number to compare with
        } else {
            value = r.kol;
            limit = BoundedInt(text(k));
        }
        if (!compare(k, value, limit))
            return false;
    }
    if (f.Active(13) && !Has(r.ext, text(13)))
        return false;
    if (f.Active(14) && !Has(r.fpatch, text(14)))
        return false;
    return true;
}

}  // namespace

// k counts from 1. A filter works when its switch is '1' and it has a text; a switch string that
// is too short leaves the later filters off.
bool THistoryFilters::Active(int k) const {
    return k >= 1 && k <= kHistoryFilters && k <= Enable.size() && Enable[k - 1] == '1' &&
           !Text[k - 1].isEmpty();
}

bool THistoryFilters::AnyActive() const {
    for (int k = 1; k <= kHistoryFilters; ++k)
        if (Active(k))
            return true;
    return false;
}

// The forms are tried in order and the first match wins. Day comes before month in the dotted and
// slashed ones, and a form without a time gives the start of the day.
QDateTime ParseHistoryDate(const QString& text) {
    const QString t = text.trimmed();
    QDateTime d = ParseOwnForm(t);
    if (d.isValid())
        return d;
    for (const char* form : {"dd.MM.yyyy", "d.M.yyyy H:m:s", "d.M.yyyy", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd",
                             "yyyy-MM-ddTHH:mm:ss", "d/M/yyyy H:m:s", "d/M/yyyy"}) {
        d = QDateTime::fromString(t, QLatin1String(form));
        // Keeps the digits as written and only relabels them as UTC, without converting, so that
        // they compare correctly with dates from ParseOwnForm.
        if (d.isValid())
            return QDateTime(d.date(), d.time(), Qt::UTC);
    }
    return {};
}

// 3725 gives "01:02:05". Negative figures show as zero, and the hours grow past two digits when
// needed: 360000 gives "100:00:00".
QString SecondsText(qint64 seconds) {
    const qint64 s = std::max<qint64>(seconds, 0);
    const auto two = [](qint64 v) { return v < 10 ? '0' + QString::number(v) : QString::number(v); };
    const qint64 m = s % 3600 / 60, sec = s % 60;
    QString text = two(s / 3600);
    text.reserve(text.size() + 6);
    text += QChar(':');
    text += QChar('0' + int(m / 10));
    text += QChar('0' + int(m % 10));
    text += QChar(':');
    text += QChar('0' + int(sec / 10));
    text += QChar('0' + int(sec % 10));
    return text;
}

namespace {

// Covers each reason the slow pass in LoadHistoryRecords has for changing a file: too old, no
// category, no count. A new kind of repair must be added here too, or it would not run while the
// other records are in order. A maxDay of 0 turns the age limit off.
bool NeedsHousekeeping(const MyR& r, int maxDay, const QDateTime& midnight) {
    const bool old = maxDay > 0 && r.fDate.isValid() && r.fDate.secsTo(midnight) > qint64(maxDay) * 86400;
    return old || r.Razdel == 0 || r.kol == 0;
}

}  // namespace

// No value means the file cannot be used, while an empty text means there is none yet or that the
// broken one was set aside. With keepBroken false a broken file is only reported and left where it
// is, which suits a caller that does not hold the lock.
std::optional<QString> ReadHistoryText(const QString& fileName, bool keepBroken) {
    QFile file(fileName);
    if (!file.exists())
        return QString();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The size is checked before reading, so an oversized file is not loaded into memory first.
    if (file.size() <= kMaxHistoryFileBytes) {
        QString text = QVDecodeText(file.readAll());
        if (PlayListText::IsPlainText(text))
            return text;
    }
    if (!keepBroken)
        return std::nullopt;
    // Closed before it is set aside, since Windows can refuse to move a file that is still open.
    file.close();
    Log("The history file is not text or too large to read: " + fileName);
    // If the broken file could not be kept, the result is failure and not an empty history, so a
    // later save does not overwrite it.
    if (KeepBrokenFile(fileName).isEmpty())
        return std::nullopt;
    return QString();
}

// On failure the object is left empty and must not be saved, as that would replace the real file
// with nothing.
bool LoadHistoryFile(TMemIniFile& ini, const QString& fileName) {
    const std::optional<QString> text = ReadHistoryText(fileName, true);
    if (text)
        ini.LoadFromText(*text);
    else
        ini.Clear();
    return text.has_value();
}

// One lock serves both history files. A QMutex is not recursive, so code that already holds it
// must not call a function that takes it.
QMutex& HistoryFilesLock() {
    static QMutex lock;
    return lock;
}

QThreadPool& HistoryFilesQueue() {
    static QThreadPool* queue = [] {
        auto* pool = new QThreadPool;  // left to the end of the process: the exit waits for it first
        // A single thread makes queued jobs run one after another.
        pool->setMaxThreadCount(1);
        return pool;
    }();
    return *queue;
}

// Blocks until the queue is empty. Calling it while holding HistoryFilesLock would hang if a
// queued job is waiting for that lock.
void WaitForHistoryFiles() {
    HistoryFilesQueue().waitForDone();
}

// Returns the rows ready for the table with old records removed. When only the detail file or the
// saving fails, the rows are still returned but ok is false. An empty result with ok true means an
// empty history.
QVector<MyR> LoadHistoryRecords(const THistoryTableSettings& s, const THistoryLog& log, bool* ok) {
    if (ok)
        *ok = true;
    const QString iniName = s.HistoryPath + kHistoryFile;
    const QString detName = s.HistoryPath + kHistoryDetFile;
    std::optional<QString> text = ReadHistoryText(iniName, false);
    if (!text) {
        // Unreadable, or broken: kept aside under the lock, and then empty.
        const QMutexLocker lock(&HistoryFilesLock());
        // This lock ends with the block, before the one for housekeeping is taken further down.
        text = ReadHistoryText(iniName, true);
    }
    if (!text) {
        Say(log, "LoadInfo: ERROR - cannot read " + iniName);
        if (ok)
            *ok = false;
        return {};
    }
    // A limit of one day is raised to two, and 0 keeps records without limit.
    const int maxDay = s.MaxDay == 1 ? 2 : s.MaxDay;
    // Ages are counted back from the start of the day, so the limit does not shift while the day
    // goes on.
    const QDateTime midnight(s.Today.isValid() ? s.Today : QDate::currentDate(), QTime(0, 0), Qt::UTC);

    // Most openings change nothing: the records are read straight from the text.
    const QVector<TRawRecord> raw = ScanRecords(*text);
    QVector<MyR> records;
    records.reserve(raw.size());
    bool housekeeping = false;
    for (const TRawRecord& r : raw) {
        MyR row = ReadRecord(r);
        // One such record is enough to give up the quick pass; the rows gathered so far are thrown
        // away and built again below.
        if (NeedsHousekeeping(row, maxDay, midnight)) {
            housekeeping = true;
            break;
        }
        if (row.fName.isEmpty())
            continue;
        // The index is valid here: ReadRecord holds the category to at most 7, and a 0 has already
        // ended the loop.
        row.fRazdel = s.RazdelText[row.Razdel - 1];
        records.append(row);
    }
    if (!housekeeping)
        return records;

    // The files may have changed since they were read: read them again under the lock.
    const QMutexLocker lock(&HistoryFilesLock());
    // The old text is replaced, so the views in raw must not be used from here on.
    text = ReadHistoryText(iniName, true);
    if (!text) {
        Say(log, "LoadInfo: ERROR - cannot read " + iniName);
        if (ok)
            *ok = false;
        return {};
    }
    TMemIniFile ini;
    ini.LoadFromText(*text);
    QSet<QString> purged;
    records.clear();
    QVector<std::pair<QString, MyR>> upgraded;
    bool changed = false;
    const QStringList sections = ini.Sections();
    for (const QString& section : sections) {
        std::array<QString, kRecordKeyCount> store;
        MyR r = ReadRecord(RawRecord(ini, section, store));
        // A date that does not read tells nothing of the record's age: it is kept.
        if (maxDay > 0 && r.fDate.isValid() && r.fDate.secsTo(midnight) > qint64(maxDay) * 86400) {
            purged.insert(section);
            continue;
        }
        if (r.Razdel == 0) {
            // The setting counts from 0 and the categories from 1: a default of 1 gives category
            // 2.
            r.Razdel = std::clamp(s.DefaultInPLComent + 1, 1, 7);
            ini.WriteString(section, "Razdel", QString::number(r.Razdel));
            changed = true;
        }
        // A count of 0 becomes 1, and the record is remembered so that its one play can be added
        // to the detail file, keeping count and plays in agreement.
        if (r.kol == 0) {
            r.kol = 1;
            ini.WriteString(section, "Count", "1");
            upgraded.append({section, r});
            changed = true;
        }
        // A record without a name is completed like the others but not shown.
        if (r.fName.isEmpty())
            continue;
        r.fRazdel = s.RazdelText[r.Razdel - 1];
        records.append(r);
    }
    // Nothing may be left to do if the files were already tidied between the first reading and the
    // lock.
    if (!changed && purged.isEmpty())
        return records;
    TMemIniFile det;
    // Loaded only when something has to be written. If it cannot be read, neither file is saved
    // and the changes in memory are dropped.
    if (!LoadHistoryFile(det, detName)) {
        Say(log, "LoadInfo: ERROR - cannot read " + detName);
        if (ok)
            *ok = false;
        return records;
    }
    ini.EraseSections(purged);
    det.EraseSections(purged);
    for (const auto& [section, r] : upgraded) {
        // The record's own date and watched time become play number 1, under the same keys that
        // AddHistoryRecords writes.
        det.WriteString(section, "EndPlay1", ini.ReadString(section, "EndPlay", kNoDate));
        det.WriteString(section, "prosm1", ini.ReadString(section, "prosm", "0"));
    }
    // The detail file is not written when saving the main one has failed.
    if (!ini.SaveToFile(iniName, true) || !det.SaveToFile(detName, true)) {
        Say(log, "LoadInfo: ERROR - cannot write the history files");
        if (ok)
            *ok = false;
    }
    return records;
}

QVector<MyR> FilterHistory(const QVector<MyR>& records, const THistoryFilters& f,
                           const THistoryTableSettings& s, int typSort, bool asc, const THistoryLog& log) {
    QVector<MyR> rows;
    rows.reserve(records.size());
    const bool filtering = f.AnyActive();
    for (const MyR& r : records) {
        // Drops rows outside categories 1 to 7 before indexing, and those whose category is
        // switched off with -1.
        if (r.Razdel < 1 || r.Razdel > 7 || s.FilterDir[r.Razdel - 1] == -1)
            continue;
        if (filtering && !PassesFilters(r, f, s.ProsmType, log))
            continue;
        rows.append(r);
    }
    // Type 1 keeps the order in which the records were loaded.
    if (typSort != 1)
        MySort(rows, typSort, asc, s.ProsmType);
    return rows;
}

namespace {

// Sorts the rows by a key computed once per row; equal keys keep their order.
template <typename Key>
void SortByKey(QVector<MyR>& rows, bool asc, Key key) {
    using K = decltype(key(rows[0]));
    // Sorting pairs of key and position avoids moving whole rows and working the key out again for
    // each comparison.
    QVector<std::pair<K, int>> keys;
    keys.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        keys.append({key(rows[i]), i});
    std::stable_sort(keys.begin(), keys.end(), [asc](const auto& a, const auto& b) {
        // The descending case swaps the operands instead of reversing the result, so rows with
        // equal keys keep their order in both directions.
        return asc ? a.first < b.first : b.first < a.first;
    });
    QVector<MyR> sorted;
    sorted.reserve(rows.size());
    for (const auto& k : keys)
        sorted.append(std::move(rows[k.second]));
    rows = std::move(sorted);
}

}  // namespace

// Sorts by one column, and an unknown type leaves the rows as they are. Text columns are compared
// case-sensitively by character code.
void MySort(QVector<MyR>& rows, int typ, bool asc, bool prosmType) {
    if (rows.isEmpty())
        return;
    // Texts are compared through views of the rows' own strings.
    const auto text = [&](QString MyR::*field) {
        SortByKey(rows, asc, [field](const MyR& r) { return QStringView(r.*field); });
    };
    switch (typ) {
        case hcRazdel:
            text(&MyR::fRazdel);
            break;
        case hcName:
            text(&MyR::fName);
            break;
        case hcPrim:
            text(&MyR::fprim);
            break;
        case hcDate:
            SortByKey(rows, asc, [](const MyR& r) {
                // An unreadable date counts as the earliest, so it comes first in ascending order.
                return r.fDate.isValid() ? r.fDate.toSecsSinceEpoch() : LLONG_MIN;
            });
            break;
        case hcProsm:
            // In percentage mode the order follows the share watched and not the time: 10 minutes
            // of 20 come after 30 minutes of 120.
            if (prosmType)
                SortByKey(rows, asc, [](const MyR& r) { return ProcValue2(r.prosm, r.Dur); });
            else
                text(&MyR::prosm);
            break;
        case hcDur:
            SortByKey(rows, asc, [](const MyR& r) { return r.Dur; });
            break;
        case hcSize:
            SortByKey(rows, asc, [](const MyR& r) { return r.Size; });
            break;
        case hcCount:
            SortByKey(rows, asc, [](const MyR& r) { return r.kol; });
            break;
        case hcExt:
            text(&MyR::ext);
            break;
        case hcFolder:
            text(&MyR::fpatch);
            break;
        default:
            break;
    }
}

namespace {
// The share of the duration when both are known and it is below four times; nothing otherwise.
std::optional<double> Share(qint64 watched, qint64 duration) {
    if (watched <= 0 || duration <= 0)
        return std::nullopt;
    const double ratio = double(watched) / double(duration);
    return ratio < 4 ? std::optional<double>(ratio) : std::nullopt;
}
}  // namespace

// Half an hour of an hour gives "50" followed by sym. Where Share gives nothing, or percentages
// are off, the time text comes back unchanged.
QString ProcValue(const QString& st1, const QString& st2, const QString& sym, bool prosmType) {
    if (!prosmType)
        return st1;
    const auto share = Share(TimeToInt(st1), TimeToInt(st2));
    return share ? QString::number(qint64(std::nearbyint(*share * 100))) + sym : st1;
}

// The numeric counterpart of ProcValue, used as a sorting key. Without a usable share it returns
// the watched time itself.
qint64 ProcValue2(const QString& st1, qint64 Value) {
    const qint64 watched = TimeToInt(st1);
    const auto share = Share(watched, Value);
    return share ? qint64(std::nearbyint(*share * 100)) : watched;
}

// Reads a typed time into milliseconds in the forms s, ss, m:ss, mm:ss, h:mm:ss and hh:mm:ss.
// "1:02:03" gives 3600000 + 120000 + 3000 = 3723000. A length outside these forms gives 0.
qint64 myStrTimeToInt(const QString& st) {
    if (st.size() > 8)
        return 0;
    for (QChar c : st)
        if (!(c.isDigit() && c.unicode() < 128) && c != ':')
            return 0;
    const auto num = [&](int from, int count) { return qint64(Digits(st, from, count)); };
    const auto at = [&](int i) { return st.size() > i && st[i] == ':'; };
    // Without a colon the text is seconds, two digits at most: "90" gives 90000, but "120" gives
    // 0.
    if (!st.contains(':'))
        return st.size() >= 1 && st.size() <= 2 ? num(0, int(st.size())) * 1000 : 0;
    switch (st.size()) {
        case 4:
            return at(1) ? num(0, 1) * 60000 + num(2, 2) * 1000 : 0;
        case 5:
            return at(2) ? num(0, 2) * 60000 + num(3, 2) * 1000 : 0;
        case 7:
            return at(1) && at(4) ? num(0, 1) * 3600000 + num(2, 2) * 60000 + num(5, 2) * 1000 : 0;
        case 8:
            return at(2) && at(5) ? num(0, 2) * 3600000 + num(3, 2) * 60000 + num(6, 2) * 1000 : 0;
        default:
            return 0;
    }
}

// Reads a typed size into bytes, or -1 when it holds no number, which PassesFilters takes as no
// limit. Digits are collected from the whole text, so "1 500 K" is 1500 * 1024 = 1536000, and a
// comma serves as decimal point: "1,5 G" is 1610612736.
qint64 RazmToInt(const QString& st) {
    QString number;
    for (QChar c : st)
        if ((c.isDigit() && c.unicode() < 128) || c == '.' || c == ',')
            number += c == ',' ? QChar('.') : c;
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok)
        return -1;
    double unit = 1;
    if (st.contains('G', Qt::CaseInsensitive))
        unit = 1024.0 * 1024 * 1024;
    else if (st.contains('M', Qt::CaseInsensitive))
        unit = 1024.0 * 1024;
    else if (st.contains('K', Qt::CaseInsensitive))
        unit = 1024;
    const double bytes = value * unit;
    // Figures near the top of the 64-bit range are cut to its maximum, as rounding a larger double
    // into it would overflow.
    return bytes >= 9.2e18 ? LLONG_MAX : qint64(std::llround(bytes));
}

// Below 10000 the bytes are shown, below 10000000 whole kilobytes rounded down, and above that
// rounded megabytes: 1500000 gives "1 464 K" and 52428800 gives "50 M".
QString Triada(qint64 Value) {
    const qint64 v = std::max<qint64>(Value, 0);
    QString suffix;
    qint64 shown = v;
    if (v >= 10000000) {
        shown = qint64(std::nearbyint(double(v) / 1048576.0));
        suffix = " M";
    } else if (v >= 10000) {
        shown = v / 1024;
        suffix = " K";
    }
    QString digits = QString::number(shown);
    // Spaces go in from the right, so the positions still to come are not shifted.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, ' ');
    return digits + suffix;
}

// ---- Record commands ----

namespace {

// Opens both history files for a change and holds the lock for its whole lifetime, so reading,
// changing and saving form one step. Callers must check Read before changing or saving anything.
struct TBothFiles {
    TMemIniFile Ini, Det;
    QString IniName, DetName;
    bool Read = false;
    // Members are initialised before the constructor's body runs, so the lock is already held when
    // the files are loaded.
    const QMutexLocker<QMutex> Lock{&HistoryFilesLock()};
    explicit TBothFiles(const QString& historyPath)
        : IniName(historyPath + kHistoryFile), DetName(historyPath + kHistoryDetFile) {
        Read = LoadHistoryFile(Ini, IniName) && LoadHistoryFile(Det, DetName);
    }
    bool Save() { return Ini.SaveToFile(IniName, true) && Det.SaveToFile(DetName, true); }
};

}  // namespace

// Returns how many records were added, or -1 when the files could not be read or written.
int AddHistoryRecords(const QString& historyPath, const QList<THistoryNewRecord>& records, int category,
                      const QDateTime& now) {
    TBothFiles f(historyPath);
    if (!f.Read)
        return -1;
    // The same form that ParseOwnForm reads quickly.
    const QString date = now.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    int added = 0;
    for (const THistoryNewRecord& r : records) {
        // A hash already in the history is left untouched. One repeated in the list is added once,
        // because its first copy has created the section by then.
        if (r.Hash.isEmpty() || f.Ini.SectionExists(r.Hash))
            continue;
        f.Ini.WriteString(r.Hash, "fpatch", StorableFileName(r.Path));
        f.Ini.WriteString(r.Hash, "prosm", "0");
        f.Ini.WriteString(r.Hash, "EndPlay", date);
        f.Ini.WriteString(r.Hash, "Size", QString::number(r.Size));
        f.Ini.WriteString(r.Hash, "Dur", QString::number(r.Dur));
        f.Ini.WriteString(r.Hash, "Count", "1");
        f.Ini.WriteString(r.Hash, "Razdel", QString::number(category));
        f.Det.WriteString(r.Hash, "EndPlay1", date);
        f.Det.WriteString(r.Hash, "prosm1", "0");
        ++added;
    }
    // With nothing added the files are not rewritten.
    if (added > 0 && !f.Save())
        return -1;
    return added;
}

// Removes the sections from both files, so that no plays stay behind without their record.
bool EraseHistoryRecords(const QString& historyPath, const QSet<QString>& hashes) {
    TBothFiles f(historyPath);
    if (!f.Read)
        return false;
    f.Ini.EraseSections(hashes);
    f.Det.EraseSections(hashes);
    return f.Save();
}

// Changes one key in the main file only; the plays in the detail file are not touched.
bool SetHistoryValue(const QString& historyPath, const QSet<QString>& hashes, const QString& key,
                     const QString& value) {
    const QString name = historyPath + kHistoryFile;
    const QMutexLocker lock(&HistoryFilesLock());
    TMemIniFile ini;
    // A missing file would load as an empty history and count as success, so it is tested
    // separately.
    if (!QFile::exists(name) || !LoadHistoryFile(ini, name))
        return false;
    for (const QString& hash : hashes)
        if (ini.SectionExists(hash))
            ini.WriteString(hash, key, value);
    return ini.SaveToFile(name, true);
}

TOpenStart HistoryStart(qint64 pos) {
    TOpenStart start;
    start.Position = pos;
    start.EndMargin = 5000;
    return start;
}

// When PlaceIn gives no place, the fallback does not go below the start: a position of 3000 gives
// 0, and 60000 gives 55000.
qint64 SeekTarget(qint64 pos, qint64 duration) {
    // A length not known yet counts as the position's own: five seconds before it.
    return HistoryStart(pos).PlaceIn(duration).value_or(std::max<qint64>(pos - 5000, 0));
}

// Returns one entry for each play number up to count, blank where the file holds no date, so entry
// n - 1 stays play n. An unreadable detail file gives only blank entries.
QVector<THistoryPlay> HistoryPlays(const QString& historyPath, const QString& hash, int count) {
    TMemIniFile det;
    {
        // A save writes the two files one after the other: under the lock the plays match the record.
        const QMutexLocker lock(&HistoryFilesLock());
        LoadHistoryFile(det, historyPath + kHistoryDetFile);
    }
    QVector<THistoryPlay> plays;
    // The cap keeps a wildly large count from building an enormous list.
    for (int n = 1; n <= std::min(count, 100000); ++n) {
        const QString k = QString::number(n);
        THistoryPlay p;
        const QString date = det.ReadString(hash, "EndPlay" + k, QString());
        if (!date.isEmpty()) {
            p.EndPlay = ParseHistoryDate(date);
            bool ok = false;
            const qint64 seconds = det.ReadString(hash, "prosm" + k, "0").trimmed().toLongLong(&ok);
            p.Watched = ok ? SecondsText(seconds) : QString();
            const qint64 pos = det.ReadNumber(hash, "PlayPos" + k).value_or(0);
            // The same range that ReadRecord accepts for a record's position.
            p.PlayPos = pos > 0 && pos <= INT32_MAX ? pos : 0;
        }
        plays.append(p);
    }
    return plays;
}

}  // namespace qv
