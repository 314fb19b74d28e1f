/*
 * Draws the directory panel and turns clicks, keys and typed text into calls on the logic object
 * D, which holds the folder, filter and selection. A handler that changes the folder or the filter
 * changes D first and then calls Refresh, which rebuilds the lists from it. Build creates the
 * widgets once and must run before Translate, which writes into them. The file model reads D and
 * the panel's FLook directly, so it is told when rows change but is never handed copies. Work for
 * the window, such as deleting, menus or dragging, leaves as signals.
 */
#include "browse/AdvDirPanel.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "browse/AdvDir.h"
#include "core/CmdCodes.h"
#include "foundation/DialogRows.h"
#include "foundation/FileNameBytes.h"
#include "foundation/ReadableColor.h"

namespace qv {

namespace {

// The text is made readable on its ground whatever the skin or the user chose.
void Paint(QWidget* w, const QColor& background, const QColor& wanted) {
    QPalette p = w->palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        p.setColor(role, background);
    const QColor text = ReadableOn(background, wanted);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(role, text);
    // Placeholder text takes the readable colour at 150 of 255 opacity, so a hint stays fainter
    // than typed text.
    QColor hint = text;
    hint.setAlpha(150);
    p.setColor(QPalette::PlaceholderText, hint);
    w->setPalette(p);
    // A plain child QWidget does not fill its ground from the palette unless this is set.
    w->setAutoFillBackground(true);
}

// Mount points a user browses: the root, home and removable or network volumes.
QList<QStorageInfo> Drives() {
    QList<QStorageInfo> drives;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = v.rootPath();
        if (!v.isValid() || !v.isReady())
            continue;
        // The root is compared whole and the others by prefix: "/" as a prefix would match every
        // mount point, system ones included.
        if (root == QLatin1String("/") || root.startsWith(QLatin1String("/media/")) ||
            root.startsWith(QLatin1String("/run/media/")) || root.startsWith(QLatin1String("/mnt/")))
            drives.append(v);
    }
    return drives;
}

// Builds the caption only, for example "[/media/disc]  CD-ROM" for an iso9660 volume. The path
// that gets opened is kept separately as item data, so this text is never parsed.
QString DriveRow(const QStorageInfo& v) {
    const QByteArray type = v.fileSystemType();
    const bool optical = type == "iso9660" || type == "udf";
    return u'[' + v.rootPath() + QStringLiteral("]  ") + (optical ? QStringLiteral("CD-ROM") : QString());
}

}  // namespace

// The rows of the file list, coloured for audio files, the file's age and the playing file.
class TAdvDirFileModel : public QAbstractListModel {
public:
    TAdvDirFileModel(TvirtAdvDir& dir, QObject* parent) : QAbstractListModel(parent), D(dir) {}
    // Borrowed pointers, which Build aims at the panel's FLook and IsAudio. A new look or
    // predicate therefore counts from the next paint without being passed on again. data tests
    // Look for null before it calls Color, which relies on that.
    TAdvDirLook* Look = nullptr;
    std::function<bool(const QString&)>* IsAudio = nullptr;

    // The rows are read live from D.Files(), so the view learns of a changed list only through
    // this reset. It also loses its current row, which is why Refresh selects one afterwards.
    void Reset() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override {
        // A flat list: a valid parent is a file row, and file rows have no children.
        return parent.isValid() ? 0 : int(D.Files().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= D.Files().size())
            return {};
        if (role == Qt::DisplayRole)
            return D.Files()[index.row()];
        if (role == Qt::ForegroundRole && Look)
            return Color(D.PathOf(index.row()));
        if (role == Qt::FontRole && Look && Look->StrikeOutBroken && D.IsBroken(D.PathOf(index.row()))) {
            QFont font = Look->Font;
            font.setStrikeOut(true);
            return font;
        }
        if (role == Qt::ToolTipRole && Look && Look->PathHints)
            return D.PathOf(index.row());
        return {};
    }

private:
    QColor Color(const QString& path) const {
        // Later tests override earlier ones: plain text, sound, age, playing, broken. With age
        // limits 1, 7 and 30, an audio file two days old gets Colors[1] instead of Sound, turns to
        // Playing while it plays, and shows Broken whatever else holds. The file's date is looked
        // up only when age colouring is on, since this runs for the rows being painted.
        QColor color = Look->Text;
        if (IsAudio && *IsAudio && (*IsAudio)(path))
            color = Look->Sound;
        if (Look->Ages.On) {
            if (const auto age = AgeColor(Look->Ages, LocalEntryInfo(path).Modified, QDate::currentDate()))
                color = ColorFromRef(*age);
        }
        if (!D.PlayFileName().isEmpty() && path == D.PlayFileName())
            color = Look->Playing;
        if (D.IsBroken(path))
            color = Look->Broken;
        return color;
    }
    TvirtAdvDir& D;
};

