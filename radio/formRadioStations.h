// The radio browser: the user's own station list (custom mode) and the stream directory (directory mode)
// in one table, with playing, searching, sections, editing, black lists, list files and the settings,
// filter and progress boxes. One window per opening; it keeps its lists in the preference folder.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "radio/DirectoryDownload.h"
#include "radio/RadioGridKeys.h"
#include "radio/RadioHost.h"
#include "radio/RadioLists.h"
#include "radio/RadioPlay.h"
#include "radio/StationTable.h"

class QLineEdit;
class QMenu;
class QAction;
class QPushButton;
class QSlider;
class QTableView;
class QToolButton;

namespace qv {

class TfrmDownloadProgress;
class TfrmRS_NewItem;
class TfrmAddRadioSettings;
class TfrmRadioFilter;
class TRadioBrowserInput;

class TfrmAddRadio : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAddRadio(TRadioHost& host, QWidget* parent = nullptr);
    ~TfrmAddRadio() override;

    // ---- Modes and the directory ----
    void btnShoutCast_Click();  // the custom mode
    void btnIceCast_Click();    // the directory mode
    bool IceCast() const { return Lists.IceCast; }
    void btnUpdate_Click();

    // ---- The table ----
    void AddResults(const TStationArray& list, bool append);
    void btnDoSearch_Click();
    void SetSearchText(const QString& text);
    QString SearchText() const;
    // A click on a column header: sorts by it, the second click on the same column reverses the order.
    void SortByColumn(int column);
    int RowCount() const;
    int CurrentRow() const;  // 1-based, 0 when none
    void SelectRow(int row);
    void SelectRows(const QList<int>& rows);
    QList<int> SelectedRows() const;  // 1-based, ascending
    QString Cell(int row, int column) const;

    // ---- Playing ----
    void btnPlaySel_Click();
    void SetBroken(int row);
    void miPauseClick();
    void miStopClick();
    void btnPrevClick();
    void btnNextClick();
    void btnMuteClick();
    void SetVolumeBar(int position);

    // ---- Caption, called also by the main window's tick ----
    void CaptionInfo(int n1, int n2);
    void CaptionRec(bool rec);
    void ProgressBuf(int percent);
    void ChangeTitle(const QString& title);
    // The 200 ms tick while the window is shown: buffering in the caption, new stream titles in the table.
    void Tick();

    // ---- Editing the custom list ----
    void btnAdd_Click();
    void btnEditClick();
    void CustomRemove();
    void miDelAllClick();
    void MoveToSection(quint8 section);
    void miCheckClick();
    void miAddCustomClick();
    void miAddAllCustomClick();
    void miAddFromPLClick();
    void miAddToPLClick();
    void miSaveListClick();
    void miLoadListClick(bool replaceFirst);
    void miCreateQVUClick();
    void AddToBlackList(bool urls, bool move);
    void miDelBLClick();
    void SetSectionShown(int section, bool shown);
    void ShowAllSections();

    // ---- Dialogs ----
    void miSettingsClick();
    void miFilterClick();

    // ---- Parts, for the main window, the tour and the tests ----
    TRadioLists& Data() { return Lists; }
    TRadioSettings& Settings() { return FSettings; }
    TStationTableModel& Model() { return FModel; }
    QTableView* Grid() const { return sgResults; }
    TfrmDownloadProgress* ProgressBox() const { return FProgress; }
    TfrmRS_NewItem* StationDialog() const;
    TfrmAddRadioSettings* SettingsDialog() const;
    TfrmRadioFilter* FilterDialog() const;
    TDirectoryDownload& Download() { return FDownload; }
    TRadioPlay& PlayAction() { return FPlay; }
    QMenu* Menu(const QString& name) const;
    QString BaseCaption() const { return frmCaption; }

signals:
    // The directory listing finished loading (from the cache or the network), whatever the outcome.
    void DirectoryDone(qv::TDirectoryStatus status);

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class TRadioBrowserInput;

    void BuildLayout();
    void BuildMenus();
    void UpdateLang();
    void ApplyFont();
    void ApplyColumnWidths();
    void LoadLook();
    void SaveOnClose();
    void Activated();
    void EnterMode(bool directory);
    void ShowRows(QVector<TStationRow> rows, bool append);
    void RefreshCustom();  // save, reload and search
    void ReloadCustom();
    QString CommandText(int code) const;
    QString MS(const QString& key) const { return Host.MS(key); }
    QList<int> SelectedInds() const;
    QVector<TStationRow> SelectedRowData() const;
    void PlayRow(int row);
    void OnDirectoryProgress(qint64 received, qint64 total);
    void OnDirectoryFinished(const TDirectoryResult& result);
    void OnPlayBroken(const TPlayRequest& request);
    void OnPlayInfo(const TPlayRequest& request, const TIcyInfo& info);
    void OnPlayWorked(const TPlayRequest& request);
    void CheckNext(QList<int> rows);
    void ApplySettingsChange(int change);
    void SetButtonsForMode();
    TfrmRS_NewItem* MakeStationDialog();

    TRadioHost& Host;
    TRadioLists Lists;
    TRadioSettings FSettings;
    TStationTableModel FModel;
    TStationSort FSort;
    int PredKolRS = -1;
    TRowNumberEntry FRowEntry;
    TDirectoryDownload FDownload;
    TRadioPlay FPlay;
    QString frmCaption;
    QString prefRec;
    QTimer FTick;
    int FTickCount = 0;
    QString FLastTitle;
    QString FLastTitleStation;  // the station that sent it
    bool FFirstActivation = true;
    bool FClosed = false;

    QPushButton* btnCustom;
    QPushButton* btnIceCast;
    QToolButton* btnPrev;
    QToolButton* btnStop;
    QToolButton* btnPlaySel;
    QToolButton* btnPause;
    QToolButton* btnNext;
    QToolButton* btnMute;
    QSlider* tbVol;
    QToolButton* btnAdd;
    QToolButton* btnDel;
    QToolButton* btnEdit;
    QToolButton* btnUpdate;
    QToolButton* btnSettings;
    QLineEdit* edtSearch;
    QToolButton* btnDoSearch;
    QTableView* sgResults;
    std::unique_ptr<TRadioBrowserInput> FInput;

    QMenu* pmAdd = nullptr;
    QMenu* pmDel = nullptr;
    QMenu* pmSgIceCast = nullptr;
    QMenu* pmSearch = nullptr;
    QMenu* pmFilter = nullptr;
    QAction* miAddFromPL = nullptr;
    QAction* miSaveList = nullptr;
    QAction* miAddList = nullptr;
    QAction* miDelAll = nullptr;
    QList<QAction*> FDelItems;      // miCheck .. miDelBL
    QList<QAction*> FIceCastItems;  // the directory grid menu
    std::array<QAction*, kSectionCount> miFilter{};
    std::array<QAction*, kSectionCount> miMove{};

    TfrmDownloadProgress* FProgress = nullptr;
    QPointer<TfrmRS_NewItem> FStationDialog;
    QPointer<TfrmAddRadioSettings> FSettingsDialog;
    QPointer<TfrmRadioFilter> FFilterDialog;
};

}  // namespace qv
