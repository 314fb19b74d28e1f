/*
 * Builds labelled dialog rows and a few composite widgets for colours, fonts, paths and folder
 * lists. The widgets put their questions to the user through the shared TRowAsker, and an empty
 * answer means cancelled and changes nothing. In the colour and font buttons the setters stay
 * silent and Choose emits the signal, while a path edit also reports text set by code. The folder
 * list holds its data in the QListWidget itself and reads it back from there.
 */
#include "foundation/DialogRows.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/LocalFileDialog.h"

namespace qv {

QString GroupTitle(const QString& text) {
    // Trimming first keeps the blanks at one per end when a title already has some.
    return ' ' + text.trimmed() + ' ';
}

// For 0x804020 red is 0x20, green 0x40 and blue 0x80; bits above the low 24 are ignored.
QColor ColorFromRef(quint32 ref) {
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

quint32 ColorToRef(const QColor& color) {
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

quint32 StorableColorRef(quint32 ref) {
    return ref == 0xFF01FF ? 0xFF00FF : ref;
}

// The object is made at the first call and handed out by reference, so a replaced function serves
// the widgets of this file from then on.
TRowAsker& TRowAsker::Instance() {
    static TRowAsker asker{
        [](QWidget* parent, const QString& title, const QString& start) {
            return TLocalFileDialog::AskFolder(parent, title, start);
        },
        [](QWidget* parent, const QString& title, const QString& start, const QString& filter) {
            return TLocalFileDialog::AskOpenFile(parent, title, start, filter);
        },
        [](QWidget* parent, const QColor& start) -> std::optional<QColor> {
            const QColor chosen = QColorDialog::getColor(start, parent);
            // The colour dialog reports a cancel as an invalid colour, which becomes an empty
            // optional here.
            return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
        },
        [](QWidget* parent, const QFont& start) -> std::optional<QFont> {
            bool ok = false;
            const QFont chosen = QFontDialog::getFont(&ok, start, parent);
            return ok ? std::optional<QFont>(chosen) : std::nullopt;
        },
    };
    return asker;
}

// The widgets start without a parent; the grid passes them to the widget it is installed on, which
// then owns them. The returned struct holds plain pointers and owns nothing.
TSliderRow AddSliderRow(QGridLayout* grid, int row, const QString& text, int min, int max,
                        const QString& suffix) {
    TSliderRow r;
    r.Label = new QLabel(text);
    r.Slider = new QSlider(Qt::Horizontal);
    r.Slider->setRange(min, max);
    r.Value = new QLabel;
    // Room for five digits and the suffix is kept from the start, so the slider does not change
    // its width as the number grows.
    r.Value->setMinimumWidth(r.Value->fontMetrics().horizontalAdvance("00000" + suffix));
    auto show = [value = r.Value, suffix](int v) { value->setText(QString::number(v) + suffix); };
    // The value label is the context of the connection, so the connection ends with the label and
    // the captured pointer is not used after that.
    QObject::connect(r.Slider, &QSlider::valueChanged, r.Value, show);
    // The signal reports changes only, so the first value has to be written by hand.
    show(r.Slider->value());
    grid->addWidget(r.Label, row, 0);
    grid->addWidget(r.Slider, row, 1);
    grid->addWidget(r.Value, row, 2);
    return r;
}

TComboRow AddComboRow(QGridLayout* grid, int row, const QString& text, const QStringList& items) {
    TComboRow r;
    r.Label = new QLabel(text);
    r.Combo = new QComboBox;
    r.Combo->addItems(items);
    // As buddy, the list gets the keyboard focus when the label's shortcut key is pressed.
    r.Label->setBuddy(r.Combo);
    grid->addWidget(r.Label, row, 0);
    grid->addWidget(r.Combo, row, 1);
    return r;
}

TSpinRow AddSpinRow(QGridLayout* grid, int row, const QString& text, int min, int max, int step,
                    const QString& suffix) {
    TSpinRow r;
    r.Label = new QLabel(text);
    r.Spin = new QSpinBox;
    r.Spin->setRange(min, max);
    r.Spin->setSingleStep(step);
    r.Spin->setSuffix(suffix);
    r.Label->setBuddy(r.Spin);
    grid->addWidget(r.Label, row, 0);
    grid->addWidget(r.Spin, row, 1);
    return r;
}

// ---- TColorButton ----

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent) {
    setMinimumSize(48, 22);
    connect(this, &QPushButton::clicked, this, &TColorButton::Choose);
}

// Drops the high byte and repaints without a signal, so a caller that loads a stored colour gets
// no ColorChanged back.
void TColorButton::SetColorRef(quint32 ref) {
    FRef = ref & 0xFFFFFF;
    update();
}

void TColorButton::Choose() {
    const auto chosen = TRowAsker::Instance().Color(this, ColorFromRef(FRef));
    if (!chosen)
        return;
    // The replacement happens before the signal, so listeners receive the same value that ColorRef
    // returns.
    SetColorRef(StorableColorRef(ColorToRef(*chosen)));
    emit ColorChanged(FRef);
}

void TColorButton::paintEvent(QPaintEvent* e) {
    QPushButton::paintEvent(e);
    QPainter p(this);
    // An outline one pixel wide reaches one pixel past the rectangle at the right and bottom, so 6
    // there and 5 at the left and top leave equal margins.
    const QRect swatch = rect().adjusted(5, 5, -6, -6);
    p.fillRect(swatch, ColorFromRef(FRef));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawRect(swatch);
}

// ---- TFontButton ----

TFontButton::TFontButton(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, &TFontButton::Choose);
    // Starts with the button's own font, so the caption and the dialog have a value before a
    // caller sets one.
    SetChosenFont(font());
}

void TFontButton::SetChosenFont(const QFont& font) {
    FFont = font;
    setText(QStringLiteral("%1, %2").arg(font.family()).arg(font.pointSize()));
}

void TFontButton::Choose() {
    const auto chosen = TRowAsker::Instance().Font(this, FFont);
    if (!chosen)
        return;
    // The caption is renewed before the signal goes out, so listeners find the new font in
    // ChosenFont too.
    SetChosenFont(*chosen);
    emit FontChanged(FFont);
}

// ---- TPathEdit ----

TPathEdit::TPathEdit(Kind kind, QWidget* parent)
    : QWidget(parent), FKind(kind), FEdit(new QLineEdit), FButton(new QPushButton("...")) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(FEdit, 1);
    FButton->setFixedWidth(FButton->fontMetrics().horizontalAdvance("....") + 16);
    row->addWidget(FButton);
    // Typing and SetText both arrive here, and the colour is already up to date when TextChanged
    // is emitted.
    connect(FEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        Recolor();
        emit TextChanged(text);
    });
    connect(FButton, &QPushButton::clicked, this, &TPathEdit::Browse);
    Recolor();
}

