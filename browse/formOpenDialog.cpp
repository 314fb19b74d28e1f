/*
 * Runs the dialog that picks files and folders for the playlist, with a tree and a file list on
 * one page and the favourites on another. The tree, the path box, the history, the Up button and
 * the favourites change the folder through ShowFolder, which starts a listing in FListModel. The
 * model reports back through OnProgress and OnListed, and a selection asked for meanwhile waits in
 * FPendingSelect. The Add buttons pass paths and the mask to Handover and end in AfterAdd. Stored
 * settings are read at the first show and written in done.
 */
#include "browse/formOpenDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "browse/BrowseHost.h"
#include "browse/FolderListing.h"
#include "browse/SimpleList.h"
#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "foundation/DialogRows.h"
#include "foundation/MultiLogEx.h"
#include "foundation/OtherGlobalVars.h"
#include "playlist/PlayListText.h"

namespace qv {

namespace {

constexpr int kListBackground = 0xFFFAF0;  // stored colour value of the tree's and list's background
constexpr int kStatusEveryMs = 100;
// A changed folder is listed again after this quiet time, so that a copy of many files lists it once.
constexpr int kRelistMs = 400;

int Clamp(int value, int low, int high) {
    return std::clamp(value, low, high);
}

// The colours the highlight box offers, by name.
const QList<QPair<QString, quint32>>& StandardColors() {
    // The values are in blue-green-red order, so Blue is 0xFF0000 and Red 0x0000FF; they need
    // ColorFromRef before they can be painted. The same raw number is the item data in the
    // highlight box and what SaveState stores.
    static const QList<QPair<QString, quint32>> colors{
        {"Blue", 0xFF0000},    {"Red", 0x0000FF},    {"Green", 0x008000}, {"Navy", 0x800000},
        {"Maroon", 0x000080},  {"Purple", 0x800080}, {"Teal", 0x808000},  {"Olive", 0x008080},
        {"Fuchsia", 0xFF00FF}, {"Lime", 0x00FF00},   {"Aqua", 0xFFFF00},  {"Gray", 0x808080},
        {"Black", 0x000000},
    };
    return colors;
}

// Draws the list's items in the highlight colour when they changed recently.
class THighlightDelegate : public QStyledItemDelegate {
public:
    THighlightDelegate(TFolderListModel* model, QObject* parent)
        : QStyledItemDelegate(parent), Model(model) {}

    bool Enabled = false;
    // Keeps the colouring off until showEvent has restored the settings.
    bool FirstLoad = true;
    int Days = 2;
    QColor Color = Qt::blue;

protected:
    // Changing the option instead of painting leaves the drawing to the base class. The base call
    // comes first because it fills the palette that is changed here.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // A day count of 0, which the spin box allows, turns the colouring off even when the box
        // is checked.
        if (FirstLoad || !Enabled || Days <= 0)
            return;
        if (IsFileHighlited(Model->ItemTime(index.row()), QDateTime::currentDateTime(), Days))
            option->palette.setColor(QPalette::Text, Color);
    }

private:
    TFolderListModel* Model;
};

THighlightDelegate* Highlighter(QAbstractItemView* view) {
    // The cast is unchecked: it holds for SL and SLIcons, which get a THighlightDelegate in
    // BuildNavigator, and not for ShellTree, which keeps its default delegate.
    return static_cast<THighlightDelegate*>(view->itemDelegate());
}

QToolButton* NavButton(QWidget* parent, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    button->setFixedHeight(24);
    return button;
}

}  // namespace

// Only builds the models and widgets; the stored settings and the first folder wait for showEvent.
// The two file names are joined straight to PrefsDir(), so that path has to end with a separator.
TfrmOpenDialog::TfrmOpenDialog(TBrowseHost& host, TPickerState& state, QWidget* parent)
    : QDialog(parent),
      Host(host),
      State(state),
      Handover(host, state),
      LastPathes(host.PrefsDir() + "LP.txt"),
      Favorites(host.PrefsDir() + "QV.favorites") {
    setObjectName("frmOpenDialog");
    setMinimumSize(800, 500);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    FTreeModel = new QFileSystemModel(this);
    FTreeModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    FTreeModel->setRootPath("/");
    FTreeModel->setReadOnly(true);
    // The tree reads its folders lazily: the shown folder is selected once the folders above it are read.
    connect(FTreeModel, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
        // Passes for folders above the shown one, such as /home for /home/u/Video. While no folder
        // is shown yet FFolder is empty and nothing passes. Moving the tree's current item here
        // does not navigate, as just clicks and activation call ShowFolder.
        if (!FFolder.startsWith(path))
            return;
        const QModelIndex node = FTreeModel->index(FFolder);
        if (node.isValid() && ShellTree->currentIndex() != node) {
            ShellTree->setCurrentIndex(node);
            ShellTree->scrollTo(node);
        }
    });
    FListModel = new TFolderListModel(this);
    FWatch = new QFileSystemWatcher(this);
    FRelist = new QTimer(this);
    // Single shot, and started again by each change, so the time counts from the last one.
    FRelist->setSingleShot(true);
    FRelist->setInterval(kRelistMs);
    connect(FRelist, &QTimer::timeout, this, [this] { StartListing(); });
    connect(FWatch, &QFileSystemWatcher::directoryChanged, this, &TfrmOpenDialog::OnFolderChanged);
    connect(FListModel, &TFolderListModel::Progress, this, &TfrmOpenDialog::OnProgress);
    connect(FListModel, &TFolderListModel::Finished, this, &TfrmOpenDialog::OnListed);
    // A new order or a new listing keeps the item the user had selected.
    connect(FListModel, &TFolderListModel::modelAboutToBeReset, this, [this] {
        // A path that already waits goes first, since it was asked for explicitly, as by
        // btnUpClick. The selection has to be read before the reset because the reset clears it.
        // Of several selected items the first is kept.
        if (FPendingSelect.isEmpty() && !SelectedPaths().isEmpty())
            FPendingSelect = SelectedPaths().first();
    });
    // Comes after the models: BuildNavigator hands them to the views and asks the tree model for
    // its root.
    BuildLayout();
    if (!LastPathes.Load())
        Log("PostponedPathes: ERROR - cannot create LP.txt");
}

TfrmOpenDialog::~TfrmOpenDialog() = default;