TAdvDirPanel::TAdvDirPanel(TvirtAdvDir& dir, std::function<QString(const QString&)> ms, QWidget* parent)
    : QWidget(parent), D(dir), MS(std::move(ms)) {
    setObjectName("pAll");
    // The panel is not in a layout of its parent. Watching the parent lets eventFilter stretch the
    // panel over it at every resize.
    if (parent)
        parent->installEventFilter(this);
    Build();
    Translate();
}

TAdvDirPanel::~TAdvDirPanel() = default;

void TAdvDirPanel::Build() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->setChildrenCollapsible(false);
    FSplitter->setHandleWidth(4);
    // Remembers the width the user drags to, so that ApplyFolderWidth can restore it at the next
    // show. pnLeft is still null here, but the lambda reads it only once a handle moves.
    connect(FSplitter, &QSplitter::splitterMoved, this,
            [this] { FFolderWidth = std::max(pnLeft->width(), 1); });
    layout->addWidget(FSplitter);

    Drive2 = new QListWidget(FSplitter);
    Drive2->setObjectName("Drive2");
    QFont bold = Drive2->font();
    bold.setBold(true);
    Drive2->setFont(bold);
    connect(Drive2, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { DriveChosen(Drive2->row(item)); });
    Drive2->hide();

    pnLeft = new QWidget(FSplitter);
    pnLeft->setObjectName("pnLeft");
    auto* left = new QVBoxLayout(pnLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    Filtr1 = new QComboBox(pnLeft);
    Filtr1->setObjectName("Filtr1");
    // The row order matters: the row number goes straight to D.SetFilterRow, Translate pairs its
    // keys with the rows by index, and Refresh shows the mask box for row 0 alone. Translate
    // replaces these captions.
    Filtr1->addItems({"*.*", "video", "audio", "pl", "all sup"});
    // activated fires for a user's choice and not for setCurrentIndex, so Refresh can set the row
    // without coming back here.
    connect(Filtr1, &QComboBox::activated, this, [this](int row) {
        D.SetFilterRow(row);
        Refresh();
    });
    Drive1 = new QComboBox(pnLeft);
    Drive1->setObjectName("Drive1");
    connect(Drive1, &QComboBox::activated, this, &TAdvDirPanel::DriveChosen);
    Katalog1 = new QListWidget(pnLeft);
    Katalog1->setObjectName("Katalog1");
    Katalog1->installEventFilter(this);
    connect(Katalog1, &QListWidget::itemActivated, this, &TAdvDirPanel::FolderTreeActivated);
    connect(Katalog1, &QListWidget::itemClicked, this, &TAdvDirPanel::FolderTreeActivated);
    left->addWidget(Filtr1);
    left->addWidget(Drive1);
    left->addWidget(Katalog1, 1);

    auto* right = new QWidget(FSplitter);
    right->setObjectName("pnRight");
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    Katalog2 = new QListWidget(right);
    Katalog2->setObjectName("Katalog2");
    Katalog2->setFont(bold);
    Katalog2->installEventFilter(this);
    connect(Katalog2, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ShortFolderActivated(Katalog2->row(item)); });
    File1 = new QListView(right);
    File1->setObjectName("File1");
    File1->setUniformItemSizes(true);
    File1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FModel = new TAdvDirFileModel(D, this);
    FModel->Look = &FLook;
    FModel->IsAudio = &IsAudio;
    File1->setModel(FModel);
    File1->installEventFilter(this);
    connect(File1, &QListView::activated, this, [this] { FileActivated(); });
    // setModel gives the view a new selection model, so this connection has to come after it.
    // FFilling mutes it during Refresh, where the row comes from D and must not be written back.
    connect(File1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (!FFilling)
                    D.SetSelIndex(index.row());
            });

    pnRightBottom = new QWidget(right);
    pnRightBottom->setObjectName("pnRightBottom");
    pnRightBottom->installEventFilter(this);
    auto* strip = new QHBoxLayout(pnRightBottom);
    strip->setContentsMargins(2, 2, 2, 2);
    strip->setSpacing(3);
    pnButton = new QPushButton("...", pnRightBottom);
    pnButton->setObjectName("pnButton");
    pnButton->setFixedSize(24, 22);
    connect(pnButton, &QPushButton::clicked, this,
            [this] { emit MenuRequested(pnButton->mapToGlobal(QPoint(0, pnButton->height()))); });
    edtGo = new QLineEdit(pnRightBottom);
    edtGo->setObjectName("edtGo");
    edtGo->installEventFilter(this);
    connect(edtGo, &QLineEdit::textChanged, this, &TAdvDirPanel::GoChanged);
    edtMask = new QLineEdit(pnRightBottom);
    edtMask->setObjectName("edtMask");
    edtMask->installEventFilter(this);
    // Filters again at every change of the text, including when Escape clears the box.
    connect(edtMask, &QLineEdit::textChanged, this, [this](const QString& text) {
        D.SetMaskEdit(text);
        Refresh();
    });
    pnButtonD = new QPushButton("-", pnRightBottom);
    pnButtonD->setObjectName("pnButtonD");
    pnButtonD->setFixedSize(24, 22);
    pnButtonD->setStyleSheet("color: red; font-weight: bold");
    connect(pnButtonD, &QPushButton::clicked, this,
            [this] { emit CommandRequested(QVC_PLAYLIST_DELETE_FILE); });
    pnButtonD->hide();
    strip->addWidget(pnButton);
    strip->addWidget(edtGo, 1);
    strip->addWidget(edtMask, 1);
    strip->addWidget(pnButtonD);

    rightLayout->addWidget(Katalog2);
    rightLayout->addWidget(File1, 1);
    rightLayout->addWidget(pnRightBottom);
    // Index 2 is the right pane, after Drive2 at 0 and pnLeft at 1, and it takes the extra width
    // when the panel grows. The indexes follow the order in which the panes were created, and
    // ApplyFolderWidth counts on the same order.
    FSplitter->setStretchFactor(2, 1);
    for (QAbstractScrollArea* list :
         std::initializer_list<QAbstractScrollArea*>{Drive2, Katalog1, Katalog2, File1}) {
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // A scroll area receives mouse events on its viewport but keys on itself, so ListMouse
        // depends on this filter, while the key handling uses those installed on the lists above.
        list->viewport()->installEventFilter(this);
    }
    File1->setTextElideMode(Qt::ElideMiddle);
    SetMinCountItemDir(1);
    FillDrives();
}

