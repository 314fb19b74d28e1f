/*
 * Runs the play history dialog: a worker reads the records, a table shows them filtered and
 * sorted, and commands act on the chosen ones. LoadInfo() is the centre: it either starts a read
 * that ends in ReadDone(), or filters the kept FRecords at once, and ShowRows() then fills the
 * model. Commands that alter records queue an Edit() and then start a new read. Row pointers from
 * Current() and SelectedRows() must not be kept across a change of rows; a record's hash is what
 * finds it again. Activate() has to run before there is anything to see.
 */
#include "mediainfo/History.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "core/CorePrefs.h"
#include "core/SettingsSnapshot.h"
#include "foundation/DialogRows.h"
#include "foundation/FileNameBytes.h"
#include "mediainfo/HistoryDet.h"
#include "mediainfo/HistorySettings.h"
#include "mediainfo/uAutoSeek.h"
#include "playlist/RenameFile.h"

namespace qv {

namespace {

// Both key arrays are indexed by column number minus one. Relabel() fills Titles in this order, so
// Titles[column - 1] is a column's heading, and a column that is added or moved has to change in
// both arrays alike.
constexpr const char* kTitleKeys[12] = {"History.ColN",     "History.ColRazdel",   "History.ColFName",
                                        "History.ColPrim",  "History.ColEndPlay1", "History.ColEndPlay2",
                                        "History.ColProsm", "History.ColDur",      "History.ColSize",
                                        "History.ColCount", "History.ColExt",      "History.ColFPatch"};
constexpr const char* kWidthKeys[12] = {
    "History.Columns.ColN",     "History.Columns.ColRazdel",   "History.Columns.ColFName",
    "History.Columns.ColPrim",  "History.Columns.ColEndPlay1", "History.Columns.ColEndPlay2",
    "History.Columns.ColProsm", "History.Columns.ColDur",      "History.Columns.ColSize",
    "History.Columns.ColCount", "History.Columns.ColExt",      "History.Columns.ColFPatch"};

}  // namespace

// Only the widgets and the stored filter and sort state are set up here. Texts, colours, column
// widths and records come with Activate().
TfrmHistory::TfrmHistory(THistoryHost& host, QWidget* parent) : QDialog(parent), Host(host) {
    setObjectName("frmHistory");
    setMinimumSize(500, 200);
    BuildForm();
    ReadSettings();
}

TfrmHistory::~TfrmHistory() = default;

void TfrmHistory::BuildForm() {
    auto* top = new QHBoxLayout;
    cbTypFilter = new QComboBox(this);
    cbTypFilter->setMaxVisibleItems(15);
    EFiltr = new QLineEdit(this);
    EFiltr->setClearButtonEnabled(true);
    BFilter = new QPushButton(this);
    BSetings = new QPushButton(this);
    BAdd = new QPushButton(this);
    BDel = new QPushButton(this);
    BFirst = new QPushButton(QStringLiteral("\u21E4"), this);
    BLast = new QPushButton(QStringLiteral("\u21E5"), this);
    top->addWidget(cbTypFilter, 2);
    top->addWidget(EFiltr, 3);
    for (QPushButton* b : {BFilter, BSetings, BAdd, BDel, BFirst, BLast}) {
        // Otherwise Enter in the filter field would also press a button, since QDialog gives that
        // key to an auto-default one.
        b->setAutoDefault(false);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        top->addWidget(b);
    }
    FModel = new THistoryModel(this);
    // An edited note is written by the worker under the record's hash, so the table does not wait
    // for the file.
    FModel->StoreNote = [this](const QString& hash, const QString& note) { SetValue({hash}, "prim", note); };
    SG = new QTableView(this);
    SG->setObjectName("SG");
    // The model has to be set before the columns are hidden, as the header has no sections until
    // then. It also gives the view a new selection model, so the currentRowChanged connection
    // below must come later.
    SG->setModel(FModel);
    // Cells are selected, so that the cursor's row and the selected cells show in their own colours.
    SG->setSelectionBehavior(QAbstractItemView::SelectItems);
    SG->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SG->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
    SG->verticalHeader()->hide();
    SG->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SG->horizontalHeader()->setSectionsClickable(true);
    SG->horizontalHeader()->setHighlightSections(false);
    SG->setWordWrap(false);
    SG->setColumnHidden(hcMarker, true);
    SG->setColumnHidden(hcHash, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(SG, 1);

    connect(SG->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmHistory::SortByColumn);
    connect(SG, &QTableView::doubleClicked, this, &TfrmHistory::DoubleClicked);
    connect(SG->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The model needs the cursor's row to colour it; -1 stands for no row.
                FModel->SetCurrentRow(current.isValid() ? current.row() : -1);
                UpdateCaption();
            });
    connect(BFilter, &QPushButton::clicked, this, &TfrmHistory::ApplyFilter);
    connect(EFiltr, &QLineEdit::returnPressed, this, &TfrmHistory::ApplyFilter);
    // textEdited is sent for typing but not for setText() or clear(), so ShowFilterText() can swap
    // the field's text without writing it into a filter. Typing only stores the text; the rows
    // change on Enter or with the filter button. The clamp covers an empty box, whose index is -1.
    connect(EFiltr, &QLineEdit::textEdited, this, [this](const QString& text) {
        Filters.Text[std::clamp(cbTypFilter->currentIndex(), 0, kHistoryFilters - 1)] = text;
    });
    connect(cbTypFilter, &QComboBox::currentIndexChanged, this, [this] { ShowFilterText(); });
    connect(BAdd, &QPushButton::clicked, this, &TfrmHistory::N_In_PL);
    connect(BDel, &QPushButton::clicked, this, &TfrmHistory::NDelete);
    connect(BSetings, &QPushButton::clicked, this, &TfrmHistory::ShowSettings);
    connect(BFirst, &QPushButton::clicked, this, [this] { MakeRowCurrent(0); });
    connect(BLast, &QPushButton::clicked, this, [this] { MakeRowCurrent(FModel->rowCount() - 1); });
    // The menu is built at the moment it is asked for, so its checks and enabled entries show the
    // current state.
    const auto popup = [this](QPushButton* b, QMenu* (TfrmHistory::*menu)()) {
        connect(b, &QPushButton::customContextMenuRequested, this,
                [this, b, menu](const QPoint& at) { (this->*menu)()->popup(b->mapToGlobal(at)); });
    };
    popup(BAdd, &TfrmHistory::AddMenu);
    popup(BDel, &TfrmHistory::DeleteMenu);
    popup(BFilter, &TfrmHistory::CategoryMenu);
    popup(BSetings, &TfrmHistory::ColumnMenu);
    for (QWidget* w : std::initializer_list<QWidget*>{cbTypFilter, EFiltr}) {
        // Replaces the line edit's own copy and paste menu with the filter switches.
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { FilterSwitchMenu()->popup(w->mapToGlobal(at)); });
    }
}

