// What keeps the window from being put on top while it plays: the program's dialogs and tool windows
// that would end up behind it, an open context menu, and a held Alt key. And the other windows, which
// go above the main window while it stays on top.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;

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

// A window manager keeps every window that does not stay on top under one that does, the program's own
// included. While the main window stays on top, each window the program shows goes above it as it
// opens (and those already shown as it goes on top); they come back down when it no longer stays on top.
class TWindowsAboveOnTop : public QObject {
public:
    // Watches the windows the application shows.
    explicit TWindowsAboveOnTop(QWidget& main);
    void MainOnTop(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool GoesAbove(const QWidget* window) const;
    void Lift(QWidget* window);

    QWidget& FMain;
    bool FOnTop = false;
    QList<QPointer<QWidget>> FLifted;  // put on top here, not by themselves
};

}  // namespace qv
