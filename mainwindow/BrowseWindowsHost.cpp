/*
 * Opens the address, file and remote-style picker dialogs and gives them what they need from the
 * player. Each kind has one pointer here, which keeps a second request from opening a second copy.
 * The dialogs call back through the methods in the lower half, which pass on to the playlist, its
 * view and playback. An add notes how many network lists had been asked for, and PlWhenListIn then
 * uses that mark, so it belongs after the add.
 */
#include "mainwindow/BrowseWindowsHost.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "browse/OpenURLDialog.h"
#include "core/CmdC.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "playlist/PlayList.h"

namespace qv {

TBrowseWindowsHost::TBrowseWindowsHost(TBrowseWindow& window, TRoles roles) : Window(window), Roles(roles) {}

TBrowseWindowsHost::~TBrowseWindowsHost() {
    delete FOpenURL;
    delete FOpenDialog;
    delete FOpenWin;
    delete FMediaPicker;
    delete FSubsPicker;
}

void TBrowseWindowsHost::OpenUrl() {
    if (!FOpenURL) {
        FOpenURL = new TfrOpenURL(*this, &Window.Widget());
        FOpenURL->setWindowModality(Qt::ApplicationModal);
    }
    if (FOpenURL->isVisible()) {
        FOpenURL->raise();
        FOpenURL->activateWindow();
        return;
    }
    // The dialog is reused, so the answer from its last run has to be cleared before it opens.
    FOpenURL->flRadio = false;
    FOpenURL->exec();
    // exec runs its own event loop, in which the dialog may be destroyed, so the pointer is tested
    // again. The radio browser opens only after this dialog has closed.
    if (FOpenURL && FOpenURL->flRadio)
        Cmd(QVC_FILE_OPEN_RADIOVIEWER);
}

void TBrowseWindowsHost::RunOpenDialog(bool openOrAdd) {
    // The command can arrive again while exec below is running; the open dialog then comes to the
    // front, and its openOrAdd stays as it was.
    if (FOpenDialog) {
        FOpenDialog->raise();
        FOpenDialog->activateWindow();
        return;
    }
    auto* dialog = new TfrmOpenDialog(*this, ThePickerState(), &Window.Widget());
    FOpenDialog = dialog;
    dialog->OpenOrAdd = openOrAdd;
    dialog->exec();
    // Unlike the address dialog, this one is made anew for each run. Deleting it clears the
    // pointer, which lets the next call through.
    delete FOpenDialog;
}

// Returns true only when the window closed with StatusRun set. A call that merely raises an open
// window returns false, because the first call is still waiting for the result.
bool TBrowseWindowsHost::RunClassicWindow() {
    if (!FOpenWin)
        FOpenWin = new TfrmOpenWin(*this, ThePickerState(), &Window.Widget());
    if (FOpenWin->isVisible()) {
        FOpenWin->raise();
        FOpenWin->activateWindow();
        return false;
    }
    FOpenWin->StatusRun = false;
    FOpenWin->exec();
    return FOpenWin && FOpenWin->StatusRun;
}

void TBrowseWindowsHost::ShowRemotePicker(TfrmOpenExDialog::Kind kind) {
    const bool media = kind == TfrmOpenExDialog::Kind::Media;
    // A reference to the member itself, so the creation below and the Closed handler change the
    // stored pointer and not a copy.
    QPointer<TfrmOpenExDialog>& picker = media ? FMediaPicker : FSubsPicker;
    if (!picker) {
        picker = new TfrmOpenExDialog(kind, *this, ThePickerState(),
                                      media ? MediaPickerState() : SubsPickerState(), &Window.Widget());
        // Clearing the pointer on Closed makes the next request build a new picker.
        QObject::connect(picker, &TfrmOpenExDialog::Closed, &Window.Widget(),
                         [&picker] { picker = nullptr; });
    }
    picker->ShowExDialog();
}

TfrmOpenExDialog* TBrowseWindowsHost::RemotePicker(TfrmOpenExDialog::Kind kind) const {
    return kind == TfrmOpenExDialog::Kind::Media ? FMediaPicker : FSubsPicker;
}

bool TBrowseWindowsHost::RemotePickerCommand(int code) {
    // An existing media picker gets the command alone, and its answer is final; the subtitle
    // picker is asked only when there is no media picker.
    if (FMediaPicker)
        return FMediaPicker->Command(code);
    return FSubsPicker && FSubsPicker->Command(code);
}

bool TBrowseWindowsHost::ClosePicker() {
    TfrmOpenExDialog* picker = FMediaPicker ? FMediaPicker.data() : FSubsPicker.data();
    if (!picker)
        return false;
    // Goes through the picker's own cancel action, so it closes as it does for the user.
    picker->pnlCancelClick();
    return true;
}

QWidget* TBrowseWindowsHost::DialogParent() const {
    // A message has to belong to the modal dialog on top; with the main window as parent it could
    // end up behind that dialog.
    QWidget* active = QApplication::activeModalWidget();
    return active ? active : &Window.Widget();
}

TCorePrefs& TBrowseWindowsHost::Prefs() {
    return *Core->Prefs();
}

TSettingsSnapshot& TBrowseWindowsHost::Snapshot() {
    return Roles.Settings.Snapshot();
}

QString TBrowseWindowsHost::MS(const QString& key) const {
    return qv::MS(key);
}

QString TBrowseWindowsHost::PrefsDir() const {
    const QString dir = Core->GetPrefsDir();
    // Callers can append a file name directly: /a/b becomes /a/b/, and /a/b/ stays as it is.
    return dir.endsWith('/') ? dir : dir + '/';
}

QString TBrowseWindowsHost::DefaultFolder() const {
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    // The system may name a videos folder that does not exist; the home folder is used then.
    return QFileInfo(videos).isDir() ? videos : QDir::homePath();
}

void TBrowseWindowsHost::Alert(const QString& text) {
    QMessageBox::warning(DialogParent(), "Qorvane", text);
}

void TBrowseWindowsHost::Cmd(int code) {
    Core->Cmd(code);
}

int TBrowseWindowsHost::CommandOfKey(const QString& keyName) const {
    return Center ? Center->GetCommandID(keyName) : -1;
}

void TBrowseWindowsHost::PopupFavoriteFiles(const QPoint& globalPos) {
    Window.PopupFavoriteFiles(globalPos);
}

QImage TBrowseWindowsHost::SkinImage(const QString& id) const {
    return Window.SkinImage(id);
}

QString TBrowseWindowsHost::LoadedFileName() const {
    return Roles.Playback.LoadedFileName();
}

void TBrowseWindowsHost::SubsLoadExternal(const QString& fileName) {
    Roles.Playback.SubsLoadExternal(fileName);
}

int TBrowseWindowsHost::PlCount() const {
    return Roles.List.PlCount();
}

void TBrowseWindowsHost::PlClear() {
    Roles.List.PlClear();
}

void TBrowseWindowsHost::AddWhenListIn(std::function<void()> add, const QStringList& paths) {
    Roles.List.PlayListModel()->AddWhenListIn(std::move(add), paths);
}

int TBrowseWindowsHost::PlAddList(const QStringList& paths, const QString& filter) {
    // Must be read before AddList, which may itself ask for network lists; read afterwards, the
    // mark would already include them.
    FAddMark = Roles.List.PlayListModel()->NetworkListsAsked();
    const int index = Roles.List.PlayListModel()->AddList(&paths, -1, filter, false);
    Roles.ListView.PlRepaint();
    return index;
}

int TBrowseWindowsHost::PlAddNamed() const {
    return Roles.List.PlayListModel()->LastAddNamed();
}

int TBrowseWindowsHost::PlAddListRowsStay(const QStringList& paths) {
    TPlayList& list = *Roles.List.PlayListModel();
    // The flag holds for this one add and is taken back right after it, so later adds behave
    // normally. Going through PlAddList also sets the mark and repaints.
    list.LetHeldRowsStay(true);
    const int index = PlAddList(paths, QString());
    list.LetHeldRowsStay(false);
    return index;
}

int TBrowseWindowsHost::PlFirstAddNamed() const {
    return Roles.List.PlayListModel()->FirstAddNamed();
}

int TBrowseWindowsHost::PlAddFolder(const QString& folder, const QString& filter) {
    const int index = Roles.List.PlayListModel()->AddFolder(folder, filter);
    Roles.ListView.PlRepaint();
    return index;
}

int TBrowseWindowsHost::PlAddEntry(const QString& path) {
    // The same mark as in PlAddList, so PlWhenListIn works after a single entry too. The view is
    // not repainted here.
    FAddMark = Roles.List.PlayListModel()->NetworkListsAsked();
    return Roles.List.PlayListModel()->AddEntry(path, true, QString(), true, false, false, false, true,
                                                QString());
}

void TBrowseWindowsHost::PlPlayEntry(int index) {
    Roles.List.PlPlayEntry(index);
}

bool TBrowseWindowsHost::PlWhenListIn(bool play) {
    if (!Core)
        return false;
    // With play set the core starts playback itself; otherwise the callback below only selects the
    // first new row and repaints.
    if (play)
        return Core->PlayWhenListIn(FAddMark);
    // The callback can run long after this call, so it holds on to the two roles and does not
    // depend on this host.
    TListRole& list = Roles.List;
    TListViewRole& view = Roles.ListView;
    return Core->PlayWhenListIn(FAddMark, [&list, &view](int first) {
        list.PlSelect(first);
        view.PlRepaint();
    });
}

bool TBrowseWindowsHost::PlIsSubtitle(const QString& path) const {
    return Roles.List.PlayListModel()->IsSubtitle(path);
}

bool TBrowseWindowsHost::PlEntryExists(const QString& path) const {
    return Roles.List.PlayListModel()->EntryExists(path, false);
}

int TBrowseWindowsHost::PlEntryIndex(const QString& path, bool shouldBePlaying) const {
    return Roles.List.PlayListModel()->GetEntryIndex(path, shouldBePlaying);
}

QString TBrowseWindowsHost::PlPath(int index) const {
    return Roles.List.PlPath(index);
}

int TBrowseWindowsHost::PlPlayPos() const {
    return Roles.List.PlPlayPos();
}

int TBrowseWindowsHost::PlSelIndex() const {
    return Roles.List.PlSelIndex();
}

void TBrowseWindowsHost::PlSelect(int index) {
    Roles.List.PlSelect(index);
}

void TBrowseWindowsHost::PlRepaint() {
    Roles.ListView.PlRepaint();
}

}  // namespace qv
