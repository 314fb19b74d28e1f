/*
 * Edits one quick-menu list at a time against a working copy of all of them. The rows of lbOut are
 * the live state of the shown element; FLists catches up with them only when SavePopToMas runs,
 * which has to happen before the element changes and before the copy is handed out or exported. An
 * edit reads the rows into a TPopupList, changes that and rebuilds the widget from it, so the
 * rules of editing stay out of the widget code. The two callbacks are optional and let the owner
 * write to the store at once.
 */
#include "settings/PopupEditorTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/SettingsSnapshot.h"

namespace qv {

namespace {

// The rows show translated text, so the code itself is kept under this role; saving and
// retranslating both read it from there.
constexpr int kCodeRole = Qt::UserRole;

QToolButton* Button(const char* icon, const char* fallback) {
    auto* b = new QToolButton;
    b->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    if (b->icon().isNull())
        b->setText(QString::fromUtf8(fallback));
    return b;
}

}  // namespace

TPopupEditorTab::TPopupEditorTab(std::function<QString(const QString&)> text,
                                 std::function<QString(bool, const QString&)> askFile, QWidget* parent)
    : QWidget(parent), FText(std::move(text)), FAskFile(std::move(askFile)) {
    lblElement = new QLabel;
    cbElement = new QComboBox;
    cbElement->setMaxVisibleItems(22);
    cbElement->setContextMenuPolicy(Qt::CustomContextMenu);
    // Empty entries make the combo index equal to the element index from the start; UpdateLang
    // puts in the captions.
    for (int i = 0; i < kPopupElementCount; ++i)
        cbElement->addItem(QString());
    cbEnableCustomPL = new QCheckBox;
    lblIn = new QLabel;
    lblOut = new QLabel;
    lbIn = new QListWidget;
    lbOut = new QListWidget;
    edtSearch = new QLineEdit;
    btnAdd = Button("go-next", "\u2192");
    btnDel = Button("go-previous", "\u2190");
    btnUp = Button("go-up", "\u2191");
    btnDown = Button("go-down", "\u2193");
    btnCls = Button("edit-undo", "\u21ba");
    btnExport = Button("document-save-as", "\u21e9");
    btnImport = Button("document-open", "\u21e7");
    pmEnabl = new QMenu(this);

    auto* top = new QHBoxLayout;
    top->addWidget(lblElement);
    top->addWidget(cbElement, 1);
    top->addWidget(cbEnableCustomPL);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QToolButton* b : {btnAdd, btnDel, btnUp, btnDown, btnCls})
        middle->addWidget(b);
    middle->addStretch(1);
    middle->addWidget(btnExport);
    middle->addWidget(btnImport);
    auto* grid = new QGridLayout;
    grid->addWidget(lblIn, 0, 0);
    grid->addWidget(lblOut, 0, 2);
    grid->addWidget(lbIn, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(lbOut, 1, 2);
    grid->addWidget(edtSearch, 2, 0);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(grid, 1);

    // activated fires for the user's choice only. A signal that also followed the setCurrentIndex
    // in Load would run cbElementChange there and save the old rows over the lists just loaded.
    connect(cbElement, &QComboBox::activated, this, &TPopupEditorTab::cbElementChange);
    connect(cbElement, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmEnabl->popup(cbElement->mapToGlobal(p)); });
    connect(cbEnableCustomPL, &QCheckBox::toggled, this, [this] { ReloadEnabl(true); });
    connect(btnAdd, &QToolButton::clicked, this, &TPopupEditorTab::btnAddClick);
    connect(btnDel, &QToolButton::clicked, this, &TPopupEditorTab::btnDelClick);
    connect(btnUp, &QToolButton::clicked, this, [this] { Move(-1); });
    connect(btnDown, &QToolButton::clicked, this, [this] { Move(1); });
    connect(btnExport, &QToolButton::clicked, this, &TPopupEditorTab::btnExportClick);
    connect(btnImport, &QToolButton::clicked, this, &TPopupEditorTab::btnImportClick);
    connect(edtSearch, &QLineEdit::textChanged, this, &TPopupEditorTab::edtSearchChange);
    connect(lbOut, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        UpdateButtons();
        lbOut->setToolTip(item->text());
    });
    connect(lbIn, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lbIn->setToolTip(item->text()); });
    // btnCls has no clicked connection: a mouse click is reported by clicked for the left button
    // only, and the reset must tell left from right, so the filter takes the press itself.
    for (QObject* o : {static_cast<QObject*>(lbIn), static_cast<QObject*>(lbOut),
                       static_cast<QObject*>(edtSearch), static_cast<QObject*>(btnCls)})
        o->installEventFilter(this);
    btnCls->setAttribute(Qt::WA_Hover);
}

