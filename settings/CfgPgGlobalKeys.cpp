/*
 * Edits the key assignments under the preferences' GlobalKeys node in a table of number,
 * description, key and media key. ReadPrefs makes one table row per child node and ApplyChanges
 * writes row r back to child r, so the nodes must keep their order in between. Key presses in the
 * grid come through eventFilter to GridKey, while WriteKeyData takes keys handed in by a caller.
 * Both change only cell texts, and the preferences stay as they were until ApplyChanges.
 */
#include "settings/CfgPgGlobalKeys.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/CmdC.h"
#include "core/CorePrefs.h"
#include "core/VirtualKeys.h"
#include "foundation/QVXMLPrefs.h"

namespace qv {

namespace {

// Null when the preferences are not XML based, have no root or lack the node; callers then return
// early. The node still belongs to the document.
TXMLNode* GlobalKeysNode(TCorePrefs& prefs) {
    auto* store = dynamic_cast<TXMLCorePrefs*>(&prefs);
    TXMLNode* root = store ? store->Store().Document().Root.get() : nullptr;
    return root ? root->FindChild(u"GlobalKeys") : nullptr;
}

bool IsKeysNode(const TXMLNode& node) {
    return node.Tag.compare("Keys", Qt::CaseInsensitive) == 0;
}

}  // namespace

TCPGlobalKeys::TCPGlobalKeys(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CfgPgGlobalKeys");
    auto* root = new QVBoxLayout(this);
    lblNotAvailable = new QLabel(this);
    lblNotAvailable->setWordWrap(true);
    lblNotAvailable->setStyleSheet("color: maroon;");
    cbEnabled = new QCheckBox(this);
    cbMMKeys = new QCheckBox(this);
    sgCommands = new QTableWidget(0, 4, this);
    sgCommands->verticalHeader()->hide();
    sgCommands->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells cannot be edited in place; their texts change only through SetCell.
    sgCommands->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgCommands->installEventFilter(this);
    // The number and the two key columns are as wide as their texts, so that key names show whole; the
    // description takes the rest.
    QHeaderView* header = sgCommands->horizontalHeader();
    header->setStretchLastSection(false);
    for (int c : {0, 2, 3})
        header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    sgCommands->verticalHeader()->setDefaultSectionSize(sgCommands->fontMetrics().height() + 5);
    sbClear = new QPushButton(this);
    auto* clearMenu = new QMenu(sbClear);
    QAction* cur = clearMenu->addAction(QString());
    QAction* all = clearMenu->addAction(QString());
    // UpdateLang looks the two actions up by these names to give them their texts.
    cur->setObjectName("ClearCur");
    all->setObjectName("ClearAll");
    connect(cur, &QAction::triggered, this, &TCPGlobalKeys::ClearCurrent);
    connect(all, &QAction::triggered, this, &TCPGlobalKeys::ClearAll);
    sbClear->setMenu(clearMenu);
    root->addWidget(lblNotAvailable);
    root->addWidget(cbEnabled);
    root->addWidget(cbMMKeys);
    root->addWidget(sgCommands, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(sbClear);
    root->addLayout(row);
}

void TCPGlobalKeys::UpdateLang() {
    cbEnabled->setText(MS("Config.GlobalKeys.Enabled"));
    cbEnabled->setToolTip(MS("Config.GlobalKeys.Enabled.Hint"));
    cbMMKeys->setText(MS("Config.GlobalKeys.MMKeys"));
    cbMMKeys->setToolTip(MS("Config.GlobalKeys.MMKeys.Hint"));
    sbClear->setText(MS("Config.Keyboard.Clear"));
    sbClear->menu()->findChild<QAction*>("ClearCur")->setText(MS("Config.Keyboard.ClearCur"));
    sbClear->menu()->findChild<QAction*>("ClearAll")->setText(MS("Config.Keyboard.ClearAll"));
    sgCommands->setHorizontalHeaderLabels({"ID", MS("Config.GlobalKeys.Description"),
                                           MS("Config.GlobalKeys.Keys"), MS("Config.GlobalKeys.MMKeysCol")});
    // GrabsAvailable is an optional callback; while it is unset, the keys count as available and
    // the notice stays hidden.
    const bool available = !GrabsAvailable || GrabsAvailable();
    lblNotAvailable->setText(available ? QString() : MS("Config.GlobalKeys.NotAvailable"));
    lblNotAvailable->setVisible(!available);
}

void TCPGlobalKeys::ReadPrefs() {
    cbEnabled->setChecked(ReadBool("Modules.GlobalKeys.Enabled"));
    cbMMKeys->setChecked(ReadBool("Modules.GlobalKeys.MMKeys"));
    const TXMLNode* node = GlobalKeysNode(Host().Prefs());
    if (!node)
        return;
    // Every child gets a row, even one that is no Keys node and is skipped below. This keeps row
    // numbers equal to node positions for ApplyChanges.
    sgCommands->setRowCount(node->NodeCount());
    for (int r = 0; r < node->NodeCount(); ++r) {
        const TXMLNode& child = *node->Nodes[size_t(r)];
        if (!IsKeysNode(child))
            continue;
        QString name;
        // An invalid_argument from the lookup leaves the description empty; the row still shows
        // its stored name and keys.
        try {
            name = MS(TCommandCenter::GetCommandName(TCommandCenter::ExtractCmdNum(child.Attr("Name"))));
        } catch (const std::invalid_argument&) {
        }
        SetCell(r, 0, child.Attr("Name"));
        SetCell(r, 1, name);
        SetCell(r, 2, child.Attr("Key"));
        SetCell(r, 3, child.Attr("MMKey"));
    }
}

// A table cell has no item until one is set, so it is created on first use; the table then owns
// it.
void TCPGlobalKeys::SetCell(int row, int col, const QString& text) {
    if (!sgCommands->item(row, col))
        sgCommands->setItem(row, col, new QTableWidgetItem);
    sgCommands->item(row, col)->setText(text);
}

// A description starting with '@' marks a row whose key cannot be reassigned by pressing one. A
// row without a description cell counts as unlocked.
bool TCPGlobalKeys::RowLocked(int row) const {
    const QTableWidgetItem* desc = sgCommands->item(row, 1);
    return desc && desc->text().startsWith('@');
}

bool TCPGlobalKeys::eventFilter(QObject* watched, QEvent* e) {
    if (watched == sgCommands && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const int vk = QtKeyToVK(key->key(), key->modifiers());
        if (vk == 0x09 || vk == 0x26 || vk == 0x28)
            return false;  // Tab and the arrows still move through the grid
        // The result is ignored and the press consumed either way, so a key GridKey refuses does
        // not reach the table's own key handling.
        GridKey(vk, key->modifiers());
        return true;
    }
    return TConfigPageForm::eventFilter(watched, e);
}

// Takes the key only for column 2 of a current, unlocked row and a nonzero code; true means that
// the cell was written.
bool TCPGlobalKeys::GridKey(int vk, Qt::KeyboardModifiers shift) {
    const int row = sgCommands->currentRow();
    if (row < 0 || sgCommands->currentColumn() != 2 || RowLocked(row) || vk == 0)
        return false;
    SetCell(row, 2, TCommandCenter::VirtualKeyName(vk, ShiftStateOf(shift)));
    NeedReloadApp = true;
    return true;
}

// Does nothing unless the table has the focus and a current row. The tests for columns 2 and 3 are
// separate, so one call can fill both: key 179 with column 2 current on an unlocked row and a
// destination other than GKD_MMKeys is written to each.
void TCPGlobalKeys::WriteKeyData(int key, Qt::KeyboardModifiers shift, TGlobalKeysDestination destination) {
    if (!sgCommands->hasFocus())
        return;
    const int row = sgCommands->currentRow(), col = sgCommands->currentColumn();
    if (row < 0)
        return;
    const TShiftState s = ShiftStateOf(shift);
    if (col == 2 && key != 0 && destination != GKD_MMKeys && !RowLocked(row))
        SetCell(row, 2, TCommandCenter::VirtualKeyName(key, s));
    // Numbers 1 to 52 overlap ordinary key codes, such as 9 for Tab in eventFilter, so the current
    // column and the destination must show what is meant. Codes 166 to 254 go to column 3
    // whichever column is current.
    const bool appCommand =
        col == 3 && destination != GKD_Keyboard && key >= 1 && key <= 52 && !RowLocked(row);
    if (appCommand || (key >= 166 && key <= 254))
        SetCell(row, 3, TCommandCenter::VirtualMMKeyName(key, s));
}

// Falls back to the first row when none is current and to the key column when another is selected:
// with row 4, column 1 current, the cell at row 4, column 2 is emptied. The last test covers an
// empty table.
void TCPGlobalKeys::ClearCurrent() {
    int row = sgCommands->currentRow(), col = sgCommands->currentColumn();
    if (row < 0)
        row = 0;
    if (col != 2 && col != 3)
        col = 2;
    if (row < sgCommands->rowCount())
        SetCell(row, col, QString());
}

void TCPGlobalKeys::ClearAll() {
    for (int r = 0; r < sgCommands->rowCount(); ++r) {
        SetCell(r, 2, QString());
        SetCell(r, 3, QString());
    }
}

// The loop stops at the shorter of nodes and rows, which covers a table that was not filled.
// Without the node nothing is written and Reregister is not called.
void TCPGlobalKeys::ApplyChanges() {
    TXMLNode* node = GlobalKeysNode(Host().Prefs());
    if (!node)
        return;
    for (int r = 0; r < node->NodeCount() && r < sgCommands->rowCount(); ++r) {
        TXMLNode& child = *node->Nodes[size_t(r)];
        if (!IsKeysNode(child))
            continue;
        const QTableWidgetItem* key = sgCommands->item(r, 2);
        const QTableWidgetItem* mm = sgCommands->item(r, 3);
        // An attribute already present is written under its own spelling; "Key" is used only when
        // there is none. A missing cell is stored as empty text.
        child.SetAttr(child.FindAttr(u"Key") ? child.FindAttr(u"Key")->Name : "Key", key ? key->text() : "");
        child.SetAttr(child.FindAttr(u"MMKey") ? child.FindAttr(u"MMKey")->Name : "MMKey",
                      mm ? mm->text() : "");
    }
    WriteBool("Modules.GlobalKeys.Enabled", cbEnabled->isChecked());
    WriteBool("Modules.GlobalKeys.MMKeys", cbMMKeys->isChecked());
    // Called last, when the keys and both switches are already in the preferences.
    if (Reregister)
        Reregister();
}

}  // namespace qv