void TAdvDirPanel::Translate() {
    // One key for each filter row, in row order. The numbers in the key names do not follow the
    // rows: row 1 uses SupportedExtensions2 and row 3 uses SupportedExtensions1.
    const char* keys[] = {"PLDir.AllFileFormats", "Forms.OpenDialog.SupportedExtensions2",
                          "Forms.OpenDialog.SupportedExtensions3", "Forms.OpenDialog.SupportedExtensions1",
                          "Forms.OpenDialog.SupportedExtensions0"};
    for (int i = 0; i < 5; ++i)
        Filtr1->setItemText(i, MS(keys[i]));
    edtGo->setToolTip(MS("PLDir.Go.Hint"));
    edtGo->setPlaceholderText(MS("PLDir.Go.Hint"));
    edtMask->setToolTip(MS("PLDir.Mask.Hint"));
    edtMask->setPlaceholderText(MS("PLDir.Mask.Hint"));
}

// Both drive lists are filled in one pass, so a row number means the same drive in either.
// DriveChosen needs this, because a click in Drive2 is looked up in the data of Drive1.
void TAdvDirPanel::FillDrives() {
    Drive1->clear();
    Drive2->clear();
    for (const QStorageInfo& v : Drives()) {
        Drive1->addItem(DriveRow(v), v.rootPath());
        auto* item = new QListWidgetItem(v.rootPath() == QLatin1String("/") ? "/" : v.displayName(), Drive2);
        item->setData(Qt::UserRole, v.rootPath());
        item->setToolTip(v.rootPath());
    }
}

