/*
 * Keeps a drive list, a lazily read folder tree and a file list on one folder, FFolder. ShowFolder
 * changes it, moves the tree and calls Relist, which turns the filter row and the prefix box into
 * patterns for the list model. Listing ends later, so a file to be selected waits in
 * FPendingSelect until the model reports Finished. Buttons, menu and keys gather paths from the
 * list and pass them to the playlist through Handover or Host. Activate loads the stored settings
 * when the window is shown, and done writes them back however it closes.
 */
#include "browse/formOpenWin.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "browse/BrowseHost.h"
#include "browse/FolderListing.h"
#include "browse/RemotePicker.h"
#include "browse/WinSetings.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "core/VirtualKeys.h"
#include "foundation/DialogRows.h"
#include "foundation/OtherGlobalVars.h"
#include "mediainfo/formZakladki.h"

namespace qv {

namespace {

// The filter rows: their text keys and the row of the open dialogs' filter table each takes its mask
// from (-1: every file).
struct TFilterRow {
    const char* Key;
    int Supported;
};
// The row number is what the settings store, so a new order would change the meaning of a stored
// choice. The first row must stay the one for every file: other methods test for index 0.
const TFilterRow kFilterRows[] = {{"PLDir.AllFileFormats", -1},
                                  {"Forms.OpenDialog.SupportedExtensions2", 2},
                                  {"Forms.OpenDialog.SupportedExtensions3", 3},
                                  {"Forms.OpenDialog.SupportedExtensions1", 4},
                                  {"Forms.OpenDialog.SupportedExtensions0", 1}};

// The buttons of the bottom bar while the bars have their own colour (stored form, red in the low byte).
constexpr quint32 kBarButtonColor = 16247519;

}  // namespace

// Builds the widgets without texts, sizes or a folder; Activate supplies those when the dialog is
// shown.
TfrmOpenWin::TfrmOpenWin(TBrowseHost& host, TPickerState& state, QWidget* parent)
    : QDialog(parent), Host(host), State(state), Handover(host, state) {
    setObjectName("frmOpenWin");
    setMinimumSize(200, 262);
    FTreeModel = new QFileSystemModel(this);
    // Folders only, as the files have their own list.
    FTreeModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    FTreeModel->setReadOnly(true);
    FTreeModel->setRootPath("/");
    // The tree reads its folders lazily: the shown folder is selected once the folders above it are read,
    // and the rows of each folder above it, which come in batches and are sorted after the folder's read,
    // move it: it is brought into view again, until the user scrolls the tree.
    connect(FTreeModel, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        if (FFolder.startsWith(path))
            FollowFolderSoon();
    });
    connect(FTreeModel, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        if (FFolder.startsWith(FTreeModel->filePath(parent)))
            FollowFolderSoon();
    });
    connect(FTreeModel, &QAbstractItemModel::layoutChanged, this, &TfrmOpenWin::FollowFolderSoon);
    FList = new TFolderListModel(this);
    // The waiting path is taken out before SelectFile is called, because SelectFile may put it
    // back if yet another listing is running.
    connect(FList, &TFolderListModel::Finished, this, [this] {
        if (!FPendingSelect.isEmpty())
            SelectFile(std::exchange(FPendingSelect, QString()));
        ShowFileName();
    });
    BuildLayout();
}

