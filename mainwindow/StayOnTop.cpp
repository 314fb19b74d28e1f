/*
 * Decides whether something keeps the main window from going on top, and lifts the program's other
 * windows above it while it is there. OnTopBlocking works from a set of flags and returns a
 * verdict with its causes. TWindowsAboveOnTop is independent of it: MainOnTop lifts the windows
 * already visible, the application-wide event filter lifts those shown later, and FLifted records
 * which ones to lower again.
 */
#include "mainwindow/StayOnTop.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

#include "foundation/OtherGlobalVars.h"

namespace qv {

const QStringList& OnTopBlockingWindows() {
    static const QStringList names{"frConfig",      "frAudioProps",    "frSubtitles",    "frVideoProps",
                                   "frmOpenDialog", "frmOpenExDialog", "frSubsExDialog", "frsAbout",
                                   "frInfo",        "frFilters",       "frmSaveThumbs"};
    return names;
}

TOnTopBlock OnTopBlocking(const TOnTopBlockers& b) {
    QStringList causes;
    auto add = [&causes](const QString& cause) {
        if (!causes.contains(cause))
            causes << cause;
    };
    // Walks the fixed list rather than OpenWindows, so the causes keep one order however the
    // windows were opened.
    for (const QString& name : OnTopBlockingWindows()) {
        if (!b.OpenWindows.contains(name))
            continue;
        // The other open dialogs are logged under the plain open dialog's name.
        const bool openDialog = name == "frmOpenExDialog" || name == "frSubsExDialog";
        add(openDialog ? QStringLiteral("frmOpenDialog") : name);
    }
    if (b.ModalFileDialog && !b.SelectFolderDialogIsVisible && !b.PlaylistSaveASDialogIsVisible)
        add("frmOpenDialog");
    if (b.OpenURLExists || b.OpenURLVisible)
        add("frOpenURL");
    if (b.SchedulerVisible)
        add("IsSchedulerVisible");
    if (b.PopupMenuOpen)
        add("pmFull");
    if (b.SelectFolderDialogIsVisible)
        add("SelectFolderDialogIsVisible");
    if (b.PlaylistSaveASDialogIsVisible)
        add("PlaylistSaveASDialogIsVisible");
    if (b.ReportDialogIsVisible)
        add("ReportDialogIsVisible");
    if (b.AltIsPressed)
        add("AltIsPressed");
    // An Open URL dialog that merely exists does not block by itself, but is named once something
    // else does: with Alt held the causes are "frOpenURL" and "AltIsPressed". OtherModal alone
    // blocks with an empty list.
    const bool urlOnly = causes.size() == 1 && causes.first() == "frOpenURL";
    const bool blocked = b.OtherModal || b.OpenURLVisible || (!causes.isEmpty() && !urlOnly);
    return {blocked, blocked ? causes : QStringList()};
}

TWindowsAboveOnTop::TWindowsAboveOnTop(QWidget& main) : QObject(&main), FMain(main) {
    qApp->installEventFilter(this);
}

void TWindowsAboveOnTop::MainOnTop(bool on) {
    if (on == FOnTop)
        return;
    FOnTop = on;
    if (on) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                Lift(window);
        return;
    }
    // The list is emptied before the loop starts, and a QPointer is null for a window destroyed in
    // the meantime.
    for (const QPointer<QWidget>& window : std::exchange(FLifted, {}))
        if (window)
            TopPosition(window, false);
}

// A window's show event comes before the window manager sees it: it is mapped on top already.
bool TWindowsAboveOnTop::eventFilter(QObject* watched, QEvent* event) {
    if (FOnTop && event->type() == QEvent::Show && watched->isWidgetType())
        Lift(static_cast<QWidget*>(watched));
    return false;
}

// Child widgets, popups and tooltips are left alone.
bool TWindowsAboveOnTop::GoesAbove(const QWidget* window) const {
    if (window == &FMain || !window->isWindow())
        return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

void TWindowsAboveOnTop::Lift(QWidget* window) {
    // A window that already has the hint is not recorded, so MainOnTop(false) leaves it on top.
    if (!GoesAbove(window) || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    TopPosition(window, true);
    FLifted << window;
}

}  // namespace qv
