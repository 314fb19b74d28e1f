/*
 * Moves settings between the preference store and set files, INI texts in which each section is a
 * preference key with Type, Value and UserFilter. A built-in set, read once from the resources,
 * fixes the type and number range of the keys it knows. THiddenSetTable joins the entries of a set
 * with the store's current values: Load makes, sorts and filters the rows, and the edit methods
 * then take row indexes, which hold until the next Load or Sort. ExportUserSet and ImportUserSet
 * run over the same table without a grid.
 */
#include "settings/HiddenSetTable.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "core/CoreHost.h"
#include "foundation/MultiLogEx.h"
#include "foundation/QVSysStringsHelper.h"
#include "core/SettingsSnapshot.h"
#include "mediainfo/IniFile.h"

namespace qv {

namespace {

constexpr qint64 kMaxSetFileSize = 4 * 1024 * 1024;
// One below INT32_MAX, used with either sign: a 32-bit write of 2147483647 stores 2147483646 and
// counts as Clamped.
constexpr int kIntLimit = 2147483646;

const QString kBookmarksKey = QStringLiteral("Playlist.ShowBookmarks");

QHash<QString, THiddenKey> ReadBuiltInTable() {
    QHash<QString, THiddenKey> table;
    QFile file(QStringLiteral(":/builtin/") + kBuiltInSet);
    // Without the resource the table stays empty, so FindHiddenKey knows no key and an import
    // refuses each row it tries to write.
    if (!file.open(QIODevice::ReadOnly))
        return table;
    TMemIniFile ini;
    ini.LoadFromText(QVDecodeText(file.readAll()));
    for (const QString& key : ini.Sections()) {
        THiddenKey k;
        k.Key = key;
        k.Type = ini.ReadString(key, "Type", kWriteInteger).trimmed().toUpper();
        k.Value = ini.ReadString(key, "Value", QString());
        k.Filter = int(ini.ReadNumber(key, "UserFilter").value_or(1));
        const auto min = ini.ReadNumber(key, "Min");
        const auto max = ini.ReadNumber(key, "Max");
        // A range needs both ends; with Min or Max alone the set puts no limit on the number.
        // WriteNumber hands the pair to std::clamp, so Min must not exceed Max.
        if (min && max)
            k.Range = TValueRange{*min, *max};
        table.insert(key.toLower(), k);
    }
    return table;
}

// A whole number as an import reads it: an optional sign, then decimal digits or hexadecimal ones
// after "$" or "0x"; nothing else.
std::optional<qint64> StrictNumber(const QString& text, bool wide) {
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        negative = t.startsWith('-');
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith('$')) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    // One sign and one prefix are gone by now, so a second one, as in "--5" or "$0x10", fails
    // here, as do an empty rest and blanks inside.
    const bool digitsOnly = !t.isEmpty() && std::all_of(t.begin(), t.end(), [base](QChar c) {
        return c.isDigit() || (base == 16 && QStringLiteral("abcdefABCDEF").contains(c));
    });
    bool ok = false;
    qint64 value = digitsOnly ? t.toLongLong(&ok, base) : 0;
    if (!ok)
        return std::nullopt;
    if (negative)
        value = -value;
    // Hexadecimal is read as a plain magnitude, not as a bit pattern: "$FFFFFFFF" is 4294967295
    // and is refused unless wide, while "-$10" gives -16.
    if (!wide && (value < INT32_MIN || value > INT32_MAX))
        return std::nullopt;
    return value;
}

QString EffectiveType(const QString& key, const QString& type) {
    // The built-in type wins over the one a file states, so a file cannot have a known key stored
    // in another form. The result is in upper case, as the kWrite constants it is compared with
    // must be.
    const THiddenKey* known = FindHiddenKey(key);
    return known ? known->Type : type.trimmed().toUpper();
}

// Multi-line texts are stored with real line breaks; the one-line form carries "\r\n".
QString StoreText(const QString& oneLine) {
    return QString(oneLine).replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
}

TWriteResult WriteNumber(TCorePrefs& prefs, const QString& key, qint64 value, bool wide) {
    qint64 clamped = wide ? value : std::clamp<qint64>(value, -kIntLimit, kIntLimit);
    // The key's own range is applied last, and to wide numbers as well. With a range of 0 to 100,
    // 250 is stored as 100 and the result is Clamped.
    if (const THiddenKey* known = FindHiddenKey(key); known && known->Range)
        clamped = std::clamp(clamped, known->Range->Min, known->Range->Max);
    prefs.WriteString(key, QString::number(clamped));
    return clamped == value ? TWriteResult::Written : TWriteResult::Clamped;
}

}  // namespace

