/*
 * Presents a playlist as a three-column table in its own window and turns menu actions, keys,
 * clicks and dropped files into calls on the list or on the window's host. The table model stores
 * no entries, only the number of rows it last told the view about, so a change to the list has to
 * be followed by OnPlayListChange, which passes from the window through the view to the model. The
 * view tracks the selection by row number plus one remembered row, from which play, remove and the
 * arrow keys start. Playback goes through the host, and ShowTime, SetVolumeBar and SyncButtons
 * bring its state back into the controls.
 */
#include "playlist/AdvPList.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "foundation/FileNameBytes.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "playlist/PlayEntry.h"
#include "playlist/PlayGrid.h"
#include "playlist/PlayList.h"

// ---- model ----

TPlayListModel::TPlayListModel(TPlayList& list, QObject* parent) : QAbstractTableModel(parent), FList(list) {
    // The count is cached, not read live, because Qt must be told before and after the number of
    // rows changes; Refresh is where the two are brought together.
    FRows = FList.Count();
}

int TPlayListModel::rowCount(const QModelIndex& parent) const {
    // Qt also asks for the children of a cell; a flat table has to answer 0 there.
    return parent.isValid() ? 0 : FRows;
}

int TPlayListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant TPlayListModel::data(const QModelIndex& index, int role) const {
    // The view works from the cached row count, so it can ask for a row the list has already lost;
    // a null entry gives an empty cell.
    const TPlayEntry* e = FList.GetEntryByIndex(index.row());
    if (!e)
        return {};
    if (role == Qt::FontRole && e->IsBroken) {
        QFont font;
        font.setStrikeOut(true);
        return font;
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
        case 0:
            // Row 6 shows as "007.", or "007.>" while its entry is playing; numbers above 999
            // simply grow wider.
            return QString::asprintf("%.3d.", index.row() + 1) + (e->PlayingNow ? ">" : "");
        case 1:
            // The title needs both the Tags setting and a non-empty Title; in every other case the
            // file name is shown.
            return FList.Settings().Tags && !e->Title.isEmpty() ? e->Title : e->FileName;
        default:
            // A duration of zero or less counts as unknown.
            return e->Duration <= 0 ? QStringLiteral(" --:--") : " " + TPlayGrid::FormatDuration(e->Duration);
    }
}

QVariant TPlayListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 3)
        return Captions[section];
    return {};
}

// A changed count needs a model reset, which also drops the view's selection. With an equal count
// only the cells are repainted, so selected row numbers survive; SelectionUp and SelectionDown
// depend on that. An empty list with an unchanged count has no last cell to name, so nothing is
// sent.
void TPlayListModel::Refresh() {
    if (FRows != FList.Count()) {
        beginResetModel();
        FRows = FList.Count();
        endResetModel();
    } else if (FRows > 0) {
        emit dataChanged(index(0, 0), index(FRows - 1, 2));
    }
}

// ---- list view ----

TPlayListView::TPlayListView(TPlayList& list, QWidget* parent) : QTableView(parent), FList(list) {
    setObjectName("PlayView");
    FModel = new TPlayListModel(list, this);
    setModel(FModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a plain click toggles a row and leaves the other selected rows alone.
    setSelectionMode(QAbstractItemView::MultiSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);  // a long list is laid out at once
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    setWordWrap(false);
    // The pressed row is remembered even if the press switched it off, which is why
    // GetCurrentSelected checks that it is still selected.
    connect(this, &QTableView::pressed, this, [this](const QModelIndex& i) { FItemSelected = i.row(); });
}

void TPlayListView::OnPlayListChange() {
    FModel->Refresh();
}

// The number and duration columns are fixed and the title takes the rest, less 18 pixels: a
// viewport 500 wide leaves 500 - 50 - 110 - 18 = 322. The title never gets less than 40, even if
// the columns then overrun the view.
void TPlayListView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    setColumnWidth(0, 50);
    setColumnWidth(2, 110);
    setColumnWidth(1, std::max(viewport()->width() - 50 - 110 - 18, 40));
}

bool TPlayListView::IsSelected(int row) const {
    return selectionModel()->isRowSelected(row, QModelIndex());
}