// The members are working copies. SaveState() writes them back except AskSort, which
// SortByColumn() stores. The constructor reads them and Activate() does not, so activating again
// keeps the filters and the sort in use.
void TfrmHistory::ReadSettings() {
    const TSettingsSnapshot& st = Host.Snapshot();
    Filters.Enable = st.stHistoryFilterEnable;
    for (int k = 0; k < kHistoryFilters; ++k)
        Filters.Text[k] = st.stHistoryFilterText[k];
    SortTyp = st.stSortTyp;
    AskSort = st.stHistoryAskSort;
    ColumnsVisible = st.stHistoryColumnsVisible;
}

// Copies what reading and filtering need into one value, so that the worker can run without Host.
// Categories count from 1 in Host and from 0 in the arrays: category 3 lands in FilterDir[2] and
// RazdelText[2].
THistoryTableSettings TfrmHistory::TableSettings() const {
    const TSettingsSnapshot& st = Host.Snapshot();
    THistoryTableSettings s;
    s.HistoryPath = Host.HistoryPath();
    s.MaxDay = st.stHistoryMaxDay;
    s.DefaultInPLComent = st.stDefaultInPLComent;
    s.ProsmType = st.stHistoryProsmType;
    for (int k = 1; k <= 7; ++k) {
        s.FilterDir[k - 1] = Host.CategoryFilter(k);
        s.RazdelText[k - 1] = Host.CategoryName(k);
    }
    s.Today = QDate::currentDate();
    return s;
}

void TfrmHistory::Relabel() {
    Titles.clear();
    for (const char* key : kTitleKeys)
        Titles << Host.MS(QLatin1String(key));
    FModel->SetTitles(Titles);
    // Without the blocker, refilling the box would run ShowFilterText() while the list is half
    // built. The earlier choice is kept; on the first call it is -1 and becomes entry 0.
    const QSignalBlocker block(cbTypFilter);
    const int chosen = cbTypFilter->currentIndex();
    cbTypFilter->clear();
    // Maps each filter to the column whose heading names it. Filters 2 to 11 come in pairs over
    // one column, the even one marked " >" and the odd one " <": filters 8 and 9 both carry the
    // title of hcSize.
    const int columns[kHistoryFilters] = {hcName, hcPrim, hcDate, hcDate,  hcProsm, hcProsm, hcDur,
                                          hcDur,  hcSize, hcSize, hcCount, hcCount, hcExt,   hcFolder};
    for (int k = 0; k < kHistoryFilters; ++k) {
        QString item = Titles[columns[k] - 1];
        if (k >= 2 && k <= 11)
            item += k % 2 == 0 ? " >" : " <";
        cbTypFilter->addItem(item);
    }
    cbTypFilter->setCurrentIndex(std::max(chosen, 0));
    BFilter->setText(Host.MS("History.BFilter"));
    BFilter->setToolTip(Host.MS("History.BFilter.Hint"));
    BSetings->setText(Host.MS("History.Settings"));
    BSetings->setToolTip(Host.MS("History.Settings.caption"));
    BAdd->setText(Host.MS("History.Add"));
    BAdd->setToolTip(Host.MS("History.NInPL"));
    BDel->setText(Host.MS("History.Del"));
    BDel->setToolTip(Host.MS("History.Del.Hint"));
    BFirst->setToolTip(Host.MS("History.BFirst.Hint"));
    BLast->setToolTip(Host.MS("History.BLast.Hint"));
}