void TfrmOpenWin::BuildLayout() {
    LT = new QLabel(this);
    LT->setObjectName("LT");
    LT->setMargin(4);
    Drive2 = new QListWidget(this);
    Drive2->setObjectName("Drive2");
    Filtr1 = new QComboBox(this);
    Katalog1 = new QTreeView(this);
    Katalog1->setObjectName("Katalog1");
    Katalog1->setModel(FTreeModel);
    // The file system model also has columns for size, type and date; only the name is kept.
    for (int column = 1; column < FTreeModel->columnCount(); ++column)
        Katalog1->hideColumn(column);
    Katalog1->setHeaderHidden(true);
    Katalog1->setRootIndex(FTreeModel->index("/"));
    // The user's own scroll (the bar, the wheel, a drag) leaves the tree where the user put it.
    connect(Katalog1->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { FFollowFolder = false; });
    File1 = new QListView(this);
    File1->setObjectName("File1");
    File1->setModel(FList);
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Lets the view measure one row instead of all of them, which matters in a folder with many
    // files.
    File1->setUniformItemSizes(true);
    File1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Keys reach the view itself, while mouse events reach its viewport; hence a second filter on
    // the viewport further down.
    File1->installEventFilter(this);
    auto* left = FFolderPane = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(Filtr1);
    leftLayout->addWidget(Katalog1, 1);
    FSplitter = new QSplitter(this);
    FSplitter->addWidget(Drive2);
    FSplitter->addWidget(left);
    FSplitter->addWidget(File1);
    // Extra width goes to the file list when the window grows.
    FSplitter->setStretchFactor(2, 1);
    FSplitter->setChildrenCollapsible(false);

    pnlAddToList = new QPushButton(this);
    pnlPlay = new QPushButton(this);
    // Enter presses this button wherever no widget takes the key. The file list is an exception:
    // eventFilter handles Enter there.
    pnlPlay->setDefault(true);
    edMask = new QLineEdit(this);
    edMask->setMaximumWidth(140);
    cbAll = new QCheckBox(this);
    cbClose = new QCheckBox(this);
    pnlSetings = new QPushButton("...", this);
    pnlSetings->setFixedWidth(32);
    connect(pnlSetings, &QPushButton::clicked, this, &TfrmOpenWin::pnlSetingsClick);
    pBot = new QWidget(this);
    pBot->setObjectName("pBot");
    auto* bar = new QHBoxLayout(pBot);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(pnlAddToList);
    bar->addWidget(cbClose);
    bar->addWidget(edMask);
    bar->addStretch();
    bar->addWidget(pnlSetings);
    bar->addWidget(cbAll);
    bar->addWidget(pnlPlay);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(LT);
    layout->addWidget(FSplitter, 1);
    layout->addWidget(pBot);

    PMF = new QMenu(this);
    QAction* select = PMF->addAction(QString(), this, &TfrmOpenWin::N_SelectClick);
    QAction* dir = PMF->addAction(QString(), this, &TfrmOpenWin::N_DirClick);
    QAction* subDirs = PMF->addAction(QString(), this, &TfrmOpenWin::N_AllSubDirClick);
    select->setObjectName("N_Select");
    dir->setObjectName("N_Dir");
    subDirs->setObjectName("N_AllSubDir");
    // The menu items are enabled anew at each opening, from the selection, the row count and the
    // filter of that moment. Adding subfolders is offered only while a file type is chosen, not on
    // the row for every file.
    connect(File1, &QWidget::customContextMenuRequested, this,
            [this, select, dir, subDirs](const QPoint& at) {
                select->setEnabled(!File1->selectionModel()->selectedRows().isEmpty());
                dir->setEnabled(FList->rowCount() > 0);
                subDirs->setEnabled(Filtr1->currentIndex() != 0);
                PMF->popup(File1->viewport()->mapToGlobal(at));
            });
    Katalog1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Katalog1, &QWidget::customContextMenuRequested, this, [this] { OpenFavorites(); });
    // A click in the tree goes through ShowFolder like the other folder changes, so the file list
    // follows.
    connect(Katalog1, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { ShowFolder(FTreeModel->filePath(index)); });
    connect(Drive2, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (QFileInfo(item->toolTip()).isDir())
            ShowFolder(item->toolTip());
    });
    // activated comes only from the user's choice, so filling the box and setting its row in
    // Activate does not list the folder.
    connect(Filtr1, &QComboBox::activated, this, [this] { Filtr1Change(); });
    // Lists again at each change of the text, including the clearing by double click.
    connect(edMask, &QLineEdit::textChanged, this, [this] { Relist(); });
    connect(File1, &QListView::doubleClicked, this, [this] { pnlPlayClick(); });
    // The selection model is created by setModel, so this has to come after it; giving the view
    // another model would lose the connection.
    connect(File1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ShowFileName(); });
    connect(pnlPlay, &QPushButton::clicked, this, &TfrmOpenWin::pnlPlayClick);
    connect(pnlAddToList, &QPushButton::clicked, this, &TfrmOpenWin::pnlAddToListClick);
    for (QObject* watched :
         std::initializer_list<QObject*>{pnlAddToList, File1->viewport(), LT, edMask, pBot})
        watched->installEventFilter(this);
}