// Rows outside the model's cached count are ignored, so after entries are added the model must be
// refreshed before the new rows can be selected.
void TPlayListView::SetSelected(int row, bool on) {
    if (row < 0 || row >= FModel->rowCount())
        return;
    selectionModel()->select(
        FModel->index(row, 0),
        (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
}

void TPlayListView::ClearSelection() {
    selectionModel()->clearSelection();
}

// The remembered row wins while it exists and is still selected; otherwise the topmost selected
// row is taken and becomes the remembered one. Returns -1 when nothing is selected.
int TPlayListView::GetCurrentSelected() {
    if (FItemSelected >= 0 && FItemSelected < FModel->rowCount() && IsSelected(FItemSelected))
        return FItemSelected;
    for (int i = 0; i < FModel->rowCount(); ++i) {
        if (IsSelected(i))
            return FItemSelected = i;
    }
    return -1;
}

// Takes the topmost selected row out of the selection and returns it, so repeated calls walk
// through the selected rows until -1. The remembered row is forgotten if it was the one taken.
int TPlayListView::GetNextSelected() {
    for (int i = 0; i < FModel->rowCount(); ++i) {
        if (IsSelected(i)) {
            SetSelected(i, false);
            if (FItemSelected == i)
                FItemSelected = -1;
            return i;
        }
    }
    return -1;
}

// Adds the row to the selection without clearing the others, so callers wanting a single row call
// ClearSelection first. A negative index means row 0, which aRemove and UpdateSelected can pass;
// an index past the end does nothing.
void TPlayListView::SelectItem(int idx) {
    if (FModel->rowCount() == 0 || idx >= FModel->rowCount())
        return;
    idx = std::max(idx, 0);
    SetSelected(idx, true);
    // NoUpdate moves only the current cell and leaves the selection as it is. PlClick reads this
    // current cell, so it has to follow the selected row.
    selectionModel()->setCurrentIndex(FModel->index(idx, 0), QItemSelectionModel::NoUpdate);
    FItemSelected = idx;
    viewport()->update();
}

void TPlayListView::InvertSelection() {
    for (int i = 0; i < FModel->rowCount(); ++i)
        SetSelected(i, !IsSelected(i));
}

// Moves each selected row up by one, unless row 0 is selected, in which case nothing moves. Going
// from the top keeps a block together: with rows 2 and 3 selected, 2 swaps with 1 first, then 3
// swaps with the now unselected 2, leaving 1 and 2 selected.
void TPlayListView::SelectionUp() {
    const int n = FModel->rowCount();
    if (n == 0 || IsSelected(0))
        return;
    for (int i = 1; i < n; ++i) {
        if (IsSelected(i)) {
            FList.SwapEntries(i, i - 1);
            SetSelected(i, false);
            SetSelected(i - 1, true);
        }
    }
    FModel->Refresh();
}

// The mirror of SelectionUp, stopped by a selected last row. It has to run from the bottom: with
// rows 1 and 2 of four selected, 2 goes to 3 before 1 goes to 2. Running from the top would carry
// the first row over its neighbours.
void TPlayListView::SelectionDown() {
    const int n = FModel->rowCount();
    if (n == 0 || IsSelected(n - 1))
        return;
    for (int i = n - 1; i >= 1; --i) {
        if (IsSelected(i - 1)) {
            FList.SwapEntries(i - 1, i);
            SetSelected(i - 1, false);
            SetSelected(i, true);
        }
    }
    FModel->Refresh();
}

int TPlayListView::FindFirst(const QString& key) {
    ClearSelection();
    // The key is kept in upper case because FindNext compares it with upper-cased titles, which
    // makes the search ignore case.
    FindKey = key.toUpper();
    const int found = FindNext();
    viewport()->update();
    return found;
}

// Selects and scrolls to the topmost entry whose Title contains the stored key. An empty key or no
// match leaves nothing selected and returns -1.
int TPlayListView::FindNext() {
    ClearSelection();
    if (FindKey.isEmpty())
        return -1;
    for (int i = 0; i < FList.Count(); ++i) {
        if (FList.GetEntryByIndex(i)->Title.toUpper().contains(FindKey)) {
            SelectItem(i);
            scrollTo(FModel->index(i, 0));
            return i;
        }
    }
    return -1;
}

// ---- window ----

TfrAdvPList::TfrAdvPList(TPlayList& list, TAdvPListHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window), FList(list), FHost(host) {
    setObjectName("frAdvPList");
    // Closing only hides the window; the object and its state stay for the next showing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(500, 406);
    setMinimumWidth(240);
    setAcceptDrops(true);
    // The order matters: the menus and toolbars take the actions made here, UpdateLang sets texts
    // on both actions and controls, and the last calls read and write widgets that MakeLayout
    // creates.
    MakeActions();
    MakeLayout();
    RestoreGeometry();
    UpdateLang();
    OnPlayListChange();
    SyncButtons();
    PlayView->setFocus();
}

TfrAdvPList::~TfrAdvPList() {
    // The host is still called here, so it must outlive the window. The size is written as a
    // point, width as x and height as y, the form in which RestoreGeometry reads a size.
    FHost.WritePref("PlayList.Pos", TSystemHelper::PointToStr(pos()));
    FHost.WritePref("PlayList.Size", TSystemHelper::PointToStr(QPoint(width(), height())));
}

QString TfrAdvPList::MS(const QString& key) const {
    return FList.Host().MS(key);
}

void TfrAdvPList::MakeActions() {
    // Wraps each command so that the table is refreshed and the host told after it, whether or not
    // the list changed. A return inside the command leaves only the command; both calls still
    // follow.
    auto act = [this](std::function<void()> run, bool checkable = false) {
        auto* a = new QAction(this);
        a->setCheckable(checkable);
        connect(a, &QAction::triggered, this, [this, run] {
            run();
            OnPlayListChange();
            FHost.ListChanged();
        });
        return a;
    };
    aAddFiles = act([this] { FHost.AddFiles(); });
    aAddFolder = act([this] { FHost.AddFolder(); });
    aExport = act([this] { FHost.SaveAs(); });
    aImport = act([this] { FHost.OpenFiles(); });
    aSortByTitle = act([this] { FList.SortByTitle(); });
    aSortByFileName = act([this] { FList.SortByFileName(); });
    aSortByFullPath = act([this] { FList.SortByFullPath(); });
    aShuffle = act([this] { FList.VisualShuffle(); });
    // Qt flips the check mark on the click, then OnPlayListChange sets it again from
    // isShuffleActivated, so the mark shows the real shuffle state.
    aShuffleOrder = act([this] { FList.Shuffle(); }, true);
    aReverse = act([this] { FList.Reverse(); });
    aClearAct = act([this] { aClear(); });
    aSelectAll = act([this] {
        for (int i = 0; i < FList.Count(); ++i)
            PlayView->SetSelected(i, true);
    });
    aSelectNone = act([this] { PlayView->ClearSelection(); });
    aSelectInvert = act([this] { PlayView->InvertSelection(); });
    aMoveUp = act([this] { PlayView->SelectionUp(); });
    aMoveDown = act([this] { PlayView->SelectionDown(); });
    aRemoveAct = act([this] { aRemove(); });
    aCropAct = act([this] { aCrop(); });
    aPlayAct = act([this] { aPlay(); });
    // One action for both directions: it pauses when playing and otherwise plays, and does nothing
    // to playback without a loaded file.
    aPause = act([this] {
        if (!FHost.FileLoaded())
            return;
        if (FHost.Playing())
            FHost.Pause();
        else
            FHost.Play();
        SyncButtons();
    });
    aStop = act([this] {
        FHost.Stop();
        SyncButtons();
    });
    aNext = act([this] { FHost.Next(); });
    aPrevious = act([this] { FHost.Prev(); });
    aMute = act([this] { FHost.ToggleMute(); }, true);
}

void TfrAdvPList::MakeLayout() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Menu = new QMenuBar(this);
    column->setMenuBar(Menu);
    // The menus start without a title; their object names are the text keys from which UpdateLang
    // fills the titles, so renaming one changes the text that is looked up.
    QMenu* pl = Menu->addMenu(QString());
    pl->setObjectName("AdvPL.PL");
    pl->addActions({aClearAct, aImport, aExport});
    QMenu* edit = Menu->addMenu(QString());
    edit->setObjectName("AdvPL.Edit");
    edit->addActions({aAddFiles, aAddFolder});
    edit->addSeparator();
    edit->addActions({aMoveUp, aMoveDown});
    edit->addSeparator();
    edit->addActions({aRemoveAct, aCropAct});
    QMenu* sel = Menu->addMenu(QString());
    sel->setObjectName("AdvPL.Sel");
    sel->addActions({aSelectAll, aSelectNone, aSelectInvert});
    QMenu* sort = Menu->addMenu(QString());
    sort->setObjectName("AdvPL.Srt");
    sort->addActions({aSortByFileName, aSortByFullPath, aSortByTitle});
    sort->addSeparator();
    sort->addActions({aShuffle, aShuffleOrder, aReverse});

    auto* top = new QToolBar(this);
    top->addActions(
        {aAddFiles, aAddFolder, aSortByTitle, aShuffleOrder, aSelectAll, aMoveUp, aMoveDown, aClearAct});
    column->addWidget(top);
    auto* posBar = new QToolBar(this);
    tbPos = new QSlider(Qt::Horizontal, posBar);
    // With an empty range the slider cannot be dragged anywhere until ShowTime sets a length.
    tbPos->setRange(0, 0);
    lblCurPos = new QLabel("   00:00:00", posBar);
    posBar->addWidget(tbPos);
    posBar->addWidget(lblCurPos);
    column->addWidget(posBar);
    auto* transport = new QToolBar(this);
    transport->addActions({aPrevious, aStop, aPlayAct, aPause, aNext, aMute});
    tbVol = new QSlider(Qt::Horizontal, transport);
    tbVol->setRange(0, 100);
    tbVol->setSingleStep(5);
    transport->addWidget(tbVol);
    column->addWidget(transport);

    PlayView = new TPlayListView(FList, this);
    column->addWidget(PlayView, 1);

    auto* bottom = new QWidget(this);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(2, 2, 2, 2);
    edtSearch = new QLineEdit(bottom);
    edtSearch->setObjectName("edtSearch");
    sbFind = new QToolButton(bottom);
    sbFind->setText("?");
    lbTotalDur = new QLabel("00:00:00+", bottom);
    QFont bold = lbTotalDur->font();
    bold.setBold(true);
    lbTotalDur->setFont(bold);
    row->addWidget(edtSearch, 1);
    row->addWidget(sbFind);
    row->addWidget(lbTotalDur);
    column->addWidget(bottom);

    // The search runs again on each change of the text, and clearing the field clears the
    // selection.
    connect(edtSearch, &QLineEdit::textChanged, this, [this](const QString& t) { PlayView->FindFirst(t); });
    connect(sbFind, &QToolButton::clicked, this, [this] {
        const int i = PlayView->GetNextSelected();
        if (i < 0)
            return;
        FList.SetPlayPos(i);
        aPlay();
    });
    connect(PlayView, &QTableView::clicked, this, [this] { PlClick(); });
    connect(PlayView, &QTableView::doubleClicked, this, [this] { PlDblClick(); });
    // sliderMoved comes only from the user's dragging, not from setValue, so the updates in
    // ShowTime and SetVolumeBar do not return to the host as seeks or volume changes.
    connect(tbPos, &QSlider::sliderMoved, this, [this](int v) { FHost.SeekTo(v); });
    connect(tbVol, &QSlider::sliderMoved, this, [this](int v) { FHost.SetVolume(v); });
    // Both filters on the list are needed: key presses arrive at the view itself, while context
    // menu events arrive at its viewport.
    PlayView->installEventFilter(this);
    PlayView->viewport()->installEventFilter(this);
    edtSearch->installEventFilter(this);
}

// A stored place off the main window's screen is brought back onto it.
void TfrAdvPList::RestoreGeometry() {
    const QString stored = FHost.KeptPos();
    // Without a stored place the stored size is not used either, and the constructor's default
    // size stays.
    if (stored.isEmpty())
        return;
    QPoint p = TSystemHelper::StrToPoint(stored);
    const QPoint size = TSystemHelper::StrToPoint(FHost.KeptSize());
    // A size too small to use, or one that could not be read as such, leaves the default; 240 is
    // also the window's minimum width.
    if (size.x() >= 240 && size.y() > 100)
        resize(size.x(), size.y());
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect r = screen->geometry();
        // Only the top left corner is tested, each axis by itself. On a screen spanning 0 to 1919,
        // a stored x of 2500 becomes 0 while a y within the screen is kept.
        if (p.x() < r.left() || p.x() > r.right())
            p.setX(r.left());
        if (p.y() < r.top() || p.y() > r.bottom())
            p.setY(r.top());
    }
    move(p);
}