void TfrmOpenDialog::BuildLayout() {
    pnlCenter = new QStackedWidget(this);
    // The page order is used by number: btnFavoritesClick shows page 1 for the favourites and page
    // 0 for the navigator.
    pnlCenter->addWidget(BuildNavigator());
    pnlCenter->addWidget(BuildFavorites());
    lblStatus = new QLabel(this);
    lblStatus->setObjectName("lblStatus");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(BuildTopBar());
    layout->addWidget(pnlCenter, 1);
    layout->addWidget(lblStatus);
    layout->addWidget(BuildControls());
}

QWidget* TfrmOpenDialog::BuildTopBar() {
    auto* bar = new QWidget(this);
    btnBack = NavButton(bar, QStyle::SP_ArrowBack);
    btnForward = NavButton(bar, QStyle::SP_ArrowForward);
    btnUp = NavButton(bar, QStyle::SP_FileDialogToParent);
    btnViewStyle = NavButton(bar, QStyle::SP_FileDialogDetailedView);
    cbPath = new QComboBox(bar);
    cbPath->setEditable(true);
    // The rows come from LastPathes through FillPathBox, so the box must not add typed text on its
    // own.
    cbPath->setInsertPolicy(QComboBox::NoInsert);
    cbPath->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    btnFavAdd = new QToolButton(bar);
    btnFavorites = new QToolButton(bar);
    btnFavorites->setCheckable(true);
    QFont bold = btnFavorites->font();
    bold.setBold(true);
    btnFavorites->setFont(bold);
    pmViewStyle = new QMenu(this);
    const QStringList styles{"Иконки", "Список", "Таблица"};
    // The position of an action is the style number given to SetViewStyle: 0 icons, 1 list, 2
    // table.
    for (int i = 0; i < styles.size(); ++i) {
        QAction* action = pmViewStyle->addAction(styles[i], this, [this, i] { SetViewStyle(i); });
        action->setCheckable(true);
    }
    connect(btnBack, &QToolButton::clicked, this, &TfrmOpenDialog::btnBackClick);
    connect(btnForward, &QToolButton::clicked, this, &TfrmOpenDialog::btnForwardClick);
    connect(btnUp, &QToolButton::clicked, this, &TfrmOpenDialog::btnUpClick);
    connect(btnViewStyle, &QToolButton::clicked, this, [this] {
        const QList<QAction*> actions = pmViewStyle->actions();
        // A click on a checkable action flips its own mark, so the marks are set again from
        // FViewStyle before each opening.
        for (int i = 0; i < actions.size(); ++i)
            actions[i]->setChecked(i == FViewStyle);
        pmViewStyle->popup(btnViewStyle->mapToGlobal(QPoint(0, btnViewStyle->height())));
    });
    // The activated signal comes from the user's choice and not from changes made in code, so
    // refilling the box does not navigate.
    connect(cbPath, &QComboBox::activated, this, [this] { cbPathAccept(); });
    connect(btnFavAdd, &QToolButton::clicked, this, &TfrmOpenDialog::btnFavAddClick);
    // Toggled also fires when code calls setChecked, and showEvent and btnFavGoClick rely on that
    // to change the page.
    connect(btnFavorites, &QToolButton::toggled, this, &TfrmOpenDialog::btnFavoritesClick);
    // The box keeps the focus and hands keys to its line edit past any filter: Enter is seen on the box.
    cbPath->installEventFilter(this);
    cbPath->lineEdit()->installEventFilter(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{btnBack, btnForward, btnUp, btnViewStyle, cbPath,
                                                      btnFavAdd, btnFavorites})
        row->addWidget(w);
    return bar;
}

// The tree stands on the left. On the right a stack holds the table and the icon view, both over
// FListModel, and SetViewStyle chooses between them.
QWidget* TfrmOpenDialog::BuildNavigator() {
    splSplitter = new QSplitter(this);
    ShellTree = new QTreeView(splSplitter);
    ShellTree->setObjectName("ShellTree");
    ShellTree->setModel(FTreeModel);
    for (int column = 1; column < FTreeModel->columnCount(); ++column)
        ShellTree->hideColumn(column);
    ShellTree->setHeaderHidden(true);
    ShellTree->setMinimumWidth(100);
    ShellTree->setIndentation(16);
    ShellTree->setRootIndex(FTreeModel->index("/"));
    // Where one click also activates, both signals arrive for it. The second ShowFolder finds the
    // same path and starts no new listing.
    connect(ShellTree, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { ShowFolder(FTreeModel->filePath(index)); });
    connect(ShellTree, &QTreeView::activated, this,
            [this](const QModelIndex& index) { ShowFolder(FTreeModel->filePath(index)); });

    // SetViewStyle reaches this stack as SL's parent widget and casts it, so SL has to stay a
    // direct page of it.
    auto* lists = new QStackedWidget(splSplitter);
    SL = new QTreeView(lists);
    SL->setObjectName("SL");
    SL->setModel(FListModel);
    SL->setRootIsDecorated(false);
    SL->setItemsExpandable(false);
    SL->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SL->setSortingEnabled(true);
    SL->sortByColumn(0, Qt::AscendingOrder);
    SL->setUniformRowHeights(true);
    SL->setItemDelegate(new THighlightDelegate(FListModel, SL));
    SLIcons = new QListView(lists);
    SLIcons->setObjectName("SLIcons");
    SLIcons->setModel(FListModel);
    // One selection model serves both views, so the current item survives a change of style. It
    // has to be set after both setModel calls, because setModel gives a view a new selection
    // model.
    SLIcons->setSelectionModel(SL->selectionModel());
    SLIcons->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SLIcons->setUniformItemSizes(true);
    // Lays the items out in portions, so a folder with very many files does not hold up the
    // window.
    SLIcons->setLayoutMode(QListView::Batched);
    SLIcons->setItemDelegate(new THighlightDelegate(FListModel, SLIcons));
    lists->addWidget(SL);
    lists->addWidget(SLIcons);
    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{SL, SLIcons}) {
        view->setStyleSheet(QString("background-color: %1").arg(ColorFromRef(kListBackground).name()));
        connect(view, &QAbstractItemView::doubleClicked, this, &TfrmOpenDialog::SLDblClick);
        // Enter, Backspace and the Alt keys pressed in a view reach KeyDown through this filter.
        view->installEventFilter(this);
    }
    ShellTree->setStyleSheet(SL->styleSheet());
    ShellTree->installEventFilter(this);
    splSplitter->setChildrenCollapsible(false);
    // When the dialog grows, the added width goes to the list and not to the tree.
    splSplitter->setStretchFactor(1, 1);
    return splSplitter;
}

