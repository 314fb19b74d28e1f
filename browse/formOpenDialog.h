// The explorer-style open dialog: a folder tree and a file list kept on one folder, a path box with the
// recent folders, Back and Forward, favourite folders, highlighting of recently changed items, and the
// buttons that hand files to the playlist. Folders are listed on a worker, so a huge or slow folder
// never blocks the window; a count of the items found so far is shown while it lists.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <memory>

#include "browse/OpenDialogState.h"
#include "browse/PickerHandover.h"
#include "browse/QVNavHistory.h"

class QAbstractItemView;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QFileSystemWatcher;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QModelIndex;
class QPushButton;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QTimer;
class QTreeView;

namespace qv {

class CQVSimpList;
class TFolderListModel;
class TBrowseHost;

class TfrmOpenDialog : public QDialog {
    Q_OBJECT
public:
    TfrmOpenDialog(TBrowseHost& host, TPickerState& state, QWidget* parent = nullptr);
    ~TfrmOpenDialog() override;

    // Set by the opening command: the Open command opens in the folder of the playlist's selected entry.
    bool OpenOrAdd = false;

    // The one way the shown folder changes: tree, list, path box, history and recent folders follow.
    // False (and a message in the dialog) when the folder cannot be shown.
    bool ShowFolder(const QString& folder);
    QString CurrentFolder() const { return FFolder; }
    // The list is still being filled; how many items it holds so far.
    bool Listing() const;
    int ListedCount() const;
    QStringList ListedPaths() const;
    QStringList SelectedPaths() const;
    // Selects the list's item of this path once the folder is listed.
    void SelectPath(const QString& path);
    QString StatusText() const;
    QString Mask() const { return FMask; }

    void btnBackClick();
    void btnForwardClick();
    void btnUpClick();
    void btnAddSelectedClick();
    void btnAddAllClick();
    void btnAddFolderClick();
    void SLDblClick(const QModelIndex& index);
    void cbFiltersChange();
    void FileNameFiltrChange();
    void cbPathAccept();
    void btnFavoritesClick(bool down);
    void btnFavAddClick();
    void btnFavGoClick();
    void btnFavAddPlaylistClick();
    void btnFavDeleteClick();
    void SetViewStyle(int style);
    void UpdateCaption();

    // Controls, for the screens tour and the tests.
    QToolButton *btnBack, *btnForward, *btnUp, *btnViewStyle, *btnFavAdd, *btnFavorites;
    QComboBox* cbPath;
    QTreeView* ShellTree;
    QTreeView* SL;
    QListView* SLIcons;
    QPushButton *btnAddFolder, *btnAddAll, *btnAddSelected, *btnClose;
    QLineEdit* FileNameFiltr;
    QCheckBox *cbDblClick, *cbAlwaysFavs, *cbShowHidden, *cbCloseAfterAdd, *cbHighlight;
    QSpinBox* edtLastDays;
    QComboBox* clrHighlight;
    QComboBox* cbFilters;
    QToolButton* btnMin;
    CQVSimpList* favlist;
    QPushButton *btnFavGo, *btnFavAddPlaylist, *btnFavDelete;
    QStackedWidget* pnlCenter;
    QLabel* lblStatus;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    QWidget* BuildTopBar();
    QWidget* BuildNavigator();
    QWidget* BuildFavorites();
    QWidget* BuildControls();
    void TuneLang();
    void InitAutoSave();
    void SaveState();
    void LoadColumnsWidth();
    void SaveColumnsWidth();
    void ApplyMask(const QString& mask);
    void ApplyHidden();
    void ApplyPanelMin(bool min);
    void EnableControls(bool enabled);
    void AfterAdd();
    void ShowStatus(const QString& text);
    void RefreshStatus();
    void OnProgress();
    void OnListed();
    void StartListing();
    void OnFolderChanged(const QString& path);
    void FillPathBox();
    void FillFavorites();
    void SelectReferenceEntry();
    void SetHighlightColor(quint32 color);
    QAbstractItemView* View() const;
    QString PathOf(const QModelIndex& index) const;
    bool KeyDown(QObject* watched, int key, Qt::KeyboardModifiers modifiers);

    TBrowseHost& Host;
    TPickerState& State;
    TPickerHandover Handover;
    TQVNavigatorHistory QVNavigatorHistory;
    TLatestPathes LastPathes;
    TOpenFavorites Favorites;
    QFileSystemModel* FTreeModel;
    TFolderListModel* FListModel;
    QTimer* FRelist;
    QFileSystemWatcher* FWatch;
    QSplitter* splSplitter;
    QWidget* pnlOptions;
    QMenu* pmViewStyle;
    QString FFolder;
    QString FMask = "*";
    QString FPendingSelect;
    QString FStatusError;
    QStringList FPatterns;
    bool FirstLoad = true;
    int FViewStyle = 2;
    QElapsedTimer FStatusClock;
};

}  // namespace qv