void TfrAdvPList::UpdateLang() {
    setWindowTitle(MS("AdvPL"));
    const std::pair<QAction*, const char*> texts[] = {
        {aClearAct, "AdvPL.PL.Clear"},     {aImport, "AdvPL.PL.Load"},
        {aExport, "AdvPL.PL.Save"},        {aAddFiles, "AdvPL.Edit.AddF"},
        {aAddFolder, "AdvPL.Edit.AddD"},   {aMoveUp, "AdvPL.Edit.MU"},
        {aMoveDown, "AdvPL.Edit.MD"},      {aRemoveAct, "AdvPL.Edit.RS"},
        {aCropAct, "AdvPL.Edit.CropSel"},  {aSelectAll, "AdvPL.Sel.A"},
        {aSelectNone, "AdvPL.Sel.N"},      {aSelectInvert, "AdvPL.Sel.Inv"},
        {aSortByFileName, "AdvPL.Srt.FN"}, {aSortByFullPath, "AdvPL.Srt.FP"},
        {aSortByTitle, "AdvPL.Srt.T"},     {aShuffle, "AdvPL.Srt.VisShuf"},
        {aShuffleOrder, "AdvPL.Srt.Shuf"}, {aReverse, "AdvPL.Srt.Rev"},
        {aPrevious, "AdvPL.PB.Prev"},      {aStop, "AdvPL.PB.Stop"},
        {aPlayAct, "AdvPL.PB.Play"},       {aPause, "AdvPL.PB.Pause"},
        {aNext, "AdvPL.PB.Next"},          {aMute, "Command.405"}};
    for (const auto& [action, key] : texts)
        action->setText(MS(key));
    for (QMenu* menu : Menu->findChildren<QMenu*>())
        menu->setTitle(MS(menu->objectName()));
    tbVol->setToolTip(MS("Config.Mouse.AdditionalKeys.0"));
    sbFind->setToolTip(MS("AdvPList.sbFind.Hint"));
    // headerData reads entries 0 to 2 without checking the length, so there must be three
    // captions.
    PlayView->Model()->Captions = {"No", MS("Info.Title"), MS("Info.Duration")};
}

