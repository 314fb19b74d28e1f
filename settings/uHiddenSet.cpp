/*
 * Edits hidden settings in a grid that shows either the built-in set or a settings set file beside
 * the program's own values. THiddenSetTable holds the rows, the model and the value delegate work
 * on it by reference, and the dialog changes it and then calls RowsChanged to bring the grid up to
 * date. An edit to the built-in set is passed on at once through ChangeXml, while an edit to a
 * file only raises FlagChange and waits for SaveFile. OpenHiddenSettings must load the built-in
 * set before it runs the dialog.
 */
#include "settings/uHiddenSet.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "core/CoreHost.h"
#include "core/StatusText.h"
#include "foundation/DialogRows.h"
#include "settings/ConfigPage.h"
#include "settings/PageControls.h"

namespace qv {

namespace {

// An unknown key or one without limits gives an empty cell; limits of 0 and 100 read "0 .. 100".
QString RangeText(const THiddenKey* key) {
    if (!key || !key->Range)
        return {};
    return QString::number(key->Range->Min) + " .. " + QString::number(key->Range->Max);
}

// The editor of a value cell: a yes/no list for Booleans, a number box within the key's range for
// integers, a line for the rest.
class TValueDelegate : public QStyledItemDelegate {
public:
    explicit TValueDelegate(THiddenSetTable& table, QObject* parent)
        : QStyledItemDelegate(parent), FTable(table) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const THiddenRow& row = FTable.Rows[index.row()];
        // The type of a known key wins over the type written in the row, so a wrong type in a file
        // doesn't change the editor. The row's own type counts only for unknown keys.
        const THiddenKey* key = FindHiddenKey(row.Key);
        const QString type = key ? key->Type : row.Type;
        if (type == kWriteBool) {
            auto* list = new QComboBox(parent);
            list->addItems({"0", "1"});
            return list;
        }
        if (type == kWriteInteger) {
            auto* spin = new QSpinBox(parent);
            const bool ranged = key && key->Range;
            // The range has to be set in both cases: a QSpinBox left alone accepts just 0 to 99
            // and would cut larger values.
            spin->setRange(ranged ? int(key->Range->Min) : -2147483646,
                           ranged ? int(key->Range->Max) : 2147483646);
            return spin;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        // Any text other than "1" selects "0", so a cell with "true" opens as "0".
        if (auto* list = qobject_cast<QComboBox*>(editor))
            list->setCurrentIndex(text.trimmed() == "1" ? 1 : 0);
        else if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(MyStrToIntSafe(text));
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    // Both special editors hand back plain text through the model's setData, which ignores
    // unchanged text. A number is written in its shortest form: "007" comes back as "7" and
    // therefore counts as a change.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* list = qobject_cast<QComboBox*>(editor))
            model->setData(index, list->currentText());
        else if (auto* spin = qobject_cast<QSpinBox*>(editor))
            model->setData(index, QString::number(spin->value()));
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    // Text that isn't a number, or doesn't fit an int, becomes 0. The spin box then applies its
    // range, so "abc" for a key limited to 5 .. 10 opens as 5.
    static int MyStrToIntSafe(const QString& text) {
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        return ok ? value : 0;
    }
    // Held by reference: the table must outlive the delegate.
    THiddenSetTable& FTable;
};

// The order must match the values array in PutWindowGeometry: width, height, left, top.
const char* const kWindowKeys[] = {"Nastr.Size.InitWidthA", "Nastr.Size.InitHeightA", "OnOpen.AudioPosLeft",
                                   "OnOpen.AudioPosTop"};

}  // namespace

// ---- The model ----

THiddenSetModel::THiddenSetModel(THiddenSetTable& table, std::function<QString(const QString&)> text,
                                 QColor differ, QObject* parent)
    : QAbstractTableModel(parent), FTable(table), FText(std::move(text)), FDiffer(differ) {}

// The table is flat, so a valid parent, meaning a cell, has no rows below it.
int THiddenSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(FTable.Rows.size());
}

int THiddenSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount;
}