// May be called again, as ShowSettings() does: texts, colours, font and records are refreshed each
// time, while column widths and the window's place are applied only on the first run. Relabel()
// has to come first because it fills the filter box, and choosing an entry in an empty box has no
// effect.
void TfrmHistory::Activate() {
    Relabel();
    ReadColours();
    FModel->Today = QDate::currentDate();
    const TSettingsSnapshot& st = Host.Snapshot();
    QFont font = SG->font();
    font.setPointSize(st.stHistoryFontSize);
    font.setBold(st.stHistoryFontBold);
    SG->setFont(font);
    // The row height follows the font: 10 points give 24 pixels.
    SG->verticalHeader()->setDefaultSectionSize(font.pointSize() * 2 + 4);
    cbTypFilter->setCurrentIndex(st.stHistoryTypFilter);
    // Called directly because the box sends no signal when the stored filter is the one already
    // chosen.
    ShowFilterText();
    if (!zapusk) {
        zapusk = true;
        for (int k = 1; k <= 12; ++k) {
            // A stored -1 marks a hidden column, which stays hidden even if its ColumnsVisible
            // digit is '1'. A 0 leaves the width already in masCol, except for column 1, which
            // gets 50. masCol keeps the width for a later showing.
            int width = st.stHistoryColWidth[k - 1];
            if (k == 1 && width == 0)
                width = 50;
            if (width > 0)
                masCol[k - 1] = width;
            SG->setColumnWidth(k, masCol[k - 1]);
            SetColumnShown(k, ColumnsVisible[k - 1] == '1' && width != -1);
        }
        setGeometry(st.stHistoryLeft, st.stHistoryTop, st.stHistoryWidth, st.stHistoryHeight);
    }
    // These steps wait for the read, as the rows are not there before it. Sorted ascending by
    // date, the latest record is the last row and gets the cursor; the record of the file being
    // played, if it is listed, then takes it over.
    LoadInfo(SortTyp, true, [this] {
        if (AskSort && SortTyp == hcDate)
            MakeRowCurrent(FModel->rowCount() - 1);
        if (!Host.PlayingHash().isEmpty())
            SelectHash(Host.PlayingHash());
    });
    UpdateCaption();
    SG->setFocus();  // the arrow keys move the table's cursor, not the filter choice
}

// What a worker read: the records, the rows of the filters and sort it was given, and its log lines
// (the host's log belongs to the interface thread).
struct TfrmHistory::TRead {
    QVector<MyR> Records, Rows;
    QStringList Log;
};

// Shows the history sorted by typSort. Without reread the rows are made from FRecords at once, and
// "then" is called before this returns. With reread the call returns while the worker is still
// reading, and "then" runs from ReadDone(), so a caller that needs the new rows must put that work
// into "then".
void TfrmHistory::LoadInfo(int typSort, bool reread, std::function<void()> then) {
    const THistoryTableSettings s = TableSettings();
    if (!reread) {
        // Tells a read still under way that its filters or sort are out of date. If the read began
        // at stamp 4 and a filter click makes it 5, ReadDone(4) sees the difference and filters
        // its records anew instead of showing the rows it brought.
        ++FFilterStamp;
        ShowRows(
            FilterHistory(FRecords, Filters, s, typSort, AskSort, [this](const QString& l) { Host.Log(l); }),
            typSort);
        if (then)
            then();
        return;
    }
    // An older read can therefore not overwrite a newer one, but its "then" is not called either.
    delete FRead;  // its rows are dropped; the worker ends on its own
    FRead = new QFutureWatcher<TRead>(this);
    connect(FRead, &QFutureWatcherBase::finished, this,
            [this, stamp = FFilterStamp, typSort, then] { ReadDone(stamp, typSort, then); });
    // The lambda holds copies of the settings, filters and sort and does not capture this, so the
    // user may change them, or the dialog may go away, while it runs.
    FRead->setFuture(QtConcurrent::run(&HistoryFilesQueue(), [s, filters = Filters, typSort, asc = AskSort] {
        TRead read;
        const auto log = [&read](const QString& line) { read.Log << line; };
        read.Records = LoadHistoryRecords(s, log);
        read.Rows = FilterHistory(read.Records, filters, s, typSort, asc, log);
        return read;
    }));
    SG->viewport()->setCursor(Qt::BusyCursor);
}

// Runs the edit on the same queue as the reads, with a watcher of its own so that several edits
// can be pending. Log lines are collected on the worker and passed to Host.Log() on the interface
// thread once it ends. The edit must hold what it needs by value, as the callers do with path and
// hashes.
void TfrmHistory::Edit(const std::function<void(const THistoryLog&)>& edit) {
    auto* done = new QFutureWatcher<QStringList>(this);
    connect(done, &QFutureWatcherBase::finished, this, [this, done] {
        for (const QString& line : done->result())
            Host.Log(line);
        done->deleteLater();
    });
    done->setFuture(QtConcurrent::run(&HistoryFilesQueue(), [edit] {
        QStringList lines;
        edit([&lines](const QString& line) { lines << line; });
        return lines;
    }));
}

void TfrmHistory::ReadDone(int filterStamp, int typSort, const std::function<void()>& then) {
    TRead read = FRead->result();
    // deleteLater() is needed because this runs inside the watcher's own signal. FRead is cleared
    // before anything below can call LoadInfo(), which would delete the same watcher again.
    FRead->deleteLater();
    FRead = nullptr;
    SG->viewport()->unsetCursor();
    for (const QString& line : std::as_const(read.Log))
        Host.Log(line);
    // The records are kept even when the rows that came with them are out of date, because the
    // else branch filters from FRecords.
    FRecords = std::move(read.Records);
    if (filterStamp == FFilterStamp)
        ShowRows(std::move(read.Rows), typSort);
    else  // the filters or the sort changed while the files were read
        LoadInfo(SortTyp, false);
    // Comes after the rows are in the model, since the callbacks look up hashes and row numbers
    // there.
    if (then)
        then();
    emit Loaded();
}