void TfrAdvPList::OnPlayListChange() {
    aShuffleOrder->setChecked(isShuffleActivated);
    lbTotalDur->setText(FList.Count() == 0
                            ? QStringLiteral("00:00:00+")
                            : TSystemHelper::FormatHNS("{H}:{M}:{S}", true, FList.GetTotalDuration()));
    // The view goes through its model's Refresh here, so the rows match the list before a caller
    // selects any of them.
    PlayView->OnPlayListChange();
}

void TfrAdvPList::SyncButtons() {
    aMute->setChecked(FHost.Muted());
    // The maximum is set before the value, since a slider cuts a value down to its current range.
    // It is at least 1, so the range is never empty.
    tbVol->setMaximum(std::max(FHost.VolumeMax(), 1));
    SetVolumeBar(FHost.Volume());
}

void TfrAdvPList::SetVolumeBar(int volume) {
    // While the user holds the slider, a reported volume must not pull it from under the mouse.
    if (!tbVol->isSliderDown())
        tbVol->setValue(volume);
}

// The slider is left alone while it is dragged, but the text still changes. Lengths are 64-bit and
// the slider takes an int, so 3000000000 is cut to 2147483647 and negative values become 0.
void TfrAdvPList::ShowTime(qint64 pos, qint64 dur, const QString& text) {
    if (!tbPos->isSliderDown()) {
        constexpr qint64 kMost = std::numeric_limits<int>::max();
        tbPos->setMaximum(int(std::clamp<qint64>(dur, 0, kMost)));
        tbPos->setValue(int(std::clamp<qint64>(pos, 0, kMost)));
    }
    lblCurPos->setText(text);
}