// The rows follow the order of Favorites.Items(), and the side buttons use the current row as an
// index into it.
QWidget* TfrmOpenDialog::BuildFavorites() {
    auto* panel = new QWidget(this);
    panel->setObjectName("pnlFavorites");
    favlist = new CQVSimpList(panel);
    favlist->setObjectName("favlist");
    favlist->installEventFilter(this);
    connect(favlist, &QListWidget::itemDoubleClicked, this, [this] { btnFavGoClick(); });
    btnFavGo = new QPushButton(panel);
    btnFavAddPlaylist = new QPushButton(panel);
    btnFavDelete = new QPushButton(panel);
    QFont bold = btnFavGo->font();
    bold.setBold(true);
    btnFavGo->setFont(bold);
    connect(btnFavGo, &QPushButton::clicked, this, &TfrmOpenDialog::btnFavGoClick);
    connect(btnFavAddPlaylist, &QPushButton::clicked, this, &TfrmOpenDialog::btnFavAddPlaylistClick);
    connect(btnFavDelete, &QPushButton::clicked, this, &TfrmOpenDialog::btnFavDeleteClick);
    auto* side = new QVBoxLayout;
    side->addWidget(btnFavGo);
    side->addWidget(btnFavAddPlaylist);
    side->addWidget(btnFavDelete);
    side->addStretch();
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(favlist, 1);
    row->addLayout(side);
    return panel;
}

QWidget* TfrmOpenDialog::BuildControls() {
    auto* panel = new QWidget(this);
    auto* group = new QGroupBox(panel);
    group->setObjectName("gbAddPlaylist");
    btnAddFolder = new QPushButton(group);
    btnAddAll = new QPushButton(group);
    btnAddSelected = new QPushButton(group);
    // Enter presses this button unless something takes the key first. KeyDown does so for the path
    // box, the lists, the tree and the favourites, so Enter in the path box does not add files.
    btnAddSelected->setDefault(true);
    FileNameFiltr = new QLineEdit("*", group);
    FileNameFiltr->setMaximumWidth(160);
    cbDblClick = new QCheckBox(group);
    cbAlwaysFavs = new QCheckBox(group);
    cbShowHidden = new QCheckBox(group);
    cbCloseAfterAdd = new QCheckBox(group);
    btnMin = new QToolButton(group);
    btnMin->setCheckable(true);
    btnMin->setArrowType(Qt::DownArrow);
    auto* highlight = new QGroupBox(group);
    highlight->setObjectName("GroupBox1");
    cbHighlight = new QCheckBox(highlight);
    edtLastDays = new QSpinBox(highlight);
    edtLastDays->setRange(0, 999);
    clrHighlight = new QComboBox(highlight);
    for (const auto& [name, value] : StandardColors()) {
        QPixmap swatch(12, 12);
        swatch.fill(ColorFromRef(value));
        // The raw colour value goes along as item data; SetHighlightColor finds a row by it.
        clrHighlight->addItem(QIcon(swatch), name, value);
    }
    auto* days = new QHBoxLayout(highlight);
    days->addWidget(cbHighlight);
    days->addWidget(edtLastDays);
    days->addWidget(clrHighlight);
    cbFilters = new QComboBox(panel);
    // One row per table entry and in the same order, since cbFiltersChange uses the row number as
    // the index into SupportedExts.
    for (const TSupportedExt& row : SupportedExts)
        cbFilters->addItem(row.Desc.isEmpty() ? row.Mask : row.Desc);
    btnClose = new QPushButton(panel);
    pnlOptions = new QWidget(group);
    auto* options = new QGridLayout(pnlOptions);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(cbDblClick, 0, 0);
    options->addWidget(cbCloseAfterAdd, 0, 1);
    options->addWidget(cbShowHidden, 1, 0);
    options->addWidget(cbAlwaysFavs, 1, 1);
    options->addWidget(highlight, 0, 2, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnAddFolder, btnAddAll, btnAddSelected, FileNameFiltr})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(btnMin);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addLayout(buttons);
    inGroup->addWidget(pnlOptions);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbFilters, 1);
    bottom->addWidget(btnClose);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(group);
    layout->addLayout(bottom);

    connect(btnAddFolder, &QPushButton::clicked, this, &TfrmOpenDialog::btnAddFolderClick);
    connect(btnAddAll, &QPushButton::clicked, this, &TfrmOpenDialog::btnAddAllClick);
    connect(btnAddSelected, &QPushButton::clicked, this, &TfrmOpenDialog::btnAddSelectedClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Not sent when code sets the row, so InitAutoSave calls cbFiltersChange itself.
    connect(cbFilters, &QComboBox::activated, this, [this] { cbFiltersChange(); });
    connect(FileNameFiltr, &QLineEdit::textEdited, this, [this] { FileNameFiltrChange(); });
    connect(cbShowHidden, &QCheckBox::toggled, this, [this] { ApplyHidden(); });
    connect(btnMin, &QToolButton::toggled, this, [this](bool min) { ApplyPanelMin(min); });
    // Both delegates are set, so a change of view style keeps the highlight. The repaint is asked
    // for by hand because the model has not changed and sends no signal.
    auto refresh = [this] {
        for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{SL, SLIcons}) {
            Highlighter(view)->Enabled = cbHighlight->isChecked();
            Highlighter(view)->Days = edtLastDays->value();
            Highlighter(view)->Color = ColorFromRef(clrHighlight->currentData().toUInt());
            view->viewport()->update();
        }
        edtLastDays->setEnabled(cbHighlight->isChecked());
        clrHighlight->setEnabled(cbHighlight->isChecked());
    };
    connect(cbHighlight, &QCheckBox::toggled, this, refresh);
    connect(edtLastDays, &QSpinBox::valueChanged, this, refresh);
    connect(clrHighlight, &QComboBox::currentIndexChanged, this, refresh);
    return panel;
}