void TfrmHistory::ShowRows(QVector<MyR> rows, int typSort) {
    FModel->SetRows(std::move(rows));
    // Remembering the column lets a click on the heading already sorted by turn the direction
    // round, also when the sort came from the settings.
    if (typSort >= 1 && typSort <= 12 && typSort != hcTime)
        PredKolHistor = typSort;
    // Column 1 and hcTime show no sort mark; -1 stands for none.
    FModel->SetSortMark(typSort == 1 || typSort == hcTime ? -1 : typSort, AskSort);
    SortTyp = typSort;
    QPalette p = cbTypFilter->palette();
    // Red tells that some filter is active, even while the box shows the entry of another one.
    // Both text roles are set because it depends on the style which one a combo box is painted
    // with.
    p.setColor(QPalette::Text, Filters.AnyActive() ? Qt::red : palette().color(QPalette::Text));
    p.setColor(QPalette::ButtonText, p.color(QPalette::Text));
    cbTypFilter->setPalette(p);
    UpdateCaption();
}

// A hash that is not among the rows, for instance because a filter holds its record back, leaves
// the cursor where it is.
void TfrmHistory::SelectHash(const QString& hash) {
    const QVector<MyR>& rows = FModel->Rows();
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].fHash == hash) {
            MakeRowCurrent(r);
            return;
        }
    }
}

// The colour rules and colours of the table, from the preferences.
void TfrmHistory::ReadColours() {
    const TSettingsSnapshot& st = Host.Snapshot();
    THistoryColours& c = FModel->Colours;
    c.Enabled = st.stHistoryColors;
    c.ChekFileExist = st.stChekFileExist;
    c.ProsmType = st.stHistoryProsmType;
    // These copies run over the full length of the settings' arrays, so the arrays in
    // THistoryColours must be at least as long.
    std::copy(std::begin(st.stHistoryCategoryColor), std::end(st.stHistoryCategoryColor), c.Category.begin());
    std::copy(std::begin(st.stHistoryLastDays), std::end(st.stHistoryLastDays), c.LastDays.begin());
    std::copy(std::begin(st.stHistoryDaysColor), std::end(st.stHistoryDaysColor), c.DaysColor.begin());
    c.DurMinViewColor = st.stHistoryDurMinViewColor;
    c.DeleteFileFontColor = st.stHistoryDeletedColor;
    c.DeleteFileBrushColor = st.stHistoryDeletedBrush;
    c.CursorColorAll = st.stHistoryCursorColorAll;
    c.CursorColorSelect = st.stHistoryCursorColorSelect;
    c.GridColor = st.stHistoryGridColor;
    c.GridFontColor = st.stHistoryGridFontColor;
    ApplyGridColours();
}

// The row becomes the cursor's, in the cursor's column (the name when there is none), and that cell
// the selection.
void TfrmHistory::MakeRowCurrent(int row) {
    // Callers may pass the result of plain arithmetic: on an empty table the last-row button asks
    // for row -1, and nothing happens.
    if (row < 0 || row >= FModel->rowCount())
        return;
    const int column = SG->currentIndex().isValid() ? SG->currentIndex().column() : int(hcName);
    const QModelIndex cell = FModel->index(row, column);
    SG->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    SG->scrollTo(cell);
}

// The table's ground and text (the system's for -1); the selected cells white on their colour, or on
// black while the colour rules are off.
void TfrmHistory::ApplyGridColours() {
    const THistoryColours& c = FModel->Colours;
    // Starting from the dialog's palette rather than the table's brings the system colours back
    // when a setting returns to -1.
    QPalette p = palette();
    if (c.GridColor != -1)
        p.setColor(QPalette::Base, ColorFromRef(quint32(c.GridColor)));
    if (c.GridFontColor != -1)
        p.setColor(QPalette::Text, ColorFromRef(quint32(c.GridFontColor)));
    const QColor selected = c.Enabled ? ColorFromRef(quint32(c.CursorColorSelect)) : QColor(Qt::black);
    // The inactive group is set as well, so the selection keeps its colours while another window
    // is active.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, selected);
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    SG->setPalette(p);
    SG->viewport()->update();
}

// Reads the files again and puts the cursor back on the same record. The hash is copied first
// because the record pointer does not outlive the change of rows.
void TfrmHistory::ReloadInfo() {
    const MyR* current = Current();
    const QString hash = current ? current->fHash : QString();
    LoadInfo(SortTyp, true, [this, hash] {
        if (!hash.isEmpty())
            SelectHash(hash);
    });
}

void TfrmHistory::ApplyFilter() {
    LoadInfo(SortTyp, false);
}

void TfrmHistory::ShowFilterText() {
    const int k = std::clamp(cbTypFilter->currentIndex(), 0, kHistoryFilters - 1);
    EFiltr->setText(Filters.Text[k]);
    QPalette p = EFiltr->palette();
    // Grey means that the filter is switched off; its text is kept and can still be edited.
    p.setColor(QPalette::Text, Filters.Enable[k] == '1' ? palette().color(QPalette::Text) : QColor(Qt::gray));
    EFiltr->setPalette(p);
}