// Selects a single row, the host's grid selection or the playing entry. The refresh comes first
// because it may reset the selection and SelectItem checks against the model's count. A target of
// -1 selects row 0 but does not scroll.
void TfrAdvPList::UpdateSelected(bool useSelIdx) {
    PlayView->OnPlayListChange();  // the play mark moves
    PlayView->ClearSelection();
    const int target = useSelIdx ? FHost.GridSelIndex() : FList.GetPlayPos();
    PlayView->SelectItem(target);
    if (target >= 0 && target < FList.Count())
        PlayView->scrollTo(PlayView->Model()->index(target, 0));
    SyncButtons();
}

// Passes the current row to the host as its grid selection, which aPlay falls back on and
// UpdateSelected can read back.
void TfrAdvPList::PlClick() {
    const int current = PlayView->currentIndex().row();
    if (current >= 0 && current < FList.Count())
        FHost.SetGridSelIndex(current);
}

void TfrAdvPList::PlDblClick() {
    // A double click while the host is busy is dropped, not queued.
    if (FHost.Busy())
        return;
    const int current = PlayView->currentIndex().row();
    if (current < 0 || current >= FList.Count())
        return;
    FHost.PlayEntry(current);
    OnPlayListChange();
}

// An empty list asks for files instead. A paused file is resumed whatever row is selected;
// otherwise the selected row plays, or the host's grid selection if there is none. With neither,
// nothing starts.
void TfrAdvPList::aPlay() {
    if (FList.Count() == 0) {
        FHost.AddFiles();
        return;
    }
    int target = PlayView->GetCurrentSelected();
    if (target < 0)
        target = FHost.GridSelIndex();
    if (FHost.FileLoaded() && FHost.Paused()) {
        FHost.Play();
    } else if (target >= 0) {
        FHost.PlayEntry(target);
        // The selection shrinks to the row just started, so a later command does not act on other
        // rows that were selected before.
        PlayView->ClearSelection();
        PlayView->SelectItem(target);
    }
    SyncButtons();
}

