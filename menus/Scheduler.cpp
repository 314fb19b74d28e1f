/*
 * Builds the dialog for a timed power action and an alarm, moves its controls to and from the
 * preferences, and arms or disarms both. The constructor creates the controls, fills in their
 * texts and sets defaults; FormShow then loads the stored values. Apply writes the arming flags
 * and the values derived from the choices, then takes the same path as Close, which stores the raw
 * choices, tells Env whether anything is armed and hides the dialog. Escape and the window's close
 * button take that path too. Hours and minutes are stored as list indexes, not as clock values.
 */
#include "menus/Scheduler.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/CoreHost.h"
#include "core/QVCore.h"
#include "core/SchedulerState.h"
#include "skin/PrevNextEdit.h"

namespace qv {

namespace {

// Fills a list with two-digit multiples of step: 12 entries of step 5 run from "00" to "55", so
// index 9 reads "45". The leading zero matters to ListHHMM, which joins the texts.
QComboBox* TimeList(int count, int step, QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (int i = 0; i < count; ++i)
        list->addItem(QString("%1").arg(i * step, 2, 10, QChar('0')));
    return list;
}

// Turns a stored number that does not fit a list of count entries into the first entry: with 24
// hours, 23 stays 23, while 24 and -1 become 0.
int IndexIn(int value, int count) {
    return value >= 0 && value < count ? value : 0;
}

// "01" and "30" give 130; 0 when a list has no choice.
int ListHHMM(const QComboBox* hr, const QComboBox* mn) {
    // An index of -1 means that nothing is selected.
    if (hr->currentIndex() < 0 || mn->currentIndex() < 0)
        return 0;
    bool ok = false;
    const int v = (hr->currentText() + mn->currentText()).toInt(&ok);
    return ok ? v : 0;
}

}  // namespace

// The order matters: UpdateLang needs the controls from Build, and SetDefaults needs the entries
// that UpdateLang puts into the action and condition lists.
TfrScheduler::TfrScheduler(TSchedulerEnv& env, QWidget* parent) : QDialog(parent), Env(env) {
    setObjectName("frScheduler");
    Build();
    UpdateLang();
    SetDefaults();
    btnClose->setFocus();
}

void TfrScheduler::Build() {
    auto* root = new QVBoxLayout(this);
    root->addWidget(BuildPower());
    root->addWidget(BuildAlarm());
    cbSaveState = new QCheckBox(this);
    cbShowPLEnd = new QCheckBox(this);
    root->addWidget(cbSaveState);
    root->addWidget(cbShowPLEnd);
    auto* buttons = new QHBoxLayout;
    btnApply = new QPushButton(this);
    btnCancel = new QPushButton(this);
    btnClose = new QPushButton(this);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    root->addLayout(buttons);
    // The handlers connected in BuildPower and BuildAlarm reach btnApply through CheckApplyButton.
    // That works because no box is toggled before this function has created the button.
    connect(btnApply, &QPushButton::clicked, this, &TfrScheduler::btnApply_OnClick);
    // btnCancel is the Reset button, and UpdateLang labels it so; the button that reads Cancel is
    // btnClose.
    connect(btnCancel, &QPushButton::clicked, this, &TfrScheduler::btnReset_OnClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrScheduler::btnClose_OnClick);
}

QGroupBox* TfrScheduler::BuildPower() {
    auto* box = new QGroupBox(this);
    // eventFilter recognises the panel by this name, so the two must change together.
    box->setObjectName("Panel1");
    box->installEventFilter(this);
    auto* grid = new QGridLayout(box);
    cbPowerOff = new QCheckBox(box);
    QFont bold = cbPowerOff->font();
    bold.setBold(true);
    cbPowerOff->setFont(bold);
    cbPowerOff_Mode = new QComboBox(box);
    cbPowerOff_Cond = new QComboBox(box);
    rbInThisTime = new QRadioButton(box);
    rbAfterThisTime = new QRadioButton(box);
    auto* time = new QLabel(box);
    time->setObjectName("lblTime");
    cbHr = TimeList(24, 1, box);
    cbMn = TimeList(12, 5, box);
    auto* colon = new QLabel(":", box);
    grid->addWidget(cbPowerOff, 0, 0, 1, 4);
    grid->addWidget(cbPowerOff_Mode, 1, 0, 1, 2);
    grid->addWidget(cbPowerOff_Cond, 1, 2, 1, 2);
    grid->addWidget(rbInThisTime, 2, 0, 1, 2);
    grid->addWidget(rbAfterThisTime, 2, 2, 1, 2);
    auto* row = new QHBoxLayout;
    row->addWidget(time);
    row->addWidget(cbHr);
    row->addWidget(colon);
    row->addWidget(cbMn);
    row->addStretch();
    grid->addLayout(row, 3, 0, 1, 4);
    // The label and the colon belong to the list too, so CondChanged hides the whole time row and
    // leaves no stray text.
    FTimeControls = {rbInThisTime, rbAfterThisTime, time, cbHr, colon, cbMn};
    connect(cbPowerOff, &QCheckBox::toggled, this, [this] {
        CheckPowerOffControls();
        CheckApplyButton();
    });
    connect(cbPowerOff_Cond, &QComboBox::currentIndexChanged, this, &TfrScheduler::CondChanged);
    return box;
}

QGroupBox* TfrScheduler::BuildAlarm() {
    auto* box = new QGroupBox(this);
    box->setObjectName("Panel3");
    box->installEventFilter(this);
    auto* grid = new QGridLayout(box);
    cbAlarm = new QCheckBox(box);
    QFont bold = cbAlarm->font();
    bold.setBold(true);
    cbAlarm->setFont(bold);
    auto* time = new QLabel(box);
    time->setObjectName("lblTime2");
    cbHr2 = TimeList(24, 1, box);
    cbMn2 = TimeList(12, 5, box);
    cbVolume = new QCheckBox(box);
    tbVolume = new TPrevNextEdit(box);
    tbVolume->setFixedSize(80, 17);
    // The left part lowers the volume and the right part raises it, in steps of 5.
    tbVolume->OnPrevClick = [this] { VolumeDown(); };
    tbVolume->OnNextClick = [this] { VolumeUp(); };
    rbPlayFile = new QRadioButton(box);
    edtFilePath = new QLineEdit(box);
    btnBrowse = new QPushButton("...", box);
    btnBrowse->setFixedWidth(28);
    rbFromPlaylist = new QRadioButton(box);
    cbPlaylist = new QComboBox(box);
    grid->addWidget(cbAlarm, 0, 0, 1, 3);
    auto* row = new QHBoxLayout;
    row->addWidget(time);
    row->addWidget(cbHr2);
    row->addWidget(new QLabel(":", box));
    row->addWidget(cbMn2);
    row->addStretch();
    row->addWidget(cbVolume);
    row->addWidget(tbVolume);
    grid->addLayout(row, 1, 0, 1, 3);
    grid->addWidget(rbPlayFile, 2, 0);
    grid->addWidget(edtFilePath, 2, 1);
    grid->addWidget(btnBrowse, 2, 2);
    grid->addWidget(rbFromPlaylist, 3, 0);
    grid->addWidget(cbPlaylist, 3, 1, 1, 2);
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{cbAlarm, cbVolume, rbPlayFile, rbFromPlaylist})
        connect(b, &QAbstractButton::toggled, this, &TfrScheduler::CheckAlarmControls);
    // Choosing one source clears the other. These use clicked, which setChecked does not emit, so
    // loading the settings in FormShow does not wipe a path or a playlist choice; toggled would.
    connect(rbPlayFile, &QRadioButton::clicked, this, [this] { cbPlaylist->setCurrentIndex(-1); });
    connect(rbFromPlaylist, &QRadioButton::clicked, this, [this] { edtFilePath->clear(); });
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        // An empty answer means that no file was chosen, and the current path stays.
        const QString file = Env.ChooseFile(this);
        if (file.isEmpty())
            return;
        edtFilePath->setText(file);
        rbPlayFile->setChecked(true);
    });
    return box;
}