QVariant THiddenSetModel::data(const QModelIndex& index, int role) const {
    // Guards against an index that a view still holds after the table has become shorter.
    if (!index.isValid() || index.row() >= FTable.Rows.size())
        return {};
    const THiddenRow& row = FTable.Rows[index.row()];
    const THiddenKey* key = FindHiddenKey(row.Key);
    // Display and edit roles share one text, so an editor opens with just what the cell shows.
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
            case colKey:
                return row.Key;
            case colValue:
                return row.Value;
            case colProgram:
                return row.Program;
            case colType:
                return key ? key->Type : row.Type;
            case colDefault:
                return key ? OneLineValue(key->Value) : QString();
            case colRange:
                return RangeText(key);
            case colComment:
                return row.Comment;
            default:
                return {};
        }
    }
    // The hint belongs to the key, so it appears over each column of the row.
    if (role == Qt::ToolTipRole)
        return StoredOnlyHint(row.Key);
    // In a row marked Missing the key and program cells turn red. The value cell joins them just
    // for the built-in set; in a file it still holds the file's own value.
    const bool missingCell = row.Missing && (index.column() == colKey || index.column() == colProgram ||
                                             (index.column() == colValue && FTable.Template()));
    // A setting that cannot act reads as a disabled control does on a page.
    if (role == Qt::ForegroundRole && !missingCell && !StoredOnlyHint(row.Key).isEmpty())
        return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
    if (role == Qt::BackgroundRole) {
        // Red comes before the difference colour, so a missing cell whose values also differ is
        // shown as missing.
        if (missingCell)
            return QColor(Qt::red);
        if (index.column() == colValue && row.Value != row.Program)
            return FDiffer;
    }
    // Coloured cells get black text, because a light text colour from a dark palette could be
    // unreadable on them. Rows with a hint returned earlier with the disabled colour, unless the
    // cell is a missing one.
    if (role == Qt::ForegroundRole &&
        (missingCell || (index.column() == colValue && row.Value != row.Program)))
        return QColor(Qt::black);
    return {};
}

QVariant THiddenSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
        case colKey:
            return FText("HiddenSet.Cells1");
        case colValue:
            // The value column means something else in each mode, so its heading changes with the
            // table; the view rereads it after a reset.
            return FText(FTable.Template() ? "HiddenSet.Cells2a" : "HiddenSet.Cells2");
        case colProgram:
            return FText("HiddenSet.Cells3");
        case colType:
            return FText("HiddenSet.Cells5");
        case colDefault:
            return FText("HiddenSet.CellsDefault");
        case colRange:
            return FText("HiddenSet.CellsRange");
        case colComment:
            return FText("HiddenSet.Cells4");
        default:
            return {};
    }
}

// The program's value of a setting that cannot act is not edited here, as its page disables its control;
// a settings set file keeps every value editable.
bool THiddenSetModel::Editable(int row) const {
    return row >= 0 && row < FTable.Rows.size() &&
           (!FTable.Template() || StoredOnlyHint(FTable.Rows[row].Key).isEmpty());
}

Qt::ItemFlags THiddenSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == colValue && Editable(index.row()))
        f |= Qt::ItemIsEditable;
    return f;
}

// Where an edit of a cell ends up, whether it was typed or comes from PutWindowGeometry. Returns
// true only when the stored text really changed.
bool THiddenSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || index.column() != colValue || !Editable(index.row()))
        return false;
    THiddenRow& row = FTable.Rows[index.row()];
    const QString text = value.toString();
    // Closing an editor without changing anything must not raise FlagChange or write a setting.
    if (text == row.Value)
        return false;
    row.Value = text;
    // For the built-in set the new value goes out immediately and LastWrite keeps the outcome. For
    // a file nothing is written yet; FlagChange makes the dialog ask before the edit is lost.
    if (FTable.Template())
        LastWrite = FTable.ChangeXml(index.row());
    else
        FlagChange = true;
    RowChanged(index.row());
    return true;
}

// The dialog replaces rows directly in the table, without the insert and remove calls Qt expects.
// The empty reset makes the views drop their old indexes and read everything again.
void THiddenSetModel::Reset() {
    beginResetModel();
    endResetModel();
}

// Reports the whole row, because a new value or program value also changes colours in its other
// cells.
void THiddenSetModel::RowChanged(int row) {
    emit dataChanged(index(row, 0), index(row, colCount - 1));
}