void TfrAdvPList::aClear() {
    const int playing = FList.GetPlayPos();
    // The playing entry survives only if the setting asks for it, a file is loaded and the list
    // has a play position; otherwise the whole list is cleared.
    if (FList.Settings().NotDeletePlayFile && FHost.FileLoaded() && playing >= 0) {
        FList.UpdateBegin();
        // Running from the end keeps the row numbers still to be visited valid, including the
        // playing one: with five entries and row 2 playing, rows 4, 3, 1 and 0 are deleted in that
        // order.
        for (int i = FList.Count() - 1; i >= 0; --i)
            if (i != playing)
                FList.DeleteEntry(i);
        FList.UpdateEnd();
        FHost.ListChanged();
    } else {
        FList.Clear();
        FHost.ListChanged();
    }
}

// The playing entry stays when the setting keeps it; its row is returned, else -1.
int TfrAdvPList::RemoveSelected() {
    int kept = -1;
    if (FList.Count() == 0)
        return kept;
    // With AdvancedFolders on, the playing entry is removed like the others even if the setting
    // would keep it.
    const bool keepPlaying =
        FList.Settings().NotDeletePlayFile && FHost.FileLoaded() && !FList.Settings().AdvancedFolders;
    const int playing = FList.GetPlayPos();
    QList<int> rows;
    // The rows are gathered before the selection is cleared, highest first, so that each deletion
    // leaves the remaining numbers right: for rows 1 and 4, row 4 goes first and 1 still means the
    // same entry.
    for (int i = FList.Count() - 1; i >= 0; --i)
        if (PlayView->IsSelected(i))
            rows << i;
    PlayView->ClearSelection();
    FList.UpdateBegin();
    for (int i : rows) {
        if (keepPlaying && i == playing) {
            kept = i;
            continue;
        }
        FList.DeleteEntry(i);
    }
    FList.UpdateEnd();
    // Deleting rows above the kept entry moves it up, so its row is read again: kept at 3 with row
    // 1 also deleted, it now stands at 2.
    if (kept >= 0)
        kept = FList.GetPlayPos();
    // The model must know the new count before aRemove selects a row in it.
    OnPlayListChange();
    FHost.ListChanged();
    return kept;
}

// The remembered row is read first because RemoveSelected clears the selection. Afterwards the
// kept playing entry is selected, or else the row above: 5 gives 4, while 0 gives -1, which
// SelectItem turns into row 0.
void TfrAdvPList::aRemove() {
    const int remembered = PlayView->GetCurrentSelected();
    const int kept = RemoveSelected();
    PlayView->SelectItem(kept >= 0 ? kept : remembered - 1);
}

// Inverting first makes the unselected rows the ones to remove. The playing entry can stay even if
// it was not selected, by the same rule as in RemoveSelected.
void TfrAdvPList::aCrop() {
    PlayView->InvertSelection();
    RemoveSelected();
}