void TAdvDirPanel::DriveChosen(int row) {
    const QString root = Drive1->itemData(row).toString();
    // A row out of range yields an empty path, and a drive may have been unmounted since the list
    // was filled. Either way the panel stays where it is.
    if (root.isEmpty() || !LocalIsDir(root))
        return;
    D.SetDir(root);
    Refresh();
}

// For "/home/music/" the rows are "/", "home" indented by 2 spaces, "music" by 4 in bold, and then
// the subfolders by 6. The indentation is only for show: a row's full path, ending in a slash, is
// kept as its data, and FolderTreeActivated opens that.
void TAdvDirPanel::FillFolderTree() {
    Katalog1->clear();
    const QString folder = D.Folder();
    QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);
    QString path = QStringLiteral("/");
    auto* rootItem = new QListWidgetItem(QStringLiteral("/"), Katalog1);
    rootItem->setData(Qt::UserRole, path);
    int level = 1;
    for (const QString& part : parts) {
        path += part + u'/';
        auto* item = new QListWidgetItem(QString(level * 2, u' ') + part, Katalog1);
        item->setData(Qt::UserRole, path);
        ++level;
    }
    // The last row is the current folder only until the subfolders are added, so it has to be
    // marked before that loop.
    if (QListWidgetItem* current = Katalog1->item(Katalog1->count() - 1)) {
        QFont bold = Katalog1->font();
        bold.setBold(true);
        current->setFont(bold);
        Katalog1->setCurrentItem(current);
    }
    for (const QString& sub : D.SubFolders()) {
        auto* item = new QListWidgetItem(QString(level * 2, u' ') + sub, Katalog1);
        item->setData(Qt::UserRole, folder + sub + u'/');
    }
    UpdateFolderHints();
}

void TAdvDirPanel::UpdateFolderHints() {
    for (int i = 0; i < Katalog1->count(); ++i) {
        QListWidgetItem* item = Katalog1->item(i);
        item->setToolTip(FLook.PathHints ? item->data(Qt::UserRole).toString() : QString());
    }
}

// Row 0 is the current folder, row 1 is ".." and the subfolders start at row 2.
// ShortFolderActivated and Up both count on this offset of 2. Refilling also ends the state in
// which the list shows the drives.
void TAdvDirPanel::FillShortFolders() {
    Katalog2->clear();
    FShortAtDrives = false;
    const QString folder = D.Folder();
    // The trailing slash is cut because QFileInfo gives an empty name for "/home/music/" but
    // "music" for "/home/music".
    Katalog2->addItem(folder == QLatin1String("/") ? folder : QFileInfo(folder.chopped(1)).fileName());
    Katalog2->addItem(QStringLiteral(".."));
    for (const QString& sub : D.SubFolders())
        Katalog2->addItem(sub);
    Katalog2->setCurrentRow(0);
}

void TAdvDirPanel::Refresh() {
    FFilling = true;
    Filtr1->setCurrentIndex(D.FilterRow());
    edtMask->setVisible(D.FilterRow() == 0);
    for (int i = 0; i < Drive1->count(); ++i) {
        const QString root = Drive1->itemData(i).toString();
        // The slash added to the root keeps "/mnt/a" from matching a folder under "/mnt/ab/".
        if (D.Folder().startsWith(root.endsWith(u'/') ? root : root + u'/'))
            Drive1->setCurrentIndex(i);  // the deepest mount holding the folder wins: it comes later
    }
    FillFolderTree();
    FillShortFolders();
    // The reset must come before the selection, because SelectFileRow checks its row against the
    // new row count.
    FModel->Reset();
    SelectFileRow(D.SelIndex());
    FFilling = false;
}

