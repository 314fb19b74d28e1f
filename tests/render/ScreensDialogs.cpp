// Dialogs of the main window in the tour.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QTimer>

#include <cerrno>

#include "core/CmdCodes.h"
#include "core/QVCore.h"
#include "foundation/KeptFiles.h"
#include "menus/About.h"
#include "render/ScreensTour.h"
#include "settings/Config.h"

namespace qv {
namespace {

ScreenRows dialogs{
    {"settings", [](WholeWindow& w) { w.Cmd(QVC_APPLICATION_PREFERENCES); }, "frConfig"},
    {"shutdown-countdown", [](WholeWindow& w) { w.Cmd(QVC_APPLICATION_POWER_OFF); }, "frShutdown"},
    {"scheduler", [](WholeWindow& w) { w.Cmd(QVC_APPLICATION_SCHEDULER); }, "frScheduler"},
    {"about", [](WholeWindow& w) { w.Cmd(QVC_APPLICATION_ABOUT); }, "frsAbout"},
    // F1 where the desktop cannot open a browser: where the help is.
    {"help-address",
     [](WholeWindow& w) {
         w.Launcher().Result = false;
         w.Key(Qt::Key_F1);
         WholeWindow::WaitFor([] {
             for (QWidget* window : QApplication::topLevelWidgets())
                 if (window->objectName() == "frNote" && window->isVisible())
                     return true;
             return false;
         });
     },
     "frNote"},
    // OK in the settings window on a disk that takes no more: the settings could not be saved.
    {"save-failed",
     [](WholeWindow& w) {
         TSaveCalls full;
         full.Write = [](int, const char*, qint64) -> qint64 {
             errno = ENOSPC;
             return -1;
         };
         // A preference of the user's own, so that there is something to save.
         w.Prefs().WriteBool("OpenDialog.ShowHidden", true);
         SetSaveCallsForTests(full);
         QTimer::singleShot(0, [] {
             if (frConfig)
                 frConfig->btOkClick();
         });
         w.Cmd(QVC_APPLICATION_PREFERENCES);
         SetSaveCallsForTests({});
     },
     "frSaveFailed"},
    // Defaults in the settings window: the question to start again with the built-in defaults.
    {"settings-defaults-restart",
     [](WholeWindow& w) {
         w.Core().SavePrefs(false);
         QTimer::singleShot(0, [] {
             if (frConfig)
                 frConfig->btnDefaultsClick();
         });
         w.Cmd(QVC_APPLICATION_PREFERENCES);
     },
     "QMessageBox"},
    // Defaults where the preference file cannot be set aside (its backup's place is taken): said.
    {"settings-defaults-failed",
     [](WholeWindow& w) {
         w.Core().SavePrefs(false);
         QDir().mkpath(w.PrefsFile() + ".bak");
         QTimer::singleShot(0, [] {
             if (frConfig)
                 frConfig->btnDefaultsClick();
         });
         w.Cmd(QVC_APPLICATION_PREFERENCES);
     },
     "QMessageBox"},
    // The e-mail label's menu, opened as soon as the box runs.
    {"about-mail-menu",
     [](WholeWindow& w) {
         QTimer::singleShot(0, [] {
             if (!frsAbout)
                 return;
             const QPoint at(3, 3);
             QContextMenuEvent menu(QContextMenuEvent::Mouse, at, frsAbout->mailLab->mapToGlobal(at));
             QApplication::sendEvent(frsAbout->mailLab, &menu);
         });
         w.Cmd(QVC_APPLICATION_ABOUT);
     },
     "mailMenu"},
};

}  // namespace
}  // namespace qv
