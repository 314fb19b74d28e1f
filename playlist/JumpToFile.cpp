/*
 * Shows the playlist as a filtered list and plays the row chosen in it. TJumpRows keeps a copy of
 * the entries' texts and paths and maps shown rows back to playlist indexes; the dialog passes its
 * texts to a string list model after each filtering. Key presses in the search field and the list
 * come through eventFilter first, which lets typing, moving and choosing work from either widget.
 * The copy is taken again at each show, and the playing row is looked up after that.
 */
#include "playlist/JumpToFile.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

#include "playlist/PlayEntry.h"
#include "playlist/PlayGridHost.h"
#include "playlist/PlayList.h"

// ---- rows ----

void TJumpRows::Rebuild(const TPlayList& list) {
    QList<TSource> sources;
    sources.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        const TPlayEntry* e = list.GetEntryByIndex(i);
        // One source per entry in playlist order: a source's position is later handed out as the
        // playlist index, so none may be skipped here.
        sources.append({e->Title.isEmpty() ? e->FileName : e->Title, e->PathFileName});
    }
    SetSources(std::move(sources));
}

void TJumpRows::SetSources(QList<TSource> sources) {
    FSources = std::move(sources);
    FLower.clear();
    FLower.reserve(FSources.size() * 2);
    // Lower-casing is done once per source, so that a keystroke costs just the substring tests in
    // Filter.
    for (const TSource& s : FSources)
        FLower << s.Text.toLower() << s.Path.toLower();
    Filter(QString());
}

void TJumpRows::Filter(const QString& search) {
    const QString key = search.toLower();
    FRows.clear();
    FTexts.clear();
    for (int i = 0; i < FSources.size(); ++i) {
        // Source i has its text at 2i and its path at 2i + 1: the third source (i = 2) uses 4 and
        // 5. An empty key keeps all sources.
        if (key.isEmpty() || FLower[2 * i].contains(key) || FLower[2 * i + 1].contains(key)) {
            // FRows and FTexts grow together, so one row number fits both.
            FRows << i;
            FTexts << FSources[i].Text;
        }
    }
}

int TJumpRows::RowNamed(const QString& title, const QString& fileName) const {
    for (int row = 0; row < FTexts.size(); ++row) {
        const QString& t = FTexts[row];
        // Empty names are left out of the comparison, else an empty title would match a row with
        // empty text.
        if ((!title.isEmpty() && t.compare(title, Qt::CaseInsensitive) == 0) ||
            (!fileName.isEmpty() && t.compare(fileName, Qt::CaseInsensitive) == 0))
            return row;
    }
    return -1;
}

QString JumpKeyText(int key, bool keypad) {
    // Keypad keys with a meaning of their own come first; the rest, digits among them, fall
    // through to the common tests below.
    if (keypad) {
        switch (key) {
            // Qt reports the keypad's 5 as Key_Clear when Num Lock is off.
            case Qt::Key_Clear:
                return "5";
            case Qt::Key_Asterisk:
                return "*";
            case Qt::Key_Plus:
                return "+";
            case Qt::Key_Minus:
                return "-";
            case Qt::Key_Period:
            case Qt::Key_Comma:
                return ".";
            case Qt::Key_Slash:
                return "/";
            default:
                break;
        }
    }
    // Qt's codes for these keys equal the characters' own, so Key_A gives "A"; the capital does no
    // harm, as Filter lower-cases the search text.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QString(QChar(key));
    switch (key) {
        case Qt::Key_Semicolon:
            return ";";
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            return "+";
        case Qt::Key_Comma:
            return ",";
        case Qt::Key_Minus:
            return "-";
        case Qt::Key_Period:
            return ".";
        case Qt::Key_Slash:
            return "/";
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde:
            return "~";
        case Qt::Key_BracketLeft:
            return "[";
        case Qt::Key_Backslash:
            return "\\";
        case Qt::Key_BracketRight:
            return "]";
        case Qt::Key_Apostrophe:
            return "'";
        default:
            return {};
    }
}

// ---- the dialog ----