// The code goes into the text key as written, so "059" looks up "Command.059" with its leading
// zero.
QString TPopupEditorTab::CodeText(const QString& code) const {
    return code == QLatin1String("-1") ? PopupSeparatorText() : FText("Command." + code);
}

void TPopupEditorTab::Fill(QListWidget* list, const QString& items) {
    list->clear();
    if (items.isEmpty())
        return;
    for (const QString& code : SplitPopupList(items)) {
        auto* item = new QListWidgetItem(CodeText(code), list);
        item->setData(kCodeRole, code);
    }
    list->setCurrentRow(0);
    UpdateButtons();
}

// Reads the rows back from the widget, so the result includes edits that FLists does not have yet.
TPopupList TPopupEditorTab::Shown() const {
    TPopupList list;
    for (int i = 0; i < lbOut->count(); ++i)
        list.Codes << lbOut->item(i)->data(kCodeRole).toString();
    list.Selected = lbOut->currentRow();
    return list;
}

// Unlike Fill, which goes to the first row, this keeps the selection the edit arrived at; a
// Selected of -1 leaves no current row.
void TPopupEditorTab::ShowList(const TPopupList& list) {
    lbOut->clear();
    for (const QString& code : list.Codes) {
        auto* item = new QListWidgetItem(CodeText(code), lbOut);
        item->setData(kCodeRole, code);
    }
    lbOut->setCurrentRow(list.Selected);
    UpdateButtons();
}

// Call it only while lbOut still shows this element; otherwise the rows of another element are
// stored under it.
void TPopupEditorTab::SavePopToMas(int element) {
    FLists.Items[element] = JoinPopupList(Shown().Codes);
}

void TPopupEditorTab::Load(const TPopupLists& lists, bool enableCustomPL, int element) {
    // Set before the checkbox, whose toggled signal runs ReloadEnabl and reads FLists. Edits not
    // yet fetched through Lists are dropped.
    FLists = lists;
    cbEnableCustomPL->setChecked(enableCustomPL);
    // A stored index outside the table is brought to its nearest end, 40 to 26 and -3 to 0, since
    // it indexes the arrays unchecked from here on.
    ItemElement = std::clamp(element, 0, kPopupElementCount - 1);
    cbElement->setCurrentIndex(ItemElement);
    Fill(lbOut, FLists.Items[ItemElement]);
    Fill(lbIn, QLatin1String(kPopupOffer));
    ShowStep();
}

TPopupLists TPopupEditorTab::Lists() {
    SavePopToMas(ItemElement);
    return FLists;
}

bool TPopupEditorTab::EnableCustomPL() const {
    return cbEnableCustomPL->isChecked();
}