QString TPathEdit::Text() const {
    return FEdit->text();
}

void TPathEdit::SetText(const QString& text) {
    FEdit->setText(text);
    // Setting the same text again sends no signal, yet the file may have appeared or gone since,
    // so the colour is worked out once more.
    Recolor();
}

bool TPathEdit::Exists() const {
    const QString text = FEdit->text();
    if (text.isEmpty())
        return false;
    const QFileInfo info(text);
    // The kind must fit: a folder's path in a File edit counts as not existing, and so does a
    // file's path in a Folder edit.
    return FKind == Kind::Folder ? info.isDir() : info.isFile();
}

void TPathEdit::SetBrowseTitle(const QString& title, const QString& filter) {
    FTitle = title;
    FFilter = filter;
}

void TPathEdit::Browse() {
    const TRowAsker& ask = TRowAsker::Instance();
    const QString chosen = FKind == Kind::Folder ? ask.Folder(this, FTitle, Text())
                                                 : ask.OpenFile(this, FTitle, Text(), FFilter);
    if (!chosen.isEmpty())
        SetText(QDir::toNativeSeparators(chosen));
}

void TPathEdit::Recolor() {
    // Starts from the palette of the surrounding widget, not of the edit, so an earlier green or
    // red is gone when the text is empty or the widget disabled.
    QPalette pal = palette();
    if (isEnabled() && !FEdit->text().isEmpty()) {
        pal.setColor(QPalette::Base, Exists() ? QColor(0x00, 0x80, 0x00) : QColor(0xC0, 0x00, 0x00));
        pal.setColor(QPalette::Text, Qt::white);
    }
    FEdit->setPalette(pal);
}