void TfrScheduler::UpdateLang() {
    setWindowTitle(MS("Command.461"));
    cbPowerOff->setText(MS("Scheduler.PowerOff"));
    // Clearing the lists loses their selection, so it is saved first and restored after the
    // refill. On the first call both are empty and give -1, which qMax turns into entry 0.
    const int mode = cbPowerOff_Mode->currentIndex(), cond = cbPowerOff_Cond->currentIndex();
    cbPowerOff_Mode->clear();
    for (int i = 0; i <= 6; ++i)
        cbPowerOff_Mode->addItem(MS(QString("Scheduler.PowerOff.Mode.%1").arg(i)));
    // Clearing and refilling emits currentIndexChanged, so CondChanged runs in between with index
    // -1 and then 0; the restored index settles what is visible.
    cbPowerOff_Cond->clear();
    for (int i = 0; i <= 2; ++i)
        cbPowerOff_Cond->addItem(MS(QString("Scheduler.PowerOff.Cond.%1").arg(i)));
    cbPowerOff_Mode->setCurrentIndex(qMax(0, mode));
    cbPowerOff_Cond->setCurrentIndex(qMax(0, cond));
    rbInThisTime->setText(MS("Scheduler.AtGivenTime"));
    rbAfterThisTime->setText(MS("Scheduler.OnTimeElapsed"));
    for (const char* name : {"lblTime", "lblTime2"})
        findChild<QLabel*>(name)->setText(MS("Scheduler.Time"));
    cbAlarm->setText(MS("Scheduler.Alarma"));
    cbVolume->setText(MS("Config.Mouse.WheelType.0"));
    rbPlayFile->setText(MS("Scheduler.Playfile"));
    rbFromPlaylist->setText(MS("Scheduler.FromPlaylist"));
    cbSaveState->setText(MS("Scheduler.SaveState"));
    cbShowPLEnd->setText(MS("Scheduler.ShowPLEnd"));
    cbShowPLEnd->setToolTip(MS("Scheduler.ShowPLEnd.Hint"));
    btnApply->setText(MS("SubsProps.Ok"));
    btnCancel->setText(MS("Scheduler.Reset"));
    btnClose->setText(MS("Common.Cancel"));
    // The designed width, or wider where this system's font and language need it: no choice is cut.
    setFixedWidth(std::max(386, layout()->sizeHint().width()));
}