void TfrmOpenDialog::TuneLang() {
    UpdateCaption();
    // The hint's key is the text's key with ".Hint" added: "Forms.OpenDialog.btnAddAll" takes its
    // tip from "Forms.OpenDialog.btnAddAll.Hint".
    auto set = [this](QAbstractButton* b, const QString& key, bool hint) {
        b->setText(Host.MS(key));
        if (hint)
            b->setToolTip(Host.MS(key + ".Hint"));
    };
    cbAlwaysFavs->setText(Host.MS("OpenDialog.AlwaysFavs"));
    btnClose->setText(Host.MS("SubsProps.Close"));
    set(cbShowHidden, "Forms.OpenDialog.cbShowHidden", false);
    set(cbCloseAfterAdd, "Forms.OpenDialog.cbCloseAfterAdd", false);
    set(cbDblClick, "Forms.OpenDialog.cbDblClick", false);
    // The group is found by the object name given in BuildControls. The result is used without a
    // test, so the two names have to change together, and the same goes for "GroupBox1" below.
    findChild<QGroupBox*>("gbAddPlaylist")->setTitle(Host.MS("Forms.OpenDialog.gbAddPlaylist"));
    set(btnAddFolder, "Forms.OpenDialog.btnAddFolder", true);
    set(btnAddAll, "Forms.OpenDialog.btnAddAll", true);
    set(btnAddSelected, "Forms.OpenDialog.btnAddSelected", true);
    btnFavorites->setText(Host.MS("Forms.OpenDialog.btnFavorites"));
    btnFavorites->setToolTip(btnFavorites->text());
    set(btnFavAdd, "Forms.OpenDialog.btnFavoritesAdd", true);
    set(btnFavGo, "Forms.OpenDialog.btnFavoritesGo", true);
    set(btnFavAddPlaylist, "Forms.OpenDialog.btnFavoritesAddPlaylist", true);
    set(btnFavDelete, "Forms.OpenDialog.btnFavoritesDel", true);
    btnBack->setToolTip(Host.MS("Forms.OpenDialog.btnBack.Hint"));
    btnForward->setToolTip(Host.MS("Forms.OpenDialog.btnForward.Hint"));
    btnUp->setToolTip(Host.MS("Forms.OpenDialog.btnUp.Hint"));
    btnViewStyle->setToolTip(Host.MS("Forms.OpenDialog.btnViewStyle.Hint"));
    FileNameFiltr->setToolTip(Host.MS("Forms.OpenDialog.FileNameFiltr.Hint"));
    findChild<QGroupBox*>("GroupBox1")->setTitle(Host.MS("OpenDialog.Highlight"));
    cbHighlight->setText(Host.MS("OpenDialog.Highlight.LastDays"));
    edtLastDays->setSuffix(" " + Host.MS("OpenDialog.Highlight.Days"));
    clrHighlight->setToolTip(Host.MS("OpenDialog.Highlight.Color"));
}

void TfrmOpenDialog::UpdateCaption() {
    QString caption = Host.MS("Forms.OpenDialog");
    const QString loaded = Host.LoadedFileName();
    // The loaded name is added when there is both a playing position and a loaded file; otherwise
    // the caption is the plain title. AfterAdd calls this again, since adding may change what is
    // loaded.
    if (Host.PlPlayPos() >= 0 && !loaded.isEmpty()) {
        caption += " " + PlayListText::CurrentLoadedText(Host.MS("Forms.OpenDialog.CurrentLoaded"),
                                                         Host.PlPath(Host.PlPlayPos()));
    }
    setWindowTitle(caption);
}

void TfrmOpenDialog::showEvent(QShowEvent* event) {
    // Runs once for each dialog object; showing it again keeps the folder and settings it has.
    if (FirstLoad) {
        TuneLang();
        InitAutoSave();
        FirstLoad = false;
        // Highlighting starts here, after InitAutoSave has given the delegates their day count and
        // colour.
        for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{SL, SLIcons})
            Highlighter(view)->FirstLoad = false;
        if (cbAlwaysFavs->isChecked())
            btnFavorites->setChecked(true);
        else
            View()->setFocus();
    }
    QDialog::showEvent(event);
}

// Everything that shapes a listing, the hidden flag and the mask, is set while FFolder is still
// empty. ApplyHidden and ApplyMask then start no listing, and the ShowFolder call near the end
// makes the first one with the right options.
void TfrmOpenDialog::InitAutoSave() {
    const TSettingsSnapshot& st = Host.Snapshot();
    // A stored row beyond the end of the filter table becomes the last row. A negative one selects
    // nothing, and cbFiltersChange turns that into row 0.
    cbFilters->setCurrentIndex(std::min(st.stOpenDialogFilter, cbFilters->count() - 1));
    cbCloseAfterAdd->setChecked(st.stOpenDialogCloseAfterAdd);
    cbDblClick->setChecked(st.stOpenDialogDblClick);
    cbShowHidden->setChecked(st.stOpenDialogShowHidden);
    cbAlwaysFavs->setChecked(st.stOpenDialogAlwaysFavs);
    // Called by hand because setChecked sends no signal when the box already has that value.
    ApplyHidden();

    QString start = st.stMediaDir;
    const int sel = Host.PlSelIndex();
    // When OpenOrAdd is set, a selected playlist entry decides the start: /m/a/b.mkv opens /m/a.
    // An entry with "://" is an address and has no folder, so the stored one stays.
    if (OpenOrAdd && Host.PlCount() > 0 && sel >= 0 && sel < Host.PlCount() &&
        !Host.PlPath(sel).contains("://"))
        start = QFileInfo(Host.PlPath(sel)).path();

    resize(st.stOpenDialogWidth, st.stOpenDialogHeight);
    splSplitter->setSizes({st.stOpenDialogTreeWidth, st.stOpenDialogListWidth});
    cbHighlight->setChecked(st.stOpenDialogHighlight);
    edtLastDays->setValue(st.stOpenDialogLastDays);
    SetHighlightColor(quint32(st.stOpenDialogHighlightColor));
    SetViewStyle(st.stOpenDialogViewStyle);
    // Applied directly as well, since setChecked below says nothing when the stored value is
    // false.
    ApplyPanelMin(st.stOpenDialogPanelMin);
    btnMin->setChecked(st.stOpenDialogPanelMin);

    QFont font = SL->font();
    font.setPointSize(st.stOpenDialogFontSize);
    SL->setFont(font);
    SLIcons->setFont(font);
    LoadColumnsWidth();

    cbFiltersChange();
    FillFavorites();
    FillPathBox();
    // The root folder is what a new user has stored: media are rather in the user's own folders.
    const std::optional<QString> folder = NormalizeTypedFolder(start, QDir::homePath());
    // The default folder is shown when the path cannot be resolved, is the root, or is no longer a
    // folder. In the last case ShowFolder has already set an error text, which the next successful
    // call clears.
    if (!folder || *folder == "/" || !ShowFolder(*folder))
        ShowFolder(Host.DefaultFolder());
    SelectReferenceEntry();
}