// ---- The editor ----

TfrmHiddenSet::TfrmHiddenSet(TConfigHost& host, QWidget* parent)
    : QDialog(parent), FHost(host), FTable(host.Prefs(), [&host](const QString& k) { return host.Text(k); }) {
    setObjectName("frmHiddenSet");
    // The table has no access to the host, so the state of the bookmarks button is passed on
    // through this callback.
    FTable.BookmarksWritten = [this](bool down) { FHost.SetBookmarksButton(down); };
    const QColor differ = ColorFromRef(quint32(FHost.Prefs().ReadInteger("HiddenSet.ColorDifferent")));
    FModel = std::make_unique<THiddenSetModel>(
        FTable, [this](const QString& k) { return MS(k); }, differ);
    // The order matters: the grid takes the model created above, and BuildMenus attaches menus to
    // the grid and the comment box that BuildForm creates.
    BuildForm();
    BuildMenus();
}

TfrmHiddenSet::~TfrmHiddenSet() = default;

QString TfrmHiddenSet::MS(const QString& key) const {
    return FHost.Text(key);
}

// Creates the controls and restores sizes, font and column widths from the preferences. No rows
// are loaded here; OpenTemplate does that.
void TfrmHiddenSet::BuildForm() {
    setMinimumSize(750, 300);
    TCorePrefs& prefs = FHost.Prefs();
    // With nothing stored, 0 becomes 400 x 200, and the minimum size set above raises it to 750 x
    // 300.
    resize(std::max(400, prefs.ReadInteger("HiddenSet.Forms.HSWidth")),
           std::max(200, prefs.ReadInteger("HiddenSet.Forms.HSHeight")));
    FCaption = MS("HiddenSet.caption");

    SG = new QTableView;
    SG->setModel(FModel.get());
    // Only the value column gets the special editors, as the model makes no other column editable.
    SG->setItemDelegateForColumn(THiddenSetModel::colValue, new TValueDelegate(FTable, SG));
    SG->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SG->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
    SG->verticalHeader()->hide();
    SG->horizontalHeader()->setStretchLastSection(true);
    // The font is kept between 6 and 18 points and the row height follows it: size 9 gives rows of
    // 18 pixels, a stored 40 gives size 18 and rows of 36.
    const int fontSize = std::clamp(prefs.ReadInteger("OpenWin.OpenWinFontSize"), 6, 18);
    QFont font = SG->font();
    font.setPointSize(fontSize);
    font.setBold(prefs.ReadBool("OpenWin.OpenWinFontBold"));
    SG->setFont(font);
    SG->verticalHeader()->setDefaultSectionSize(fontSize * 2);
    const int widths[] = {prefs.ReadInteger("HiddenSet.Columns.ColWidth1"),
                          prefs.ReadInteger("HiddenSet.Columns.ColWidth2"),
                          prefs.ReadInteger("HiddenSet.Columns.ColWidth3")};
    // A stored width too small to use, such as 0, falls back to 285 for the key column and 80 for
    // the other two.
    SG->setColumnWidth(THiddenSetModel::colKey, widths[0] < 50 ? 285 : widths[0]);
    SG->setColumnWidth(THiddenSetModel::colValue, widths[1] < 20 ? 80 : widths[1]);
    SG->setColumnWidth(THiddenSetModel::colProgram, widths[2] < 20 ? 80 : widths[2]);
    // Mouse events arrive at the viewport and not at the view itself, so eventFilter has to watch
    // the viewport.
    SG->viewport()->installEventFilter(this);
    connect(SG->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { ShowCurrentRow(); });
    // A double click on a key copies it to the clipboard; on a value it opens the editor instead.
    connect(SG, &QTableView::doubleClicked, this, [](const QModelIndex& index) {
        if (index.column() == THiddenSetModel::colKey)
            QApplication::clipboard()->setText(index.data().toString());
    });
    connect(FModel.get(), &QAbstractItemModel::dataChanged, this, [this] { UpdateCaption(); });

    EFiltr = new QLineEdit;
    EFiltr->setToolTip(MS("HiddenSet.EFltr.Hint"));
    EFiltr->setClearButtonEnabled(true);
    auto* BFilter = new QPushButton(MS("HiddenSet.BFilter"));
    BFilter->setToolTip(MS("HiddenSet.BFilter.Hint"));
    cbPrim = new QCheckBox(MS("HiddenSet.cbPrim"));
    // Set before the toggled signal is connected below, so restoring the check mark doesn't start
    // a filter on a table not yet loaded.
    cbPrim->setChecked(prefs.ReadBool("HiddenSet.SearchPrim"));
    cbR = new QCheckBox(MS("HiddenSet.cbR"));
    EditRazdel = new QLineEdit;
    EditRazdel->setReadOnly(true);
    EditRazdel->setVisible(prefs.ReadBool("HiddenSet.ShowEditRazdel"));
    connect(EFiltr, &QLineEdit::returnPressed, this, [this] { ApplyFilter(EFiltr->text()); });
    connect(BFilter, &QPushButton::clicked, this, [this] { ApplyFilter(EFiltr->text()); });
    connect(cbPrim, &QCheckBox::toggled, this, [this] { ApplyFilter(EFiltr->text()); });
    connect(cbR, &QCheckBox::toggled, this, &TfrmHiddenSet::OnlyDifferent);

    auto* bar = new QHBoxLayout;
    bar->addWidget(EFiltr, 1);
    bar->addWidget(BFilter);
    bar->addWidget(cbPrim);
    bar->addWidget(cbR);
    bar->addWidget(EditRazdel);

    MComment = new QPlainTextEdit;
    MComment->setReadOnly(true);
    MComment->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* bottom = new QWidget;
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addLayout(bar);
    bottomLayout->addWidget(MComment);
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(SG);
    split->addWidget(bottom);
    // The stored height goes to the lower pane and the grid gets the rest: in a window 700 high
    // with 200 stored, 500 and 200.
    split->setSizes({height() - prefs.ReadInteger("HiddenSet.Forms.pBottomHeight"),
                     prefs.ReadInteger("HiddenSet.Forms.pBottomHeight")});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
    BFilter->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(BFilter, &QWidget::customContextMenuRequested, this,
            [this, BFilter](const QPoint& at) { PFilter->exec(BFilter->mapToGlobal(at)); });
}

