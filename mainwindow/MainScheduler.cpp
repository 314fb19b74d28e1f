// The main window's side of the scheduler dialog: the playlist it offers, the timers it starts and
// the state it leaves in the window.
#include <QFileInfo>

#include "core/CorePrefs.h"
#include "foundation/LocalFileDialog.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMeters.h"
#include "mainwindow/PowerActions.h"
#include "mainwindow/ToolWindows.h"
#include "menus/Scheduler.h"

namespace qv {

// Answers the dialog from the live form at every call and keeps no copy, so an index is good only
// while the form's playlists stay as they are.
class TMainSchedulerEnv : public TSchedulerEnv {
public:
    explicit TMainSchedulerEnv(TfrMain& form) : F(form) {}
    // Dereferenced without a test: Scheduler() makes this object only once the preferences exist.
    TCorePrefs& Prefs() override { return *RunningPrefs(); }
    QTime Now() const override { return QTime::currentTime(); }
    // The name at position i belongs to PlaylistPath(i), so the order must stay that of the form.
    QStringList PlaylistNames() const override {
        QStringList names;
        for (int i = 0; i < F.PlCount(); ++i)
            names << QFileInfo(F.PlPath(i)).fileName();
        return names;
    }
    QString PlaylistPath(int index) const override { return F.PlPath(index); }
    // Paths must match exactly, letter case included; of duplicates the first counts.
    int PlaylistIndexOf(const QString& path) const override {
        for (int i = 0; i < F.PlCount(); ++i)
            if (F.PlPath(i) == path)
                return i;
        return -1;
    }
    void SetPowerOffTimeSet(int hhmm) override { F.MainMeters().Power().Scheduler.PowerOff_Time_Set = hhmm; }
    void SchedulerStored(bool armed) override {
        // The settings in st are brought up to date before the timers are started.
        UpdateSchedulerSettings(F.st, Prefs(), QTime::currentTime().hour());
        F.MainMeters().Power().StartSchedulerTimers();
        F.SetModel("Application.Scheduler", armed ? 1 : 0);
        F.SetCaption(QString());
    }
    QString ChooseFile(QWidget* parent) override {
        return TLocalFileDialog::AskOpenFile(parent, QString(), QString());
    }

private:
    TfrMain& F;
};

TfrScheduler* TfrMain::Scheduler() {
    // Before the preferences exist this gives null, and a later call tries again. The environment
    // is made first because the dialog is built on a reference to it.
    if (!FScheduler && RunningPrefs()) {
        FSchedulerEnv = std::make_unique<TMainSchedulerEnv>(*this);
        FScheduler = std::make_unique<TfrScheduler>(*FSchedulerEnv, this);
        FScheduler->setWindowFlag(Qt::Window);
        TToolWindows::Get().Register("frScheduler", FScheduler.get());
    }
    return FScheduler.get();
}

// Opens the scheduler, or brings it to the front when it is showing.
void TfrMain::ShowScheduler() {
    TfrScheduler* scheduler = Scheduler();
    if (!scheduler)
        return;
    // FormShow runs only for a hidden dialog; one that is showing is just raised.
    if (!scheduler->isVisible()) {
        scheduler->FormShow();
        scheduler->show();
    }
    scheduler->raise();
    scheduler->activateWindow();
}

void TfrMain::ShowSchedulerState() {
    SetModel("Application.Scheduler", st.stSchedulerPowerOffEnabled || st.stSchedulerAlarmaEnabled ? 1 : 0);
    SetCaption(QString());
}

bool TfrMain::BringSchedulerUp() {
    // Asks the pointer, not Scheduler(), so that the question does not make the dialog.
    if (!FScheduler || !FScheduler->isVisible())
        return false;
    FScheduler->raise();
    FScheduler->activateWindow();
    return true;
}

}  // namespace qv
