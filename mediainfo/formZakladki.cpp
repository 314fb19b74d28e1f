/*
 * Loads twenty folder slots from an INI file into a list, lets the user change them there and
 * writes them back when the window closes. The item texts are the working copy: LoadFavorite fills
 * them on show, the button and key handlers edit them and set FChanged, and done() saves them if
 * that flag is set. The small second dialog creates an empty file and stores its path in the
 * settings snapshot, which CurrentFavoriteFile consults, so later loads and saves go to the new
 * file.
 */
#include "mediainfo/formZakladki.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/CoreHost.h"
#include "core/SettingsSnapshot.h"
#include "foundation/MultiLogEx.h"
#include "mediainfo/IniFile.h"

namespace qv {

namespace {
const char* const kSection = "Favorites";

// Draws a row as its slot number, three blanks and the folder, the numbers 1 to 9 led by two blanks.
class TNumberedRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool On = false;

protected:
    // The prefix goes into the paint option, not the item, so Slots() still returns the bare
    // folder. Row 0 holding D:/a is drawn as "  1   D:/a", row 9 as "10   D:/a".
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (On) {
            const int slot = index.row() + 1;
            option->text = (slot < 10 ? "  " : "") + QString::number(slot) + "   " + option->text;
        }
    }
};
}  // namespace

// Characters are replaced one for one, so "a:b" and "a?b" both become "a_b"; btnOkClick therefore
// looks for an existing file after this step.
QString FavoriteFileName(const QString& name) {
    QString out = name;
    for (QChar& c : out) {
        if (QStringLiteral("\\/:*\"<>|?").contains(c))
            c = QLatin1Char('_');
    }
    return out;
}

// The result is joined directly to a file name, so it needs a closing slash: "D:/Fav" becomes
// "D:/Fav/". prefsDir is returned as passed and must already end in one.
QString FavoritesFolder(const TSettingsSnapshot& st, const QString& prefsDir) {
    const QString user = st.stPathUserFavorites;
    if (user.isEmpty())
        return prefsDir;
    return user.endsWith('/') ? user : user + '/';
}

std::optional<QStringList> ReadFavoriteSlots(const QString& fileName) {
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    TMemIniFile ini;
    if (!ini.LoadFromFile(fileName))
        return std::nullopt;
    QStringList folders;
    for (int k = 0; k < kFavoriteSlots; ++k)
        folders << ini.ReadString(kSection, QString("Path%1").arg(k), QString());
    return folders;
}

bool WriteFavoriteSlots(const QString& fileName, const QStringList& folders) {
    TMemIniFile ini;
    // The result is not tested, because a new favourites file does not exist yet at this point and
    // the save creates it.
    ini.LoadFromFile(fileName);
    // value() yields an empty string past the end of the list, so an empty list writes twenty
    // empty slots.
    for (int k = 0; k < kFavoriteSlots; ++k)
        ini.WriteString(kSection, QString("Path%1").arg(k), folders.value(k));
    return ini.SaveToFile(fileName, false);
}

QString CurrentFavoriteFile(const TSettingsSnapshot& st) {
    return st.stFavoriteName.isEmpty() ? st.stGetPrefsDir + "Favorite.ini" : st.stFavoriteName;
}

