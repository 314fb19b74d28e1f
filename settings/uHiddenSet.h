// The hidden-settings editor: every preference of the hidden-settings table in a grid with its value,
// default and range. In template mode an edit goes into the preference store at once; in file mode
// the grid shows a settings set file beside the program's values, to compare, copy either way,
// delete rows, update from the table and save.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <memory>

#include "settings/HiddenSetTable.h"

class QCheckBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace qv {

class TConfigHost;

// The rows of the table as the grid shows them.
class THiddenSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { colKey, colValue, colProgram, colType, colDefault, colRange, colComment, colCount };

    THiddenSetModel(THiddenSetTable& table, std::function<QString(const QString&)> text, QColor differ,
                    QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // After the table changed behind the model.
    void Reset();
    void RowChanged(int row);

    // Set when a file cell was edited and not saved.
    bool FlagChange = false;
    // The result of the last write into the store, for the status line.
    TWriteResult LastWrite = TWriteResult::NotWritten;

private:
    bool Editable(int row) const;

    THiddenSetTable& FTable;
    std::function<QString(const QString&)> FText;
    QColor FDiffer;
};

class TfrmHiddenSet : public QDialog {
    Q_OBJECT
public:
    TfrmHiddenSet(TConfigHost& host, QWidget* parent = nullptr);
    ~TfrmHiddenSet() override;

    // Template mode with the groups of the preferences; false when the table yields no row.
    bool OpenTemplate();
    // File mode on a set file; false when it was refused or has no rows.
    bool LoadFile(const QString& fileName);
    bool SaveFile(const QString& fileName);
    // Shows the rows whose key (or comment) holds the text, in the groups shown.
    void ApplyFilter(const QString& text);
    void ShowGroup(int group, bool shown);
    // Copies between the file and the program: the selected rows, or every row.
    void CopyToProgram(bool all);
    void CopyToFile(bool all);
    // Puts the main window's size or place into the value of the four window keys.
    bool PutWindowGeometry(int row);

    THiddenSetTable& Table() { return FTable; }
    THiddenSetModel& Model() { return *FModel; }
    QTableView* SG = nullptr;
    QLineEdit* EFiltr = nullptr;
    QCheckBox *cbPrim = nullptr, *cbR = nullptr;
    QPlainTextEdit* MComment = nullptr;
    QLineEdit* EditRazdel = nullptr;
    // The store was changed by the editor.
    bool FlagChangeXML() const { return FTable.StoreChanged; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BuildForm();
    void BuildMenus();
    void EnableShablonMenu();
    void UpdateCaption();
    void RowsChanged();
    void ShowCurrentRow();
    QList<int> SelectedRows() const;
    QList<int> RowsToCopy(bool all) const;
    void OnlyDifferent(bool on);
    void AskLoad();
    void AskSaveAs();
    void DeleteSelected();
    void DeleteEqual();
    void UpdateCurrentFile(bool fromFile);
    void SaveWindowState();
    QString MS(const QString& key) const;

    TConfigHost& FHost;
    THiddenSetTable FTable;
    std::unique_ptr<THiddenSetModel> FModel;
    QString FCaption;
    QMenu *PGrid = nullptr, *PFilter = nullptr, *PNew = nullptr;
    QList<QAction*> FFileOnly;
    std::array<QAction*, 4> FGroupActions{};
    std::array<QAction*, 4> FUpdateWhat{};
    QAction* FUpdateFromFile = nullptr;
};

// Opens the editor in template mode as the system page's button and the quick menu do; true when it
// changed the preference store (the program is then to restart).
bool OpenHiddenSettings(TConfigHost& host, QWidget* parent);

}  // namespace qv
