// The playback history window: one row per record with thirteen columns, category and recent-play
// colours, a sort by any column, fourteen row filters and the category filter, hideable columns, an
// editable note column, and the record commands (add, play, seek to where it stopped, show in the file
// manager, rename, move to a category, delete, the detail window and the settings).
#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <array>
#include <functional>

#include "mediainfo/HistoryModel.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace qv {

class TCorePrefs;
class TfrmHistoryDet;
struct TSettingsSnapshot;

class THistoryHost {
public:
    virtual ~THistoryHost() = default;
    virtual QString MS(const QString& key) const = 0;
    // Writes a preference by key (the settings dialog); the settings snapshot follows.
    virtual void SetPrefText(const QString& key, const QString& value) = 0;
    // The store and the settings loaded from it, which the window reads and writes its own state to.
    virtual TCorePrefs& Prefs() = 0;
    virtual TSettingsSnapshot& Snapshot() = 0;
    virtual void Log(const QString& line) = 0;
    virtual QString HistoryPath() const = 0;        // ending in "/"
    virtual QString CategoryName(int k) const = 0;  // k = 1..7
    virtual void SetCategoryName(int k, const QString& name) = 0;
    virtual int CategoryFilter(int k) const = 0;  // 1 shown, -1 hidden
    virtual void SetCategoryFilter(int k, int value) = 0;
    // The player.
    virtual QString LoadedFileName() const = 0;
    virtual QString PlayingHash() const = 0;
    virtual qint64 Duration() const = 0;
    virtual void SeekTo(qint64 ms) = 0;
    // Adds the file to the playlist's end (once) and plays it, starting as `start` says.
    virtual void PlayFile(const QString& path, TOpenStart start = {}) = 0;
    virtual void AddToPlaylist(const QStringList& paths) = 0;
    // The selected playlist entries that have a media key.
    virtual QList<THistoryNewRecord> SelectedPlaylistMedia() = 0;
    virtual bool PlaylistEmpty() const = 0;
    virtual void ShowInFolder(const QString& path) = 0;
    // The folder view takes the playlist's place; it shows a file (selected) or a folder.
    virtual bool AdvDirShown() const = 0;
    virtual void ShowInAdvDir(const QString& path) = 0;
    // Asks a question; true for yes.
    virtual bool Ask(const QString& text, const QString& caption) = 0;
    virtual void Warn(const QString& text) = 0;
    // Re-reads the recorder's settings after the settings dialog.
    virtual void HistorySettingsChanged() = 0;
};

class TfrmHistory : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHistory(THistoryHost& host, QWidget* parent = nullptr);
    ~TfrmHistory() override;

    // Reads the settings and the files, and rebuilds the table (each showing).
    void Activate();
    // Rebuilds the table sorted by the column. With reread the files are read on a worker while the
    // window goes on answering, and `then` runs once their rows are in the table; a later read drops an
    // earlier one's rows (and its `then`). Without reread the rows are rebuilt at once.
    void LoadInfo(int typSort, bool reread = true, std::function<void()> then = {});
    // The files are being read.
    bool Loading() const { return FRead != nullptr; }
    // Rebuilds keeping the current record current.
    void ReloadInfo();
    void ApplyFilter();

    // Record commands on the current row or the selected rows.
    void N_In_PL();
    void N_ToPL();
    void NPlayFile();
    void NSeek();
    void NShowWinPatch();
    // The record's file in the folder view, or in the file manager while the folder view is off.
    void NSelectPatchAdvDir();
    void NDetHistory();
    void NDelete();
    void NDeleteAll();
    void NDelRecDelFile();
    void N_DeleteFile();
    void MoveToCategory(int k);
    // Asks for the file's new name in its folder, then renames it.
    void NRename();
    void NRename(const QString& newName);
    void ShowSettings();
    void SortByColumn(int column);

    THistoryModel& Model() const { return *FModel; }
    QTableView* Grid() const { return SG; }
    QComboBox* FilterType() const { return cbTypFilter; }
    QLineEdit* FilterEdit() const { return EFiltr; }
    THistoryFilters Filters;
    int SortTyp = 5;
    bool AskSort = true;
    TfrmHistoryDet* DetailWindow() const { return frmHistoryDet; }
    QMenu* AddMenu();
    QMenu* DeleteMenu();
    QMenu* CategoryMenu();
    QMenu* ColumnMenu();
    // The fourteen filter switches, each captioned with its filter's text.
    QMenu* FilterSwitchMenu();
    void SetFilterEnabled(int k, bool on);

signals:
    // The rows of a read are in the table.
    void Loaded();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void BuildForm();
    void ReadSettings();
    void SaveState();
    void Relabel();
    void UpdateCaption();
    void ShowFilterText();
    void SetColumnShown(int column, bool shown);
    void DoubleClicked(const QModelIndex& index);
    THistoryTableSettings TableSettings() const;
    void ShowRows(QVector<MyR> rows, int typSort);
    void ReadDone(int filterStamp, int typSort, const std::function<void()>& then);
    // Runs an edit of the history files on their queue (before any read given after it); its log
    // lines reach the host when it is done.
    void Edit(const std::function<void(const THistoryLog&)>& edit);
    void Erase(const QSet<QString>& hashes);
    void SetValue(const QSet<QString>& hashes, const QString& key, const QString& value);
    const MyR* Current() const;
    QList<const MyR*> SelectedRows() const;
    QSet<QString> SelectedHashes() const;
    QString FullName(const MyR& r) const { return r.fpatch + r.fName; }
    void SelectHash(const QString& hash);
    void MakeRowCurrent(int row);
    void ReadColours();
    void ApplyGridColours();

    THistoryHost& Host;
    THistoryModel* FModel = nullptr;
    QTableView* SG = nullptr;
    QComboBox* cbTypFilter = nullptr;
    QLineEdit* EFiltr = nullptr;
    QPushButton *BFilter = nullptr, *BSetings = nullptr, *BAdd = nullptr, *BDel = nullptr, *BFirst = nullptr,
                *BLast = nullptr;
    QMenu* FMenu = nullptr;
    TfrmHistoryDet* frmHistoryDet = nullptr;
    QVector<MyR> FRecords;
    struct TRead;
    QFutureWatcher<TRead>* FRead = nullptr;
    int FFilterStamp = 0;  // counts the rebuilds without a read
    QStringList Titles;
    std::array<int, 13> masCol{50, 150, 500, 150, 100, 100, 100, 100, 100, 70, 70, 700, -1};
    QString ColumnsVisible = QStringLiteral("1111111111111");
    int PredKolHistor = 0;
    bool zapusk = false;
};

}  // namespace qv
