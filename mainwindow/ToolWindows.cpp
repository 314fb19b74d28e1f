/*
 * Keeps a program-wide table of tool windows by name and applies hide, show and raise to fixed
 * lists of those names. SecondWindowHide flags what it hides, and SecondWindowShow brings back
 * just the flagged windows. Names that are not registered, or whose window has been destroyed, are
 * skipped.
 */
#include "mainwindow/ToolWindows.h"

namespace qv {

namespace {

void ToForeground(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}

}  // namespace

TToolWindows& TToolWindows::Get() {
    static TToolWindows windows;
    return windows;
}

const QStringList& TToolWindows::FrontList() {
    static const QStringList list{"frOpenURL",           "frmAddRadio",      "frmRS_NewItem",
                                  "frFilters",           "frmAutoSeek",      "frmCustomAR",
                                  "frJumpToFile",        "frmDelFiles",      "frmHistory",
                                  "frmHistoryDet",       "frmZakladki",      "frAudioProps",
                                  "frmAddRadioSettings", "frmAdvDirSetings", "frScheduler",
                                  "frVideoProps",        "frSubtitles",      "frInfo"};
    return list;
}

const QStringList& TToolWindows::HideList() {
    static const QStringList list{
        "frAudioProps", "frmSetingsAreaFRM", "frmOpenWin",   "frVideoProps", "frSubtitles",
        "frConfig",     "frAdvPList",        "frJumpToFile", "frOpenURL",    "frInfo",
        "frsAbout",     "frmOpenDialog",     "frmAddRadio"};
    return list;
}

void TToolWindows::Register(const QString& name, QWidget* window) {
    // A window created again under the same name replaces the old one, and its flag goes too, so
    // it is not shown on account of its predecessor.
    FWindows.insert(name, window);
    FHidden.remove(name);
}

QWidget* TToolWindows::Window(const QString& name) const {
    // Gives null for an unknown name and, through QPointer, for a window deleted since, so callers
    // have to test the result.
    return FWindows.value(name);
}

void TToolWindows::SecondWindowHide() {
    for (const QString& name : HideList()) {
        QWidget* w = Window(name);
        // Windows that are already closed get no flag, otherwise restoring would open them. Flags
        // from an earlier call stay set, so hiding twice loses nothing.
        if (w && w->isVisible()) {
            w->hide();
            FHidden[name] = true;
        }
    }
}

void TToolWindows::SecondWindowShow() {
    for (const QString& name : HideList()) {
        if (!FHidden.value(name, false))
            continue;
        // Cleared before the lookup, so the flag of a window that no longer exists does not
        // linger.
        FHidden[name] = false;
        QWidget* w = Window(name);
        if (!w)
            continue;
        if (name == "frsAbout") {
            // Changing a window flag hides the widget in Qt, so show() has to follow it.
            w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            w->show();
        } else if (name == "frmAddRadio") {
            w->showNormal();
            ToForeground(w);
        } else {
            // The open and radio dialogs still run their first modal loop: showing them is enough.
            ToForeground(w);
        }
    }
}

void TToolWindows::RestoreMinimizedWindows() {
    for (const QString& name : {QStringLiteral("frmAddRadio"), QStringLiteral("frmOpenDialog")}) {
        QWidget* w = Window(name);
        if (w && w->isModal() && w->isVisible()) {
            w->showNormal();
            w->raise();
            w->activateWindow();
        }
    }
}

void TToolWindows::BringFormsToFront() {
    for (const QString& name : FrontList()) {
        QWidget* w = Window(name);
        if (w && w->isVisible())
            w->raise();
    }
    QWidget* scheduler = Window("frScheduler");
    // The callback may be unset, and calling an empty std::function throws, so it is tested first.
    // Raising the scheduler after the loop puts it above the windows raised there.
    if (scheduler && IsSchedulerVisible && IsSchedulerVisible())
        scheduler->raise();
}

}  // namespace qv