void TfrmHistory::UpdateCaption() {
    // Rows are numbered from 1 in the caption, and 0 means that there is no current row.
    const int current = SG->currentIndex().isValid() ? SG->currentIndex().row() + 1 : 0;
    setWindowTitle(Host.MS("Command.059") + " (" + Host.MS("History.Record") + " " +
                   QString::number(current) + " " + Host.MS("History.In") + " " +
                   QString::number(FModel->rowCount()) + ")");
}

void TfrmHistory::SortByColumn(int column) {
    if (FModel->rowCount() == 0)
        return;
    const MyR* current = Current();
    const QString hash = current ? current->fHash : QString();
    // A click on the column last used turns the direction round, and another column starts
    // ascending. With hcSize sorted ascending, a click on hcSize gives descending, and a click on
    // hcName after that is ascending again.
    AskSort = column == PredKolHistor ? !AskSort : true;
    StoreSetting(Host.Prefs(), "History.AskSort", Host.Snapshot().stHistoryAskSort, AskSort);
    PredKolHistor = column;
    if (column != hcTime && column >= 1 && column <= 12)
        LoadInfo(column, false);
    // LoadInfo() without a read has already replaced the rows, so the record can be looked up
    // right away.
    if (!hash.isEmpty())
        SelectHash(hash);
}

void TfrmHistory::SetColumnShown(int column, bool shown) {
    if (column < 1 || column > 12)
        return;
    // The width is noted before hiding because a hidden column reports 0. The test for a width
    // above 0 keeps such a value out of masCol, from which the column is restored.
    if (!shown && !SG->isColumnHidden(column) && SG->columnWidth(column) > 0)
        masCol[column - 1] = SG->columnWidth(column);
    SG->setColumnHidden(column, !shown);
    if (shown)
        SG->setColumnWidth(column, masCol[column - 1]);
    ColumnsVisible[column - 1] = shown ? '1' : '0';
}

const MyR* TfrmHistory::Current() const {
    return SG->currentIndex().isValid() ? FModel->Row(SG->currentIndex().row()) : nullptr;
}