// The stored size, place and folder are applied before the base class handles the event.
void TfrmOpenWin::showEvent(QShowEvent* event) {
    Activate();
    QDialog::showEvent(event);
    File1->setFocus();
    // Scrolled once the window has its size: before, the tree's viewport has none to scroll within.
    QTimer::singleShot(0, this, [this] { KeepFolderInView(); });
}

// Texts are set on each showing, so a change of language is picked up without building the dialog
// again.
void TfrmOpenWin::Activate() {
    const TSettingsSnapshot& st = Host.Snapshot();
    setWindowTitle(Host.MS("Forms.OpenDialog"));
    pnlPlay->setText(Host.MS("Shell.Play"));
    pnlAddToList->setText(Host.MS("FOD.AddToList"));
    cbAll->setText(Host.MS("OpenWin.All"));
    cbAll->setToolTip(Host.MS("OpenWin.All.Hint"));
    cbClose->setText(Host.MS("Buttons.Close"));
    edMask->setToolTip(Host.MS("OpenWin.edMask.Hint"));
    pnlSetings->setToolTip(Host.MS("OpenWin.Setings.Hint"));
    // The actions come in the order BuildLayout added them: selection, folder, subfolders. A new
    // item placed among them would shift these captions.
    const QList<QAction*> items = PMF->actions();
    items[0]->setText(Host.MS("OpenWin.Select"));
    items[1]->setText(Host.MS("OpenWin.Dir"));
    items[2]->setText(Host.MS("OpenWin.AllSubDir"));
    cbAll->setChecked(st.stOpenWinAll);
    cbClose->setChecked(st.stOpenWinClose);
    Filtr1->clear();
    for (const TFilterRow& row : kFilterRows)
        Filtr1->addItem(Host.MS(row.Key));
    // A stored row beyond the table falls back to the last one: with five rows, 9 becomes 4.
    Filtr1->setCurrentIndex(std::min(st.stOpenWinFilter, int(Filtr1->count()) - 1));
    ApplyLook();

    // The playing entry, else the playlist's selected one past the first row, else the folder of last time.
    QString start, startFile;
    // A selection on the very first row counts as none, so with nothing playing the dialog then
    // opens in the last folder.
    int index = Host.PlPlayPos();
    if (index < 0 || index >= Host.PlCount())
        index = Host.PlSelIndex() > 0 && Host.PlSelIndex() < Host.PlCount() ? Host.PlSelIndex() : -1;
    if (index >= 0 && !Host.PlPath(index).contains("://")) {
        startFile = Host.PlPath(index);
        start = QFileInfo(startFile).absolutePath();
    }
    // A folder that is gone gives way to the stored one, and that to the default folder.
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = st.stOpenWinLastDir;
    // The root counts as no start folder, even when a file led there: for "/film.mkv" the default
    // folder is shown, and the later SelectFile finds no row unless that folder holds the file.
    if (!QFileInfo(start).isDir() || start == "/")
        start = Host.DefaultFolder();

    Drive2->clear();
    for (const TPickerDrive& d : TRemotePickerState::MountedDrives()) {
        // The closing slash is cut before the name is taken: "/media/disk/" gives "disk", while
        // "/" keeps its own sign.
        const QString name = d.Root == "/" ? QString("/") : QFileInfo(d.Root.chopped(1)).fileName();
        auto* item = new QListWidgetItem("[" + name + "]" + (d.Type == 'D' ? "  CD-ROM" : ""), Drive2);
        // The tooltip is also where the row keeps its full path: the click handler reads the
        // folder from it, so it must stay a plain path.
        item->setToolTip(d.Root);
    }
    const QSize area = screen() ? screen()->availableSize() : QSize(1920, 1080);
    // The stored size is cut to the screen, but the limit never drops below 520 by 262, the least
    // that done stores. A width of 2500 becomes 1920 on a screen 1920 wide.
    resize(std::min(st.stOpenWinWidth, std::max(area.width(), 520)),
           std::min(st.stOpenWinHeight, std::max(area.height(), 262)));
    move(OpenWinPlace({st.stOpenWinLeft, st.stOpenWinTop}, WorkArea()));
    FSplitter->setSizes({st.stOpenWinDrivesWidth, st.stOpenWinFoldersWidth, width()});
    ApplyLayout();
    // Must come before ShowFolder, because Relist uses the prefix only while its box is visible.
    edMask->setVisible(Filtr1->currentIndex() == 0);
    pnlAddToList->setVisible(!State.flagVP);
    cbClose->setVisible(!State.flagVP);
    File1->clearSelection();
    // Emptied first, so that if ShowFolder refuses the start folder, none from an earlier showing
    // stays in force.
    FFolder.clear();
    ShowFolder(start);
    // The listing has only just been started, so the path normally waits in FPendingSelect until
    // it ends.
    if (!startFile.isEmpty())
        SelectFile(startFile);
}

