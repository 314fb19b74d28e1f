/*
 * Carries out the main window's tool commands, either by passing them to a helper object or by
 * running a dialog on the spot. The open dialogs' host, the playback dialogs and the playlist
 * windows come from Window on first use, through Browse, Dialogs and PlWindows. Calls that concern
 * something already open test the pointer instead, so they build nothing. The media information
 * commands are made in the constructor, and calls to them are skipped when the window gave none.
 */
#include "mainwindow/MainTools.h"

#include <QApplication>
#include <QMessageBox>

#include "mainwindow/BrowseWindowsHost.h"
#include "mainwindow/InfoCommands.h"
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/PlaybackDialogs.h"
#include "mainwindow/ToolWindows.h"
#include "settings/Config.h"

namespace qv {

// The window is called back during construction, so it must already be able to make its
// information commands.
TMainTools::TMainTools(TToolsWindow& window, TRoles roles)
    : Window(window), Roles(roles), FInfoCmds(window.MakeInfoCommands()) {}

// Defined here because the unique_ptr members need the complete types to delete them, and the
// header only declares those types.
TMainTools::~TMainTools() = default;

void TMainTools::Finalize() {
    // From here PlWindowsIfMade() gives null, but a later command through PlWindows() would build
    // the windows again.
    FPlWindows.reset();
}

void TMainTools::WaitForReading() {
    if (FInfoCmds)
        FInfoCmds->WaitForReading();
}

// ---- The open dialogs and the sofa pickers ----

TBrowseWindowsHost& TMainTools::Browse() {
    if (!FBrowse)
        FBrowse = Window.MakeBrowse();
    return *FBrowse;
}

void TMainTools::RunOpenDialog(bool openOrAdd) {
    Browse().RunOpenDialog(openOrAdd);
}

bool TMainTools::RunClassicWindow() {
    return Browse().RunClassicWindow();
}

// Asking for a picker that was never opened makes no open dialogs' host.
bool TMainTools::RemotePickerCommand(int code) {
    return FBrowse && FBrowse->RemotePickerCommand(code);
}

bool TMainTools::ClosePicker() {
    return FBrowse && FBrowse->ClosePicker();
}

void TMainTools::SetOpenDialogCaption(const QString& text) {
    // A caption that arrives before the dialog exists is dropped, not kept for later.
    if (FBrowse && FBrowse->OpenDialog())
        FBrowse->OpenDialog()->setWindowTitle(text);
}

bool TMainTools::PickerStepDrive(int) {
    // No remote-control picker is open in this window.
    return false;
}

void TMainTools::ShowSubsPicker() {
    if (!Roles.Playback.LoadedFileName().isEmpty())
        Browse().ShowRemotePicker(TfrmOpenExDialog::Kind::Subtitles);
}

// ---- The playback dialogs ----

TPlaybackDialogs& TMainTools::Dialogs() {
    if (!FDialogs)
        FDialogs = Window.MakeDialogs();
    return *FDialogs;
}

void TMainTools::VideoProps() {
    Dialogs().VideoProps();
}

void TMainTools::SubtitleProps() {
    Dialogs().SubtitleProps();
}

void TMainTools::AudioProps() {
    Dialogs().AudioProps();
}

void TMainTools::CustomAspectRatioDialog() {
    Dialogs().CustomAspectRatio();
}

// ---- The playlist windows ----

TPlayListWindows& TMainTools::PlWindows() {
    if (!FPlWindows)
        FPlWindows = Window.MakePlayListWindows();
    return *FPlWindows;
}

void TMainTools::AdvancedPlaylist() {
    PlWindows().AdvancedPlaylist();
}

void TMainTools::DeleteFilesDialog(const QStringList& paths) {
    PlWindows().DeleteFilesDialog(paths);
}

void TMainTools::JumpToFile() {
    PlWindows().JumpToFile();
}

void TMainTools::RenameFileName() {
    // A selected station takes the rename command; the playlist gets it only when there is none.
    if (Window.EditSelectedStation())
        return;
    PlWindows().RenameFileName();
}

void TMainTools::PlaylistManager() {
    PlWindows().PlaylistManager();
}

// ---- The media information ----

void TMainTools::FileInfo(int index) {
    if (FInfoCmds)
        FInfoCmds->FileInfo(index);
}

void TMainTools::FileInformation() {
    if (FInfoCmds)
        FInfoCmds->FileInformation();
}

QString TMainTools::FileOSDInfo(const QString& addStr) {
    return FInfoCmds ? FInfoCmds->FileOSDInfo(addStr) : QString();
}

// ---- The settings dialog and questions ----

bool TMainTools::SettingsDialogOpen() const {
    return frConfig != nullptr;
}

bool TMainTools::RunSettingsDialog() {
    // Declared before the dialog, which works on it by reference, so that it is destroyed after
    // the dialog.
    const std::unique_ptr<TConfigHost> host = Window.MakeConfigHost();
    TfrConfig dialog(*host, ConfigPageFactories(), &Window.Widget());
    TToolWindows::Get().Register("frConfig", &dialog);
    dialog.exec();
    // The registered pointer is to a local object, so it has to be cleared before the function
    // returns.
    TToolWindows::Get().Register("frConfig", nullptr);
    return dialog.NeedMediaReload;
}

bool TMainTools::AskYesNo(const QString& caption, const QString& text) {
    // A question asked while another modal dialog is open, such as the settings, gets that dialog
    // as its parent and stands over it rather than over the main window.
    QWidget* active = QApplication::activeModalWidget();
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    active ? active : &Window.Widget());
    // Without this, text that looks like HTML, such as a name with tags in it, would be rendered
    // instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    // Closing the box with Escape counts as No.
    return box.exec() == QMessageBox::Yes;
}

void TMainTools::ShowNote(const QString& caption, const QString& text) {
    // On the heap because show() returns at once; the box deletes itself when closed, so no
    // pointer to it is kept.
    auto* box = new QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok, &Window.Widget());
    box->setObjectName(QStringLiteral("frNote"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

}  // namespace qv