// The playing entry (or the playlist's selected one) is selected when it lies in the shown folder.
void TfrmOpenDialog::SelectReferenceEntry() {
    if (Host.PlCount() == 0)
        return;
    // With a file loaded the playing position counts, otherwise the selected row. An index outside
    // the playlist falls back to entry 0, which exists because the empty list has returned above.
    int index = Host.LoadedFileName().isEmpty() ? Host.PlSelIndex() : Host.PlPlayPos();
    if (index < 0 || index >= Host.PlCount())
        index = 0;
    const QString path = Host.PlPath(index);
    // FFolder is absolute and cleaned, so the parent path compares as plain text. The listing may
    // still be running; SelectPath then keeps the path for OnListed.
    if (!path.contains("://") && QFileInfo(path).absolutePath() == FFolder)
        SelectPath(path);
}

// StoreSetting changes the snapshot field along with the store, and InitAutoSave reads the
// snapshot, so the next dialog opens as this one closed.
void TfrmOpenDialog::SaveState() {
    TCorePrefs& p = Host.Prefs();
    TSettingsSnapshot& st = Host.Snapshot();
    StoreSetting(p, "FrontEnd.MediaDir", st.stMediaDir, FFolder);
    StoreSetting(p, "OpenDialog.Filters", st.stOpenDialogFilter, cbFilters->currentIndex());
    StoreSetting(p, "OpenDialog.CloseAfterAdd", st.stOpenDialogCloseAfterAdd, cbCloseAfterAdd->isChecked());
    StoreSetting(p, "OpenDialog.DblClick", st.stOpenDialogDblClick, cbDblClick->isChecked());
    StoreSetting(p, "OpenDialog.ShowHidden", st.stOpenDialogShowHidden, cbShowHidden->isChecked());
    StoreSetting(p, "OpenDialog.AlwaysFavs", st.stOpenDialogAlwaysFavs, cbAlwaysFavs->isChecked());
    StoreSetting(p, "OpenDialog.Highlight.Enabled", st.stOpenDialogHighlight, cbHighlight->isChecked());
    StoreSetting(p, "OpenDialog.Highlight.LastDays", st.stOpenDialogLastDays, edtLastDays->value());
    StoreSetting(p, "OpenDialog.Highlight.Color", st.stOpenDialogHighlightColor,
                 int(clrHighlight->currentData().toUInt()));
    // Kept within the ranges the load gives them, so the snapshot holds what a new load would.
    StoreSetting(p, "OpenDialog.Width", st.stOpenDialogWidth, Clamp(width(), 800, 4000));
    StoreSetting(p, "OpenDialog.Height", st.stOpenDialogHeight, Clamp(height(), 500, 3000));
    SaveColumnsWidth();
    const QList<int> sizes = splSplitter->sizes();
    // A missing splitter size reads as 0 and is raised to the lower limit of 100.
    StoreSetting(p, "OpenDialog.ShellTree.Width", st.stOpenDialogTreeWidth, Clamp(sizes.value(0), 100, 2000));
    StoreSetting(p, "OpenDialog.ShellList.Width", st.stOpenDialogListWidth, Clamp(sizes.value(1), 100, 4000));
    p.WriteInteger("OpenDialog.ShellTree.Height", ShellTree->height());
    p.WriteInteger("OpenDialog.ShellList.Height", SL->height());
    StoreSetting(p, "OpenDialog.ShellList.ViewStyle", st.stOpenDialogViewStyle, FViewStyle);
    StoreSetting(p, "OpenDialog.PanelMin", st.stOpenDialogPanelMin, btnMin->isChecked());
    Favorites.Save();
}

void TfrmOpenDialog::LoadColumnsWidth() {
    for (int column = 0; column < 4; ++column) {
        const int width = Host.Snapshot().stOpenDialogColumnWidth[column];
        // A width below -2 ends the loop, while 0, -1 and -2 skip just their own column. With 300,
        // 0, -3, 120 the first column gets 300 and the other three keep their widths.
        if (width < -2)
            break;
        if (width > 0)
            SL->setColumnWidth(column, std::min(width, 2000));
    }
}

void TfrmOpenDialog::SaveColumnsWidth() {
    for (int column = 0; column < 4; ++column)
        StoreSetting(Host.Prefs(), QString("OpenDialog.WidthCol_%1").arg(column),
                     Host.Snapshot().stOpenDialogColumnWidth[column], SL->columnWidth(column));
}

void TfrmOpenDialog::done(int result) {
    // Accept, reject and the window's close button all end in done, so this one place saves for
    // each of them. It runs before the base call, while the dialog is still shown and its sizes
    // are the ones the user left.
    SaveState();
    QDialog::done(result);
}

// ---- Folders ----

bool TfrmOpenDialog::ShowFolder(const QString& folder) {
    // FFolder changes nowhere else. On failure the folder, the history and the path box stay as
    // they were and just the status line changes; callers test the result before they select
    // anything.
    const QFileInfo info(folder);
    if (!info.isDir()) {
        ShowStatus(PlayListText::FormatText(Host.MS("Forms.OpenDialog.Error.DirectoryExistNot"), folder));
        return false;
    }
    // One spelling for each path, so "/a/b/../c" equals a shown "/a/c" and is not listed again.
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    FStatusError.clear();
    if (path != FFolder) {
        // At the first folder there is no earlier path to stop watching.
        if (!FFolder.isEmpty())
            FWatch->removePath(FFolder);
        FFolder = path;
        FWatch->addPath(path);
        // A relisting still due from the old folder would otherwise list the new one a second
        // time.
        FRelist->stop();
        StartListing();
        // The tree may not have read this far yet; the directoryLoaded handler then selects the
        // node later.
        const QModelIndex node = FTreeModel->index(path);
        ShellTree->setCurrentIndex(node);
        ShellTree->scrollTo(node);
    }
    // Called on every success, even for the same folder, since this is also what clears the flag
    // set by a Back or Forward step.
    QVNavigatorHistory.OnChangeFolder(path);
    LastPathes.AddToPath(path);
    LastPathes.Save();
    FillPathBox();
    btnBack->setEnabled(QVNavigatorHistory.CanGoBack());
    btnForward->setEnabled(QVNavigatorHistory.CanGoForward());
    btnUp->setEnabled(path != "/");
    RefreshStatus();
    return true;
}