// Puts the controls into their starting state: a power action after a delay of 01:00 and an alarm
// at 07:00 with volume 50, both unticked. The constructor calls it as well, so creating the dialog
// can already write preferences.
void TfrScheduler::SetDefaults() {
    cbSaveState->setChecked(false);
    cbPowerOff->setChecked(false);
    cbPowerOff_Mode->setCurrentIndex(0);
    cbPowerOff_Cond->setCurrentIndex(0);
    rbAfterThisTime->setChecked(true);
    cbHr->setCurrentIndex(1);
    cbMn->setCurrentIndex(0);
    rbPlayFile->setChecked(true);
    cbAlarm->setChecked(false);
    cbHr2->setCurrentIndex(7);
    cbMn2->setCurrentIndex(0);
    edtFilePath->clear();
    cbPlaylist->setCurrentIndex(-1);
    cbVolume->setChecked(false);
    tbVolume->setText("50");
    CheckPowerOffControls();
    CheckAlarmControls();
    CondChanged();
    TCorePrefs& prefs = Env.Prefs();
    // This reads the stored preference, not the box cleared above. Unless the state is to be kept,
    // the actions at the end of the file and of the playlist are dropped.
    if (!prefs.ReadBool("Scheduler.SaveState")) {
        prefs.WriteBool("Scheduler.PowerOff.OnFileEnd", false);
        prefs.WriteInteger("Playlist.OnPlayListEnd", -1);
    }
    CheckApplyButton();
}

// The two Enabled preferences are not written here; they keep their stored values until Apply
// runs.
void TfrScheduler::btnReset_OnClick() {
    SetDefaults();
    Env.Prefs().WriteString("Scheduler.Alarma.FromPlaylistFile", "");
    Env.Prefs().WriteString("Scheduler.Alarma.PlayFile", "");
}