void TAdvDirPanel::RepaintFiles() {
    File1->viewport()->update();
}

void TAdvDirPanel::SelectFileRow(int row) {
    // A row out of range, such as -1 for no selection or any row of an empty list, only clears the
    // highlight.
    if (row < 0 || row >= FModel->rowCount({})) {
        File1->clearSelection();
        return;
    }
    const QModelIndex index = FModel->index(row);
    File1->setCurrentIndex(index);
    // Scrolling to the row before leaves one line of context above the selected file; row 0 has
    // none and is used itself.
    File1->scrollTo(FModel->index(std::max(row - 1, 0)), QAbstractItemView::PositionAtTop);
}

void TAdvDirPanel::FolderTreeActivated(QListWidgetItem* item) {
    const QString path = item ? item->data(Qt::UserRole).toString() : QString();
    // A null item, as currentItem gives when nothing is current, ends here as an empty path.
    // Choosing the folder already shown does nothing.
    if (path.isEmpty() || path == D.Folder())
        return;
    D.SetDir(path);
    Refresh();
}

void TAdvDirPanel::ShortFolderActivated(int row) {
    if (FShortAtDrives) {
        DriveChosen(row);
        return;
    }
    // In the root folder ".." has no parent to go to, so it opens the drives just as row 0 does.
    if (row == 0 || (row == 1 && D.Folder() == QLatin1String("/"))) {
        // The drives take the list's place.
        Katalog2->clear();
        // Copied in the order of Drive1, so the row activated next can go to DriveChosen
        // unchanged. The flag stays set until Refresh fills the list with folders again; if
        // DriveChosen turns the row down, the drives remain.
        for (int i = 0; i < Drive1->count(); ++i)
            Katalog2->addItem(Drive1->itemText(i));
        Katalog2->setCurrentRow(Drive1->currentIndex());
        FShortAtDrives = true;
        return;
    }
    if (row == 1) {
        Up();
        return;
    }
    // The folder ends in a slash, so the name is simply appended. For a row without a subfolder
    // value() gives an empty string, and the same folder is set again.
    D.SetDir(D.Folder() + D.SubFolders().value(row - 2));
    Refresh();
}

void TAdvDirPanel::Up() {
    // Copied before SetDir, because afterwards D.Folder() is already the parent and the name to
    // look for would be lost.
    const QString left = D.Folder();
    if (left == QLatin1String("/"))
        return;
    D.SetDir(QFileInfo(left.chopped(1)).absolutePath());
    Refresh();
    // Puts the cursor on the folder just left: if "music" has index 3 among the parent's
    // subfolders, row 5 is selected. If it is not listed there, the cursor stays on row 0, where
    // FillShortFolders put it.
    const int row = int(D.SubFolders().indexOf(QFileInfo(left.chopped(1)).fileName()));
    if (row >= 0)
        Katalog2->setCurrentRow(row + 2);
}

void TAdvDirPanel::FileActivated() {
    D.AdvDirPlay();
    // The rows are redrawn before Played goes out, so its receivers find the panel already showing
    // the state after playing.
    Refresh();
    emit Played();
}

void TAdvDirPanel::GoChanged(const QString& text) {
    // Text that no file name begins with leaves the selection alone, so a typing slip does not
    // lose the place.
    const int row = D.FindPrefix(text);
    if (row < 0)
        return;
    D.SetSelIndex(row);
    SelectFileRow(row);
}

bool TAdvDirPanel::FileKey(QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Backspace:
            Up();
            return true;
        case Qt::Key_F5:
            D.FileUpdate();
            D.PostUpdate();
            Refresh();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter with a modifier is not consumed here and goes on to the widget.
            if (key->modifiers() != Qt::NoModifier)
                return false;
            if (File1->hasFocus()) {
                FileActivated();
            } else if (Katalog2->hasFocus()) {
                ShortFolderActivated(Katalog2->currentRow());
            } else {
                // The folder tree is the fallback when neither of the other lists has the focus.
                FolderTreeActivated(Katalog1->currentItem());
            }
            return true;
        default:
            return false;
    }
}

