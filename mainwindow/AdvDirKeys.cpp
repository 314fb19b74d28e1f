/*
 * Carries out the main window's key actions on the folder view by turning letters and row numbers
 * into calls on the panel, its logic or the core. The panel may not exist yet, so each action
 * checks for it and otherwise does nothing or reports a neutral value.
 */
#include "mainwindow/AdvDirKeys.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListView>
#include <QListWidget>

#include "browse/AdvDirPanel.h"
#include "browse/AdvDirSizes.h"
#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "mainwindow/AdvDirHost.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainTools.h"
#include "mainwindow/PlayListWindows.h"
#include "mainwindow/PlaylistSize.h"

namespace qv {

int TAdvDirKeys::DriveRow(QChar letter) const {
    TAdvDirPanel* panel = H.Panel();
    // -1 stands for no such drive and also for no panel, so callers that get a row of 0 or more
    // may use the panel directly.
    return panel ? AdvDirDriveOfLetter(panel->DriveRoots(), letter) : -1;
}

bool TAdvDirKeys::DiskInDrive(QChar letter) const {
    const int row = DriveRow(letter);
    // A drive can be listed without a disk in it; its root is then not a readable folder.
    return row >= 0 && QFileInfo(H.Panel()->DriveRoots()[row]).isDir();
}

void TAdvDirKeys::SelectDrive(QChar letter) {
    const int row = DriveRow(letter);
    if (row >= 0)
        H.Panel()->DriveChosen(row);
}

void TAdvDirKeys::SelectFilter(int index) {
    if (!H.Built())
        return;
    H.Dir().SetFilterRow(index);
    H.Refresh();
}

void TAdvDirKeys::SizePnDir() {
    TAdvDirPanel* panel = H.Panel();
    if (!panel || !panel->isVisible())
        return;
    // FPredWLeft carries the earlier width from one press to the next, starting at 160.
    panel->SetFolderPaneWidth(AdvDirSizePnDir(panel->FolderPaneWidth(), panel->width(), FPredWLeft));
}

void TAdvDirKeys::SizeFileMax() {
    TAdvDirPanel* panel = H.Panel();
    if (!panel || !panel->isVisible())
        return;
    TAdvDirWidths w;
    w.MainWidth = F.width();
    w.PlayListWidth = F.PlayListWidth();
    w.FolderWidth = panel->FolderPaneWidth();
    w.MinVideoW = kPlaylistMinVideoW;
    const TAdvDirFileMax steps = AdvDirSizeFileMax(w, F.Tools().PlWindows().PlayListMax());
    // The two steps are independent, and both go through the core as commands, so folding ends up
    // in the host's ToggleCompact.
    if (steps.Fold)
        Core->Cmd(QVC_WINDOW_ADVDIR_DIR_SIZE);
    if (steps.Widen)
        Core->Cmd(QVC_WINDOW_PLAYLIST_SIZE);
}

bool TAdvDirKeys::Built() const {
    return H.Built();
}

bool TAdvDirKeys::IncrementalSearch() const {
    return H.Panel() && H.Panel()->EditFocused();
}

void TAdvDirKeys::SearchNext(bool down) {
    if (H.Panel())
        H.Panel()->SearchNext(down);
}

TDirPanelKeys::TControl TAdvDirKeys::FocusedControl() const {
    TAdvDirPanel* panel = H.Panel();
    if (!panel)
        return dcNone;
    if (panel->FileList()->hasFocus())
        return dcFile1;
    if (panel->FolderTree()->hasFocus())
        return dcKatalog1;
    if (panel->ShortFolders()->hasFocus())
        return dcKatalog2;
    if (panel->Filter()->hasFocus())
        return dcFiltr1;
    return dcNone;
}

}  // namespace qv
