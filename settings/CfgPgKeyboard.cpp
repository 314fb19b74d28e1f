#include "settings/CfgPgKeyboard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/VirtualKeys.h"

namespace qv {

TCPKeyboard::TCPKeyboard(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CfgPgKeyboard");
    auto* root = new QVBoxLayout(this);
    sgCommands = new QTableWidget(0, 2, this);
    sgCommands->verticalHeader()->hide();
    sgCommands->setSelectionMode(QAbstractItemView::SingleSelection);
    sgCommands->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgCommands->setColumnWidth(0, 334);
    sgCommands->horizontalHeader()->setStretchLastSection(true);
    sgCommands->verticalHeader()->setDefaultSectionSize(sgCommands->fontMetrics().height() + 5);
    sgCommands->installEventFilter(this);
    sbClear = new QPushButton(this);
    auto* menu = new QMenu(sbClear);
    connect(menu->addAction(QString()), &QAction::triggered, this, &TCPKeyboard::ClearCurrent);
    connect(menu->addAction(QString()), &QAction::triggered, this, &TCPKeyboard::ClearAll);
    sbClear->setMenu(menu);
    sbDefaultKeys = new QPushButton(this);
    connect(sbDefaultKeys, &QPushButton::clicked, this, &TCPKeyboard::DefaultKeys);
    root->addWidget(sgCommands, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(sbDefaultKeys);
    row->addStretch();
    row->addWidget(sbClear);
    root->addLayout(row);
}

// Bindings that were not applied are dropped: the command centre takes the stored ones again.
TCPKeyboard::~TCPKeyboard() {
    if (Center)
        Center->Load();
}

void TCPKeyboard::UpdateLang() {
    sgCommands->setHorizontalHeaderLabels({QString(), MS("Config.10")});
    sbClear->setText(MS("Config.Keyboard.Clear"));
    sbClear->menu()->actions()[0]->setText(MS("Config.Keyboard.ClearCur"));
    sbClear->menu()->actions()[1]->setText(MS("Config.Keyboard.ClearAll"));
    sbDefaultKeys->setText(MS("Config.Keyboard.Default"));
}

void TCPKeyboard::ReadPrefs() {
    FillGrid();
}

void TCPKeyboard::FillGrid() {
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
            const int code = (c + 1) * 50 + i;
            if (code == 508)
                continue;  // no command has this code
            addRow(code, MS(TCommandCenter::GetCommandName(code)),
                   Center ? Center->GetCommandKey(code) : QString());
        }
    }
}

bool TCPKeyboard::IsHeader(int row) const {
    return row < 0 || row >= FCodes.size() || FCodes[row] == 0;
}

QString TCPKeyboard::KeyAt(int row) const {
    return sgCommands->item(row, 1) ? sgCommands->item(row, 1)->text() : QString();
}

bool TCPKeyboard::eventFilter(QObject* watched, QEvent* e) {
    if (watched == sgCommands && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const int vk = QtKeyToVK(key->key(), key->modifiers());
        if (vk == 0)
            return true;  // a modifier alone binds nothing
        return CaptureKey(vk, key->modifiers());
    }
    return TConfigPageForm::eventFilter(watched, e);
}

bool TCPKeyboard::CaptureKey(int vk, Qt::KeyboardModifiers shift) {
    const int row = sgCommands->currentRow();
    if (sgCommands->currentColumn() != 1 || IsHeader(row))
        return true;
    const QString name = TCommandCenter::VirtualKeyName(vk, ShiftStateOf(shift));
    int holder = -1;
    for (int r = 0; r < sgCommands->rowCount() && holder < 0; ++r)
        if (!IsHeader(r) && KeyAt(r) == name)
            holder = r;
    if (holder == row)
        return false;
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

void TCPKeyboard::ClearCurrent() {
    const int row = sgCommands->currentRow() < 0 ? 1 : sgCommands->currentRow();
    if (!IsHeader(row))
        sgCommands->item(row, 1)->setText(QString());
}

void TCPKeyboard::ClearAll() {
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
    if (!Center)
        return;
    for (int r = 0; r < FCodes.size(); ++r)
        if (FCodes[r] != 0)
            Center->SetKey(FCodes[r], KeyAt(r));
    Center->Save();
    Host().UpdateSettings();
}

}  // namespace qv