bool TAdvDirPanel::eventFilter(QObject* watched, QEvent* event) {
    // A resize event is sent once the parent already has its new size, so rect() is current.
    // Returning false lets the parent handle its own event too.
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == edtGo || watched == edtMask) {
            auto* edit = static_cast<QLineEdit*>(watched);
            // Escape works in two steps: it first empties the box, and in an empty box it moves
            // the focus to the file list.
            if (key->key() == Qt::Key_Escape) {
                if (!edit->text().isEmpty())
                    edit->clear();
                else
                    File1->setFocus();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                FileActivated();
                return true;
            }
            // Other keys must reach the box and not FileKey, where Backspace would leave the
            // folder instead of deleting a character.
            return false;
        }
        return FileKey(key);
    }
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (ListMouse(watched, static_cast<QMouseEvent*>(event)))
                return true;
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// The middle button on the bottom strip or its edit boxes folds the folder pane (the boxes do not paste);
// the left button on a list grabs the window, which follows the cursor while Alt is held.
bool TAdvDirPanel::ListMouse(QObject* watched, QMouseEvent* mouse) {
    const bool strip = watched == pnRightBottom || watched == edtGo || watched == edtMask;
    if (strip && mouse->button() == Qt::MiddleButton) {
        // The command is sent on release alone, so one click folds the pane once. The press is
        // swallowed as well, which is what keeps a box from pasting.
        if (mouse->type() == QEvent::MouseButtonRelease)
            emit CommandRequested(QVC_WINDOW_ADVDIR_DIR_SIZE);
        return true;
    }
    const bool list = watched == File1->viewport() || watched == Katalog1->viewport() ||
                      watched == Katalog2->viewport() || watched == Drive2->viewport();
    if (!list)
        return false;
    // Screen coordinates are used because the window moves during the drag, and positions relative
    // to the list would shift with it.
    const QPoint global = mouse->globalPosition().toPoint();
    if (mouse->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton)
        emit ListPressed(global);
    // In a move event button() is empty; the buttons held down are found in buttons(). The press
    // above is not consumed, so the list still selects the row.
    if (mouse->type() == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton) &&
        (mouse->modifiers() & Qt::AltModifier)) {
        emit ListDraggedWithAlt(global);
        return true;  // no rubber band or row drag while the window moves
    }
    return false;
}

void TAdvDirPanel::contextMenuEvent(QContextMenuEvent* event) {
    emit MenuRequested(event->globalPos());
}

void TAdvDirPanel::ApplyLook(const TAdvDirLook& look) {
    // Stored first, because the file model and UpdateFolderHints read FLook and not the argument.
    FLook = look;
    QFont font = look.Font;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Drive1, Drive2, Filtr1, Katalog1, File1, edtGo, edtMask})
        w->setFont(font);
    font.setBold(true);
    Katalog2->setFont(font);
    // Drive2 was given the plain font in the loop above, so the bold one has to be set after it.
    Drive2->setFont(font);
    // Picks the panel's own table entry or the grid colour passed with it: color(3,
    // look.Background) is Table[3] when OwnColors is on and look.Background otherwise.
    const auto color = [&](int i, const QColor& grid) {
        return look.OwnColors ? ColorFromRef(look.Table[i]) : grid;
    };
    for (QWidget* w : std::initializer_list<QWidget*>{Filtr1, Drive1, Drive2})
        Paint(w, color(1, look.Background), color(2, look.Text));
    Paint(Katalog1, color(3, look.Background), color(4, look.Text));
    Paint(Katalog2, color(5, look.Background), color(4, look.Text));
    Paint(File1, color(5, look.Background), look.Text);
    // Without colours of its own an edit box stands out from the strip around it.
    const QColor strip = color(9, look.Background);
    const QColor box = look.OwnColors ? color(7, look.Background) : BoxGround(strip, look.Text);
    for (QWidget* w : std::initializer_list<QWidget*>{edtGo, edtMask})
        Paint(w, box, color(8, look.Text));
    Paint(pnRightBottom, strip, look.Text);
    Paint(pnLeft, color(9, look.Background), look.Text);
    QPalette selection = File1->palette();
    selection.setColor(QPalette::Highlight, look.SelBackground);
    selection.setColor(QPalette::HighlightedText, ReadableOn(look.SelBackground, look.Text));
    File1->setPalette(selection);
    FSplitter->setStyleSheet(
        QStringLiteral("QSplitter::handle { background: %1; }").arg(color(6, look.Background).name()));
    Paint(this, Qt::black, look.Text);
    UpdateFolderHints();
    File1->viewport()->update();
}