void TPathEdit::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The colours depend on the enabled state, so a switch in either direction has to renew them.
    if (event->type() == QEvent::EnabledChange)
        Recolor();
}

// ---- TFolderList ----

TFolderList::TFolderList(QWidget* parent)
    : QWidget(parent),
      FList(new QListWidget),
      FAdd(new QPushButton("Add")),
      FRemove(new QPushButton("Remove")),
      FUp(new QPushButton("Up")),
      FDown(new QPushButton("Down")) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(FList, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {FAdd, FRemove, FUp, FDown})
        buttons->addWidget(b);
    buttons->addStretch(1);
    row->addLayout(buttons);
    connect(FAdd, &QPushButton::clicked, this, &TFolderList::AddFolder);
    connect(FRemove, &QPushButton::clicked, this, &TFolderList::RemoveSelected);
    connect(FUp, &QPushButton::clicked, this, [this] { MoveSelected(-1); });
    connect(FDown, &QPushButton::clicked, this, [this] { MoveSelected(1); });
    // The signal covers a moved selection; changes of the item count call UpdateButtons themselves
    // where needed.
    connect(FList, &QListWidget::currentRowChanged, this, &TFolderList::UpdateButtons);
    UpdateButtons();
}

QStringList TFolderList::Folders() const {
    QStringList folders;
    for (int i = 0; i < FList->count(); ++i)
        folders << FList->item(i)->text();
    return folders;
}

// Replaces the whole list without emitting Changed, which is left to the user's edits.
void TFolderList::SetFolders(const QStringList& folders) {
    FList->clear();
    FList->addItems(folders);
    UpdateButtons();
}

void TFolderList::SetButtonTexts(const QString& add, const QString& remove, const QString& up,
                                 const QString& down) {
    FAdd->setText(add);
    FRemove->setText(remove);
    FUp->setText(up);
    FDown->setText(down);
}

void TFolderList::AddFolder() {
    const QString start = FList->currentItem() ? FList->currentItem()->text() : QString();
    const QString chosen = TRowAsker::Instance().Folder(this, FAdd->text(), start);
    // The comparison is by exact text, so "/a" and "/a/" count as two folders.
    if (chosen.isEmpty() || Folders().contains(chosen))
        return;
    FList->addItem(chosen);
    FList->setCurrentRow(FList->count() - 1);
    emit Changed();
}

void TFolderList::RemoveSelected() {
    const int row = FList->currentRow();
    if (row < 0)
        return;
    // takeItem hands the item to the caller, so it must be deleted here.
    delete FList->takeItem(row);
    // The Down button depends on the count as well as the row, so the buttons are set again once
    // the item is gone.
    UpdateButtons();
    emit Changed();
}

void TFolderList::MoveSelected(int delta) {
    const int row = FList->currentRow();
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= FList->count())
        return;
    // Between the two calls the item belongs to no list. With A, B, C and A moved down, taking it
    // leaves B, C, and inserting at 1 gives B, A, C.
    QListWidgetItem* item = FList->takeItem(row);
    FList->insertItem(target, item);
    FList->setCurrentRow(target);
    emit Changed();
}

// Without a selection the row is -1 and all three buttons go off. In a list of three, row 0 turns
// Up off and row 2 turns Down off.
void TFolderList::UpdateButtons() {
    const int row = FList->currentRow();
    FRemove->setEnabled(row >= 0);
    FUp->setEnabled(row > 0);
    FDown->setEnabled(row >= 0 && row < FList->count() - 1);
}

}  // namespace qv