TfrmZakladki::TfrmZakladki(TCorePrefs& prefs, TSettingsSnapshot& st, const QString& prefsDir,
                           std::function<QString(const QString&)> ms, TFavoriteOpener opener, QWidget* parent)
    : QDialog(parent),
      Prefs(prefs),
      St(st),
      FPrefsDir(prefsDir),
      MS(std::move(ms)),
      Opener(std::move(opener)) {
    setObjectName("frmZakladki");
    lbDirectory = new QListWidget(this);
    lbDirectory->installEventFilter(this);
    // LoadFavorite, Slots and Swap call item() without a null test, so the list must keep exactly
    // these rows.
    for (int k = 0; k < kFavoriteSlots; ++k)
        lbDirectory->addItem(QString());
    auto* rows = new TNumberedRows(lbDirectory);
    lbDirectory->setItemDelegate(rows);
    lbDirectory->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbDirectory, &QWidget::customContextMenuRequested, this, [this] { SetShowNumber(!FShowNumber); });
    auto* go = pnlOk = new QPushButton(MS("OpenWin.Fav.Ok"), this);
    auto* reload = pnlReload = new QPushButton(MS("OpenWin.Fav.Reload"), this);
    for (QPushButton* b : {go, reload})
        b->setContextMenuPolicy(Qt::CustomContextMenu);
    // PopupFiles may be unset. The signal gives a position relative to the button, hence the
    // mapping to the screen.
    connect(go, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (Opener.PopupFiles)
            Opener.PopupFiles(pnlOk->mapToGlobal(at));
    });
    connect(reload, &QWidget::customContextMenuRequested, this, [this] { NewFavoriteFile(); });
    auto* close = new QPushButton(MS("Buttons.Close"), this);
    auto* up = new QPushButton("▲", this);
    auto* down = new QPushButton("▼", this);
    for (QPushButton* b : {up, down})
        b->setFixedWidth(32);
    go->setDefault(true);
    connect(go, &QPushButton::clicked, this, &TfrmZakladki::pnlOkClick);
    connect(reload, &QPushButton::clicked, this, &TfrmZakladki::pnlReloadClick);
    // Closing is no cancel: reject() ends in done(), which saves changed slots.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(up, &QPushButton::clicked, this, &TfrmZakladki::btnUpClick);
    connect(down, &QPushButton::clicked, this, &TfrmZakladki::btnDownClick);
    connect(lbDirectory, &QListWidget::itemDoubleClicked, this, [this] { pnlOkClick(); });
    auto* bar = new QHBoxLayout;
    bar->addWidget(up);
    bar->addWidget(down);
    bar->addStretch();
    bar->addWidget(reload);
    bar->addWidget(go);
    bar->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbDirectory, 1);
    layout->addLayout(bar);
    resize(St.stFavoritesWidth, St.stFavoritesHeight);
    move(St.stFavoritesLeft, St.stFavoritesTop);
    SetShowNumber(St.stFavoritesShowNumber);
}

void TfrmZakladki::SetShowNumber(bool on) {
    FShowNumber = on;
    static_cast<TNumberedRows*>(lbDirectory->itemDelegate())->On = on;
    // The item data did not change, so the view would not repaint by itself.
    lbDirectory->viewport()->update();
    StoreSetting(Prefs, "OpenWin.Favorites.ShowNumber", St.stFavoritesShowNumber, on);
}

// Once the dialog is accepted, the snapshot names the new file, so LoadFavorite shows its empty
// slots; on cancel the list stays as it is.
void TfrmZakladki::NewFavoriteFile() {
    TfrmNewFavorite dialog(Prefs, St, FPrefsDir, MS, Opener.Alert, this);
    if (dialog.exec() == QDialog::Accepted)
        LoadFavorite();
}

void TfrmZakladki::showEvent(QShowEvent* event) {
    setWindowTitle(MS("OpenWin.Fav.Caption") + " (" + Opener.CurrentFolder() + ")");
    // Row 0 is the fallback: LoadFavorite moves the selection when a slot holds the current
    // folder, so it has to run second.
    lbDirectory->setCurrentRow(0);
    LoadFavorite();
    QDialog::showEvent(event);
}

void TfrmZakladki::LoadFavorite() {
    const std::optional<QStringList> folders = ReadFavoriteSlots(CurrentFavoriteFile(St));
    FChanged = false;
    const QString current = Opener.CurrentFolder();
    for (int k = 0; k < kFavoriteSlots; ++k) {
        const QString folder = folders ? folders->value(k) : QString();
        lbDirectory->item(k)->setText(folder);
        // Without the empty test, an opener with no folder would match the blank slots. If two
        // slots hold the folder, the later one ends up selected.
        if (!folder.isEmpty() && folder == current)
            lbDirectory->setCurrentRow(k);
    }
}

QStringList TfrmZakladki::Slots() const {
    QStringList folders;
    for (int k = 0; k < kFavoriteSlots; ++k)
        folders << lbDirectory->item(k)->text();
    return folders;
}

// Also reached by double click, Enter and the digit keys. An empty slot or a folder that no longer
// exists leaves the window open; otherwise accept() runs done(), which saves changed slots.
void TfrmZakladki::pnlOkClick() {
    const QListWidgetItem* item = lbDirectory->currentItem();
    if (!item || item->text().isEmpty() || !QFileInfo(item->text()).isDir())
        return;
    Opener.GoTo(item->text());
    accept();
}

void TfrmZakladki::pnlReloadClick() {
    if (QListWidgetItem* item = lbDirectory->currentItem()) {
        item->setText(Opener.CurrentFolder());
        FChanged = true;
    }
}