const QHash<QString, THiddenKey>& BuiltInHiddenSet() {
    static const QHash<QString, THiddenKey> table = ReadBuiltInTable();
    return table;
}

const THiddenKey* FindHiddenKey(const QString& key) {
    const auto& table = BuiltInHiddenSet();
    const auto it = table.constFind(key.toLower());
    return it == table.constEnd() ? nullptr : &it.value();
}

// Clamped is judged against the number that MyStrToInt or MyStrToInt64 returned, not against the
// text. NotWritten means a type not handled here, with the store untouched.
TWriteResult WriteByType(TCorePrefs& prefs, const QString& key, const QString& type, const QString& value) {
    const QString t = EffectiveType(key, type);
    if (t == kWriteInteger)
        return WriteNumber(prefs, key, MyStrToInt(value, INT32_MIN, INT32_MAX), false);
    if (t == kWriteInt)
        return WriteNumber(prefs, key, MyStrToInt64(value), true);
    if (t == kWriteBool) {
        // Only 1 counts as true; 2 or -1 stores false.
        prefs.WriteBool(key, MyStrToInt(value, -kIntLimit, kIntLimit) == 1);
        return TWriteResult::Written;
    }
    if (t == kWriteString) {
        prefs.WriteString(key, StoreText(value));
        return TWriteResult::Written;
    }
    return TWriteResult::NotWritten;
}

// The import's write: text that is not wholly a number is refused before the store is touched,
// where WriteByType would convert it. A number that parses but lies outside the key's range is
// still limited, and the result is true all the same.
bool WriteByTypeStrict(TCorePrefs& prefs, const QString& key, const QString& type, const QString& value) {
    const QString t = EffectiveType(key, type);
    if (t == kWriteString) {
        prefs.WriteString(key, StoreText(value));
        return true;
    }
    if (t != kWriteInteger && t != kWriteInt && t != kWriteBool)
        return false;
    const auto number = StrictNumber(value, t == kWriteInt);
    if (!number)
        return false;
    if (t == kWriteBool)
        prefs.WriteBool(key, *number == 1);
    else
        WriteNumber(prefs, key, *number, t == kWriteInt);
    return true;
}

QString OneLineValue(const QString& storeText) {
    QString text = storeText;
    // Real pairs go first, or one line break would come out as two marks. A lone LF or CR takes
    // the same mark, so after StoreText it comes back as a full pair.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\r\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r\\n"));
    return text;
}

// ---- Set files ----

bool IsReservedSetName(const QString& path) {
    static const QStringList reserved{"Favorite.ini",  "History.ini", "HistoryDet.ini", "QV-Renderer.ini",
                                      "QV-Codecs.ini", "desktop.ini", "mimeapps.list"};
    // Only the file name counts, in any letter case and any folder: "x/HISTORY.INI" is reserved.
    return reserved.contains(QFileInfo(path).fileName(), Qt::CaseInsensitive);
}

bool LoadSetFile(const QString& path, TMemIniFile& ini) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSetFileSize)
        return false;
    const QString text = QVDecodeText(file.readAll());
    if (text.contains(QChar(0)))
        return false;
    ini.LoadFromText(text);
    return true;
}

bool SaveSetFile(const QString& path, const TMemIniFile& ini) {
    return ini.SaveToFile(path, true);
}