// Also called from the settings dialog while this one is open, so it must work any number of
// times. Part 0 of the colours is for the tree, drives and filter, part 1 for the files and part 2
// for the bars.
void TfrmOpenWin::ApplyLook() {
    const TSettingsSnapshot& st = Host.Snapshot();
    QFont font = File1->font();
    font.setPointSize(st.stOpenWinFontSize);
    font.setBold(st.stOpenWinFontBold);
    for (QWidget* w : std::initializer_list<QWidget*>{Filtr1, Drive2, Katalog1, File1, LT, edMask})
        w->setFont(font);
    auto colours = [&](QWidget* w, int part) {
        const int b = st.stOpenWinColor[part], t = st.stOpenWinTextColor[part];
        // A value of -1 adds nothing to the sheet. With both at -1 the sheet is empty, and setting
        // it removes the colours of an earlier call.
        QString sheet;
        if (b != -1)
            sheet += QString("background-color: %1;").arg(ColorFromRef(quint32(b)).name());
        if (t != -1)
            sheet += QString("color: %1;").arg(ColorFromRef(quint32(t)).name());
        w->setStyleSheet(sheet);
    };
    for (QWidget* w : std::initializer_list<QWidget*>{Katalog1, Drive2, Filtr1})
        colours(w, 0);
    colours(File1, 1);
    colours(LT, 2);
    ApplyBarLook();
}

// The bottom bar takes the bars' colours; its buttons a light blue with black type while the bars have a
// colour of their own, the desktop's button colours otherwise.
void TfrmOpenWin::ApplyBarLook() {
    const TSettingsSnapshot& st = Host.Snapshot();
    const int back = st.stOpenWinColor[2], text = st.stOpenWinTextColor[2];
    const QPalette desktop = QApplication::palette();
    QPalette bar = desktop;
    bar.setColor(QPalette::Window,
                 back != -1 ? ColorFromRef(quint32(back)) : desktop.color(QPalette::Button));
    bar.setColor(QPalette::WindowText,
                 text != -1 ? ColorFromRef(quint32(text)) : desktop.color(QPalette::WindowText));
    bar.setColor(QPalette::Button,
                 back != -1 ? ColorFromRef(kBarButtonColor) : desktop.color(QPalette::Button));
    bar.setColor(QPalette::ButtonText, text != -1 ? QColor(Qt::black) : desktop.color(QPalette::WindowText));
    // A child widget does not paint its palette's window colour unless this is set.
    pBot->setAutoFillBackground(true);
    pBot->setPalette(bar);
}

void TfrmOpenWin::ApplyLayout() {
    Drive2->setVisible(Host.Snapshot().stOpenWinDriveLeft);
    LT->setVisible(Host.Snapshot().stOpenWinShowTop);
}