void TfrAdvPList::DropFiles(const QStringList& dropped) {
    FList.Host().Log("+TPlayListView.OnDropFiles");
    FList.Host().Log(QString(" Count: %1").arg(dropped.size()));
    // With ExtPrecise set, only playlists, video, audio and folders pass; without it all names go
    // on to the list.
    const bool precise = FList.Settings().ExtPrecise;
    QStringList names;
    for (const QString& name : dropped) {
        if (!precise) {
            names << name;
            continue;
        }
        const QV_FILETYPE t = FList.GetFT(name, false);
        if (t == FT_PLAYLIST || t == FT_VIDEO || t == FT_AUDIO || qv::LocalIsDir(name))
            names << name;
    }
    if (!names.isEmpty()) {
        // The last name decides for the whole drop: if it is a subtitle and a file is loaded,
        // nothing is added to the list, and the subtitle is loaded only if that file has video.
        if (FList.IsSubtitle(names.last()) && FHost.FileLoaded()) {
            if (FHost.LoadedHasVideo())
                FHost.LoadSubtitles(names.last());
            OnPlayListChange();
        } else {
            AddDropped(names);
        }
    }
    FList.Host().Log("-TPlayListView.OnDropFiles");
}

// While another list comes in, the dropped files wait for it and go after its rest.
void TfrAdvPList::AddDropped(const QStringList& names) {
    // The callback may run after the window is gone, so it holds a guarded pointer, which turns
    // null then, instead of this.
    const QPointer<TfrAdvPList> self(this);
    FList.AddWhenListIn(
        [self, names] {
            if (!self)
                return;
            // Emptiness is checked when the names are really added, not when they were dropped: a
            // list that filled up during the wait does not start playing the dropped file.
            const bool wasEmpty = self->FList.Count() == 0;
            const int first = self->FList.AddList(&names, -1, QString(), false);
            if (wasEmpty && first >= 0)
                self->FHost.PlayEntry(first);
            self->OnPlayListChange();
        },
        names);
}

void TfrAdvPList::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrAdvPList::dropEvent(QDropEvent* event) {
    QStringList names;
    // Links that are not local files are left out; the drop is accepted even if no name remains.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            names << qv::FileNameFromUrl(url);
    DropFiles(names);
    event->acceptProposedAction();
}

void TfrAdvPList::keyPressEvent(QKeyEvent* event) {
    // Covers Escape when the focus is on another control; the list and the search field handle it
    // in eventFilter.
    if (event->key() == Qt::Key_Escape) {
        FHost.ToggleWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Handles a key pressed in the list; true keeps it from the table's own handling. Up and Down
// without modifiers move a single selection, and other keys except Escape go to the host, whose
// answer decides whether the table sees them.
bool TfrAdvPList::ListKey(QKeyEvent* event) {
    const int n = FList.Count();
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        event->modifiers() == Qt::NoModifier) {
        int current = PlayView->GetCurrentSelected();
        // The row is read before the selection is cleared. With nothing selected either key goes
        // to row 0; at the ends the clamp holds it, so Down on row 4 of five gives 5 and then 4
        // again.
        current = current < 0 ? 0 : current + (event->key() == Qt::Key_Up ? -1 : 1);
        PlayView->ClearSelection();
        if (n > 0) {
            current = std::clamp(current, 0, n - 1);
            PlayView->SelectItem(current);
            PlayView->scrollTo(PlayView->Model()->index(current, 0));
        }
        // Tells the host about the new row just as a click would.
        PlClick();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        FHost.ToggleWindow();
        return true;
    }
    return FHost.RunKeyCommand(event->key(), event->modifiers());
}

bool TfrAdvPList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == PlayView)
            return ListKey(key);
        if (watched == edtSearch) {
            // Enter plays the row the search has selected. The key is consumed even without a
            // match, so it goes no further.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                const int current = PlayView->GetCurrentSelected();
                if (current >= 0)
                    FHost.PlayEntry(current);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                FHost.ToggleWindow();
                return true;
            }
        }
    }
    // The host shows its own menu at the screen position, in place of Qt's handling.
    if (event->type() == QEvent::ContextMenu && watched == PlayView->viewport()) {
        FHost.ContextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