namespace {

bool HasSetShape(const TMemIniFile& ini) {
    const QStringList sections = ini.Sections();
    return std::any_of(sections.begin(), sections.end(),
                       [&](const QString& s) { return !ini.ReadString(s, "Type", QString()).isEmpty(); });
}

TSetFileCheck CheckContent(const QString& path) {
    const QFileInfo info(path);
    // Tested ahead of LoadSetFile, whose plain false could not tell this case from NotText.
    if (info.size() > kMaxSetFileSize)
        return TSetFileCheck::TooLarge;
    TMemIniFile ini;
    if (!LoadSetFile(path, ini))
        return TSetFileCheck::NotText;
    return HasSetShape(ini) ? TSetFileCheck::Ok : TSetFileCheck::NotASetFile;
}

}  // namespace

TSetFileCheck CheckSetFile(const QString& path) {
    if (IsReservedSetName(path))
        return TSetFileCheck::Reserved;
    if (!QFileInfo(path).isFile())
        return TSetFileCheck::Missing;
    return CheckContent(path);
}

TSetFileCheck CheckExportTarget(const QString& path) {
    if (IsReservedSetName(path))
        return TSetFileCheck::Reserved;
    const QFileInfo info(path);
    // A new or empty target has nothing to lose. One with content must already look like a set,
    // since an export merges into it.
    if (!info.exists() || info.size() == 0)
        return TSetFileCheck::Ok;
    return CheckContent(path);
}

// ---- The table ----

THiddenSetTable::THiddenSetTable(TCorePrefs& prefs, std::function<QString(const QString&)> text)
    : FPrefs(prefs), FText(std::move(text)) {}

QString THiddenSetTable::ErrorText() const {
    return FText ? FText("Core.Error") : QStringLiteral("<error>");
}

bool THiddenSetTable::AllGroupsShown() const {
    // The slots must hold 1 to 4 in this order; Filter then also lets through rows whose
    // UserFilter is outside 1 to 4.
    return ChekUr == std::array<int, 4>{1, 2, 3, 4};
}

void THiddenSetTable::ReadProgram(THiddenRow& row) const {
    row.Missing = !FPrefs.KeyExists(row.Key);
    // A missing key shows the error text in place of a value, so code that uses Program as a
    // setting must look at Missing first.
    row.Program = row.Missing ? ErrorText() : OneLineValue(FPrefs.ReadString(row.Key));
}

bool THiddenSetTable::Load() {
    // Emptied first, so a failed load leaves no rows rather than those of the set before.
    Rows.clear();
    VisCount = 0;
    TMemIniFile ini;
    if (Template()) {
        QFile file(QStringLiteral(":/builtin/") + kBuiltInSet);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        ini.LoadFromText(QVDecodeText(file.readAll()));
    } else if (!QFileInfo(FileName).isFile() || !LoadSetFile(FileName, ini)) {
        return false;
    }
    const QStringList sections = ini.Sections();
    if (sections.isEmpty())
        return false;
    Rows.reserve(sections.size());
    for (const QString& key : sections) {
        THiddenRow row;
        row.Key = key;
        row.Filter = int(ini.ReadNumber(key, "UserFilter").value_or(1));
        row.Value = ini.ReadString(key, "Value", QString());
        row.Type = ini.ReadString(key, "Type", kWriteInteger).trimmed().toUpper();
        if (Template() && (row.Filter == 1 || row.Filter == 2) && FText) {
            const QString comment = FText("HS." + key);
            const bool missing = comment.isEmpty() || comment.startsWith('<') || comment.startsWith('{');
            if (!missing)
                row.Comment = comment;
        }
        ReadProgram(row);
        // In template mode the grid edits the store itself, so Value starts as the store's value
        // and the set's own Value is dropped.
        if (Template())
            row.Value = row.Program;
        Rows << row;
    }
    Sort();
    Filter();
    return true;
}

void THiddenSetTable::Sort() {
    std::stable_sort(Rows.begin(), Rows.end(),
                     [](const THiddenRow& a, const THiddenRow& b) { return a.Key < b.Key; });
}