// While the panel is hidden the splitter may not have been laid out, so the remembered width is
// given in place of the pane's own.
int TAdvDirPanel::FolderPaneWidth() const {
    return isVisible() ? pnLeft->width() : FFolderWidth;
}

void TAdvDirPanel::SetFolderPaneWidth(int width) {
    FFolderWidth = std::max(width, 1);
    if (isVisible())
        ApplyFolderWidth();
}

// A width set while the panel was hidden was only remembered; it is applied here, when the
// splitter has a size to divide.
void TAdvDirPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ApplyFolderWidth();
}

void TAdvDirPanel::ApplyFolderWidth() {
    const int width = FFolderWidth;
    QList<int> sizes = FSplitter->sizes();
    // A splitter not yet laid out may report sizes too small, so its own width serves as the lower
    // bound. With sizes 0, 200 and 600, a splitter 800 wide and a wanted width of 120, the result
    // is 0, 120 and 680.
    const int total = std::max(sizes[0] + sizes[1] + sizes[2], FSplitter->width());
    sizes[1] = std::max(width, 1);
    sizes[2] = std::max(total - sizes[0] - sizes[1], 1);
    // An explicit minimum overrides the one the pane's combo boxes ask for, so the pane can become
    // narrower than they would allow.
    pnLeft->setMinimumWidth(1);
    FSplitter->setSizes(sizes);
}

// The drives appear either as a column or as the combo box over the tree, never as both.
void TAdvDirPanel::SetDriveColumn(bool shown) {
    Drive2->setVisible(shown);
    Drive1->setVisible(!shown);
}

bool TAdvDirPanel::DriveColumn() const {
    // isHidden tells the pane's own setting, whereas isVisible would also be false whenever the
    // whole panel is hidden. The bottom strip is tested the same way.
    return !Drive2->isHidden();
}

void TAdvDirPanel::SetMinCountItemDir(int rows) {
    FMinCountItemDir = rows;
    Katalog2->setVisible(rows > 0);
    // Three rows at a font height of 16 give 54 pixels. With 0 rows the list is hidden but keeps
    // the height of one row.
    Katalog2->setFixedHeight(std::max(rows, 1) * Katalog2->fontMetrics().height() + 6);
}

void TAdvDirPanel::ToggleBottomStrip() {
    pnRightBottom->setVisible(pnRightBottom->isHidden());
}

void TAdvDirPanel::SetDeleteButton(bool shown) {
    pnButtonD->setVisible(shown);
}

void TAdvDirPanel::FocusFiles() {
    File1->setFocus();
}

void TAdvDirPanel::SetPathHints(bool on) {
    FLook.PathHints = on;
    // The tree's hints are stored in its items and must be rewritten, while the file model reads
    // the flag each time a hint is asked for.
    UpdateFolderHints();
}

bool TAdvDirPanel::EditFocused() const {
    return edtGo->hasFocus() || edtMask->hasFocus();
}

void TAdvDirPanel::SearchNext(bool down) {
    const int row = D.FindNextPrefix(edtGo->text(), down);
    if (row < 0)
        return;
    // The row goes into D first, as in GoChanged, so the next search can start from it.
    D.SetSelIndex(row);
    SelectFileRow(row);
}

// The position in this list is the row DriveChosen expects.
QStringList TAdvDirPanel::DriveRoots() const {
    QStringList roots;
    for (int i = 0; i < Drive1->count(); ++i)
        roots << Drive1->itemData(i).toString();
    return roots;
}

bool TAdvDirPanel::BottomStripShown() const {
    return !pnRightBottom->isHidden();
}

}  // namespace qv
