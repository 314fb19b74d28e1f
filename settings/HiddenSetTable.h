// The hidden-settings table: the built-in catalogue of every preference key with the type it is stored
// in, its default, its group and (where known) its range, joined with the preference store into the
// rows the hidden-settings editor shows; INI files of the same shape ("UserSet.ini") are loaded,
// compared, saved, exported and imported through it.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace qv {

class TCorePrefs;
class TMemIniFile;

// The name that stands for the built-in table instead of a file.
inline const QString kBuiltInSet = QStringLiteral("DEFAULTSET");

// Type words of the table.
inline const QString kWriteInteger = QStringLiteral("WRITEINTEGER");
inline const QString kWriteInt = QStringLiteral("WRITEINT");
inline const QString kWriteBool = QStringLiteral("WRITEBOOL");
inline const QString kWriteString = QStringLiteral("WRITESTRING");

struct TValueRange {
    qint64 Min = 0, Max = 0;
};

// One key of the built-in table.
struct THiddenKey {
    QString Key;
    QString Type;
    QString Value;  // the default
    int Filter = 1;
    std::optional<TValueRange> Range;
};

// The built-in table, by key without regard to case.
const QHash<QString, THiddenKey>& BuiltInHiddenSet();
const THiddenKey* FindHiddenKey(const QString& key);

// How a written value came out.
enum class TWriteResult { NotWritten, Written, Clamped };

// Writes a value into the store by its type word. Never fails on text: a number that does not parse is
// 0, integers are held to +-2147483646 and to the key's range. The built-in table's type wins over the
// given one when it lists the key. A Boolean is true exactly when the value reads as 1.
TWriteResult WriteByType(TCorePrefs& prefs, const QString& key, const QString& type, const QString& value);
// The same for an import: text that is not a whole number is refused (false) and nothing is written.
bool WriteByTypeStrict(TCorePrefs& prefs, const QString& key, const QString& type, const QString& value);

// One row: a section of the table or file joined with the store.
struct THiddenRow {
    QString Key;
    QString Value;    // the cell the user edits: the program's value (template) or the file's (file mode)
    QString Program;  // the store's value
    bool Missing = false;  // the store lacks the key
    QString Comment;
    QString Type;  // upper case
    int Filter = 1;
    bool Visible = true;
};

// What a file offered for import or export is.
enum class TSetFileCheck { Ok, Reserved, Missing, TooLarge, NotText, NotASetFile };
// Files of the program that are never a settings set; the name alone decides.
bool IsReservedSetName(const QString& path);
// For loading and importing: the file exists, is small, is text and has at least one section of the
// table's shape.
TSetFileCheck CheckSetFile(const QString& path);
// For exporting into: the name is not reserved, and a file already there is of the table's shape.
TSetFileCheck CheckExportTarget(const QString& path);
// Reads a set file as INI; false when it cannot be read or is not text.
bool LoadSetFile(const QString& path, TMemIniFile& ini);
// Writes the INI (UTF-8 with a byte-order mark) through a temporary file.
bool SaveSetFile(const QString& path, const TMemIniFile& ini);

// Values that hold line breaks are shown and filed on one line, with the four characters "\r\n".
QString OneLineValue(const QString& storeText);

class THiddenSetTable {
public:
    THiddenSetTable(TCorePrefs& prefs, std::function<QString(const QString&)> text);

    QString FileName = kBuiltInSet;
    bool Template() const { return FileName == kBuiltInSet; }

    // The groups shown: entry n holds n + 1 while group n + 1 is shown, -1 otherwise.
    std::array<int, 4> ChekUr{1, -1, -1, -1};
    void ShowAllGroups() { ChekUr = {1, 2, 3, 4}; }
    bool AllGroupsShown() const;
    QString SearchText;
    bool SearchComments = true;

    QVector<THiddenRow> Rows;
    int VisCount = 0;
    // Set when a write reached the store.
    bool StoreChanged = false;
    // Called after "Playlist.ShowBookmarks" was written, with the value the store now holds.
    std::function<void(bool)> BookmarksWritten;

    // Fills the rows from the built-in table or the file, sorted and filtered. False when the source
    // has no sections (or the file is missing): the rows are then empty.
    bool Load();
    void Sort();
    void Filter();
    // Template mode: writes the row's edited value into the store by its type and shows what the store
    // then holds. Nothing for rows the store lacks, or outside template mode.
    TWriteResult ChangeXml(int row);
    // File mode: the file's value into the program, and the program's value into the file column.
    TWriteResult CopyFileToProgram(int row);
    void CopyProgramToFile(int row);
    // File mode: the rows as a set file (every row, hidden ones too).
    bool SaveRows(const QString& fileName) const;
    // Erases the rows' sections from the current file and loads it again.
    bool DeleteRows(const QList<int>& rows);
    // Erases every section whose file value equals the program's, and loads again.
    bool DeleteEqualRows();
    // Updates the current file from the built-in table (empty source) or another set file.
    struct TUpdate {
        bool NewSections = true, Values = false, Types = false, Groups = false;
    };
    bool UpdateFrom(const QString& source, const TUpdate& what);
    // The text that marks a key the store lacks.
    QString ErrorText() const;

private:
    void ReadProgram(THiddenRow& row) const;
    TWriteResult WriteRow(THiddenRow& row, const QString& value);

    TCorePrefs& FPrefs;
    std::function<QString(const QString&)> FText;
};

// The partial export: every key of the built-in table that the store holds, with the program's
// value, into the file (sections already there stay). The count of rows written, -1 when the file
// could not be written. progress gets the row and the row count.
int ExportUserSet(TCorePrefs& prefs, const QString& fileName,
                  const std::function<void(int, int)>& progress = {});
// The partial import: every row of the file whose key the store holds, written strictly by the table's
// type. Rows that do not convert are logged and skipped. The count of rows written.
struct TImportResult {
    int Written = 0;
    int Refused = 0;
};
TImportResult ImportUserSet(TCorePrefs& prefs, const QString& fileName,
                            const std::function<void(bool)>& bookmarksWritten = {});

}  // namespace qv