void TfrScheduler::FormShow() {
    // Comes first because it rebuilds the action and condition lists, whose indexes are set below.
    UpdateLang();
    TCorePrefs& p = Env.Prefs();
    cbSaveState->setChecked(p.ReadBool("Scheduler.SaveState"));
    cbShowPLEnd->setChecked(p.ReadBool("FrontEnd.ShowPLEnd"));
    cbPowerOff->setChecked(p.ReadBool("Scheduler.PowerOff.Enabled"));
    cbAlarm->setChecked(p.ReadBool("Scheduler.Alarma.Enabled"));
    // Remembers what was ticked at loading. CheckApplyButton compares with it, and the call
    // through CheckAlarmControls below settles the button after these values are in place.
    cbPowerOffChecked_last = cbPowerOff->isChecked();
    cbAlarmChecked_last = cbAlarm->isChecked();
    cbPowerOff_Mode->setCurrentIndex(IndexIn(p.ReadInteger("Scheduler.PowerOff.Mode"), 7));
    cbPowerOff_Cond->setCurrentIndex(IndexIn(p.ReadInteger("Scheduler.PowerOff.Cond"), 3));
    cbHr->setCurrentIndex(IndexIn(p.ReadInteger("Scheduler.PowerOff.Hour"), 24));
    // The stored minute is a list index: 6 selects "30".
    cbMn->setCurrentIndex(IndexIn(p.ReadInteger("Scheduler.PowerOff.Min"), 12));
    const bool atTime = p.ReadBool("Scheduler.PowerOff.TimeType");
    // Both buttons are set because a checked radio button of an exclusive group ignores
    // setChecked(false); checking its partner is what moves the mark.
    rbInThisTime->setChecked(atTime);
    rbAfterThisTime->setChecked(!atTime);
    cbVolume->setChecked(p.ReadBool("Scheduler.Alarma.DoVolume"));
    tbVolume->setText(QString::number(qBound(0, p.ReadInteger("Scheduler.Alarma.Volume"), 100)));
    cbHr2->setCurrentIndex(IndexIn(p.ReadInteger("Scheduler.Alarma.Hour"), 24));
    cbMn2->setCurrentIndex(IndexIn(p.ReadInteger("Scheduler.Alarma.Min"), 12));
    // Despite its prefix, this key holds the alarm's source: true for a file, false for a playlist
    // entry.
    const bool playFile = p.ReadBool("Scheduler.PowerOff.PlayType");
    rbPlayFile->setChecked(playFile);
    rbFromPlaylist->setChecked(!playFile);
    cbPlaylist->clear();
    cbPlaylist->addItems(Env.PlaylistNames());
    const QString entry = p.ReadString("Scheduler.Alarma.FromPlaylistFile");
    const int index = entry.isEmpty() ? -1 : Env.PlaylistIndexOf(entry);
    // Filling an empty list selects its first entry, so -1 must be set explicitly when the stored
    // path is no longer in the playlist.
    cbPlaylist->setCurrentIndex(index >= 0 && index < cbPlaylist->count() ? index : -1);
    const QString file = p.ReadString("Scheduler.Alarma.PlayFile");
    if (!file.isEmpty())
        edtFilePath->setText(file);
    CheckPowerOffControls();
    CheckAlarmControls();
    CondChanged();
}

void TfrScheduler::CheckPowerOffControls() {
    const bool on = cbPowerOff->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{rbInThisTime, rbAfterThisTime, cbPowerOff_Mode,
                                                      cbPowerOff_Cond, cbHr, cbMn})
        w->setEnabled(on);
}

// Enables the alarm's controls in two levels: the ticked alarm opens the general ones, and the
// chosen source decides between the path with its browse button and the playlist.
void TfrScheduler::CheckAlarmControls() {
    const bool on = cbAlarm->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{cbHr2, cbMn2, rbPlayFile, rbFromPlaylist, cbVolume})
        w->setEnabled(on);
    edtFilePath->setEnabled(on && rbPlayFile->isChecked());
    btnBrowse->setEnabled(on && rbPlayFile->isChecked());
    cbPlaylist->setEnabled(on && rbFromPlaylist->isChecked());
    // Reads the enabled state of cbVolume, so it has to follow the loop that sets it.
    tbVolume->setEnabled(cbVolume->isEnabled() && cbVolume->isChecked());
    CheckApplyButton();
}

