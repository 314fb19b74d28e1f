// The directory panel as the user sees it in the playlist area: the filter and drive lists over the
// folder tree, the short folder list over the file list, and the bottom strip with the menu button, the
// go-to box, the name mask and the delete button. It draws what the panel's logic holds and hands every
// action back to it.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>
#include <functional>

#include "browse/AdvDirLists.h"

class QComboBox;
class QLineEdit;
class QListView;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QSplitter;

namespace qv {

class TvirtAdvDir;
class TAdvDirFileModel;

// Colours and font the panel is painted with: the playlist grid's, or the panel's own table.
struct TAdvDirLook {
    QFont Font;
    QColor Text = Qt::white, Background = Qt::black, SelBackground = Qt::darkBlue, Playing = Qt::yellow,
           Sound = Qt::white;
    // A dead station's file, marked as the playlist marks its broken entries.
    QColor Broken = QColor(128, 0, 0);
    bool StrikeOutBroken = true;
    bool OwnColors = false;
    bool PathHints = false;  // "Nastr.ShowHintPL"
    quint32 Table[10] = {};  // the panel's own colours, 1 to 9
    TAgeColors Ages;
};

class TAdvDirPanel : public QWidget {
    Q_OBJECT
public:
    TAdvDirPanel(TvirtAdvDir& dir, std::function<QString(const QString&)> ms, QWidget* parent);
    ~TAdvDirPanel() override;

    // Shows what the logic holds now (folder, rows, selection).
    void Refresh();
    void ApplyLook(const TAdvDirLook& look);
    // The file rows are drawn anew (their marks changed).
    void RepaintFiles();
    // Filter captions and hints in the language now loaded.
    void Translate();
    // A file is an audio file (drawn in the sound colour).
    std::function<bool(const QString&)> IsAudio;

    int FolderPaneWidth() const;
    void SetFolderPaneWidth(int width);
    void SetDriveColumn(bool shown);
    bool DriveColumn() const;
    // The short folder list has this many rows; 0 hides it.
    void SetMinCountItemDir(int rows);
    // The bottom strip is folded to a line, or shown.
    void ToggleBottomStrip();
    void SetDeleteButton(bool shown);
    void FocusFiles();
    // Hints over the file list and the folder tree give the full path of the row under the mouse.
    void SetPathHints(bool on);
    bool PathHints() const { return FLook.PathHints; }
    // The go-to or mask box has the keyboard.
    bool EditFocused() const;
    // Selects the nearest file below (or above) the selected one whose name begins with the go-to text.
    void SearchNext(bool down);
    // The mount points of the drive list, in its order; choosing one shows it.
    QStringList DriveRoots() const;
    void DriveChosen(int row);
    bool BottomStripShown() const;

    QListView* FileList() const { return File1; }
    QListWidget* FolderTree() const { return Katalog1; }
    QListWidget* ShortFolders() const { return Katalog2; }
    QComboBox* Filter() const { return Filtr1; }
    QLineEdit* GoBox() const { return edtGo; }
    QLineEdit* MaskBox() const { return edtMask; }

signals:
    // The panel's menu at a screen point.
    void MenuRequested(const QPoint& globalPos);
    // A command the panel asks the window to run (delete, compact view).
    void CommandRequested(int code);
    // The user played a file or picked a folder: the window refreshes what depends on it.
    void Played();
    // The left button went down on a list (the window notes where it was grabbed), and moved with Alt
    // held: the window follows the cursor.
    void ListPressed(const QPoint& globalPos);
    void ListDraggedWithAlt(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void ApplyFolderWidth();
    void FillDrives();
    void FillFolderTree();
    void FillShortFolders();
    void SelectFileRow(int row);
    void FolderTreeActivated(QListWidgetItem* item);
    void ShortFolderActivated(int row);
    void FileActivated();
    void GoChanged(const QString& text);
    void Up();
    bool FileKey(QKeyEvent* key);
    bool ListMouse(QObject* watched, QMouseEvent* mouse);
    void UpdateFolderHints();

    TvirtAdvDir& D;
    std::function<QString(const QString&)> MS;
    TAdvDirLook FLook;
    int FMinCountItemDir = 1;
    int FFolderWidth = 120;
    bool FShortAtDrives = false;  // the short list shows the drives
    bool FFilling = false;

    QSplitter* FSplitter = nullptr;
    QListWidget* Drive2 = nullptr;
    QWidget* pnLeft = nullptr;
    QComboBox* Filtr1 = nullptr;
    QComboBox* Drive1 = nullptr;
    QListWidget* Katalog1 = nullptr;
    QListWidget* Katalog2 = nullptr;
    QListView* File1 = nullptr;
    TAdvDirFileModel* FModel = nullptr;
    QWidget* pnRightBottom = nullptr;
    QPushButton* pnButton = nullptr;
    QPushButton* pnButtonD = nullptr;
    QLineEdit* edtGo = nullptr;
    QLineEdit* edtMask = nullptr;
};

}  // namespace qv