// Builds the grid menu, the group filter menu and the menu for updating a file. The slots read the
// table when they are triggered, so they follow the file shown at that moment.
void TfrmHiddenSet::BuildMenus() {
    PGrid = new QMenu(this);
    // Adds one translated action and connects it. Actions with fileOnly set are collected in
    // FFileOnly, which EnableShablonMenu shows or hides together.
    auto add = [this](QMenu* menu, const char* key, QKeySequence shortcut, auto slot, bool fileOnly) {
        QAction* action = menu->addAction(MS(QString("HiddenSet.") + key));
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, slot);
        if (fileOnly)
            FFileOnly << action;
        return action;
    };
    add(
        PGrid, "N_Load", QKeySequence(Qt::Key_F3), [this] { AskLoad(); }, false);
    PGrid->addSeparator();
    add(
        PGrid, "N_IniToXml", {}, [this] { CopyToProgram(false); }, true);
    add(
        PGrid, "N_All_IniToXml", {}, [this] { CopyToProgram(true); }, true);
    add(
        PGrid, "N_XmlToIni", {}, [this] { CopyToFile(false); }, true);
    add(
        PGrid, "N_All_XmlToIni", {}, [this] { CopyToFile(true); }, true);
    // Separators are collected too; otherwise the built-in set would show stray lines between
    // hidden actions.
    FFileOnly << PGrid->addSeparator();
    add(
        PGrid, "N_Del_Selected", QKeySequence(Qt::Key_F8), [this] { DeleteSelected(); }, true);
    add(
        PGrid, "N_Del_Eq", {}, [this] { DeleteEqual(); }, true);
    FFileOnly << PGrid->addSeparator();
    add(
        PGrid, "N_Save_Ini", QKeySequence(Qt::Key_F2), [this] { SaveFile(FTable.FileName); }, true);
    add(
        PGrid, "N_Save_New", {}, [this] { AskSaveAs(); }, false);
    SG->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SG, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PGrid->exec(SG->viewport()->mapToGlobal(at)); });

    PFilter = new QMenu(this);
    PFilter->addSection(MS("HiddenSet.N_ShowSel"));
    // Groups are numbered from 1 and the arrays from 0: action 0 switches group 1.
    for (int g = 0; g < 4; ++g) {
        QAction* action = PFilter->addAction(MS("HiddenSet.N_PFilter_" + QString::number(g + 1)));
        action->setCheckable(true);
        connect(action, &QAction::toggled, this, [this, g](bool on) { ShowGroup(g + 1, on); });
        FGroupActions[g] = action;
    }

    PNew = new QMenu(this);
    PNew->addSection(MS("HiddenSet.N_HowUpdate"));
    QAction* fromTemplate = PNew->addAction(MS("HiddenSet.N_Shabl"));
    FUpdateFromFile = PNew->addAction(MS("HiddenSet.NExtFile"));
    // The action group is exclusive, so either the built-in set or another file is the source, not
    // both.
    auto* source = new QActionGroup(this);
    for (QAction* a : {fromTemplate, FUpdateFromFile}) {
        a->setCheckable(true);
        source->addAction(a);
    }
    fromTemplate->setChecked(true);
    PNew->addSection(MS("HiddenSet.N_WhatUpdate"));
    const char* what[] = {"N_Razdel", "N_Value", "N_Type", "N_UserFilter"};
    for (int i = 0; i < 4; ++i) {
        FUpdateWhat[i] = PNew->addAction(MS(QString("HiddenSet.") + what[i]));
        FUpdateWhat[i]->setCheckable(true);
    }
    // Unless more is ticked, an update brings in new sections and leaves values, types and groups
    // alone.
    FUpdateWhat[0]->setChecked(true);
    PNew->addSeparator();
    connect(PNew->addAction(MS("HiddenSet.N_GO_NEW")), &QAction::triggered, this,
            [this] { UpdateCurrentFile(FUpdateFromFile->isChecked()); });
    // Updating applies to a file; for the built-in set a right click here shows nothing.
    connect(MComment, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!FTable.Template())
            PNew->exec(MComment->mapToGlobal(at));
    });
    // Adding the actions to the dialog itself lets F2, F3 and F8 work while the menu is closed.
    addActions(PGrid->actions());
}

