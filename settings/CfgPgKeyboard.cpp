/*
 * Lets the user bind keys to commands in a grid and set up the expert hot keys with their steps.
 * FillGrid lists the commands by category and records each row's code in FCodes; key presses reach
 * the grid through eventFilter and end in CaptureKey, which changes cells only. ApplyChanges
 * passes the cells to Center and saves them, whereas ClearAll and DefaultKeys change Center at
 * once and refill the grid. The destructor loads Center again, so whatever was not applied is
 * lost. UpdateLang must run before ReadPrefs, because it fills the lists from which ReadPrefs
 * chooses.
 */
#include "settings/CfgPgKeyboard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/VirtualKeys.h"

namespace qv {

// Each row gives the settings key, the lowest and highest value shown, the factor between the
// shown and the stored value, and the unit. A missing unit is replaced by a translated one in
// UpdateLang. The order matters, because the names of the rows are texts numbered from 1.
const TKeyStepRow kKeyStepRows[11] = {
    {"ExtHotKey.HotKeyVolume", 1, 50, 1, "%"},
    {"ExtHotKey.HotKeyJump", 100, 300000, 1, nullptr},
    {"ExtHotKey.HotKeySpeed", 1, 10, 1, "1/10"},
    {"ExtHotKey.HotKeyMove", 1, 50, 1, "pix"},
    {"ExtHotKey.HotKeySize", 1, 50, 1, "pix"},
    {"ExtHotKey.HotKeyZoom", 1, 50, 1, "%"},
    {"ExtHotKey.HotKeyB", 1, 50, 2, "%"},
    {"ExtHotKey.HotKeyC", 1, 50, 2, "%"},
    {"ExtHotKey.HotKeyS", 1, 50, 3, "%"},
    {"ExtHotKey.HotKeyADelay", 100, 300000, 1, nullptr},
    {"ExtHotKey.HotKeySDelay", 100, 300000, 1, nullptr},
};

// Text that is not a number counts as 0 and so ends at the row's minimum. In a row from 1 to 50,
// "abc" gives 1, " 7 " gives 7 and "70" gives 50. A number too large for an int also fails to
// convert and gives the minimum, not the maximum.
int ClampKeyStep(const TKeyStepRow& row, const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return std::clamp(ok ? value : 0, row.Min, row.Max);
}

namespace {

// Columns count from 0 but the keys from 1: n = 1 for the jump row gives
// "ExtHotKey.HotKeyJump.delta2".
QString StepKey(const TKeyStepRow& row, int n) {
    return QString::fromLatin1(row.Key) + ".delta" + QString::number(n + 1);
}

}  // namespace

TCPKeyboard::TCPKeyboard(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CfgPgKeyboard");
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    pcTabs = new QTabWidget(this);
    // The positions must agree with tsMain and tsExpert, which serve as tab indexes here and in
    // UpdateLang.
    pcTabs->addTab(BuildKeysTab(), QString());
    pcTabs->addTab(BuildExpertTab(), QString());
    root->addWidget(pcTabs);
    // A stored number that is neither of the two tabs is ignored and the first tab stays in front.
    const int tab = ReadInteger("Config.ActiveTabKeyboard");
    if (tab == tsMain || tab == tsExpert)
        pcTabs->setCurrentIndex(tab);
    // Connected after the stored tab has been selected, so that restoring it does not move the
    // focus.
    connect(pcTabs, &QTabWidget::currentChanged, pcTabs, [this] { pcTabs->setFocus(); });
}

QWidget* TCPKeyboard::BuildKeysTab() {
    auto* tab = new QWidget;
    auto* root = new QVBoxLayout(tab);
    edtSearch = new QLineEdit(tab);
    edtSearch->setClearButtonEnabled(true);
    edtSearch->installEventFilter(this);
    connect(edtSearch, &QLineEdit::textChanged, this, &TCPKeyboard::Search);
    sgCommands = new QTableWidget(0, 2, tab);
    sgCommands->verticalHeader()->hide();
    sgCommands->setSelectionMode(QAbstractItemView::SingleSelection);
    // No cell editor may open: a key pressed in the grid is meant for CaptureKey, not for typing
    // text.
    sgCommands->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgCommands->setColumnWidth(0, 334);
    sgCommands->horizontalHeader()->setStretchLastSection(true);
    sgCommands->verticalHeader()->setDefaultSectionSize(sgCommands->fontMetrics().height() + 5);
    sgCommands->installEventFilter(this);
    // Without tracking, moves are reported only while a button is held. Mouse events go to the
    // viewport and keys to the table itself, hence the filter on both.
    sgCommands->viewport()->setMouseTracking(true);
    sgCommands->viewport()->installEventFilter(this);
    sbClear = new QPushButton(tab);
    // UpdateLang labels the two actions by position, so clearing the current key must stay first
    // and clearing all second.
    auto* menu = new QMenu(sbClear);
    connect(menu->addAction(QString()), &QAction::triggered, this, &TCPKeyboard::ClearCurrent);
    connect(menu->addAction(QString()), &QAction::triggered, this, &TCPKeyboard::ClearAll);
    sbClear->setMenu(menu);
    sbDefaultKeys = new QPushButton(tab);
    connect(sbDefaultKeys, &QPushButton::clicked, this, &TCPKeyboard::DefaultKeys);
    root->addWidget(edtSearch);
    root->addWidget(sgCommands, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(sbDefaultKeys);
    row->addStretch();
    row->addWidget(sbClear);
    root->addLayout(row);
    return tab;
}

QWidget* TCPKeyboard::BuildExpertTab() {
    auto* tab = new QWidget;
    auto* root = new QVBoxLayout(tab);
    cbExpertHotKey = new QCheckBox(tab);
    connect(cbExpertHotKey, &QCheckBox::toggled, this, &TCPKeyboard::EnableExpert);
    cbNotebook = new QCheckBox(tab);
    edtKey = new QLineEdit(tab);
    // The edit shows a key code that eventFilter fills in from the key pressed; nothing can be
    // typed into it.
    edtKey->setReadOnly(true);
    edtKey->setFixedWidth(80);
    edtKey->installEventFilter(this);
    auto* top = new QHBoxLayout;
    top->addWidget(cbExpertHotKey);
    top->addWidget(edtKey);
    top->addStretch();
    root->addLayout(top);
    root->addWidget(cbNotebook);

    auto* body = new QHBoxLayout;
    auto* keys = new QGridLayout;
    FReimHot = new QLabel(tab);
    keys->addWidget(FReimHot, 0, 0, 1, 2);
    // The labels run 1 to 9 and then 0, as on the keyboard: i = 9 gives 10 % 10 = 0. The settings
    // keys do not follow this, and the last list is stored as User10.
    for (int i = 0; i < 10; ++i) {
        FHot[i] = new QLabel(QString::number((i + 1) % 10), tab);
        cbExtHotKey[i] = new QComboBox(tab);
        keys->addWidget(FHot[i], i + 1, 0);
        keys->addWidget(cbExtHotKey[i], i + 1, 1);
    }
    keys->setRowStretch(11, 1);
    body->addLayout(keys);

    gbDelta = new QGroupBox(tab);
    auto* steps = new QGridLayout(gbDelta);
    for (int n = 0; n < 2; ++n) {
        FStepHead[n] = new QLabel(gbDelta);
        steps->addWidget(FStepHead[n], 0, n + 1);
    }
    for (int r = 0; r < 11; ++r) {
        FStepName[r] = new QLabel(gbDelta);
        steps->addWidget(FStepName[r], r + 1, 0);
        for (int n = 0; n < 2; ++n) {
            edtStep[r][n] = new QLineEdit(gbDelta);
            edtStep[r][n]->setFixedWidth(70);
            // The filter sees the edit lose the focus and then has its value clamped.
            edtStep[r][n]->installEventFilter(this);
            steps->addWidget(edtStep[r][n], r + 1, n + 1);
        }
        FStepUnit[r] =
            new QLabel(kKeyStepRows[r].Unit ? QString::fromLatin1(kKeyStepRows[r].Unit) : "", gbDelta);
        steps->addWidget(FStepUnit[r], r + 1, 3);
    }
    steps->setRowStretch(12, 1);
    body->addWidget(gbDelta, 1);
    root->addLayout(body, 1);
    return tab;
}

// Bindings that were not applied are dropped: the command centre takes the stored ones again.
TCPKeyboard::~TCPKeyboard() {
    // The tab is remembered even when nothing is applied. pcTabs is still there, since child
    // widgets are destroyed only after this body has run.
    WriteInteger("Config.ActiveTabKeyboard", pcTabs->currentIndex() == tsExpert ? 1 : 0);
    if (Center)
        Center->Load();
}

void TCPKeyboard::UpdateLang() {
    sgCommands->setHorizontalHeaderLabels({QString(), MS("Config.10")});
    sbClear->setText(MS("Config.Keyboard.Clear"));
    sbClear->menu()->actions()[0]->setText(MS("Config.Keyboard.ClearCur"));
    sbClear->menu()->actions()[1]->setText(MS("Config.Keyboard.ClearAll"));
    sbDefaultKeys->setText(MS("Config.Keyboard.Default"));
    edtSearch->setPlaceholderText(MS("Forms.AddRadio.edtSearch"));
    pcTabs->setTabText(tsMain, MS("Config.Keyboard.tsMain"));
    pcTabs->setTabText(tsExpert, MS("Config.Keyboard.tsExpert"));

    cbExpertHotKey->setText(MS("Command.3156"));
    cbExpertHotKey->setToolTip(MS("ExtHotKey.Expert.Hint"));
    cbNotebook->setText(MS("ExtHotKey.Notebook"));
    cbNotebook->setToolTip(MS("ExtHotKey.Notebook.Hint"));
    FReimHot->setText(MS("ExtHotKey.lblReimHot"));
    QStringList modes;
    for (int m = 0; m < 20; ++m)
        modes << MS("ExtHotKey." + QString::number(m));
    for (int i = 0; i < 10; ++i) {
        const QString digit = QString::number((i + 1) % 10);
        // Refilling drops the selection back to the first entry, so the stored mode has to be
        // chosen again by ReadPrefs afterwards.
        cbExtHotKey[i]->clear();
        cbExtHotKey[i]->addItems(modes);
        cbExtHotKey[i]->setToolTip(MS("ExtHotKey.cbExtHotKey" + digit + ".Hint"));
        FHot[i]->setToolTip(MS("ExtHotKey.Hot" + digit + ".Hint"));
    }
    gbDelta->setTitle(MS_TAS("ExtHotKey.gbDelta"));
    FStepHead[0]->setText(MS("ExtHotKey.lblStep1"));
    FStepHead[0]->setToolTip(MS("ExtHotKey.lblStep1.Hint"));
    FStepHead[1]->setText(MS("ExtHotKey.lblStep2"));
    FStepHead[1]->setToolTip(MS("ExtHotKey.lblStep2.Hint"));
    for (int r = 0; r < 11; ++r) {
        // Step rows share the numbered texts with the modes above: row 0 is named by ExtHotKey.1
        // and row 10 by ExtHotKey.11.
        FStepName[r]->setText(MS("ExtHotKey." + QString::number(r + 1)));
        if (!kKeyStepRows[r].Unit) {
            FStepUnit[r]->setText(MS("ExtHotKey.lblmSec"));
            FStepUnit[r]->setToolTip(MS("ExtHotKey.lblmSec.Hint"));
        } else if (QLatin1String(kKeyStepRows[r].Unit) == QLatin1String("1/10")) {
            FStepUnit[r]->setToolTip(MS("ExtHotKey.lblSpeed.Hint"));
        }
    }
}

void TCPKeyboard::ReadPrefs() {
    FillGrid();
    cbExpertHotKey->setChecked(ReadBool("ExtHotKey.ExpertHotKey"));
    cbNotebook->setChecked(ReadBool("ExtHotKey.Notebook"));
    const QString code = QString::number(ReadInteger("ExtHotKey.HotKeyEnableExpert"));
    edtKey->setText(code);
    edtKey->setToolTip(code);
    edtKey->setVisible(ReadBool("ExtHotKey.ShowKeyKod"));
    // The list index is the stored mode, and a number outside the list is brought to the nearest
    // end. The clamp needs at least one entry, or its upper limit would lie below 0.
    for (int i = 0; i < 10; ++i)
        cbExtHotKey[i]->setCurrentIndex(std::clamp(ReadInteger("ExtHotKey.User" + QString::number(i + 1)), 0,
                                                   cbExtHotKey[i]->count() - 1));
    // The stored value is divided by the row's factor for display: with factor 3, a stored 60 is
    // shown as 20 and ApplyChanges writes 60 again.
    for (int r = 0; r < 11; ++r)
        for (int n = 0; n < 2; ++n)
            edtStep[r][n]->setText(
                QString::number(ReadInteger(StepKey(kKeyStepRows[r], n)) / kKeyStepRows[r].Factor));
    // Called by hand because loading the check box sends no signal when its state does not change.
    EnableExpert();
}

void TCPKeyboard::RefreshPageOptions() {
    TConfigPageForm::RefreshPageOptions();
    cbNotebook->setVisible(ExMd);
    gbDelta->setVisible(ExMd);
}

void TCPKeyboard::EnableExpert() {
    const bool on = cbExpertHotKey->isChecked();
    for (QComboBox* box : cbExtHotKey)
        box->setEnabled(on);
    for (auto& row : edtStep)
        for (QLineEdit* edit : row)
            edit->setEnabled(on);
    cbNotebook->setEnabled(on);
}

// Finds the row of limits by comparing pointers. An edit outside the table, such as edtKey,
// matches nothing and keeps its text.
void TCPKeyboard::ClampStepEdit(QLineEdit* edit) {
    for (int r = 0; r < 11; ++r)
        for (int n = 0; n < 2; ++n)
            if (edtStep[r][n] == edit)
                edit->setText(QString::number(ClampKeyStep(kKeyStepRows[r], edit->text())));
}

void TCPKeyboard::FillGrid() {
    // FCodes runs parallel to the grid, one code for each row with 0 for a category heading. Codes
    // and rows must be emptied and added together, or keys would go to the wrong commands.
    FCodes.clear();
    sgCommands->setRowCount(0);
    QFont bold = font();
    bold.setBold(true);
    const auto addRow = [this](int code, const QString& name, const QString& key) {
        const int r = sgCommands->rowCount();
        sgCommands->insertRow(r);
        sgCommands->setItem(r, 0, new QTableWidgetItem(name));
        sgCommands->setItem(r, 1, new QTableWidgetItem(key));
        FCodes << code;
    };
    for (int c = 0; c < QVC_CAT_NUMBER; ++c) {
        addRow(0, "  * " + MS(TCommandCenter::GetCategoryName(c + 1)), QString());  // names count from 1
        sgCommands->item(sgCommands->rowCount() - 1, 0)->setFont(bold);
        sgCommands->item(sgCommands->rowCount() - 1, 0)->setForeground(Qt::blue);
        for (int i = 0; i < QVC_CAT_SIZE[size_t(c)]; ++i) {
            // Each category owns a block of 50 codes: the first starts at 50, and entry 3 of the
            // second is 2 * 50 + 3 = 103. A category with more than 50 entries would run into the
            // next block.
            const int code = (c + 1) * 50 + i;
            if (code == 508)
                continue;  // no command has this code
            // Keys come from Center, so a refill discards cell changes that have not been applied.
            addRow(code, MS(TCommandCenter::GetCommandName(code)),
                   Center ? Center->GetCommandKey(code) : QString());
        }
    }
}

bool TCPKeyboard::IsHeader(int row) const {
    // Rows outside the grid count as headings, which lets callers pass currentRow() unchecked even
    // when it is -1.
    return row < 0 || row >= FCodes.size() || FCodes[row] == 0;
}

QString TCPKeyboard::KeyAt(int row) const {
    return sgCommands->item(row, 1) ? sgCommands->item(row, 1)->text() : QString();
}

bool TCPKeyboard::eventFilter(QObject* watched, QEvent* e) {
    // Moving the mouse over the grid gives it the focus, so the next key press is taken there.
    if (watched == sgCommands->viewport() && e->type() == QEvent::MouseMove && sgCommands->isVisible())
        sgCommands->setFocus();
    // edtKey passes this test too, but ClampStepEdit does not find it and leaves its code alone.
    if (e->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched) && watched != edtSearch)
        ClampStepEdit(static_cast<QLineEdit*>(watched));
    if (watched == edtSearch && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            SearchStep(key == Qt::Key_Down);
        // The arrows move the selection in the grid while the focus stays here, and every key
        // press still reaches the edit.
        return false;
    }
    // The code of the pressed key is stored at once, without waiting for an apply. Each key press
    // is consumed, also one that has no code.
    if (watched == edtKey && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const int vk = QtKeyToVK(key->key(), key->modifiers());
        if (vk != 0) {
            edtKey->setText(QString::number(vk));
            edtKey->setToolTip(edtKey->text());
            WriteInteger("ExtHotKey.HotKeyEnableExpert", vk);
        }
        return true;
    }
    if (watched == sgCommands && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const int vk = QtKeyToVK(key->key(), key->modifiers());
        if (vk == 0)
            return true;  // a modifier alone binds nothing
        // CaptureKey decides whether the key is used up; on false the table handles it in its
        // usual way.
        return CaptureKey(vk, key->modifiers());
    }
    return TConfigPageForm::eventFilter(watched, e);
}

bool TCPKeyboard::CaptureKey(int vk, Qt::KeyboardModifiers shift) {
    const int row = sgCommands->currentRow();
    // Outside the key column or on a heading the key is swallowed and nothing is bound.
    if (sgCommands->currentColumn() != 1 || IsHeader(row))
        return true;
    const QString name = TCommandCenter::VirtualKeyName(vk, ShiftStateOf(shift));
    int holder = -1;
    // A combination may belong to one command only, so the first other row that already shows this
    // name is looked up. The loop ends as soon as holder is set.
    for (int r = 0; r < sgCommands->rowCount() && holder < 0; ++r)
        if (!IsHeader(r) && KeyAt(r) == name)
            holder = r;
    // The row already has this key, so there is nothing to change and the key goes on to the
    // table.
    if (holder == row)
        return false;
    // The user is asked before a key moves. On no both rows stay as they are; on yes the old
    // holder is emptied first, so that the key never stands twice.
    if (holder >= 0) {
        const QString other = sgCommands->item(holder, 0)->text();
        if (!Host().AskYesNo(this, MS("Config.Keyboard.AlreadySetCap"),
                             QString(MS("Config.Keyboard.AlreadySet")).replace("%s", other)))
            return true;
        sgCommands->item(holder, 1)->setText(QString());
    }
    sgCommands->item(row, 1)->setText(name);
    return true;
}

QString TCPKeyboard::NameAt(int row) const {
    return sgCommands->item(row, 0) ? sgCommands->item(row, 0)->text() : QString();
}

void TCPKeyboard::SelectRow(int row) {
    // The key column is selected, since CaptureKey binds only there.
    sgCommands->setCurrentCell(row, 1);
    sgCommands->scrollToItem(sgCommands->item(row, 1));
}

void TCPKeyboard::Search(const QString& text) {
    const QString wanted = text.toLower();
    if (wanted.isEmpty())
        return;
    // A whole key name takes precedence over part of a command name, so typing a bound key leads
    // to its command even if an earlier name contains the same letters. Row 0 is a heading and is
    // skipped.
    for (int r = 1; r < sgCommands->rowCount(); ++r)
        if (!IsHeader(r) && KeyAt(r).toLower() == wanted)
            return SelectRow(r);
    for (int r = 1; r < sgCommands->rowCount(); ++r)
        if (!IsHeader(r) && NameAt(r).toLower().contains(wanted))
            return SelectRow(r);
}

void TCPKeyboard::SearchStep(bool down) {
    const QString wanted = edtSearch->text().toLower();
    if (wanted.isEmpty())
        return;
    const int step = down ? 1 : -1;
    // Goes on from the selected row by command name only. It does not wrap around: at the end of
    // the grid the selection stays where it was.
    for (int r = sgCommands->currentRow() + step; r >= 1 && r < sgCommands->rowCount(); r += step)
        if (!IsHeader(r) && NameAt(r).toLower().contains(wanted))
            return SelectRow(r);
}

void TCPKeyboard::ClearCurrent() {
    // With no row selected, row 1 is taken, the one below the first heading. A heading itself is
    // left alone.
    const int row = sgCommands->currentRow() < 0 ? 1 : sgCommands->currentRow();
    if (!IsHeader(row))
        sgCommands->item(row, 1)->setText(QString());
}

void TCPKeyboard::ClearAll() {
    // Center is emptied first because FillGrid reads the keys back from it. Nothing is saved until
    // the page is applied.
    if (Center)
        Center->Clear(0);
    FillGrid();
}

void TCPKeyboard::DefaultKeys() {
    if (Center)
        Center->SetDefaultKeys();
    FillGrid();
}

void TCPKeyboard::ApplyChanges() {
    WriteBool("ExtHotKey.ExpertHotKey", cbExpertHotKey->isChecked());
    WriteBool("ExtHotKey.Notebook", cbNotebook->isChecked());
    if (Center) {
        // Every command row is passed on, also those with an empty cell, so that a removed key is
        // removed in Center too. Saving follows once all of them are set.
        for (int r = 0; r < FCodes.size(); ++r)
            if (FCodes[r] != 0)
                Center->SetKey(FCodes[r], KeyAt(r));
        Center->Save();
    }
    // A step still being typed when the dialog applies is clamped as leaving its edit would.
    for (int r = 0; r < 11; ++r)
        for (int n = 0; n < 2; ++n)
            WriteInteger(StepKey(kKeyStepRows[r], n),
                         ClampKeyStep(kKeyStepRows[r], edtStep[r][n]->text()) * kKeyStepRows[r].Factor);
    // The index chosen in each list is stored under User1 to User10, the same keys that ReadPrefs
    // clamps on reading.
    for (int i = 0; i < 10; ++i)
        WriteInteger("ExtHotKey.User" + QString::number(i + 1), cbExtHotKey[i]->currentIndex());
    Host().UpdateSettings();
}

}  // namespace qv