// The favourites work on this window through callbacks holding this. They are used while exec
// runs, so a folder picked there is shown here at once.
void TfrmOpenWin::OpenFavorites() {
    TfrmZakladki favorites(
        Host.Prefs(), Host.Snapshot(), Host.PrefsDir(), [this](const QString& key) { return Host.MS(key); },
        {[this] { return FFolder; }, [this](const QString& folder) { ShowFolder(folder); },
         [this](const QPoint& at) { Host.PopupFavoriteFiles(at); },
         [this](const QString& text) { Host.Alert(text); }},
        this);
    favorites.exec();
}

// The callback lets a changed setting show in this window while the settings dialog is still open.
void TfrmOpenWin::pnlSetingsClick() {
    TfrmWinSetings dialog(
        Host,
        [this] {
            ApplyLook();
            ApplyLayout();
        },
        this);
    dialog.exec();
}

// An empty result means every file. That covers the first row, whose table value of -1 must not be
// used as an index, and also a box with no current row. A mask such as "*.avi;*.mkv" gives two
// patterns.
QStringList TfrmOpenWin::RowPatterns(int row) const {
    if (row <= 0 || row >= int(std::size(kFilterRows)))
        return {};
    return SupportedExts[kFilterRows[row].Supported].Mask.split(QRegularExpression("[;,\\s]+"),
                                                                Qt::SkipEmptyParts);
}

// A path that is not a folder is refused without a message, and everything stays as it was.
void TfrmOpenWin::ShowFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir())
        return;
    // Brought to the form the tree model uses, since FolderInView compares the two as text:
    // "/media/films/" becomes "/media/films".
    FFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // A new folder is followed again, even if the user had scrolled the tree away from the last
    // one.
    FFollowFolder = true;
    KeepFolderInView();
    Relist();
}

// The tree can send many signals while it reads a folder. The first queues one check and the rest
// are dropped until it has run, so the tree is moved once per burst.
void TfrmOpenWin::FollowFolderSoon() {
    if (!FFollowFolder || FFollowQueued)
        return;
    FFollowQueued = true;
    QTimer::singleShot(0, this, [this] {
        FFollowQueued = false;
        // Asked again because the user may have scrolled since the check was queued. A folder
        // already in view is left where it is, so the tree does not jump.
        if (FFollowFolder && !FolderInView())
            KeepFolderInView();
    });
}

// Does nothing while there is no folder or the model has no index for it. The current row is set
// only when it differs, but the scroll is repeated each time because rows added above push it
// away.
void TfrmOpenWin::KeepFolderInView() {
    const QModelIndex node = FFolder.isEmpty() ? QModelIndex() : FTreeModel->index(FFolder);
    if (!node.isValid())
        return;
    if (Katalog1->currentIndex() != node)
        Katalog1->setCurrentIndex(node);
    Katalog1->scrollTo(node, QAbstractItemView::PositionAtCenter);
}

// The centre of the row decides, so a row showing less than half its height counts as out of view.
// A current row that is some other folder counts as out of view too.
bool TfrmOpenWin::FolderInView() const {
    const QModelIndex current = Katalog1->currentIndex();
    return current.isValid() && FTreeModel->filePath(current) == FFolder &&
           Katalog1->viewport()->rect().contains(Katalog1->visualRect(current).center());
}

void TfrmOpenWin::Relist() {
    if (FFolder.isEmpty())
        return;
    QStringList patterns = RowPatterns(Filtr1->currentIndex());
    // A hidden box adds nothing, even if text is left in it from when the first row was chosen.
    const QString prefix = edMask->isVisible() ? edMask->text().trimmed() : QString();
    if (!prefix.isEmpty()) {
        // For every file there is no pattern to put the prefix on, so one is made: " ab " is
        // trimmed and turns into "ab*".
        if (patterns.isEmpty())
            patterns << "*";
        for (QString& pattern : patterns)
            pattern.prepend(prefix);
    }
    TListingFilter filter;
    filter.Patterns = patterns;
    filter.FilesOnly = true;
    // The call starts the listing; the rows may still be coming when it returns, and Finished
    // marks the end.
    FList->SetFolder(FFolder, filter);
}