// Switches between the two modes and must follow each change of FileName that can change the mode.
// The program column and the "different" box compare a file with the program, so both vanish for
// the built-in set.
void TfrmHiddenSet::EnableShablonMenu() {
    const bool file = !FTable.Template();
    for (QAction* a : FFileOnly)
        a->setVisible(file);
    SG->setColumnHidden(THiddenSetModel::colProgram, !file);
    cbR->setVisible(file);
}

void TfrmHiddenSet::UpdateCaption() {
    // Gives, for example, the caption followed by "[UserSet.ini] 42", where 42 is the table's
    // count of visible rows.
    setWindowTitle(FCaption + "  [" + FTable.FileName + "] " + QString::number(FTable.VisCount));
}

// Brings the window in line with the table after its rows or filter have changed. The reset must
// come first, since row numbers in the grid have to match the table before rows are hidden.
void TfrmHiddenSet::RowsChanged() {
    FModel->Reset();
    for (int i = 0; i < FTable.Rows.size(); ++i)
        SG->setRowHidden(i, !FTable.Rows[i].Visible);
    for (int g = 0; g < 4; ++g) {
        // Without the blocker, setting the check mark would call ShowGroup, which filters and
        // comes back here.
        const QSignalBlocker block(FGroupActions[g]);
        FGroupActions[g]->setChecked(FTable.ChekUr[g] == g + 1);
    }
    UpdateCaption();
    // A reset clears the current row without sending a signal, so the comment box would otherwise
    // keep the text of a row that is no longer current.
    ShowCurrentRow();
}