void TfrmOpenDialog::FillPathBox() {
    // Clearing and filling the box changes its current row, and no listener should see that. The
    // text is set last because adding rows to an empty box puts the first row's text there.
    const QSignalBlocker block(cbPath);
    cbPath->clear();
    cbPath->addItems(LastPathes.Rows());
    cbPath->setEditText(FFolder);
}

void TfrmOpenDialog::StartListing() {
    // The clock has to run before the first OnProgress reads it, and a fresh start gives each
    // listing its own count.
    FStatusClock.start();
    FListModel->SetFolder(FFolder, {FPatterns, cbShowHidden->isChecked()});
    RefreshStatus();
}

bool TfrmOpenDialog::Listing() const {
    return FListModel->Listing();
}

void TfrmOpenDialog::OnFolderChanged(const QString& path) {
    // A late signal for a folder left since then is ignored.
    if (path != FFolder)
        return;
    if (QFileInfo(path).isDir()) {
        // Starting a running timer begins the wait anew: changes at 0, 300 and 600 ms lead to one
        // listing at 1000 ms.
        FRelist->start();
        return;
    }
    // The shown folder went away: show the nearest folder above it that is still there.
    QString parent = path;
    // Climbs one level at a time and stops at the root at the latest: if /a/b is gone too, the
    // loss of /a/b/c ends at /a.
    do {
        parent = QFileInfo(parent).absolutePath();
    } while (parent != "/" && !QFileInfo(parent).isDir());
    const QString gone = PlayListText::FormatText(Host.MS("Forms.OpenDialog.Error.DirectoryExistNot"), path);
    ShowFolder(parent);
    // Shown after ShowFolder, which clears the status error on success and would wipe the message.
    ShowStatus(gone);
}

void TfrmOpenDialog::btnBackClick() {
    // When the folder cannot be shown, ShowFolder has not told the history, and the flag would
    // make it miss the next folder. This call uses the flag up without recording anything. The
    // step itself stays taken: with A, B, C and B deleted, the first Back at C reports B and the
    // second goes to A.
    if (const auto folder = QVNavigatorHistory.BackNavigator(); folder && !ShowFolder(*folder))
        QVNavigatorHistory.OnChangeFolder(FFolder);
}

void TfrmOpenDialog::btnForwardClick() {
    // The same as for Back: a failed step still has to use up the history's flag.
    if (const auto folder = QVNavigatorHistory.ForwardNavigator(); folder && !ShowFolder(*folder))
        QVNavigatorHistory.OnChangeFolder(FFolder);
}

void TfrmOpenDialog::btnUpClick() {
    if (FFolder == "/")
        return;
    // Copied first, since ShowFolder replaces FFolder; the folder just left is then selected in
    // its parent.
    const QString from = FFolder;
    if (ShowFolder(QFileInfo(FFolder).absolutePath()))
        SelectPath(from);
}

// Goes where the path box points; adds nothing. A relative path is taken from the shown folder, and a
// file's path shows its folder with the file selected.
void TfrmOpenDialog::cbPathAccept() {
    const QString typed = cbPath->currentText();
    const std::optional<TTypedPath> path = ResolveTypedPath(typed, QDir::homePath(), FFolder);
    if (!path) {
        ShowStatus(
            PlayListText::FormatText(Host.MS("Forms.OpenDialog.Error.DirectoryExistNot"), typed.left(300)));
        return;
    }
    if (ShowFolder(path->Folder) && !path->File.isEmpty())
        SelectPath(path->File);
}

// ---- The list ----

QAbstractItemView* TfrmOpenDialog::View() const {
    return FViewStyle == 2 ? static_cast<QAbstractItemView*>(SL) : static_cast<QAbstractItemView*>(SLIcons);
}

QString TfrmOpenDialog::PathOf(const QModelIndex& index) const {
    // Both views show the same model, so the row of an index from either one can be looked up
    // here.
    return index.isValid() ? FListModel->FilePath(index.row()) : QString();
}

int TfrmOpenDialog::ListedCount() const {
    return FListModel->rowCount();
}

QStringList TfrmOpenDialog::ListedPaths() const {
    QStringList paths;
    const int rows = FListModel->rowCount();
    paths.reserve(rows);
    for (int row = 0; row < rows; ++row)
        paths << FListModel->FilePath(row);
    return paths;
}

QStringList TfrmOpenDialog::SelectedPaths() const {
    QModelIndexList rows = SL->selectionModel()->selectedRows(0);
    // The selection model gives rows in the order of its ranges; sorting them hands files over in
    // the order shown, so rows picked as 5 and then 2 come out as 2, 5.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList paths;
    for (const QModelIndex& index : rows)
        paths << PathOf(index);
    return paths;
}

void TfrmOpenDialog::SelectPath(const QString& path) {
    const int row = FListModel->Listing() ? -1 : FListModel->RowOf(path);
    // While the listing runs the path is kept, and OnListed calls again with it. Once the listing
    // is complete, a path that is not in it is dropped, so it cannot select something in a later
    // listing.
    if (row < 0) {
        FPendingSelect = FListModel->Listing() ? path : QString();
        return;
    }
    // OnListed passes FPendingSelect itself by reference, so path may be empty after this line; it
    // has been looked up already.
    FPendingSelect.clear();
    const QModelIndex index = FListModel->index(row, 0);
    // The whole row is selected because SelectedPaths uses selectedRows, which leaves out rows
    // selected in part.
    SL->selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    View()->scrollTo(index);
}