// The prefix box belongs to the row for every file only. It is switched before listing because
// Relist looks at its visibility.
void TfrmOpenWin::Filtr1Change() {
    edMask->setVisible(Filtr1->currentIndex() == 0);
    Relist();
}

bool TfrmOpenWin::Listing() const {
    return FList->Listing();
}

// Gives the rows the model holds at this moment, in list order; during a listing these may be only
// part of the folder.
QStringList TfrmOpenWin::ListedFiles() const {
    QStringList files;
    for (int row = 0; row < FList->rowCount(); ++row)
        files << FList->FilePath(row);
    return files;
}

QStringList TfrmOpenWin::PickedFiles(bool all) const {
    if (all)
        return ListedFiles();
    QModelIndexList rows = File1->selectionModel()->selectedRows();
    // With fewer than two rows selected, the current row is taken, even if it is not itself
    // selected. No current row gives an empty list.
    if (rows.size() < 2) {
        const QModelIndex current = File1->currentIndex();
        return current.isValid() ? QStringList{FList->FilePath(current.row())} : QStringList{};
    }
    // Qt does not promise the selected rows in list order. Sorting makes a click on row 7 and then
    // row 2 give rows 2 and 7.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList files;
    for (const QModelIndex& index : rows)
        files << FList->FilePath(index.row());
    return files;
}

// During a listing the path is kept for later, and a newer request replaces an older one. A path
// that is not in the list leaves the selection alone.
void TfrmOpenWin::SelectFile(const QString& path) {
    if (FList->Listing()) {
        FPendingSelect = path;
        return;
    }
    const int row = FList->RowOf(path);
    if (row < 0)
        return;
    // Replaces the whole selection, so the file becomes both the current row and the only selected
    // one.
    File1->selectionModel()->setCurrentIndex(FList->index(row, 0), QItemSelectionModel::ClearAndSelect);
    File1->scrollTo(FList->index(row, 0));
    ShowFileName();
}

void TfrmOpenWin::ShowFileName() {
    const QModelIndex current = File1->currentIndex();
    LT->setText(current.isValid() ? QFileInfo(FList->FilePath(current.row())).fileName() : QString());
}

// The rows the user arranged stay where they stand, also when a picked list file names some of them.
void TfrmOpenWin::AddPicked(const QStringList& files, bool playFirst) {
    if (files.isEmpty())
        return;
    if (playFirst) {
        // The callback may come after the dialog has closed, so it holds a guarded pointer and
        // does nothing once the dialog is gone.
        Handover.PlayPickedInPlace(files, [self = QPointer<TfrmOpenWin>(this)] {
            if (self)
                self->StatusRun = true;
        });
        return;
    }
    TBrowseHost& host = Host;
    // Holds the host and a copy of the files instead of this, so the adding does not depend on the
    // dialog still being there.
    Host.AddWhenListIn([&host, files] { host.PlAddListRowsStay(files); }, files);
}

// Takes the whole list when cbAll is ticked, else the picked rows. The dialog closes even when
// there was nothing to play.
void TfrmOpenWin::pnlPlayClick() {
    const QStringList files = PickedFiles(cbAll->isChecked());
    Handover.FirstAdd();
    AddPicked(files, true);
    accept();
}

// The dialog stays open unless cbClose is ticked, so files can be added from several folders in
// turn.
void TfrmOpenWin::pnlAddToListClick() {
    Handover.FirstAdd();
    AddPicked(PickedFiles(cbAll->isChecked()), false);
    if (cbClose->isChecked())
        accept();
}

// Ignores cbAll: only the picked rows count. With flagVP set, the files are played as well as
// added, and the dialog closes whatever cbClose says.
void TfrmOpenWin::N_SelectClick() {
    const QStringList files = PickedFiles(false);
    Handover.FirstAdd();
    AddPicked(files, State.flagVP);
    if (State.flagVP || cbClose->isChecked())
        accept();
}