void TfrmHiddenSet::ShowCurrentRow() {
    // Without a current cell the row is -1, and both the comment and the key box are emptied.
    const int row = SG->currentIndex().row();
    const bool valid = row >= 0 && row < FTable.Rows.size();
    QString comment = valid ? FTable.Rows[row].Comment : QString();
    // The hint is added below the row's own comment after a blank line, or stands alone when there
    // is no comment.
    if (const QString hint = valid ? StoredOnlyHint(FTable.Rows[row].Key) : QString(); !hint.isEmpty())
        comment =
            (comment.isEmpty() ? QString() : comment + "\n\n") + MS("HiddenSet.StoredOnly") + " " + hint;
    MComment->setPlainText(comment);
    EditRazdel->setText(valid ? FTable.Rows[row].Key : QString());
}

bool TfrmHiddenSet::OpenTemplate() {
    TCorePrefs& prefs = FHost.Prefs();
    // Clearing the box would otherwise run OnlyDifferent and filter the previous table just before
    // it is replaced.
    const QSignalBlocker block(cbR);
    cbR->setChecked(false);
    FTable.FileName = kBuiltInSet;
    // A slot holds its group number when the group is shown and -1 when it is hidden. Groups 1 and
    // 2 come from the preferences, 3 and 4 start hidden, and group 1 is forced on if both stored
    // ones are off.
    FTable.ChekUr = {prefs.ReadBool("HiddenSet.UserFilter1") ? 1 : -1,
                     prefs.ReadBool("HiddenSet.UserFilter2") ? 2 : -1, -1, -1};
    if (FTable.ChekUr[0] < 0 && FTable.ChekUr[1] < 0)
        FTable.ChekUr[0] = 1;
    FTable.SearchText.clear();
    FTable.SearchComments = cbPrim->isChecked();
    FTable.Load();
    // Cleared after loading, so the flags count just what the user changes from here on.
    FTable.StoreChanged = false;
    FModel->FlagChange = false;
    EnableShablonMenu();
    RowsChanged();
    return !FTable.Rows.isEmpty();
}

bool TfrmHiddenSet::LoadFile(const QString& fileName) {
    // Checked before the table is touched, so a rejected file leaves the current rows and edits as
    // they were.
    if (CheckSetFile(fileName) != TSetFileCheck::Ok) {
        FHost.Message(this, MS("HiddenSet.warning5"));
        return false;
    }
    // Group 3 is switched on for a file; the other groups keep their present state.
    FTable.ChekUr[2] = 3;
    FTable.FileName = fileName;
    FTable.Load();
    // Edits not yet saved are gone at this point, which is why AskLoad asks beforehand.
    FModel->FlagChange = false;
    EnableShablonMenu();
    RowsChanged();
    return !FTable.Rows.isEmpty();
}

bool TfrmHiddenSet::SaveFile(const QString& fileName) {
    // The built-in set can't be saved over itself, but saving it under another name works as an
    // export.
    if (FTable.Template() && fileName == kBuiltInSet)
        return false;
    const QString caption = windowTitle();
    // The title shows a message while the rows are written. The old title is put back first, so a
    // failed save leaves it unchanged.
    setWindowTitle(MS("HiddenSet.warning2"));
    const bool saved = FTable.SaveRows(fileName);
    setWindowTitle(caption);
    if (saved) {
        FModel->FlagChange = false;
        // After an export of the built-in set the window stays on that set; a file saved under a
        // new name becomes the file being edited.
        if (!FTable.Template())
            FTable.FileName = fileName;
        UpdateCaption();
    }
    return saved;
}

// Filters the table by the text and, when ticked, the comments, then redraws the grid.
void TfrmHiddenSet::ApplyFilter(const QString& text) {
    FTable.SearchText = text;
    FTable.SearchComments = cbPrim->isChecked();
    FTable.Filter();
    RowsChanged();
    // RowsChanged has just shown rows that "only different" had hidden, so they must be hidden
    // again. This call passes true and so doesn't come back to ApplyFilter.
    if (cbR->isChecked())
        OnlyDifferent(true);
}

void TfrmHiddenSet::ShowGroup(int group, bool shown) {
    // Group 3 sits in slot 2, which holds 3 when shown and -1 when hidden.
    FTable.ChekUr[group - 1] = shown ? group : -1;
    FTable.Filter();
    RowsChanged();
}