namespace {

class TJumpRowDelegate : public QStyledItemDelegate {
public:
    explicit TJumpRowDelegate(TfrJumpToFile* dialog) : QStyledItemDelegate(dialog), D(dialog) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        // The playing row is known by its row number in the shown list, not by its playlist index.
        const bool playing = index.row() == D->PlayingIndex();
        p->fillRect(option.rect, selected ? D->FColorBgSelected : D->FColorBg);
        p->setPen(playing ? D->FColorTextPlaying : D->FColorText);
        const QRect text = option.rect.adjusted(2, 0, 0, 0);
        p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    index.data(Qt::DisplayRole).toString());
        if (selected) {
            p->setPen(QPen(D->FColorText, 1, Qt::DotLine));
            // A one-pixel outline reaches one pixel past the rectangle's width and height, so it
            // is shrunk to stay inside the row.
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        const int pt = D->lstFiles->font().pointSize();
        // A font sized in pixels has a point size of -1 and keeps the base height. At 10 points
        // the row is lround(16.25) + 4 = 20 high.
        if (pt > 0)
            s.setHeight(int(std::lround(pt * 1.625)) + 4);
        return s;
    }

private:
    TfrJumpToFile* D;
};

QColor FromRef(quint32 ref) {
    // Red is in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

}  // namespace