// Takes every listed file whatever is selected; playing and closing follow the same rule as
// N_SelectClick.
void TfrmOpenWin::N_DirClick() {
    const QStringList files = ListedFiles();
    Handover.FirstAdd();
    AddPicked(files, State.flagVP);
    if (State.flagVP || cbClose->isChecked())
        accept();
}

// The folder with its subfolders, by the chosen type's mask (every file for the first row).
void TfrmOpenWin::N_AllSubDirClick() {
    Handover.FirstAdd();
    // The count before adding is also the index of the first new row: with 12 entries, the
    // folder's first file becomes entry 12. If the count has not risen, nothing is played.
    const int before = Host.PlCount();
    Host.PlAddFolder(FFolder, RowPatterns(Filtr1->currentIndex()).join(';'));
    if (State.flagVP && Host.PlCount() > before) {
        Host.PlPlayEntry(before);
        StatusRun = true;
    }
    if (State.flagVP || cbClose->isChecked())
        accept();
}

// Adds and plays just the current file, whatever else is selected and whether or not cbAll is
// ticked. If the file has gone since the listing, nothing happens and the dialog stays open.
void TfrmOpenWin::EnterOnFile() {
    const QModelIndex current = File1->currentIndex();
    const QString path = current.isValid() ? FList->FilePath(current.row()) : QString();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const int index = Host.PlAddEntry(path);
    Host.PlRepaint();
    // A negative index gives no row to play; PlWhenListIn is asked instead, and its answer decides
    // whether StatusRun is set.
    if (index >= 0) {
        Host.PlPlayEntry(index);
        StatusRun = true;
    } else if (Host.PlWhenListIn(true)) {
        StatusRun = true;
    }
    accept();
}

// F7, or the key bound to the folder-favourites command, opens the favourites.
void TfrmOpenWin::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const QString name = TCommandCenter::VirtualKeyName(QtKeyToVK(event->key(), mods), ShiftStateOf(mods));
    if (event->key() == Qt::Key_F7 || Host.CommandOfKey(name) == QVC_PLAYLIST_ADVDIR_FAVORITE) {
        OpenFavorites();
        return;
    }
    // The other keys keep their dialog meaning: Escape closes, and Enter presses the default
    // button.
    QDialog::keyPressEvent(event);
}

// Reached by a right click on the add button; closes whatever cbClose says.
void TfrmOpenWin::AddAndClose() {
    Handover.FirstAdd();
    AddPicked(PickedFiles(cbAll->isChecked()), false);
    accept();
}

void TfrmOpenWin::LTFold() {
    FFolderPane->setVisible(!FFolderPane->isVisible());
}

// Asks whether the pane was hidden on purpose. isVisible would also be false while the dialog
// itself is not shown.
bool TfrmOpenWin::FolderPaneFolded() const {
    return FFolderPane->isHidden();
}

// Each direction is checked alone, and only for the top left corner. In an area 1920 wide starting
// at 0, a stored (2500, 300) becomes (0, 300).
QPoint OpenWinPlace(const QPoint& stored, const QRect& area) {
    QPoint place = stored;
    if (place.x() < area.left() || place.x() > area.right())
        place.setX(area.left());
    if (place.y() < area.top() || place.y() > area.bottom())
        place.setY(area.top());
    return place;
}

// QRect's right and bottom are the last points inside, hence the 1 taken off and added. With an
// area from 0 to 1919, a width of 800 and a distance of 19, x = 1110 puts the right edge at 1909,
// 10 short, so x becomes 1120.
QPoint SnapToArea(const QPoint& at, const QSize& size, const QRect& area, int distance) {
    QPoint place = at;
    if (std::abs(place.x() + size.width() - 1 - area.right()) < distance)
        place.setX(area.right() + 1 - size.width());
    if (std::abs(place.y() + size.height() - 1 - area.bottom()) < distance)
        place.setY(area.bottom() + 1 - size.height());
    // The left and top edges win for a window about as large as the area.
    if (std::abs(at.x() - area.left()) < distance)
        place.setX(area.left());
    if (std::abs(at.y() - area.top()) < distance)
        place.setY(area.top());
    return place;
}