void TPopupEditorTab::UpdateLang() {
    for (int i = 0; i < kPopupElementCount; ++i) {
        const int command = kPopupElements[i].Command;
        cbElement->setItemText(i,
                               command ? FText(QStringLiteral("Command.%1").arg(command)) : FText("QVC.PL"));
    }
    cbEnableCustomPL->setText(FText("Config.Interface.EnableCustomPL"));
    lblElement->setText(FText("Config.Interface.Element"));
    lblIn->setText(FText("Config.Interface.In"));
    lblOut->setText(FText("Config.Interface.Out"));
    btnAdd->setToolTip(FText("Config.Interface.btnAdd"));
    btnDel->setToolTip(FText("Config.Interface.btnDel"));
    btnUp->setToolTip(FText("Config.Interface.btnUp"));
    btnDown->setToolTip(FText("Config.Interface.btnDown"));
    btnCls->setToolTip(FText("Config.Interface.btnCls"));
    btnExport->setToolTip(FText("Config.Interface.btnExport"));
    btnImport->setToolTip(FText("Config.Interface.btnImport"));
    edtSearch->setToolTip(FText("Config.Interface.Search"));
    // clear() deletes the menu's old actions, so another language change does not add a second set
    // of entries.
    pmEnabl->clear();
    pmEnabl->addAction(FText("Config.Interface.miCheckOne"), this, [this] { SetFlags(true, false); });
    pmEnabl->addAction(FText("Config.Interface.miUncheckOne"), this, [this] { SetFlags(false, false); });
    pmEnabl->addSeparator();
    pmEnabl->addAction(FText("Config.Interface.miCheckAll"), this, [this] { SetFlags(true, true); });
    pmEnabl->addAction(FText("Config.Interface.miUncheckAll"), this, [this] { SetFlags(false, true); });
    // The offer and the shown list name their codes in the language too.
    for (QListWidget* list : {lbIn, lbOut})
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setText(CodeText(list->item(i)->data(kCodeRole).toString()));
}

void TPopupEditorTab::ShowStep() {
    cbEnableCustomPL->setVisible(ItemElement == kPopupPlayList);
    ReloadEnabl(true);
}

void TPopupEditorTab::ReloadEnabl(bool withColor) {
    // The playlist menu has a second switch: its list is enabled only when both its own flag and
    // the checkbox are on. With the flag on and the box off, the list is greyed and the checkbox
    // caption turns red. A disabled list still keeps its rows, and they are saved like those of an
    // enabled one.
    const bool customOff = ItemElement == kPopupPlayList && !cbEnableCustomPL->isChecked();
    lbOut->setEnabled(FLists.Enabl[ItemElement] && !customOff);
    // SetFlags stops here, because the on/off flags have no part in the colour.
    if (!withColor)
        return;
    QPalette palette = cbEnableCustomPL->palette();
    palette.setColor(QPalette::WindowText,
                     customOff ? QColor(Qt::red) : QPalette().color(QPalette::WindowText));
    cbEnableCustomPL->setPalette(palette);
}

void TPopupEditorTab::UpdateButtons() {
    const TPopupList list = Shown();
    btnUp->setEnabled(list.CanMoveUp());
    btnDown->setEnabled(list.CanMoveDown());
    btnDel->setEnabled(list.CanDelete());
}

void TPopupEditorTab::cbElementChange(int element) {
    if (element < 0 || element >= kPopupElementCount)
        return;
    SavePopToMas(ItemElement);
    ItemElement = element;
    // ItemElement is already the new element while lbOut still holds the old rows, so the callback
    // must not call Lists: that would save the old rows under the new element.
    if (ElementChanged)
        ElementChanged(element);
    Fill(lbOut, FLists.Items[ItemElement]);
    ShowStep();
}

void TPopupEditorTab::btnAddClick() {
    QListWidgetItem* offered = lbIn->currentItem();
    if (!offered)
        return;
    TPopupList list = Shown();
    // Duplicates are not filtered, so the same code or separator can be added several times.
    list.Add(offered->data(kCodeRole).toString());
    ShowList(list);
}

void TPopupEditorTab::btnDelClick() {
    TPopupList list = Shown();
    if (list.Selected < 0)
        return;
    list.Delete();
    ShowList(list);
}

void TPopupEditorTab::Move(int delta) {
    TPopupList list = Shown();
    // At either end of the list nothing is swapped and the widget is not rebuilt.
    if (list.Move(delta))
        ShowList(list);
}

