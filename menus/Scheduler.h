// The scheduler: a power action (switch off, hibernate, exit, pause, monitor off, original size, sleep)
// at a clock time, after a delay, at the end of the playlist or of the current file, and an alarm that
// plays a file or a playlist entry at a clock time. The dialog edits and stores the settings; the main
// window's timers carry them out.
#pragma once

#include <QDialog>
#include <QStringList>
#include <QTime>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv {

class TCorePrefs;
class TPrevNextEdit;

class TSchedulerEnv {
public:
    virtual ~TSchedulerEnv() = default;
    virtual TCorePrefs& Prefs() = 0;
    virtual QTime Now() const = 0;
    // The playlist: the shown name of each entry, an entry's full path, the index of a path (-1).
    virtual QStringList PlaylistNames() const = 0;
    virtual QString PlaylistPath(int index) const = 0;
    virtual int PlaylistIndexOf(const QString& path) const = 0;
    // The power target of a delay, as HHMM, for the power timer.
    virtual void SetPowerOffTimeSet(int hhmm) = 0;
    // The settings were stored: the timers run, the window's state follows the preferences (the
    // caption, the scheduler button lit when anything is armed).
    virtual void SchedulerStored(bool armed) = 0;
    // A file for the alarm; empty when none was chosen.
    virtual QString ChooseFile(QWidget* parent) = 0;
};

class TfrScheduler : public QDialog {
    Q_OBJECT
public:
    explicit TfrScheduler(TSchedulerEnv& env, QWidget* parent = nullptr);

    // Loads the controls from the preferences (each time the dialog is shown).
    void FormShow();
    void btnApply_OnClick();
    // Stores the edited settings without arming anything, and hides the dialog.
    void btnClose_OnClick();
    // The defaults; the Reset button also clears both alarm paths in the preferences.
    void SetDefaults();
    void btnReset_OnClick();

    void VolumeUp();
    void VolumeDown();

    // The chosen times as HHMM; 0 without a choice.
    int GetCurrentPOHM() const;
    int GetCurrentAHM() const;

    int PowerOff_Time_Set = 0;

    QCheckBox* cbPowerOff = nullptr;
    QComboBox* cbPowerOff_Mode = nullptr;
    QComboBox* cbPowerOff_Cond = nullptr;
    QRadioButton* rbInThisTime = nullptr;
    QRadioButton* rbAfterThisTime = nullptr;
    QComboBox* cbHr = nullptr;
    QComboBox* cbMn = nullptr;
    QCheckBox* cbAlarm = nullptr;
    QComboBox* cbHr2 = nullptr;
    QComboBox* cbMn2 = nullptr;
    QCheckBox* cbVolume = nullptr;
    TPrevNextEdit* tbVolume = nullptr;
    QRadioButton* rbPlayFile = nullptr;
    QLineEdit* edtFilePath = nullptr;
    QPushButton* btnBrowse = nullptr;
    QRadioButton* rbFromPlaylist = nullptr;
    QComboBox* cbPlaylist = nullptr;
    QCheckBox* cbSaveState = nullptr;
    QCheckBox* cbShowPLEnd = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Build();
    QGroupBox* BuildPower();
    QGroupBox* BuildAlarm();
    void UpdateLang();
    void CheckPowerOffControls();
    void CheckAlarmControls();
    void CondChanged();
    void CheckApplyButton();
    void StoreEdited();

    TSchedulerEnv& Env;
    QList<QWidget*> FTimeControls;
    bool cbPowerOffChecked_last = false;
    bool cbAlarmChecked_last = false;
};

}  // namespace qv