void THiddenSetTable::Filter() {
    const QString search = SearchText.toUpper();
    const bool allGroups = AllGroupsShown();
    VisCount = 0;
    for (THiddenRow& row : Rows) {
        row.Visible = true;
        if (!search.isEmpty())
            row.Visible = row.Key.toUpper().contains(search) ||
                          (SearchComments && row.Comment.toUpper().contains(search));
        // The group test can only hide a row the search let through, never bring one back. With
        // slots 1, 0, 3, 4 a row of group 2 or 7 is hidden.
        if (!allGroups && std::find(ChekUr.begin(), ChekUr.end(), row.Filter) == ChekUr.end())
            row.Visible = false;
        if (row.Visible)
            ++VisCount;
    }
}

TWriteResult THiddenSetTable::WriteRow(THiddenRow& row, const QString& value) {
    // Only keys the store already has are written; the table adds none.
    if (row.Missing)
        return TWriteResult::NotWritten;
    const TWriteResult result = WriteByType(FPrefs, row.Key, row.Type, value);
    if (result == TWriteResult::NotWritten)
        return result;
    StoreChanged = true;
    // Read back, so Program shows what was really stored: 250 typed against a limit of 100 appears
    // as 100.
    ReadProgram(row);
    if (QVSameName(row.Key, kBookmarksKey) && BookmarksWritten)
        BookmarksWritten(FPrefs.ReadBool(row.Key));
    return result;
}

// Template mode only: the edited Value goes to the store, then takes the stored form back. After
// NotWritten the typed text stays in the row.
TWriteResult THiddenSetTable::ChangeXml(int index) {
    if (!Template() || index < 0 || index >= Rows.size())
        return TWriteResult::NotWritten;
    THiddenRow& row = Rows[index];
    const TWriteResult result = WriteRow(row, row.Value);
    if (result != TWriteResult::NotWritten)
        row.Value = row.Program;
    return result;
}

TWriteResult THiddenSetTable::CopyFileToProgram(int index) {
    if (Template() || index < 0 || index >= Rows.size())
        return TWriteResult::NotWritten;
    return WriteRow(Rows[index], Rows[index].Value);
}

void THiddenSetTable::CopyProgramToFile(int index) {
    if (Template() || index < 0 || index >= Rows.size() || Rows[index].Missing)
        return;
    // Changes the row in memory only; a file follows with SaveRows or UpdateFrom.
    Rows[index].Value = Rows[index].Program;
}

bool THiddenSetTable::SaveRows(const QString& fileName) const {
    TMemIniFile ini;
    for (const THiddenRow& row : Rows) {
        ini.WriteString(row.Key, "Type", row.Type);
        ini.WriteString(row.Key, "Value", row.Value);
        ini.WriteString(row.Key, "UserFilter", QString::number(row.Filter));
    }
    return SaveSetFile(fileName, ini);
}

// Erases by key in a fresh copy of the file; the indexes refer to Rows, and those out of range are
// skipped. Load at the end rebuilds Rows, so the caller's indexes no longer fit after success.
bool THiddenSetTable::DeleteRows(const QList<int>& rows) {
    TMemIniFile ini;
    if (Template() || !LoadSetFile(FileName, ini))
        return false;
    for (int index : rows)
        if (index >= 0 && index < Rows.size())
            ini.EraseSection(Rows[index].Key);
    if (!SaveSetFile(FileName, ini))
        return false;
    Load();
    return true;
}

bool THiddenSetTable::DeleteEqualRows() {
    QList<int> equal;
    // Rows hidden by the filter are compared too.
    for (int i = 0; i < Rows.size(); ++i)
        if (Rows[i].Value == Rows[i].Program)
            equal << i;
    return DeleteRows(equal);
}