// A clock time or delay has a meaning for condition 0 alone; the end of the playlist (1) and of
// the file (2) need none.
void TfrScheduler::CondChanged() {
    const bool byTime = cbPowerOff_Cond->currentIndex() == 0;
    for (QWidget* w : FTimeControls)
        w->setVisible(byTime);
}

// Apply is disabled when both boxes are unticked and were unticked at the last load or Apply. If
// the alarm was ticked then and is unticked now, the button stays enabled, so that the alarm can
// be switched off.
void TfrScheduler::CheckApplyButton() {
    const bool nothing = !cbPowerOff->isChecked() && !cbAlarm->isChecked() &&
                         cbPowerOff->isChecked() == cbPowerOffChecked_last &&
                         cbAlarm->isChecked() == cbAlarmChecked_last;
    btnApply->setEnabled(!nothing);
}

// Stops at 100, so 98 becomes 100. A text that is not a number counts as 0 and gives 5.
void TfrScheduler::VolumeUp() {
    tbVolume->setText(QString::number(qMin(100, tbVolume->text().toInt() + 5)));
}

// Stops at 0, so 3 becomes 0.
void TfrScheduler::VolumeDown() {
    tbVolume->setText(QString::number(qMax(0, tbVolume->text().toInt() - 5)));
}

// Joins the texts of the lists, not their indexes: hour "07" and minute "05" give 705.
int TfrScheduler::GetCurrentPOHM() const {
    return ListHHMM(cbHr, cbMn);
}

int TfrScheduler::GetCurrentAHM() const {
    return ListHHMM(cbHr2, cbMn2);
}

void TfrScheduler::btnApply_OnClick() {
    TCorePrefs& p = Env.Prefs();
    // Arming needs a complete time, so a list without a selection stores false even when the box
    // is ticked.
    const bool power = cbPowerOff->isChecked() && cbHr->currentIndex() >= 0 && cbMn->currentIndex() >= 0;
    const bool alarm = cbAlarm->isChecked() && cbHr2->currentIndex() >= 0 && cbMn2->currentIndex() >= 0;
    p.WriteBool("Scheduler.PowerOff.Enabled", power);
    p.WriteBool("Scheduler.Alarma.Enabled", alarm);
    const int action = cbPowerOff_Mode->currentIndex(), cond = cbPowerOff_Cond->currentIndex();
    if (cbPowerOff->isChecked()) {
        // True for a delay, the opposite sense of the TimeType key that StoreEdited writes. The
        // two conditions without a time also store true.
        const bool delay = cond != 0 || rbAfterThisTime->isChecked();
        p.WriteBool("Scheduler.PowerOff.TimeKind", delay);
        if (cond == 0 && rbAfterThisTime->isChecked()) {
            // A delay is fixed to a clock time at the moment of Apply. With 01:30 chosen, 130 is
            // added to the current time, and the result goes to the power timer through Env.
            PowerOff_Time_Set = AddHHMM(HHMM(Env.Now()), GetCurrentPOHM());
            Env.SetPowerOffTimeSet(PowerOff_Time_Set);
        }
        // At most one of these two end conditions is set: condition 1 stores the action's index
        // here, any other stores -1 for none, and condition 2 sets OnFileEnd.
        p.WriteInteger("Playlist.OnPlayListEnd", cond == 1 ? action : -1);
        p.WriteBool("Scheduler.PowerOff.OnFileEnd", cond == 2);
        p.WriteInteger("Scheduler.PowerOff.Action", action);
    } else {
        p.WriteBool("Scheduler.PowerOff.Enabled", false);
        p.WriteInteger("Playlist.OnPlayListEnd", -1);
        p.WriteBool("Scheduler.PowerOff.OnFileEnd", false);
        p.WriteBool("Scheduler.PowerOff.TimeKind", true);
        p.WriteInteger("Scheduler.PowerOff.Action", 0);
    }
    if (cbAlarm->isChecked()) {
        const int entry = cbPlaylist->currentIndex();
        // The index is checked against the playlist as it is now, since the list in the dialog was
        // filled when it was last loaded.
        const bool fromList = rbFromPlaylist->isChecked() && entry >= 0 && entry < Env.PlaylistNames().size();
        // The source that is not chosen gets an empty path, so at most one of the two paths
        // remains set.
        p.WriteString("Scheduler.Alarma.FromPlaylistFile", fromList ? Env.PlaylistPath(entry) : QString());
        p.WriteString("Scheduler.Alarma.PlayFile", rbPlayFile->isChecked() ? edtFilePath->text() : QString());
    } else {
        p.WriteBool("Scheduler.Alarma.Enabled", false);
    }
    p.WriteInteger("Scheduler.Alarma.Hour", cbHr2->currentIndex());
    p.WriteInteger("Scheduler.Alarma.Min", cbMn2->currentIndex());
    // Must follow the writes of the Enabled flags, because it reads them back to decide whether
    // anything is armed.
    btnClose_OnClick();
    // Taken after the close, which may have unticked both boxes; the state recorded here is the
    // final one.
    cbPowerOffChecked_last = cbPowerOff->isChecked();
    cbAlarmChecked_last = cbAlarm->isChecked();
    CheckApplyButton();
}