// Hides equal rows in the grid on top of the filter, without changing Visible in the table.
// Switching it off therefore needs a full ApplyFilter to bring them back. The comparison is by
// exact text, so "1" and "01" count as different.
void TfrmHiddenSet::OnlyDifferent(bool on) {
    if (!on) {
        ApplyFilter(EFiltr->text());
        return;
    }
    for (int i = 0; i < FTable.Rows.size(); ++i)
        if (FTable.Rows[i].Value == FTable.Rows[i].Program)
            SG->setRowHidden(i, true);
}

QList<int> TfrmHiddenSet::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : SG->selectionModel()->selectedRows())
        rows << index.row();
    // With no row selected, the current cell's row is taken, so a command still has something to
    // work on.
    if (rows.isEmpty() && SG->currentIndex().isValid())
        rows << SG->currentIndex().row();
    // The selection model gives rows in the order of selection; the callers get them in table
    // order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// With all set, rows hidden by the filter are copied too, not just those on screen.
QList<int> TfrmHiddenSet::RowsToCopy(bool all) const {
    if (!all)
        return SelectedRows();
    QList<int> rows;
    for (int i = 0; i < FTable.Rows.size(); ++i)
        rows << i;
    return rows;
}

// FlagChange isn't raised here: the program's values change, while the file being edited stays as
// it is.
void TfrmHiddenSet::CopyToProgram(bool all) {
    for (int row : RowsToCopy(all)) {
        FTable.CopyFileToProgram(row);
        FModel->RowChanged(row);
    }
}

void TfrmHiddenSet::CopyToFile(bool all) {
    for (int row : RowsToCopy(all)) {
        FTable.CopyProgramToFile(row);
        FModel->RowChanged(row);
    }
    // The file's values now exist only in the table, so closing has to ask before they are lost.
    FModel->FlagChange = true;
}

// Puts the main window's present width, height, left or top into the row with the matching key. It
// goes through setData, so the usual rules on editable rows and unsaved changes apply.
bool TfrmHiddenSet::PutWindowGeometry(int row) {
    if (row < 0 || row >= FTable.Rows.size())
        return false;
    const QRect main = FHost.MainWindowGeometry();
    const int values[] = {main.width(), main.height(), main.left(), main.top()};
    for (int i = 0; i < 4; ++i) {
        // The position in kWindowKeys picks the number: "OnOpen.AudioPosLeft" is entry 2 and
        // receives main.left(). Other keys fall through to false.
        if (FTable.Rows[row].Key.compare(kWindowKeys[i], Qt::CaseInsensitive) == 0)
            return FModel->setData(FModel->index(row, THiddenSetModel::colValue), QString::number(values[i]),
                                   Qt::EditRole);
    }
    return false;
}

void TfrmHiddenSet::AskLoad() {
    // Asked before choosing a file, as loading throws away unsaved edits; an answer of no keeps
    // everything.
    if (FModel->FlagChange && !FHost.AskYesNo(this, MS("HiddenSet.warning"), MS("HiddenSet.warning4")))
        return;
    const QString file =
        FHost.AskOpenFile(this, MS("HiddenSet.OD"), FHost.PrefsFolder() + "UserSet.ini", "*.ini");
    if (!file.isEmpty())
        LoadFile(file);
}

void TfrmHiddenSet::AskSaveAs() {
    const QString file =
        FHost.AskSaveFile(this, MS("HiddenSet.SD"), FHost.PrefsFolder() + "UserSet.ini", "*.ini");
    if (file.isEmpty())
        return;
    // A save target has a check of its own, separate from the one LoadFile uses, and is refused
    // before anything is written.
    if (CheckExportTarget(file) != TSetFileCheck::Ok) {
        FHost.Message(this, MS("HiddenSet.warning5"));
        return;
    }
    SaveFile(file);
}

void TfrmHiddenSet::DeleteSelected() {
    // The mode is checked here as well as in the menu, so rows of the built-in set can't be
    // deleted by this route. The flag is cleared and the grid rebuilt only when the table reports
    // success.
    if (!FTable.Template() && FTable.DeleteRows(SelectedRows())) {
        FModel->FlagChange = false;
        RowsChanged();
    }
}