// With fewer than two rows selected the answer is the cursor's row, so commands also work when no
// cell is selected; the list is empty only without a current row. A row can lie in more than one
// selection range, and "seen" keeps it from being listed twice.
QList<const MyR*> TfrmHistory::SelectedRows() const {
    QList<const MyR*> rows;
    QSet<int> seen;
    for (const QItemSelectionRange& range : SG->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (const MyR* r = FModel->Row(row); r && !seen.contains(row)) {
                seen.insert(row);
                rows << r;
            }
    // Orders the pointers by address, that is by the records' place in memory and not by the order
    // of the ranges.
    std::sort(rows.begin(), rows.end());
    if (rows.size() <= 1) {
        rows.clear();
        if (const MyR* r = Current())
            rows << r;
    }
    return rows;
}

QSet<QString> TfrmHistory::SelectedHashes() const {
    QSet<QString> hashes;
    for (const MyR* r : SelectedRows())
        if (!r->fHash.isEmpty())
            hashes.insert(r->fHash);
    return hashes;
}

// ---- Record commands ----

void TfrmHistory::N_In_PL() {
    if (Host.PlaylistEmpty())
        return;
    // The setting counts categories from 0 and the records from 1, so a setting of 0 means
    // category 1.
    const int category = Host.Snapshot().stDefaultInPLComent + 1;
    // Path, media and time are taken now, on the interface thread, so the records carry the moment
    // of the command and not that of the worker's turn. A negative result means failure and is
    // only logged.
    Edit([path = Host.HistoryPath(), media = Host.SelectedPlaylistMedia(), category,
          now = QDateTime::currentDateTime()](const THistoryLog& log) {
        if (AddHistoryRecords(path, media, category, now) < 0)
            log("History: cannot add the records");
    });
    LoadInfo(SortTyp);
}

void TfrmHistory::N_ToPL() {
    QStringList paths;
    for (const MyR* r : SelectedRows())
        paths << FullName(*r);
    if (!paths.isEmpty())
        Host.AddToPlaylist(paths);
}

void TfrmHistory::NPlayFile() {
    const MyR* r = Current();
    if (!r || !LocalIsFile(FullName(*r)))
        return;
    Host.PlayFile(FullName(*r));
    if (Host.AdvDirShown())
        Host.ShowInAdvDir(FullName(*r));
}

void TfrmHistory::NSeek() {
    const MyR* r = Current();
    if (!r || !LocalIsFile(FullName(*r)))
        return;
    const qint64 pos = r->PlayPos;
    const QString file = FullName(*r);
    // A file that is already loaded is only moved to the stored place, not opened again. With a
    // position of 0 the open gets a default start, and a loaded file is left where it is.
    if (Host.LoadedFileName() != file) {
        // The place goes with the open: it is applied once the file has opened, before it plays.
        TOpenStart start = pos > 0 ? HistoryStart(pos) : TOpenStart();
        start.File = file;
        Host.PlayFile(file, std::move(start));
    } else if (pos > 0) {
        Host.SeekTo(SeekTarget(pos, Host.Duration()));
    }
    if (Host.AdvDirShown())
        Host.ShowInAdvDir(file);
}

void TfrmHistory::NSelectPatchAdvDir() {
    const MyR* r = Current();
    if (!r || !QFileInfo(r->fpatch).isDir())
        return;
    // When the file is gone its folder is shown instead; when the folder is gone too, the test
    // above has already ended the command.
    const QString target = LocalIsFile(FullName(*r)) ? FullName(*r) : r->fpatch;
    if (Host.AdvDirShown())
        Host.ShowInAdvDir(target);
    else
        Host.ShowInFolder(target);
}

void TfrmHistory::NShowWinPatch() {
    const MyR* r = Current();
    if (!r || !QFileInfo(r->fpatch).isDir())
        return;
    // Goes to the folder window whether or not the AdvDir panel is shown, unlike
    // NSelectPatchAdvDir().
    Host.ShowInFolder(LocalExists(FullName(*r)) ? FullName(*r) : r->fpatch);
}

void TfrmHistory::NDetHistory() {
    const MyR* r = Current();
    if (!r || r->kol <= 0)
        return;
    // The detail dialog is made on first use and then reused, so Fill() runs before each showing.
    // open() returns at once, without waiting for the dialog to be closed.
    if (!frmHistoryDet)
        frmHistoryDet = new TfrmHistoryDet(Host, this);
    frmHistoryDet->Fill(*r, SG->font());
    frmHistoryDet->open();
}

void TfrmHistory::NDelete() {
    const QSet<QString> hashes = SelectedHashes();
    if (hashes.isEmpty())
        return;
    // The row number is kept instead of the hash, because the erased record cannot be found again
    // after the reload.
    const int row = SG->currentIndex().row();
    Erase(hashes);
    LoadInfo(SortTyp, true, [this, row] { MakeRowCurrent(std::clamp(row, 0, FModel->rowCount() - 1)); });
}

void TfrmHistory::Erase(const QSet<QString>& hashes) {
    Edit([path = Host.HistoryPath(), hashes](const THistoryLog& log) {
        if (!EraseHistoryRecords(path, hashes))
            log("History: cannot delete the records");
    });
}

// Hands one key and value for a set of records to the worker. The table is not changed here, so
// callers that need the new value on screen read again afterwards.
void TfrmHistory::SetValue(const QSet<QString>& hashes, const QString& key, const QString& value) {
    Edit([path = Host.HistoryPath(), hashes, key, value](const THistoryLog& log) {
        if (!SetHistoryValue(path, hashes, key, value))
            log("History: cannot store " + key);
    });
}

void TfrmHistory::NDeleteAll() {
    if (!Host.Ask(Host.MS("History.NDeleteAll"), QStringLiteral("Qorvane")))
        return;
    QSet<QString> hashes;
    // The model holds only what the filters let through, so records held back by a filter are not
    // erased. The hashes are gathered after the question and so match the rows listed once it is
    // answered.
    for (const MyR& r : FModel->Rows())
        hashes.insert(r.fHash);
    Erase(hashes);
    LoadInfo(SortTyp);
}

void TfrmHistory::NDelRecDelFile() {
    QSet<QString> hashes;
    // Only records are erased here, no files. Rows() limits the check to the filtered list, and
    // each row's file is looked up on the calling thread before the edit is queued.
    for (const MyR& r : FModel->Rows())
        if (!LocalIsFile(FullName(r)))
            hashes.insert(r.fHash);
    if (hashes.isEmpty())
        return;
    Erase(hashes);
    LoadInfo(SortTyp);
}

void TfrmHistory::N_DeleteFile() {
    const MyR* r = Current();
    if (!r || !LocalIsFile(FullName(*r)))
        return;
    if (!Host.Ask(Host.MS("History.N_DeleteFile"), Host.MS("HiddenSet.warning")))
        return;
    const QString name = FullName(*r);
    // Only the file goes; its record stays in the history, and a failed removal is just logged.
    if (!QFile::remove(name))
        Host.Log("History: cannot delete " + name);
    ReloadInfo();
}

void TfrmHistory::MoveToCategory(int k) {
    const QSet<QString> hashes = SelectedHashes();
    if (hashes.isEmpty() || k < 1 || k > 7)
        return;
    // The category is stored as its number in text form, "1" to "7"; the test above keeps other
    // numbers out of the records.
    SetValue(hashes, "Razdel", QString::number(k));
    ReloadInfo();
}

void TfrmHistory::NRename() {
    const MyR* r = Current();
    if (!r || !LocalIsFile(FullName(*r)))
        return;
    TfrmRename dialog(
        0, false, [this](const QString& key) { return Host.MS(key); }, this);
    dialog.lblIn->setText(FullName(*r));
    dialog.edtOut->setText(r->fName);
    // The overload asks for Current() again, because a read that ends while the dialog is open
    // replaces the rows and with them r.
    if (dialog.exec() == QDialog::Accepted && dialog.flOk)
        NRename(dialog.edtOut->text());
}

void TfrmHistory::NRename(const QString& newName) {
    const MyR* r = Current();
    if (!r || !LocalIsFile(FullName(*r)))
        return;
    // The new name stays in the record's folder.
    const QString name = QFileInfo(newName).fileName();
    // The folder and the name are joined without a separator, so fpatch has to end in one. Only
    // the last part of the typed name counts: "sub/b.mkv" becomes "b.mkv".
    const QString target = r->fpatch + name;
    if (name.isEmpty() || target == FullName(*r))
        return;
    // Tested beforehand so that the user gets a message; QFile::rename() refuses an existing
    // target by merely returning false.
    if (QFileInfo::exists(target)) {
        Host.Warn(Host.MS("uRename.Error1"));
        return;
    }
    const QString hash = r->fHash;
    // The record follows the file only if the rename succeeded. The stored value is the whole new
    // path, although fpatch in MyR holds just the folder, and the record is still addressed by the
    // hash it had before.
    if (QFile::rename(FullName(*r), target))
        SetValue({hash}, "fpatch", StorableFileName(target));
    ReloadInfo();
}

void TfrmHistory::ShowSettings() {
    TfrmHistorySettings dialog(Host, this);
    // A colour picked in the dialog is stored by its key; the window's settings take it before it shows.
    connect(&dialog, &TfrmHistorySettings::ColoursChanged, this, [this] {
        Host.HistorySettingsChanged();
        ReadColours();
    });
    dialog.exec();
    // Activate() follows because more than the colours may have changed: titles, font and records
    // are taken anew as well.
    Host.HistorySettingsChanged();
    Activate();
}

// Columns without a case do nothing here, but the view's double-click edit trigger still applies
// to them.
void TfrmHistory::DoubleClicked(const QModelIndex& index) {
    switch (index.column()) {
        case hcNumber:
        case hcName:
            NPlayFile();
            break;
        case hcFolder:
            if (Host.AdvDirShown())
                NShowWinPatch();
            else
                NSelectPatchAdvDir();
            break;
        case hcCount:
            NDetHistory();
            break;
        default:
            break;
    }
}

// ---- Menus ----

QMenu* TfrmHistory::AddMenu() {
    // The five menu builders share FMenu, and each deletes the menu built before it, so a returned
    // pointer is good only until the next menu is asked for.
    delete FMenu;
    FMenu = new QMenu(this);
    const bool rows = FModel->rowCount() > 0;
    const MyR* r = Current();
    FMenu->addAction(Host.MS("History.NInPL"), this, &TfrmHistory::N_In_PL)
        ->setEnabled(!Host.PlaylistEmpty());
    FMenu->addAction(Host.MS("History.NToPL"), this, &TfrmHistory::N_ToPL)->setEnabled(rows);
    FMenu->addSeparator();
    FMenu->addAction(Host.MS("History.NPlayFile"), this, &TfrmHistory::NPlayFile)->setEnabled(rows);
    // Without a current row the position counts as 0, which disables the entry below.
    const qint64 pos = r ? r->PlayPos : 0;
    FMenu->addAction(Host.MS("Command.160") + " (" + IntToTime(pos) + ")", this, &TfrmHistory::NSeek)
        ->setEnabled(pos > 0);
    FMenu->addSeparator();
    FMenu->addAction(Host.MS("History.NShowWinPatch"), this, &TfrmHistory::NShowWinPatch)->setEnabled(rows);
    FMenu->addAction(Host.MS("History.NSelectPatchAdvDir"), this, &TfrmHistory::NSelectPatchAdvDir)
        ->setEnabled(rows && Host.AdvDirShown());
    FMenu->addAction(Host.MS("History.HistoryDet"), this, &TfrmHistory::NDetHistory)
        ->setEnabled(r && r->kol > 0);
    FMenu->addSeparator();
    FMenu->addAction(Host.MS("History.NRename"), this, qOverload<>(&TfrmHistory::NRename))->setEnabled(rows);
    return FMenu;
}

QMenu* TfrmHistory::DeleteMenu() {
    delete FMenu;
    FMenu = new QMenu(this);
    const bool rows = FModel->rowCount() > 0;
    FMenu->addAction(Host.MS("History.NDelete") + " [F8]", this, &TfrmHistory::NDelete)->setEnabled(rows);
    FMenu->addAction(Host.MS("History.NDeleteAll"), this, &TfrmHistory::NDeleteAll)->setEnabled(rows);
    FMenu->addAction(Host.MS("NDelRecDelFile"), this, &TfrmHistory::NDelRecDelFile)->setEnabled(rows);
    // Deleting the file itself is offered only while the check for existing files is switched on.
    if (FModel->Colours.ChekFileExist) {
        FMenu->addSeparator();
        FMenu->addAction(Host.MS("History.N_DeleteFile"), this, &TfrmHistory::N_DeleteFile)->setEnabled(rows);
    }
    return FMenu;
}

QMenu* TfrmHistory::CategoryMenu() {
    delete FMenu;
    FMenu = new QMenu(this);
    FMenu->addSection(Host.MS("History.PMFilterRazdel"));
    for (int k = 1; k <= 7; ++k) {
        QAction* a = FMenu->addAction(Host.CategoryName(k));
        a->setCheckable(true);
        // The check is set before the signal is connected; otherwise merely building the menu
        // would switch the category and filter the list. The filter and column menus keep the same
        // order.
        a->setChecked(Host.CategoryFilter(k) == 1);
        connect(a, &QAction::toggled, this, [this, k](bool on) {
            Host.SetCategoryFilter(k, on ? 1 : -1);
            // No read is needed: TableSettings() asks Host for the category switches anew, and the
            // kept records are filtered with them.
            LoadInfo(SortTyp, false);
        });
    }
    QMenu* move = FMenu->addMenu(Host.MS("History.MoveRazdel"));
    move->setEnabled(FModel->rowCount() > 0);
    for (int k = 1; k <= 7; ++k)
        move->addAction(Host.CategoryName(k), this, [this, k] { MoveToCategory(k); });
    FMenu->addSeparator();
    const QStringList switches = {Host.MS("History.NOnFilters"), Host.MS("History.NOffFilters")};
    FMenu->addAction(switches[0], this, [this] {
        // One digit per filter, '1' for on. ApplyFilter() then renews the rows and
        // ShowFilterText() the field's colour.
        Filters.Enable = QString(kHistoryFilters, '1');
        ApplyFilter();
        ShowFilterText();
    });
    FMenu->addAction(switches[1], this, [this] {
        Filters.Enable = QString(kHistoryFilters, '0');
        ApplyFilter();
        ShowFilterText();
    });
    FMenu->addAction(Host.MS("History.NClsAllFolters"), this, [this] {
        // The stored texts are emptied separately because clear() does not send textEdited. The
        // switches stay as they are.
        Filters.Text.fill(QString());
        EFiltr->clear();
        ApplyFilter();
    });
    return FMenu;
}

void TfrmHistory::SetFilterEnabled(int k, bool on) {
    if (k < 1 || k > kHistoryFilters)
        return;
    // k counts from 1 and the filter arrays from 0. The rows are filtered again only if this
    // filter has a text.
    Filters.Enable[k - 1] = on ? '1' : '0';
    if (!Filters.Text[k - 1].isEmpty())
        ApplyFilter();
    ShowFilterText();
}

QMenu* TfrmHistory::FilterSwitchMenu() {
    delete FMenu;
    FMenu = new QMenu(this);
    for (int k = 1; k <= kHistoryFilters; ++k) {
        QAction* a = FMenu->addAction(cbTypFilter->itemText(k - 1) + "  [" + Filters.Text[k - 1] + "]");
        a->setCheckable(true);
        a->setChecked(Filters.Enable[k - 1] == '1');
        connect(a, &QAction::toggled, this, [this, k](bool on) { SetFilterEnabled(k, on); });
    }
    return FMenu;
}

QMenu* TfrmHistory::ColumnMenu() {
    delete FMenu;
    FMenu = new QMenu(this);
    FMenu->addSection(Host.MS("History.ShowCol"));
    for (int k = 1; k <= 12; ++k) {
        QAction* a = FMenu->addAction(Titles.value(k - 1));
        a->setCheckable(true);
        a->setChecked(!SG->isColumnHidden(k));
        connect(a, &QAction::toggled, this, [this, k](bool on) {
            SetColumnShown(k, on);
            // Visibility is stored with each switch, while the widths wait for SaveState().
            StoreSetting(Host.Prefs(), "History.ColumnsVisible", Host.Snapshot().stHistoryColumnsVisible,
                         ColumnsVisible);
        });
    }
    return FMenu;
}

// ---- Keys and closing ----

void TfrmHistory::keyPressEvent(QKeyEvent* e) {
    // The filter field passes on keys it has no use for, so F8 deletes records from there as well.
    if (e->key() == Qt::Key_F8) {
        NDelete();
        return;
    }
    // While a note is edited the editor has the focus, and Enter ends the edit.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && SG->hasFocus()) {
        NPlayFile();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmHistory::SaveState() {
    TCorePrefs& p = Host.Prefs();
    TSettingsSnapshot& st = Host.Snapshot();
    StoreSetting(p, "History.HLeft", st.stHistoryLeft, geometry().x());
    StoreSetting(p, "History.HTop", st.stHistoryTop, geometry().y());
    StoreSetting(p, "History.HWidth", st.stHistoryWidth, std::max(width(), 400));
    StoreSetting(p, "History.HHeight", st.stHistoryHeight, std::max(height(), 200));
    // A hidden column is written as -1, which Activate() reads as hidden; its last width is
    // therefore not carried over to a new dialog.
    for (int k = 1; k <= 12; ++k)
        StoreSetting(p, QLatin1String(kWidthKeys[k - 1]), st.stHistoryColWidth[k - 1],
                     SG->isColumnHidden(k) ? -1 : SG->columnWidth(k));
    StoreSetting(p, "History.ColumnsVisible", st.stHistoryColumnsVisible, ColumnsVisible);
    StoreSetting(p, "History.SortTyp", st.stSortTyp, SortTyp);
    StoreSetting(p, "History.TypFilter", st.stHistoryTypFilter, cbTypFilter->currentIndex());
    // Has to come before the loop below, so that the emptied texts are what gets stored.
    if (!st.stHistorySaveFilter) {
        EFiltr->clear();
        Filters.Text.fill(QString());
    }
    for (int k = 0; k < kHistoryFilters; ++k)
        StoreSetting(p, "History.Filters.Item" + QString::number(k + 1), st.stHistoryFilterText[k],
                     Filters.Text[k]);
    StoreSetting(p, "History.FilterEnable", st.stHistoryFilterEnable, Filters.Enable);
}

// The base class closes the dialog through reject() and so through done(), where the state is
// saved.
void TfrmHistory::closeEvent(QCloseEvent* e) {
    QDialog::closeEvent(e);
}

// Closing by accept(), reject() or the window's close button leads here, so the state is saved in
// one place. The focus change comes first, while the table can still end the edit.
void TfrmHistory::done(int r) {
    SG->setFocus();  // an open note editor loses the focus and writes the note
    SaveState();
    QDialog::done(r);
}

}  // namespace qv