// Stores the choices as they stand in the controls. The Enabled flags are left out, which is why
// closing the dialog arms nothing.
void TfrScheduler::StoreEdited() {
    TCorePrefs& p = Env.Prefs();
    p.WriteBool("Scheduler.SaveState", cbSaveState->isChecked());
    p.WriteBool("FrontEnd.ShowPLEnd", cbShowPLEnd->isChecked());
    p.WriteInteger("Scheduler.PowerOff.Mode", cbPowerOff_Mode->currentIndex());
    p.WriteInteger("Scheduler.PowerOff.Cond", cbPowerOff_Cond->currentIndex());
    p.WriteInteger("Scheduler.PowerOff.Hour", cbHr->currentIndex());
    p.WriteInteger("Scheduler.PowerOff.Min", cbMn->currentIndex());
    p.WriteBool("Scheduler.PowerOff.TimeType", rbInThisTime->isChecked());
    p.WriteBool("Scheduler.Alarma.DoVolume", cbVolume->isChecked());
    p.WriteString("Scheduler.Alarma.Volume", tbVolume->text());
    p.WriteInteger("Scheduler.Alarma.Hour", cbHr2->currentIndex());
    p.WriteInteger("Scheduler.Alarma.Min", cbMn2->currentIndex());
    p.WriteBool("Scheduler.PowerOff.PlayType", rbPlayFile->isChecked());
}

void TfrScheduler::btnClose_OnClick() {
    StoreEdited();
    TCorePrefs& p = Env.Prefs();
    const bool armed = p.ReadBool("Scheduler.PowerOff.Enabled") || p.ReadBool("Scheduler.Alarma.Enabled");
    if (!armed) {
        // With nothing armed, ticks that were never applied are removed. The blockers keep the
        // toggled handlers from running meanwhile; FormShow brings the dependent controls up to
        // date.
        const QSignalBlocker a(cbPowerOff), b(cbAlarm);
        cbPowerOff->setChecked(false);
        cbAlarm->setChecked(false);
    }
    Env.SchedulerStored(armed);
    hide();
}

// A click anywhere on a panel (not on one of its controls) toggles the panel's arming box.
bool TfrScheduler::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched->objectName() == "Panel1")
            cbPowerOff->toggle();
        else if (watched->objectName() == "Panel3")
            cbAlarm->toggle();
    }
    return QDialog::eventFilter(watched, e);
}

// Escape and the window's close button keep the edits and hide the dialog, as Close does.
void TfrScheduler::reject() {
    // QDialog::reject is not called, so the dialog does not emit rejected().
    btnClose_OnClick();
}

void TfrScheduler::closeEvent(QCloseEvent* e) {
    // The close is refused because btnClose_OnClick hides the window itself; the dialog and its
    // controls stay alive for the next showing.
    e->ignore();
    btnClose_OnClick();
}

}  // namespace qv
