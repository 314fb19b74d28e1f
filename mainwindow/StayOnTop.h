// What keeps the window from being put on top while it plays: the program's dialogs and tool windows
// that would end up behind it, an open context menu, and a held Alt key.
#pragma once

#include <QStringList>

namespace qv {

struct TOnTopBlockers {
    QStringList OpenWindows;      // the registered tool windows and dialogs that exist
    bool OpenURLVisible = false;  // the Open URL dialog is shown
    bool OpenURLExists = false;   // ... or at least exists (it is named in the log then)
    bool SchedulerVisible = false;
    bool PopupMenuOpen = false;    // the main context menu
    bool ModalFileDialog = false;  // a modal file dialog of the open commands
    bool OtherModal = false;       // any other modal dialog (blocks, has no name in the log)
    bool SelectFolderDialogIsVisible = false;
    bool PlaylistSaveASDialogIsVisible = false;
    bool ReportDialogIsVisible = false;
    bool AltIsPressed = false;
};

// The windows whose existence blocks, in the order their causes are logged.
const QStringList& OnTopBlockingWindows();

// Whether anything blocks, and the causes named in the log while it does. The Open URL dialog blocks
// only when shown but is named whenever it exists; other modal dialogs block without a name.
struct TOnTopBlock {
    bool Blocked = false;
    QStringList Causes;
};
TOnTopBlock OnTopBlocking(const TOnTopBlockers& b);

}  // namespace qv