// The work area of the screen that holds the main window (the window's parent), else this one's.
QRect TfrmOpenWin::WorkArea() const {
    const QWidget* anchor = parentWidget() ? parentWidget()->window() : this;
    const QScreen* s = anchor->screen() ? anchor->screen() : screen();
    return s ? s->availableGeometry() : QRect(0, 0, 1920, 1080);
}

bool TfrmOpenWin::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool mouseEvent =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (watched == pBot && mouseEvent) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            // Remembers where the pointer and the window were at the press; the value also marks
            // that a drag is under way.
            FMove = std::make_pair(mouse->globalPosition().toPoint(), pos());
            return true;
        }
        if (event->type() == QEvent::MouseMove && FMove) {
            const QRect area = WorkArea();
            // Counted from the press, not from the last move, so a snap does not add up and the
            // window comes free once pulled far enough. Pressed at (500, 900) with the window at
            // (100, 100), a pointer at (530, 910) gives (130, 110).
            const QPoint to = FMove->second + mouse->globalPosition().toPoint() - FMove->first;
            // The window snaps within a hundredth of the area's width, 19 pixels for 1920.
            move(SnapToArea(to, frameGeometry().size(), area, area.width() / 100));
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease)
            FMove.reset();
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        // A push button reports clicked for the left button only, so the right one is caught here.
        if (watched == pnlAddToList && button == Qt::RightButton) {
            AddAndClose();
            return true;
        }
        if (File1 && watched == File1->viewport() && button == Qt::MiddleButton && !State.flagVP) {
            pnlAddToListClick();
            return true;
        }
        if (watched == LT && button == Qt::RightButton) {
            LTFold();
            return true;
        }
    }
    if (watched == edMask && event->type() == QEvent::MouseButtonDblClick) {
        edMask->clear();  // which lists again
        // Taken here, so the edit box does not also select a word.
        return true;
    }
    if (watched == File1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnterOnFile();
            // If the key went on, the dialog would press its default button and play the picked
            // files as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Accepting and rejecting both pass through here, so the place, folder and choices are stored
// after a cancel too.
void TfrmOpenWin::done(int result) {
    TCorePrefs& p = Host.Prefs();
    TSettingsSnapshot& st = Host.Snapshot();
    // Kept within the ranges the load gives them, so the snapshot holds what a new load would.
    StoreSetting(p, "OpenWin.OpenWinW", st.stOpenWinWidth, std::max(width(), 520));
    StoreSetting(p, "OpenWin.OpenWinH", st.stOpenWinHeight, std::max(height(), 262));
    StoreSetting(p, "OpenWin.OpenWinL", st.stOpenWinLeft, x());
    StoreSetting(p, "OpenWin.OpenWinT", st.stOpenWinTop, y());
    const QList<int> sizes = FSplitter->sizes();
    StoreSetting(p, "OpenWin.PnDriveLeftW", st.stOpenWinDrivesWidth, std::clamp(sizes.value(0), 40, 600));
    StoreSetting(p, "OpenWin.OpenWinPnLeftW", st.stOpenWinFoldersWidth, std::clamp(sizes.value(1), 50, 2000));
    StoreSetting(p, "OpenWin.LastOpenDir", st.stOpenWinLastDir, FFolder);
    // An empty box has the index -1, which is stored as the first row.
    StoreSetting(p, "OpenWin.Filtr", st.stOpenWinFilter, std::max(Filtr1->currentIndex(), 0));
    StoreSetting(p, "OpenWin.cbAll", st.stOpenWinAll, cbAll->isChecked());
    StoreSetting(p, "OpenWin.cbClose", st.stOpenWinClose, cbClose->isChecked());
    // Comes last, so whoever waits for the dialog to finish already finds the new settings.
    QDialog::done(result);
}

}  // namespace qv
