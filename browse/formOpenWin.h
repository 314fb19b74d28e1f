// The classic add-files window: a column of drives, a folder tree, a large-type file list with a type
// filter and a name-prefix box, the chosen file's name at the top, and play and add buttons at the
// bottom. Kept for the run and shown modally by the Open and Add commands when it is the chosen picker.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <optional>

#include "browse/PickerHandover.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeView;

namespace qv {

class TBrowseHost;
class TFolderListModel;

// Where the window opens: a stored left edge left of the work area or past its right edge becomes the
// area's left edge, likewise the top edge with the area's top.
QPoint OpenWinPlace(const QPoint& stored, const QRect& area);
// The window moved to at: an edge nearer than distance to the same edge of the work area is put on it
// (the left and top edges first).
QPoint SnapToArea(const QPoint& at, const QSize& size, const QRect& area, int distance);

class TfrmOpenWin : public QDialog {
    Q_OBJECT
public:
    TfrmOpenWin(TBrowseHost& host, TPickerState& state, QWidget* parent = nullptr);

    // The play button started playback (the Add command reads it after the window closed).
    bool StatusRun = false;

    void ShowFolder(const QString& folder);
    QString CurrentFolder() const { return FFolder; }
    // The folder tree shows the current folder selected within its view.
    bool FolderInView() const;
    bool Listing() const;
    QStringList ListedFiles() const;
    // The files the buttons take: every row with cbAll, else the selected rows (the current one when
    // fewer than two are selected).
    QStringList PickedFiles(bool all) const;
    void SelectFile(const QString& path);

    void pnlPlayClick();
    void pnlAddToListClick();
    void N_SelectClick();
    void N_DirClick();
    void N_AllSubDirClick();
    void EnterOnFile();
    void Filtr1Change();
    // The "..." button: the appearance dialog, whose changes show here at once.
    void pnlSetingsClick();
    // F7 or a right click on the folder tree: the folder favourites, going to a folder shows it here.
    void OpenFavorites();
    // A right-button release on the add button: adds the picked files and closes, whatever cbClose says.
    void AddAndClose();
    // A right-button release on the top strip folds the folder pane away, or brings it back.
    void LTFold();
    bool FolderPaneFolded() const;

    QListWidget* Drive2 = nullptr;
    QTreeView* Katalog1 = nullptr;
    QListView* File1 = nullptr;
    QComboBox* Filtr1 = nullptr;
    QLineEdit* edMask = nullptr;
    QLabel* LT = nullptr;
    QCheckBox* cbAll = nullptr;
    QCheckBox* cbClose = nullptr;
    QPushButton* pnlPlay = nullptr;
    QPushButton* pnlAddToList = nullptr;
    QPushButton* pnlSetings = nullptr;
    QWidget* pBot = nullptr;  // the bottom bar: a drag on it moves the window
    QMenu* PMF = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildLayout();
    void Activate();
    void ApplyLook();
    void ApplyBarLook();
    void ApplyLayout();
    void Relist();
    void ShowFileName();
    void KeepFolderInView();
    // Brings the shown folder back into view once the tree's rows have moved, unless the user scrolled it.
    void FollowFolderSoon();
    QStringList RowPatterns(int row) const;
    void AddPicked(const QStringList& files, bool playFirst);

    TBrowseHost& Host;
    TPickerState& State;
    TPickerHandover Handover;
    QFileSystemModel* FTreeModel;
    TFolderListModel* FList;
    QSplitter* FSplitter;
    QRect WorkArea() const;
    // A drag on the bottom bar: the cursor and the window's place at the press, while it lasts.
    std::optional<std::pair<QPoint, QPoint>> FMove;
    QWidget* FFolderPane = nullptr;
    QString FFolder;
    bool FFollowFolder = true;  // until the user scrolls the tree
    bool FFollowQueued = false;
    QString FPendingSelect;
};

}  // namespace qv
