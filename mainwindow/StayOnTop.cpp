#include "mainwindow/StayOnTop.h"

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
    const bool urlOnly = causes.size() == 1 && causes.first() == "frOpenURL";
    const bool blocked = b.OtherModal || b.OpenURLVisible || (!causes.isEmpty() && !urlOnly);
    return {blocked, blocked ? causes : QStringList()};
}

}  // namespace qv