// Moves do not wrap: from row 0 a step of -1 gives -1 and nothing happens. The selection follows
// the folder, so repeated moves carry the same one along.
void TfrmZakladki::Swap(int step) {
    const int row = lbDirectory->currentRow();
    const int other = row + step;
    if (row < 0 || other < 0 || other >= kFavoriteSlots)
        return;
    const QString text = lbDirectory->item(row)->text();
    lbDirectory->item(row)->setText(lbDirectory->item(other)->text());
    lbDirectory->item(other)->setText(text);
    lbDirectory->setCurrentRow(other);
    FChanged = true;
}

void TfrmZakladki::btnUpClick() {
    Swap(-1);
}

void TfrmZakladki::btnDownClick() {
    Swap(1);
}

void TfrmZakladki::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const int digit = key - Qt::Key_0;
        // Key 3 is slot 3 (row 2), 0 is slot 10, Ctrl+3 is slot 13 and Ctrl+0 is slot 20 (row 19),
        // so the row stays within the list.
        const int slot = (digit == 0 ? 10 : digit) + (event->modifiers() & Qt::ControlModifier ? 10 : 0);
        lbDirectory->setCurrentRow(slot - 1);
        pnlOkClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Ctrl+Up and Ctrl+Down in the list move the selected slot.
bool TfrmZakladki::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbDirectory && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
            (key->modifiers() & Qt::ControlModifier)) {
            // Swap has already moved the selection, so the event stops here; otherwise the list
            // would handle the arrow too.
            Swap(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            pnlOkClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Only folders the user set are written: closing without a favourites file leaves none behind.
void TfrmZakladki::done(int result) {
    const QString file = CurrentFavoriteFile(St);
    if (FChanged && !WriteFavoriteSlots(file, Slots()))
        Log("ERROR: cannot write the favourites file " + file);
    // The position includes the frame and the size excludes it, as move() and resize() in the
    // constructor expect.
    StoreSetting(Prefs, "OpenWin.Favorites.FLeft", St.stFavoritesLeft, x());
    StoreSetting(Prefs, "OpenWin.Favorites.FTop", St.stFavoritesTop, y());
    StoreSetting(Prefs, "OpenWin.Favorites.FWidth", St.stFavoritesWidth, width());
    StoreSetting(Prefs, "OpenWin.Favorites.FHeight", St.stFavoritesHeight, height());
    QDialog::done(result);
}

TfrmNewFavorite::TfrmNewFavorite(TCorePrefs& prefs, TSettingsSnapshot& st, const QString& prefsDir,
                                 std::function<QString(const QString&)> ms,
                                 std::function<void(const QString&)> alert, QWidget* parent)
    : QDialog(parent), Prefs(prefs), St(st), FPrefsDir(prefsDir), MS(std::move(ms)), Alert(std::move(alert)) {
    setObjectName("frmNewFavorite");
    setWindowTitle(MS("OpenWin.Fav.New"));
    edtName = new QLineEdit(this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(MS("SubsExpl.SaveSubs"), QDialogButtonBox::AcceptRole);
    buttons->addButton(MS("Buttons.Close"), QDialogButtonBox::RejectRole);
    // Bound to btnOkClick rather than accept(), so a refused name keeps the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmNewFavorite::btnOkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(MS("History.lblRazdelText"), this));
    layout->addWidget(edtName);
    layout->addWidget(buttons);
}

// The new file becomes the one in use, now and at the next start.
void TfrmNewFavorite::btnOkClick() {
    if (edtName->text().isEmpty())
        return;
    // Writing the cleaned name back shows the user which name was tried if it is refused below.
    edtName->setText(FavoriteFileName(edtName->text()));
    const QString file = FavoritesFolder(St, FPrefsDir) + edtName->text() + ".FAV";
    // WriteFavoriteSlots would blank the slots of an existing favourites file, so a taken name is
    // refused.
    if (QFileInfo::exists(file)) {
        if (Alert)
            Alert(MS("Core.Alert.FileExists"));
        return;
    }
    if (!WriteFavoriteSlots(file, QStringList())) {
        Log("ERROR: cannot write the favourites file " + file);
        if (Alert)
            Alert(MS("Core.Alert.FileExists"));
        return;
    }
    // Stored after the write succeeded, so a file that could not be made does not become the one
    // in use.
    StoreSetting(Prefs, "OpenWin.Favorites.FavoriteName", St.stFavoriteName, file);
    accept();
}

}  // namespace qv
