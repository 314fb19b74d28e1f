// The auto-seek window: the intervals of the playing file as a table of texts, the time fields that
// fill its cells, interval files opened and saved by name, and the five auto-seek options. It edits a
// copy: Apply turns the rows into the table, stores the options and, with automatic saving on, writes
// the rows to the file's interval file; Esc or the close box leave everything as it was.
#pragma once

#include <QDialog>
#include <QVector>

#include "mediainfo/AutoSeekGrid.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace qv {

// The auto-seek options as the settings hold them, in the order of the window's boxes.
struct TAutoSeekOptions {
    bool Load = false, AutoSave = false, ClearOnLoad = false, Inversion = false, AddBookmark = false;
    bool OldExtension = false;  // interval files of the old ".oe" kind are offered too
};

class TAutoSeekHost {
public:
    virtual ~TAutoSeekHost() = default;
    virtual QString MS(const QString& key) const = 0;
    virtual TAutoSeekOptions AutoSeekOptions() const = 0;
    virtual void SetPref(const QString& key, const QString& value) = 0;
    virtual bool MediaLoaded() const = 0;
    // The path of the playlist entry at the play position; empty without one.
    virtual QString PlayPosPath() const = 0;
    virtual qint64 Position() const = 0;
    virtual qint64 Duration() const = 0;
    virtual void SeekTo(qint64 ms) = 0;
    virtual QVector<TSeek> AutoSeekTable() const = 0;
    // Takes the table (normalised, shown on the seek bar and as bookmarks); the options changed.
    virtual void SetAutoSeekTable(const QVector<TSeek>& table) = 0;
    virtual void AutoSeekOptionsChanged() = 0;
};

class TfrmAutoSeek : public QDialog {
public:
    explicit TfrmAutoSeek(TAutoSeekHost& host, QWidget* parent = nullptr);

    // Fills the grid from the table in force and the options from the preferences.
    void Reload();
    QVector<TAutoSeekRow> Rows() const;
    void SetRows(const QVector<TAutoSeekRow>& rows);
    void AddRow();
    void DeleteRow();
    void Apply();
    // Cell fillers: they write the current cell when it is a start or end cell.
    void FillCurrent(const QString& text);
    void SetFields(const QString& hh, const QString& mm, const QString& ss);
    bool OpenFile(const QString& fileName);
    bool SaveFile(const QString& fileName);

    QTableWidget* Grid() const { return sg; }
    QLineEdit* Field(int i) const { return i == 0 ? edtHH : i == 1 ? edtMM : edtSS; }
    QCheckBox* AutoSave() const { return cbAutoSaveOE; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString FieldsTime() const;
    void StoreOptions();

    TAutoSeekHost& Host;
    QTableWidget* sg = nullptr;
    QLineEdit *edtHH = nullptr, *edtMM = nullptr, *edtSS = nullptr;
    QCheckBox *cbLoadOE = nullptr, *cbAutoSaveOE = nullptr, *cbClearOELoadMedia = nullptr,
              *cbInversion = nullptr, *cbAddBookMarkOE = nullptr;
    QPushButton* btnApply = nullptr;
};

}  // namespace qv