void TfrmOpenDialog::SetViewStyle(int style) {
    auto* lists = static_cast<QStackedWidget*>(SL->parentWidget());
    // The table has its own widget and needs none of the icon view's settings below.
    if (style == 2) {
        FViewStyle = 2;
        lists->setCurrentWidget(SL);
        return;
    }
    // Style 3, small icons, is accepted from the settings though the menu offers 0 to 2; other
    // unknown numbers become 0.
    if (style < 0 || style > 3)
        style = 0;
    FViewStyle = style;
    const bool icons = style == 0 || style == 3;
    SLIcons->setViewMode(icons ? QListView::IconMode : QListView::ListMode);
    SLIcons->setFlow(icons ? QListView::LeftToRight : QListView::TopToBottom);
    SLIcons->setWrapping(true);
    SLIcons->setResizeMode(QListView::Adjust);
    SLIcons->setIconSize(style == 0 ? QSize(48, 48) : QSize(16, 16));
    // The cells are 110 by 80 for large icons and 90 by 40 for small ones. The list style gets an
    // empty size, which turns the grid off and lets items take their own size.
    SLIcons->setGridSize(icons ? QSize(style == 0 ? 110 : 90, style == 0 ? 80 : 40) : QSize());
    lists->setCurrentWidget(SLIcons);
}

void TfrmOpenDialog::SLDblClick(const QModelIndex& index) {
    const QString path = PathOf(index);
    if (path.isEmpty())
        return;
    if (FListModel->IsDir(index.row())) {
        ShowFolder(path);
        return;
    }
    // With several items selected, a double click on a file does nothing, so it cannot add one
    // file out of a selection.
    if (SelectedPaths().size() > 1)
        return;
    // True asks for the dialog to close at once, whatever the close-after-add box says; otherwise
    // AfterAdd decides.
    if (Handover.DoubleClickFile(path, FMask, cbDblClick->isChecked())) {
        reject();
        return;
    }
    AfterAdd();
}

// ---- Adding ----

void TfrmOpenDialog::btnAddSelectedClick() {
    Handover.AddSelected(SelectedPaths(), FMask, cbCloseAfterAdd->isChecked());
    AfterAdd();
}

void TfrmOpenDialog::btnAddAllClick() {
    QStringList files;
    // Takes the rows as listed, so the mask and the hidden setting have already been applied.
    // Folders are left out; btnAddFolderClick is the one that goes down the tree.
    for (int row = 0; row < FListModel->rowCount(); ++row)
        if (!FListModel->IsDir(row))
            files << FListModel->FilePath(row);
    Handover.AddAll(files, FMask);
    AfterAdd();
}

void TfrmOpenDialog::btnAddFolderClick() {
    // The Add buttons are off while the tree is read, so a second add cannot be started from them
    // if the call lets events through.
    EnableControls(false);
    Handover.AddFolderTree(FFolder, FMask);
    EnableControls(true);
    AfterAdd();
}

void TfrmOpenDialog::EnableControls(bool enabled) {
    for (QPushButton* b : {btnAddFolder, btnAddAll, btnAddSelected})
        b->setEnabled(enabled);
}

void TfrmOpenDialog::AfterAdd() {
    UpdateCaption();
    if (cbCloseAfterAdd->isChecked()) {
        // Closes through done, so the settings are saved on this way out as well.
        accept();
        return;
    }
    raise();
    activateWindow();
}

// ---- Filters and options ----

void TfrmOpenDialog::cbFiltersChange() {
    if (cbFilters->currentIndex() < 0)
        cbFilters->setCurrentIndex(0);
    const int row = cbFilters->currentIndex();
    // A row outside the table gives an empty mask, which ApplyMask turns into "*".
    ApplyMask(row >= 0 && row < SupportedExtCount ? SupportedExts[row].Mask : QString());
}

void TfrmOpenDialog::FileNameFiltrChange() {
    // The typed mask and the filter box both set FMask, so the one used last counts.
    ApplyMask(FileNameFiltr->text());
}

void TfrmOpenDialog::ApplyMask(const QString& mask) {
    // FMask keeps the text for Handover and FPatterns the parts for the list: " *.mkv; *.avi "
    // gives "*.mkv; *.avi" and the two patterns. One "*" or "*.*" among the parts empties the
    // patterns, as there is then nothing to filter.
    FMask = mask.trimmed().isEmpty() ? QStringLiteral("*") : mask.trimmed();
    FPatterns = FMask.split(QRegularExpression("[;,\\s]+"), Qt::SkipEmptyParts);
    if (FPatterns.contains("*") || FPatterns.contains("*.*"))
        FPatterns.clear();
    if (!FFolder.isEmpty())
        StartListing();
}

void TfrmOpenDialog::ApplyHidden() {
    const QDir::Filters hidden = cbShowHidden->isChecked() ? QDir::Hidden : QDir::Filters();
    // The call replaces the whole filter, so the flags set in the constructor are repeated here.
    FTreeModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives | hidden);
    if (!FFolder.isEmpty())
        StartListing();
}

void TfrmOpenDialog::ApplyPanelMin(bool min) {
    pnlOptions->setVisible(!min);
    btnMin->setArrowType(min ? Qt::UpArrow : Qt::DownArrow);
}

void TfrmOpenDialog::SetHighlightColor(quint32 color) {
    int row = clrHighlight->findData(color);
    // A stored colour outside the standard list gets a row of its own, so closing the dialog does
    // not replace it. The row is named by its hex value: 0x123456 has red 56, green 34 and blue 12
    // and reads #563412.
    if (row < 0) {
        QPixmap swatch(12, 12);
        swatch.fill(ColorFromRef(color));
        clrHighlight->addItem(QIcon(swatch), ColorFromRef(color).name(), color);
        row = clrHighlight->count() - 1;
    }
    clrHighlight->setCurrentIndex(row);
}

// ---- Progress and messages ----

void TfrmOpenDialog::ShowStatus(const QString& text) {
    // The text stays until another message replaces it or a ShowFolder succeeds.
    FStatusError = text;
    RefreshStatus();
}

QString TfrmOpenDialog::StatusText() const {
    return lblStatus->text();
}