void TfrmHiddenSet::DeleteEqual() {
    if (!FTable.Template() && FTable.DeleteEqualRows()) {
        FModel->FlagChange = false;
        RowsChanged();
    }
}

// Updates the shown file from the built-in set or from another file, bringing in the parts ticked
// in the menu.
void TfrmHiddenSet::UpdateCurrentFile(bool fromFile) {
    QString source;
    if (fromFile) {
        source = FHost.AskOpenFile(this, MS("HiddenSet.OD"), FHost.PrefsFolder(), "*.ini");
        if (source.isEmpty())
            return;
        // Comparing QFileInfo objects finds the same file even when the two paths are spelled
        // differently.
        if (QFileInfo(source) == QFileInfo(FTable.FileName)) {
            FHost.Message(this, MS("HiddenSet.warning6"));
            return;
        }
    }
    THiddenSetTable::TUpdate what;
    // The positions follow the what array in BuildMenus: sections, values, types, groups.
    what.NewSections = FUpdateWhat[0]->isChecked();
    what.Values = FUpdateWhat[1]->isChecked();
    what.Types = FUpdateWhat[2]->isChecked();
    what.Groups = FUpdateWhat[3]->isChecked();
    if (FTable.UpdateFrom(source, what)) {
        FModel->FlagChange = false;
        RowsChanged();
    }
}

void TfrmHiddenSet::keyPressEvent(QKeyEvent* e) {
    // QDialog answers Escape with reject, which closes the window with no chance to refuse.
    // Calling close instead goes through closeEvent, with its question and the saving of the
    // window state.
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TfrmHiddenSet::eventFilter(QObject* watched, QEvent* e) {
    // A middle click fills in the window geometry for the current row, which needn't be the row
    // under the pointer. The event ends here, so the grid doesn't see this release.
    if (watched == SG->viewport() && e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::MiddleButton) {
        PutWindowGeometry(SG->currentIndex().row());
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void TfrmHiddenSet::SaveWindowState() {
    TCorePrefs& prefs = FHost.Prefs();
    prefs.WriteInteger("HiddenSet.Forms.HSLeft", x());
    prefs.WriteInteger("HiddenSet.Forms.HSTop", y());
    prefs.WriteInteger("HiddenSet.Forms.HSHeight", height());
    prefs.WriteInteger("HiddenSet.Forms.HSWidth", width());
    // The comment box's parent is the lower pane, the same one whose height BuildForm restores.
    prefs.WriteInteger("HiddenSet.Forms.pBottomHeight", MComment->parentWidget()->height());
    prefs.WriteInteger("HiddenSet.Columns.ColWidth1", SG->columnWidth(THiddenSetModel::colKey));
    prefs.WriteInteger("HiddenSet.Columns.ColWidth2", SG->columnWidth(THiddenSetModel::colValue));
    // A hidden column reports a width of 0, so closing on the built-in set would otherwise
    // overwrite the stored width of the program column.
    if (SG->columnWidth(THiddenSetModel::colProgram) > 10)
        prefs.WriteInteger("HiddenSet.Columns.ColWidth3", SG->columnWidth(THiddenSetModel::colProgram));
    for (int g = 0; g < 4; ++g)
        prefs.WriteBool("HiddenSet.UserFilter" + QString::number(g + 1), FGroupActions[g]->isChecked());
    prefs.WriteBool("HiddenSet.SearchPrim", cbPrim->isChecked());
}

void TfrmHiddenSet::closeEvent(QCloseEvent* e) {
    // On a refusal the event is ignored, the dialog stays open and no window state is written.
    if (FModel->FlagChange && !FHost.AskYesNo(this, MS("HiddenSet.warning"), MS("HiddenSet.warning1"))) {
        e->ignore();
        return;
    }
    SaveWindowState();
    QDialog::closeEvent(e);
}

// Returns false without showing the dialog when the built-in set gives no rows. Otherwise it
// blocks until the dialog closes and then returns the editor's FlagChangeXML.
bool OpenHiddenSettings(TConfigHost& host, QWidget* parent) {
    TfrmHiddenSet editor(host, parent);
    if (!editor.OpenTemplate())
        return false;
    editor.exec();
    return editor.FlagChangeXML();
}

}  // namespace qv