// The left reset changes only the shown rows, and the working copy learns of it at the next
// SavePopToMas. The right reset covers all elements and goes through the callback. Without a
// callback it merely shows the working copy again, dropping the live edits.
void TPopupEditorTab::btnClsClick(bool rightButton) {
    if (rightButton && WriteDefaultsNow) {
        // Starting from a copy of FLists sends the current on/off flags along with the default
        // items.
        TPopupLists defaults = FLists;
        for (int i = 0; i < kPopupElementCount; ++i)
            defaults.Items[i] = PopupDefault(i, true);
        const TPopupLists stored = WriteDefaultsNow(defaults);
        // The items are taken from what the store returned, not from what was sent; the working
        // flags stay untouched.
        FLists.Items = stored.Items;
    }
    Fill(lbOut, FLists.Items[ItemElement]);
    if (!rightButton)
        Fill(lbOut, PopupDefault(ItemElement));
    // Fill returns before its own button update when the text is empty, as the default of
    // QVC_PLAYLIST_PREV is, so the update is repeated here.
    UpdateButtons();
}

void TPopupEditorTab::btnExportClick() {
    const QString file = FAskFile(true, QStringLiteral("Save PopupMenu..."));
    if (file.isEmpty())
        return;
    SavePopToMas(ItemElement);
    ExportPopupLists(file, FLists);
}

void TPopupEditorTab::btnImportClick() {
    const QString file = FAskFile(false, QStringLiteral("Load PopupMenu..."));
    if (file.isEmpty())
        return;
    ImportPopupLists(file, FLists);
    // The rows must be rebuilt now, or the next SavePopToMas would write the old ones over the
    // imported list.
    Fill(lbOut, FLists.Items[ItemElement]);
}

void TPopupEditorTab::SetFlags(bool on, bool all) {
    if (all)
        FLists.Enabl.fill(on);
    else
        FLists.Enabl[ItemElement] = on;
    ReloadEnabl(false);
}

void TPopupEditorTab::edtSearchChange() {
    QStringList texts;
    for (int i = 0; i < lbIn->count(); ++i)
        texts << lbIn->item(i)->text();
    // Direction 0 searches from the top on each change of the text, so typing on can move the
    // selection up as well as down. An empty text or no match gives -1 and leaves the selection
    // alone.
    const int row = FindPopupOffer(texts, edtSearch->text(), lbIn->currentRow(), 0);
    if (row >= 0)
        lbIn->setCurrentRow(row);
}

void TPopupEditorTab::SearchStep(int direction) {
    const int current = lbIn->currentRow();
    // With no search text the arrow keys walk the offer row by row and stop at its ends.
    if (edtSearch->text().isEmpty()) {
        const int row = current + direction;
        if (row >= 0 && row < lbIn->count())
            lbIn->setCurrentRow(row);
        return;
    }
    QStringList texts;
    for (int i = 0; i < lbIn->count(); ++i)
        texts << lbIn->item(i)->text();
    // The search starts beside the current row, so pressing a key again goes to the next match
    // instead of finding the same one.
    const int row = FindPopupOffer(texts, edtSearch->text(), current, direction);
    if (row >= 0)
        lbIn->setCurrentRow(row);
}

bool TPopupEditorTab::eventFilter(QObject* watched, QEvent* e) {
    if (watched == btnCls && e->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        btnClsClick(mouse->button() == Qt::RightButton);
        // Swallowing the press keeps the button from handling the same click a second time.
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    const auto* key = static_cast<QKeyEvent*>(e);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (watched == lbIn && key->key() == Qt::Key_Right) {
        btnAddClick();
        return true;
    }
    if (watched == lbOut) {
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Delete) {
            btnDelClick();
            return true;
        }
        // Ctrl is required because the plain arrow keys must still reach the list to change its
        // current row.
        if (ctrl && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Move(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    // The arrows move the selection in lbIn while the focus stays in the search box, so the user
    // can keep typing.
    if (watched == edtSearch && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        SearchStep(key->key() == Qt::Key_Up ? -1 : 1);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace qv
