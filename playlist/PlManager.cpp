/*
 * Keeps named playlists as qvp files and switches the one TPlayList between them, with a dialog on
 * top. Load rebuilds the paths, the rows and the chosen row from the disk after each change, so a
 * row number holds only until the next Load. The active path tells which file the entries in FList
 * belong to; Activate therefore saves them before it clears the list, moves the path and reads the
 * other file. TfrPlManager hands its current row to the manager and then fills its list again.
 */
#include "playlist/PlManager.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "playlist/PlayList.h"

bool PlaylistNameOk(const QString& name) {
    // The limit is in bytes of UTF-8 with the extension: ".qvp" takes 4 of the 255, which leaves
    // 251 for the name, fewer characters when they are not ASCII.
    return !name.trimmed().isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\\') && !name.contains(QChar(0)) && (name + ".qvp").toUtf8().size() <= 255;
}

// The list is held by reference and has to outlive the manager; the environment is the manager's
// own copy.
TPlaylistManager::TPlaylistManager(TPlayList& list, TPlManagerEnv env) : FList(list), FEnv(std::move(env)) {}

void TPlaylistManager::Load() {
    FPaths.clear();
    FRows.clear();
    FChosen = -1;
    const QString active = FEnv.ActivePath();
    const QDir prefs(FEnv.PrefsDir);
    // An active list inside the folder is found by the listing below; adding it here as well would
    // show it twice.
    if (!active.isEmpty() && QFileInfo(active).absoluteDir() != prefs)
        FPaths << active;
    QStringList names = prefs.entryList({"*"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names)
        if (name.endsWith(".qvp", Qt::CaseInsensitive))
            FPaths << prefs.filePath(name);
    for (int i = 0; i < FPaths.size(); ++i) {
        const QFileInfo info(FPaths[i]);
        FRows << (info.absoluteDir() != prefs ? "../" : "") + info.completeBaseName();
        // Paths are compared as text. FChosen stays -1 when there is no active playlist or its
        // file is not among those listed.
        if (FPaths[i] == active)
            FChosen = i;
    }
}

QString TPlaylistManager::PathFor(int row, const QString& name) const {
    if (row < 0 || row >= FPaths.size() || !PlaylistNameOk(name))
        return {};
    return QFileInfo(FPaths[row]).absoluteDir().filePath(name + ".qvp");
}

// Switching never applies the erase-on-exit setting: the list left behind keeps its entries.
void TPlaylistManager::SaveCurrent() {
    const QString active = FEnv.ActivePath();
    // An emptied list is still written over its existing file, but an empty list with no file does
    // not create one.
    if (!active.isEmpty() && (QFileInfo::exists(active) || FList.Count() > 0))
        FList.SaveToQVP(active, true);
}

// Saves nothing: a caller that wants to keep the old entries calls SaveCurrent first, while the
// active path still names their file. An empty path leaves an empty list and no active playlist.
void TPlaylistManager::LoadFrom(const QString& path) {
    FList.Clear();
    FEnv.SetActivePath(path);
    if (!path.isEmpty())
        FList.AddFromQVP(path);
    FEnv.Changed();
}

// The name is tested before the path, since PathFor gives an empty path for a bad name. An
// existing file is refused as well, so a playlist cannot be renamed or copied to its own name.
bool TPlaylistManager::NameRefused(const QString& name, const QString& path) {
    if (!PlaylistNameOk(name)) {
        FEnv.Warn(FEnv.MS(name.trimmed().isEmpty() ? "PlManager.Warning1" : "PlManager.BadName"));
        return true;
    }
    if (QFileInfo::exists(path)) {
        FEnv.Warn(FEnv.MS("PlManager.Warning2"));
        return true;
    }
    return false;
}

bool TPlaylistManager::Create(const QString& name) {
    const QString path = QDir(FEnv.PrefsDir).filePath(name + ".qvp");
    if (NameRefused(name, path))
        return false;
    // Nothing is stopped or saved until the name has been accepted, so a refused one leaves the
    // current playlist as it was.
    FEnv.StopIfLoaded();
    SaveCurrent();
    FList.Clear();
    FEnv.SetActivePath(path);
    // The empty list is written at once: Load takes its rows from the disk and would not show the
    // new playlist otherwise.
    FList.SaveToQVP(path, true);
    FEnv.Changed();
    Load();
    return true;
}

bool TPlaylistManager::Activate(int row) {
    if (row < 0 || row >= FPaths.size())
        return false;
    SaveCurrent();
    LoadFrom(FPaths[row]);
    // The rows can shift here: a list outside the folder is shown only while it is active, so with
    // one in row 0, activating row 2 makes that playlist row 1.
    Load();
    return true;
}

bool TPlaylistManager::Rename(int row, const QString& name) {
    const QString target = PathFor(row, name);
    if (row < 0 || row >= FPaths.size() || NameRefused(name, target))
        return false;
    const QString source = FPaths[row];
    const bool wasActive = source == FEnv.ActivePath();
    // Entries changed since the last save go into the old file first, so that they move with it.
    if (wasActive)
        SaveCurrent();
    const bool moved = QFile::rename(source, target);
    // The path follows only a rename that succeeded, and before Load, which looks for the active
    // path among the new names.
    if (moved && wasActive)
        FEnv.SetActivePath(target);
    Load();
    return moved;
}

bool TPlaylistManager::Copy(int row, const QString& name) {
    const QString target = PathFor(row, name);
    if (row < 0 || row >= FPaths.size() || NameRefused(name, target))
        return false;
    // The copy is made from the file, so the active list's unsaved changes have to reach it first.
    // The original stays active.
    if (FPaths[row] == FEnv.ActivePath())
        SaveCurrent();
    const bool copied = QFile::copy(FPaths[row], target);
    Load();
    return copied;
}

bool TPlaylistManager::Delete(int row) {
    if (row < 0 || row >= FPaths.size())
        return false;
    const QString path = FPaths[row];
    if (path != FEnv.ActivePath()) {
        QFile::remove(path);
        Load();
        return true;
    }
    // There is no SaveCurrent on this way: after the removal it would write the file again from
    // the entries still in the list.
    FEnv.StopIfLoaded();
    QFile::remove(path);
    QString next;
    // FPaths still holds the removed row. Of three rows, deleting row 1 goes on to row 2, and
    // deleting row 2, the last, to row 1; deleting the only one leaves `next` empty.
    if (FPaths.size() >= 2)
        next = FPaths[row + 1 < FPaths.size() ? row + 1 : row - 1];
    LoadFrom(next);
    Load();
    return true;
}

QRect PlManagerGeometry(int left, int top, int width, int height, const QRect& workArea) {
    if (left == -1 || !workArea.isValid())
        return {};
    const auto inside = [](int value, int low, int high) {
        return value < low || value > high ? low : value;
    };
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires: a work area 300 wide still gives a width of 365.
    const int w = std::clamp(width, 365, std::max(365, workArea.width()));
    const int h = std::clamp(height, 200, std::max(200, workArea.height()));
    return QRect(inside(left, workArea.left(), workArea.right()),
                 inside(top, workArea.top(), workArea.bottom()), w, h);
}

// ---- the window ----

TfrPlManager::TfrPlManager(TPlaylistManager& manager, const TPlManagerEnv& env, QWidget* parent)
    : QDialog(parent), FManager(manager), FEnv(env), FMS(env.MS) {
    setObjectName("frPlManager");
    setWindowTitle(FMS("Command.274"));
    resize(366, 300);
    setMinimumSize(365, 300);
    auto* grid = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    edtName = new QLineEdit(this);
    btnAdd = new QPushButton(FMS("PlManager.btnAdd"), this);
    nameRow->addWidget(edtName, 1);
    nameRow->addWidget(btnAdd);
    left->addLayout(nameRow);
    lblList = new QLabel(FMS("PlManager.lblList"), this);
    left->addWidget(lblList);
    lbQVP = new QListWidget(this);
    lbQVP->setFont(FEnv.ListFont);
    lbQVP->installEventFilter(this);
    left->addWidget(lbQVP, 1);
    grid->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    btnSelect = new QPushButton(FMS("PlManager.btnSelect"), this);
    btnRename = new QPushButton(FMS("uRename.Rename"), this);
    btnCopy = new QPushButton(FMS("PlManager.Copy"), this);
    btnDel = new QPushButton(FMS("Config.Sound.ChoiceDirs.btnDelete"), this);
    btnClose = new QPushButton(FMS("SubsProps.Close"), this);
    for (QPushButton* b : {btnSelect, btnRename, btnCopy, btnDel}) {
        // A button in a QDialog is an auto default by itself. Only btnAdd stays one, so Enter in
        // the name field adds a playlist.
        b->setAutoDefault(false);
        right->addWidget(b);
    }
    right->addStretch(1);
    btnClose->setAutoDefault(false);
    right->addWidget(btnClose);
    grid->addLayout(right);

    // The handlers look GetName up at each click, so a function put in its place later is the one
    // they call.
    GetName = [this](const QString& start, const QString& caption) { return AskName(start, caption); };
    // Read at the click, not kept; it is -1 without a current row, which the manager's methods
    // refuse.
    auto row = [this] { return lbQVP->currentRow(); };
    connect(btnAdd, &QPushButton::clicked, this, [this] {
        FManager.Create(edtName->text());
        Reload();
    });
    connect(btnSelect, &QPushButton::clicked, this, [this, row] {
        FManager.Activate(row());
        Reload();
    });
    // Goes through the button, so a double click and Enter in the list run the same handler as a
    // press on it.
    connect(lbQVP, &QListWidget::itemDoubleClicked, btnSelect, &QPushButton::click);
    connect(btnRename, &QPushButton::clicked, this, [this, row] {
        if (row() < 0)
            return;
        const QString name = GetName(lbQVP->currentItem()->text(), FMS("uRename.Rename"));
        if (!name.isEmpty())
            FManager.Rename(row(), name);
        Reload();
    });
    connect(btnCopy, &QPushButton::clicked, this, [this, row] {
        if (row() < 0)
            return;
        const QString name = GetName(lbQVP->currentItem()->text(), FMS("PlManager.Copy"));
        if (!name.isEmpty())
            FManager.Copy(row(), name);
        Reload();
    });
    connect(btnDel, &QPushButton::clicked, this, [this, row] {
        FManager.Delete(row());
        Reload();
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    Reload();
    // Comes after the default size set above, which stays when no place is stored.
    RestoreGeometry();
}

void TfrPlManager::RestoreGeometry() {
    // Both functions may be left unset, and calling an empty std::function throws.
    if (!FEnv.KeptPlace || !FEnv.WorkArea)
        return;
    const QRect kept = FEnv.KeptPlace();
    const QRect r = PlManagerGeometry(kept.x(), kept.y(), kept.width(), kept.height(), FEnv.WorkArea());
    if (!r.isValid())
        return;
    resize(r.size());
    move(r.topLeft());
}

void TfrPlManager::hideEvent(QHideEvent* event) {
    // x() and y() count the window's frame while width() and height() do not, just as move() and
    // resize() take them in RestoreGeometry, so the window does not creep from one opening to the
    // next.
    if (FEnv.KeepPlace)
        FEnv.KeepPlace(QRect(x(), y(), width(), height()));
    QDialog::hideEvent(event);
}

// Enter in the list activates the chosen playlist.
bool TfrPlManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbQVP && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnSelect->click();
            // Taking the key here keeps it from going on to the dialog, where Enter would press
            // the default button.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrPlManager::Reload() {
    FManager.Load();
    lbQVP->clear();
    lbQVP->addItems(FManager.Rows());
    // Rows one and five eighths of the font size high, as tall as the text at least.
    const int rowHeight =
        std::max(qRound(QFontInfo(lbQVP->font()).pointSizeF() * 1.625), lbQVP->fontMetrics().height());
    // A 12 point font gives 19.5, rounded to 20, unless the text itself is taller.
    for (int i = 0; i < lbQVP->count(); ++i)
        lbQVP->item(i)->setSizeHint(QSize(0, rowHeight));
    if (FManager.Chosen() >= 0) {
        lbQVP->setCurrentRow(FManager.Chosen());
        edtName->setText(FManager.Rows()[FManager.Chosen()]);
    } else {
        edtName->clear();
    }
}

QString TfrPlManager::AskName(const QString& start, const QString& caption) {
    QInputDialog ask(this);
    ask.setObjectName("frPlManager_Name");
    ask.setWindowTitle(caption);
    ask.setLabelText(FMS("PlManager.Name"));
    ask.setTextValue(start);
    ask.setOkButtonText(FMS("PlManager.OK"));
    ask.setCancelButtonText(FMS("Common.Cancel"));
    // Cancelling and accepting an empty text look the same to the callers, which then leave the
    // files alone.
    return ask.exec() == QDialog::Accepted ? ask.textValue() : QString();
}