bool THiddenSetTable::UpdateFrom(const QString& source, const TUpdate& what) {
    if (Template() || (!source.isEmpty() && QFileInfo(source) == QFileInfo(FileName)))
        return false;
    TMemIniFile current;
    if (!LoadSetFile(FileName, current))
        return false;
    // The grid's edits of the file first.
    for (const THiddenRow& row : Rows) {
        current.WriteString(row.Key, "Value", row.Value);
        current.WriteString(row.Key, "UserFilter", QString::number(row.Filter));
    }
    TMemIniFile from;
    if (source.isEmpty()) {
        for (const THiddenKey& k : BuiltInHiddenSet()) {
            from.WriteString(k.Key, "Type", k.Type);
            from.WriteString(k.Key, "Value", k.Value);
            from.WriteString(k.Key, "UserFilter", QString::number(k.Filter));
        }
    } else if (!LoadSetFile(source, from)) {
        return false;
    }
    for (const THiddenRow& row : Rows) {
        if (!from.SectionExists(row.Key))
            continue;
        if (what.Types)
            current.WriteString(row.Key, "Type", from.ReadString(row.Key, "Type", kWriteInteger));
        // "#" stands for a section without a Value, and the file's own value is then kept; a
        // source value of "#" is left out in the same way.
        const QString value = from.ReadString(row.Key, "Value", QStringLiteral("#"));
        if (what.Values && value != QLatin1String("#"))
            current.WriteString(row.Key, "Value", value);
        if (what.Groups)
            current.WriteString(row.Key, "UserFilter", from.ReadString(row.Key, "UserFilter", "1"));
    }
    if (what.NewSections) {
        for (const QString& key : from.Sections()) {
            if (current.SectionExists(key))
                continue;
            current.WriteString(key, "Type", from.ReadString(key, "Type", kWriteInteger));
            current.WriteString(key, "Value", from.ReadString(key, "Value", QString()));
            current.WriteString(key, "UserFilter", from.ReadString(key, "UserFilter", "1"));
        }
    }
    if (!SaveSetFile(FileName, current))
        return false;
    Load();
    return true;
}

// ---- Export and import ----

int ExportUserSet(TCorePrefs& prefs, const QString& fileName, const std::function<void(int, int)>& progress) {
    if (CheckExportTarget(fileName) != TSetFileCheck::Ok)
        return -1;
    THiddenSetTable table(prefs, {});
    table.ShowAllGroups();
    table.Load();
    TMemIniFile ini;
    // An existing set is loaded first, so its sections for other keys stay and only the exported
    // keys are overwritten.
    if (QFileInfo(fileName).isFile() && !LoadSetFile(fileName, ini))
        return -1;
    int written = 0;
    for (int i = 0; i < table.Rows.size(); ++i) {
        const THiddenRow& row = table.Rows[i];
        if (row.Missing)
            continue;
        ini.WriteString(row.Key, "Type", row.Type);
        ini.WriteString(row.Key, "Value", row.Program);
        ini.WriteString(row.Key, "UserFilter", QString::number(row.Filter));
        ++written;
        // Rows passed over make no call, so the count can jump and may end below the total.
        if (progress)
            progress(i + 1, table.Rows.size());
    }
    return SaveSetFile(fileName, ini) ? written : -1;
}

TImportResult ImportUserSet(TCorePrefs& prefs, const QString& fileName,
                            const std::function<void(bool)>& bookmarksWritten) {
    TImportResult result;
    if (CheckSetFile(fileName) != TSetFileCheck::Ok)
        return result;
    THiddenSetTable table(prefs, {});
    table.FileName = fileName;
    table.ShowAllGroups();
    table.Load();
    for (const THiddenRow& row : table.Rows) {
        // A key the store lacks is passed over and counted neither as written nor as refused.
        if (row.Missing)
            continue;
        // Keys outside the built-in set are refused here, so the type in the file never decides
        // the write and matters only to the log.
        if (!FindHiddenKey(row.Key) || !WriteByTypeStrict(prefs, row.Key, row.Type, row.Value)) {
            Log("Error import:" + row.Type + " " + row.Key + " [" + row.Value + "]");
            ++result.Refused;
            continue;
        }
        ++result.Written;
        // This path does not go through WriteRow, so the bookmark callback is made here, with the
        // value the store now returns.
        if (QVSameName(row.Key, kBookmarksKey) && bookmarksWritten)
            bookmarksWritten(prefs.ReadBool(row.Key));
    }
    return result;
}

}  // namespace qv