void TfrmOpenDialog::RefreshStatus() {
    // An error goes before the running count, so progress reports cannot push it out. With
    // neither, the label is hidden and takes no room.
    QString text = FStatusError;
    if (text.isEmpty() && Listing())
        text = PlayListText::FormatText(Host.MS("Forms.OpenDialog.Listing"), QString::number(ListedCount()));
    lblStatus->setText(text);
    lblStatus->setVisible(!text.isEmpty());
}

void TfrmOpenDialog::OnProgress() {
    // Progress may come far more often than anyone can read; the count is redrawn at most once in
    // 100 ms.
    if (FStatusClock.elapsed() >= kStatusEveryMs) {
        FStatusClock.restart();
        RefreshStatus();
    }
}

void TfrmOpenDialog::OnListed() {
    if (FListModel->Failed())
        FStatusError = PlayListText::FormatText(Host.MS("Forms.OpenDialog.Error.CannotRead"), FFolder);
    if (!FPendingSelect.isEmpty())
        SelectPath(FPendingSelect);
    // Makes the first row current without selecting it: the arrow keys have a place to start, yet
    // nothing is selected for adding that the user did not pick.
    if (!SL->currentIndex().isValid() && ListedCount() > 0)
        SL->selectionModel()->setCurrentIndex(FListModel->index(0, 0), QItemSelectionModel::NoUpdate);
    RefreshStatus();
}

// ---- Favourites ----

void TfrmOpenDialog::FillFavorites() {
    Favorites.Load();
    favlist->clear();
    // Row i stands for Items()[i], and the handlers below depend on that. CQVSimpList draws the
    // part before '|' as the title and the path as the second line.
    for (const TFavorite& f : Favorites.Items())
        favlist->addItem(f.Name + '|' + f.Path);
}

void TfrmOpenDialog::btnFavoritesClick(bool down) {
    pnlCenter->setCurrentIndex(down ? 1 : 0);
    if (!down) {
        View()->setFocus();
        return;
    }
    favlist->setFocus();
    // A first row is chosen so that Enter and Delete have something to act on.
    if (favlist->count() > 0 && favlist->currentRow() < 0)
        favlist->setCurrentRow(0);
}

void TfrmOpenDialog::btnFavAddClick() {
    // A row is added only when Add reports success; otherwise the list and Items() would fall out
    // of step.
    if (Favorites.Add(FFolder))
        favlist->addItem(Favorites.Items().last().Name + '|' + Favorites.Items().last().Path);
}

void TfrmOpenDialog::btnFavGoClick() {
    const int row = favlist->currentRow();
    if (row < 0 || row >= Favorites.Items().size())
        return;
    // A copy, as the entry may be deleted below.
    const QString path = Favorites.Items()[row].Path;
    if (QFileInfo(path).isDir()) {
        ShowFolder(path);
    } else {
        Host.Alert(PlayListText::FormatText(Host.MS("Forms.OpenDialog.Error.DirectoryExistNot"), path));
        Favorites.Delete(row);
        // Removed from both sides so the row numbers still agree. The view gives up ownership in
        // takeItem, so the item is deleted here.
        delete favlist->takeItem(row);
    }
    // Goes back to the navigator page through the toggled signal, also when the favourite was
    // gone.
    btnFavorites->setChecked(false);
}

void TfrmOpenDialog::btnFavAddPlaylistClick() {
    const int row = favlist->currentRow();
    if (row < 0 || row >= Favorites.Items().size())
        return;
    EnableControls(false);
    // Unlike btnAddFolderClick this does not pass FMask, and without AfterAdd the dialog stays
    // open whatever the close-after-add box says.
    Host.PlAddFolder(Favorites.Items()[row].Path, QString());
    EnableControls(true);
}

void TfrmOpenDialog::btnFavDeleteClick() {
    const int row = favlist->currentRow();
    if (row < 0 || row >= Favorites.Items().size())
        return;
    Favorites.Delete(row);
    delete favlist->takeItem(row);
    // The next favourite moves up into the row, or the new last one is taken: after deleting row 3
    // of four, min(3, 2) selects row 2.
    if (favlist->count() > 0)
        favlist->setCurrentRow(std::min(row, favlist->count() - 1));
}

// ---- Keys ----

bool TfrmOpenDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key that KeyDown has used goes no further, neither to the widget nor to the default
        // button.
        if (KeyDown(watched, key->key(), key->modifiers()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmOpenDialog::KeyDown(QObject* watched, int key, Qt::KeyboardModifiers modifiers) {
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Tested first, so the Alt keys work from each widget that has the filter. Other Alt
    // combinations are let through for menus and mnemonics.
    if (modifiers & Qt::AltModifier) {
        if (key == Qt::Key_Left)
            btnBackClick();
        else if (key == Qt::Key_Right)
            btnForwardClick();
        else if (key == Qt::Key_Up)
            btnUpClick();
        else
            return false;
        return true;
    }
    if ((watched == cbPath || watched == cbPath->lineEdit()) && enter) {
        cbPathAccept();
        return true;
    }
    if (watched == favlist && (enter || key == Qt::Key_Delete)) {
        enter ? btnFavGoClick() : btnFavDeleteClick();
        return true;
    }
    if ((watched == SL || watched == SLIcons) && enter) {
        const QModelIndex current = View()->currentIndex();
        const QStringList selected = SelectedPaths();
        // A single selected folder is opened; a file, or several items of any kind, are added.
        // With nothing selected, Enter opens the current item if it is a folder. The key is used
        // up in each case, so it does not also press the default button.
        if (selected.size() == 1 && QFileInfo(selected.first()).isDir()) {
            ShowFolder(selected.first());
        } else if (!selected.isEmpty()) {
            btnAddSelectedClick();
        } else if (current.isValid() && QFileInfo(PathOf(current)).isDir()) {
            ShowFolder(PathOf(current));
        }
        return true;
    }
    if ((watched == SL || watched == SLIcons) && key == Qt::Key_Backspace) {
        btnUpClick();
        return true;
    }
    if (watched == ShellTree && enter) {
        const QModelIndex index = ShellTree->currentIndex();
        // Enter both folds or unfolds the node and shows its folder. Using up the key keeps the
        // tree from sending activated, which would call ShowFolder again.
        ShellTree->setExpanded(index, !ShellTree->isExpanded(index));
        ShowFolder(FTreeModel->filePath(index));
        return true;
    }
    return false;
}

}  // namespace qv