TfrJumpToFile::TfrJumpToFile(TPlayList& list, TPlayGridHost* host, std::function<void(int)> play,
                             QWidget* parent)
    : QDialog(parent), FList(list), FHost(host), FPlay(std::move(play)) {
    setObjectName("frJumpToFile");
    TPlayListHost& h = FList.Host();
    setWindowTitle(h.MS("Command.271"));
    resize(536, 423);
    setMinimumSize(200, 300);

    auto* column = new QVBoxLayout(this);
    auto* box = new QGroupBox(this);
    auto* boxRow = new QHBoxLayout(box);
    edtSearch = new QLineEdit(box);
    edtSearch->setObjectName("edtSearch");
    boxRow->addWidget(edtSearch);
    column->addWidget(box);

    lstFiles = new QListView(this);
    lstFiles->setObjectName("lstFiles");
    lstFiles->setUniformItemSizes(true);
    lstFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FModel = new QStringListModel(this);
    lstFiles->setModel(FModel);
    lstFiles->setItemDelegate(new TJumpRowDelegate(this));
    column->addWidget(lstFiles, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnJump = new QPushButton(h.MS("Command.100"), this);
    btnClose = new QPushButton(h.MS("Common.Cancel"), this);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one.
    btnJump->setAutoDefault(false);
    btnClose->setAutoDefault(false);
    buttons->addWidget(btnJump);
    buttons->addWidget(btnClose);
    column->addLayout(buttons);

    connect(edtSearch, &QLineEdit::textChanged, this, [this] { edtSearchChange(); });
    connect(btnJump, &QPushButton::clicked, this, [this] { JumpToOnClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(lstFiles, &QListView::doubleClicked, this, [this] { JumpToOnClick(); });
    edtSearch->installEventFilter(this);
    lstFiles->installEventFilter(this);
    // Both calls use the list, and RefreshData the search field and model too, so they come after
    // the widgets are made.
    ApplyLook();
    RefreshData();
}

// Colours and font from the skin's playlist colours when the skin has them, else the preferences.
void TfrJumpToFile::ApplyLook() {
    const TPlayListSettings& settings = FList.Settings();
    int size = settings.FontSize;
    QString family = settings.FontName;
    const QImage skin = FHost ? FHost->SkinImage("Color.PL") : QImage();
    // Rows 0 to 3 of the first column are read below; a lower image is treated as having no
    // colours at all.
    const bool skinColors = !skin.isNull() && skin.height() >= 6;
    if (skinColors) {
        const QString face = FHost->SkinPlaylistAttr("font");
        if (!face.isEmpty())
            family = face;
        bool ok = false;
        const int skinSize = FHost->SkinPlaylistAttr("fontsz").toInt(&ok);
        // The skin's font applies even when UseSkinColor is off, as that setting governs the
        // colours alone. A missing or non-numeric size leaves the preference in place.
        if (ok && skinSize > 0)
            size = skinSize;
    }
    if (skinColors && settings.UseSkinColor) {
        FColorBg = skin.pixelColor(0, 0);
        FColorText = skin.pixelColor(0, 1);
        FColorTextPlaying = skin.pixelColor(0, 2);
        FColorBgSelected = skin.pixelColor(0, 3);
    } else if (FHost) {
        auto color = [&](const QString& text, const QColor& fallback) {
            // A text that does not parse leaves the colour as it was.
            const auto v = FHost->ParseColor(text);
            return v ? FromRef(*v) : fallback;
        };
        FColorBg = color(settings.BackgroundColor, FColorBg);
        FColorText = color(settings.TextColor, FColorText);
        FColorBgSelected = color(settings.SelectionColor, FColorBgSelected);
        FColorTextPlaying = color(settings.PlayingFileColor, FColorTextPlaying);
    }
    QFont font = lstFiles->font();
    if (!family.isEmpty())
        font.setFamily(family);
    if (size > 0)
        font.setPointSize(std::clamp(size, 6, 72));
    lstFiles->setFont(font);
    QPalette pal = lstFiles->palette();
    pal.setColor(QPalette::Base, FColorBg);
    pal.setColor(QPalette::Text, FColorText);
    lstFiles->setPalette(pal);
}

void TfrJumpToFile::RefreshData() {
    FList.Host().Log("RefreshData");
    FRows.Rebuild(FList);
    // Rebuild ends with an empty filter, so the text still in the search field has to be applied
    // again.
    FRows.Filter(edtSearch->text());
    FModel->setStringList(FRows.Texts());
}

void TfrJumpToFile::edtSearchChange() {
    FRows.Filter(edtSearch->text());
    FModel->setStringList(FRows.Texts());
}

void TfrJumpToFile::MarkPlaying() {
    FPlayingIndex = -1;
    const TPlayEntry* playing = FList.GetPlayingEntry();
    if (!playing)
        return;
    // The search goes over the shown rows, so a playing entry that is filtered out gives -1. Where
    // several rows share the title, the first is marked.
    FPlayingIndex = FRows.RowNamed(playing->Title, playing->FileName);
    if (FPlayingIndex >= 0) {
        SetCurrentRow(FPlayingIndex);
        lstFiles->scrollTo(FModel->index(FPlayingIndex));
    }
}

int TfrJumpToFile::CurrentRow() const {
    const QModelIndex i = lstFiles->currentIndex();
    // The current row must be selected as well; a current index alone does not count as a choice.
    return i.isValid() && lstFiles->selectionModel()->isSelected(i) ? i.row() : -1;
}

void TfrJumpToFile::SetCurrentRow(int row) {
    // Callers rely on this check: with no rows, Up in the search field asks for row -1.
    if (row < 0 || row >= FRows.Count())
        return;
    lstFiles->setCurrentIndex(FModel->index(row));
}

void TfrJumpToFile::JumpToOnClick() {
    // A shown row is not a playlist index: with entries 4 and 9 shown, row 1 plays 9. Having no
    // row gives -1 here as well.
    const int entry = FRows.EntryOf(CurrentRow());
    if (entry < 0 || FList.Count() == 0)
        return;
    if (FPlay)
        FPlay(entry);
    close();
}

void TfrJumpToFile::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    RefreshData();
    // Needs the rows RefreshData has just built, since it looks the playing entry up among them.
    MarkPlaying();
    edtSearch->setFocus();
}

void TfrJumpToFile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;  // no default button
    QDialog::keyPressEvent(event);
}

bool TfrJumpToFile::SearchKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Down:
            SetCurrentRow(0);
            lstFiles->setFocus();
            return true;
        case Qt::Key_Up:
            SetCurrentRow(FRows.Count() - 1);
            lstFiles->setFocus();
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter in the search field takes the first match, whichever row was selected before.
            // With no match nothing is selected, so the jump does nothing and the dialog stays
            // open.
            SetCurrentRow(0);
            JumpToOnClick();
            return true;
        default:
            return false;
    }
}

bool TfrJumpToFile::ListKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            close();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            JumpToOnClick();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // False passes the key on, so the list does its own moving.
            return false;
        default:
            break;
    }
    const QString text = JumpKeyText(event->key(), event->modifiers() & Qt::KeypadModifier);
    edtSearch->setFocus();
    // Setting the text emits textChanged, which filters the rows again; focus is in the search
    // field by now, so the next keys go there directly.
    if (!text.isEmpty())
        edtSearch->setText(edtSearch->text() + text);
    // Taken even when it adds no text, which keeps the list's own type-to-find from acting on it.
    return true;
}

bool TfrJumpToFile::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == edtSearch)
            return SearchKey(key);
        if (watched == lstFiles)
            return ListKey(key);
    }
    return QDialog::eventFilter(watched, event);
}
