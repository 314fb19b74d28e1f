/*
 * Lets the user choose what happens at program start, when media open, at the end of a file and
 * when the window is minimized or loses focus. The constructor builds the controls and connects
 * those that depend on each other, ReadPrefs fills them from the settings, ApplyChanges writes
 * them back and tells the host, and UpdateLang sets the texts. The small click handlers keep
 * dependent controls in step; ReadPrefs also calls some of them directly, because a box whose
 * state does not change sends no signal. Disabled controls keep their values and are stored like
 * the others.
 */
#include "settings/CfgPgEvents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/SettingsSnapshot.h"
#include "core/StatusText.h"
#include "settings/PageControls.h"

namespace qv {

// Turns the text of a size limit into a number that may be stored: 0 stays 0, anything else below
// 50 is raised to 50. So "30" and "-5" both give 50, while "800" stays 800.
int CorrectSizeLimit(const QString& text) {
    const int value = MyStrToInt(text, -2147483646, 2147483646);
    return value != 0 && value < 50 ? 50 : value;
}

TCPEvents::TCPEvents(TConfigHost& host, TConfigState& state, QWidget* parent)
    : TConfigPageForm(host, state, parent) {
    setObjectName("CPEvents");
    // Creates a check box, stores it in the member passed by reference and returns it, so that one
    // expression can create and place it.
    auto box = [](QCheckBox*& cb) { return cb = new QCheckBox; };

    gbOnStart = new QGroupBox;
    auto* start = new QGridLayout(gbOnStart);
    start->addWidget(lblDefaultSz = new QLabel, 0, 0);
    start->addWidget(cbDefaultSz = new QComboBox, 0, 1);
    start->addWidget(lblDefaultDisp = new QLabel, 1, 0);
    start->addWidget(cbDefaultDisp = new QComboBox, 1, 1);
    start->addWidget(box(cbAlwaysPrMon), 2, 0, 1, 2);
    start->addWidget(box(cbStartCenter), 3, 0, 1, 2);
    start->addWidget(box(cbOpenPlay), 4, 0, 1, 2);

    gbOnOpen = new QGroupBox;
    auto* open = new QVBoxLayout(gbOnOpen);
    // The list holds addresses of the members, since the boxes do not exist yet; its order is the
    // order on the page.
    for (QCheckBox** cb :
         {&cbEvOpenHidePanels, &cbEvOpenFullScreen, &cbSeekLast, &cbApplySettings, &cbEnableOE})
        open->addWidget(box(*cb));

    GBLoad = new QGroupBox;
    auto* load = new QGridLayout(GBLoad);
    load->addWidget(box(cbEvOpenResize), 0, 0, 1, 2);
    load->addWidget(lbPosPlayer = new QLabel, 1, 0, 1, 2);
    load->addWidget(cbMoveWindow = new QComboBox, 2, 0, 1, 2);
    load->addWidget(lblMaxWidthResize = new QLabel, 3, 0);
    load->addWidget(edMaxWidthResize = new QLineEdit, 3, 1);
    load->addWidget(lblMaxHeightResize = new QLabel, 4, 0);
    load->addWidget(edMaxHeightResize = new QLineEdit, 4, 1);
    load->addWidget(box(cbResizeMaxInDesktop), 5, 0, 1, 2);
    // Room for seven digits plus a small margin.
    for (QLineEdit* edit : {edMaxWidthResize, edMaxHeightResize})
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance("0000000") + 12);

    gbOther = new QGroupBox;
    auto* other = new QVBoxLayout(gbOther);
    for (QCheckBox** cb :
         {&cbOnMinimizePause, &cbRestorePlayback, &cbPauseDeActivation, &cbMediaHistory, &cbMonSaver})
        other->addWidget(box(*cb));

    gbOnFileEnd = new QGroupBox;
    auto* end = new QVBoxLayout(gbOnFileEnd);
    for (QCheckBox** cb : {&cbOnDoneRewind, &cbFSOut, &cbPlayDoneOnFileEnd})
        end->addWidget(box(*cb));

    auto* left = new QVBoxLayout;
    left->addWidget(gbOnStart);
    left->addWidget(gbOnOpen);
    left->addWidget(gbOther);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(GBLoad);
    right->addWidget(gbOnFileEnd);
    right->addStretch(1);
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addLayout(right);

    // The signal is toggled and not clicked, so the handlers also run when code changes a box, as
    // ReadPrefs and the handlers themselves do.
    connect(cbAlwaysPrMon, &QCheckBox::toggled, this, &TCPEvents::cbAlwaysPrMon_OnClick);
    connect(cbEvOpenFullScreen, &QCheckBox::toggled, this, &TCPEvents::cbEvOpenFullScreenClick);
    connect(cbEvOpenResize, &QCheckBox::toggled, this, &TCPEvents::cbEvOpenResizeClick);
    connect(cbOnMinimizePause, &QCheckBox::toggled, this, &TCPEvents::cbOnMinimizePauseClick);
    // Corrects the visible number when the user leaves the field or presses Enter, so typing "800"
    // is not disturbed at the first digit.
    for (QLineEdit* edit : {edMaxWidthResize, edMaxHeightResize})
        connect(edit, &QLineEdit::editingFinished, this,
                [edit] { edit->setText(QString::number(CorrectSizeLimit(edit->text()))); });
    // Matches the new, unchecked cbOnMinimizePause, which has sent no signal yet.
    cbRestorePlayback->setEnabled(false);
}

// The monitor list has no say while the primary monitor is forced. Its selection stays and is
// stored all the same.
void TCPEvents::cbAlwaysPrMon_OnClick() {
    cbDefaultDisp->setEnabled(!cbAlwaysPrMon->isChecked());
}

// Full screen and resizing exclude each other, but both may be off. Unchecking the other box runs
// its handler, which finds it unchecked and changes nothing back, so the calls end there.
void TCPEvents::cbEvOpenFullScreenClick() {
    if (cbEvOpenFullScreen->isChecked())
        cbEvOpenResize->setChecked(false);
}

// The counterpart of cbEvOpenFullScreenClick, which also enables the limits only while resizing is
// on. When full screen is checked, this handler runs through the unchecked resize box and disables
// the limits as well.
void TCPEvents::cbEvOpenResizeClick() {
    if (cbEvOpenResize->isChecked())
        cbEvOpenFullScreen->setChecked(false);
    const bool on = cbEvOpenResize->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(cbResizeMaxInDesktop), static_cast<QWidget*>(edMaxWidthResize),
                       static_cast<QWidget*>(edMaxHeightResize)})
        w->setEnabled(on);
}

// Resuming makes sense only after a pause on minimizing. The box keeps its check mark while
// disabled.
void TCPEvents::cbOnMinimizePauseClick() {
    cbRestorePlayback->setEnabled(cbOnMinimizePause->isChecked());
}

// Clearing drops the selection, so the caller has to set the index again afterwards.
void TCPEvents::FillMonitors() {
    cbDefaultDisp->clear();
    cbDefaultDisp->addItems(MonitorEntries(MS("Forms.Events.AutoDetect"), MS("Primary")));
}

void TCPEvents::ReadPrefs() {
    LogEnter("ReadPrefs");
    SetListIndex(cbDefaultSz, ReadInteger("OnStart.Resize"));
    cbStartCenter->setChecked(ReadBool("OnStart.Center"));
    cbAlwaysPrMon->setChecked(ReadBool("OnStart.AlwaysPrMonitor"));
    cbOpenPlay->setChecked(ReadBool("OnStart.OpenPlay"));
    // The list must be filled before the stored index is applied, as the index is checked against
    // the number of entries.
    FillMonitors();
    const int monitor = ReadInteger("OnStart.Monitor");
    // The number of monitors can differ from when the index was stored: with 3 entries, a stored 3
    // is out of range and item 0 is chosen.
    cbDefaultDisp->setCurrentIndex(monitor >= 0 && monitor < cbDefaultDisp->count() ? monitor : 0);
    cbEvOpenHidePanels->setChecked(ReadBool("OnOpen.HidePanels"));
    cbEvOpenFullScreen->setChecked(ReadBool("OnOpen.FullScreen"));
    // Read after full screen, so if both are stored as on, resizing wins: checking it makes its
    // handler uncheck full screen.
    cbEvOpenResize->setChecked(ReadBool("OnOpen.Resize"));
    // A new box read as off sends no signal, and the limit fields would stay enabled without this
    // call.
    cbEvOpenResizeClick();
    SetListIndex(cbMoveWindow, ReadInteger("OnOpen.Center"));
    cbOnMinimizePause->setChecked(ReadBool("OnMinimize.Pause"));
    // Brings cbRestorePlayback in line even if the box above kept its state and sent no signal.
    cbOnMinimizePauseClick();
    cbPauseDeActivation->setChecked(ReadBool("Nastr.PauseDeActivation"));
    cbRestorePlayback->setChecked(ReadBool("OnMinimize.RestorePlayback"));
    cbApplySettings->setChecked(ReadBool("OnOpen.ApplySettings"));
    cbEnableOE->setChecked(ReadBool("OnOpen.EnableOE"));
    cbResizeMaxInDesktop->setChecked(ReadBool("OnOpen.ResizeMaxInDesktop"));
    // Shown as stored; CorrectSizeLimit comes in when editing ends or the page is applied.
    edMaxWidthResize->setText(ReadString("OnOpen.MaxWidthResize"));
    edMaxHeightResize->setText(ReadString("OnOpen.MaxHeightResize"));
    cbMediaHistory->setChecked(ReadBool("MediaHistory.Enabled"));
    cbMonSaver->setChecked(ReadBool("MonitorSaver.Enabled"));
    cbSeekLast->setChecked(ReadBool("OnOpen.SeekLastPos"));
    cbOnDoneRewind->setChecked(ReadBool("OnDone.Rewind"));
    cbFSOut->setChecked(ReadBool("OnDone.SwitchToOriginalSz"));
    cbPlayDoneOnFileEnd->setChecked(ReadBool("OnDone.PlayDoneOnFileEnd"));
    // Sets the monitor list's enabled state from the box in case reading it caused no signal.
    cbAlwaysPrMon_OnClick();
    LogLeave("ReadPrefs");
}

// Takes all values from the controls, whether enabled or not, so an option switched off by another
// one does not lose its setting.
void TCPEvents::ApplyChanges() {
    LogEnter("ApplyChanges");
    WriteInteger("OnStart.Resize", cbDefaultSz->currentIndex());
    WriteBool("OnStart.Center", cbStartCenter->isChecked());
    // With nothing selected the index is -1, which is stored as 0, the same item ReadPrefs falls
    // back to.
    WriteInteger("OnStart.Monitor", std::max(0, cbDefaultDisp->currentIndex()));
    WriteBool("OnStart.AlwaysPrMonitor", cbAlwaysPrMon->isChecked());
    WriteBool("OnStart.OpenPlay", cbOpenPlay->isChecked());
    WriteBool("OnOpen.HidePanels", cbEvOpenHidePanels->isChecked());
    WriteBool("OnOpen.FullScreen", cbEvOpenFullScreen->isChecked());
    WriteBool("OnOpen.Resize", cbEvOpenResize->isChecked());
    WriteInteger("OnOpen.Center", cbMoveWindow->currentIndex());
    WriteBool("OnMinimize.Pause", cbOnMinimizePause->isChecked());
    WriteBool("Nastr.PauseDeActivation", cbPauseDeActivation->isChecked());
    WriteBool("OnMinimize.RestorePlayback", cbRestorePlayback->isChecked());
    WriteBool("OnOpen.ResizeMaxInDesktop", cbResizeMaxInDesktop->isChecked());
    // Corrected again here, because the text may still be uncorrected if the field has not
    // finished editing. The field itself is not changed by this.
    WriteInteger("OnOpen.MaxWidthResize", CorrectSizeLimit(edMaxWidthResize->text()));
    WriteInteger("OnOpen.MaxHeightResize", CorrectSizeLimit(edMaxHeightResize->text()));
    WriteBool("MediaHistory.Enabled", cbMediaHistory->isChecked());
    WriteBool("OnOpen.SeekLastPos", cbSeekLast->isChecked());
    WriteBool("OnOpen.ApplySettings", cbApplySettings->isChecked());
    WriteBool("OnDone.Rewind", cbOnDoneRewind->isChecked());
    WriteBool("MonitorSaver.Enabled", cbMonSaver->isChecked());
    WriteBool("OnOpen.EnableOE", cbEnableOE->isChecked());
    WriteBool("OnDone.SwitchToOriginalSz", cbFSOut->isChecked());
    WriteBool("OnDone.PlayDoneOnFileEnd", cbPlayDoneOnFileEnd->isChecked());
    // Comes after all the writes, so that the host works with the complete new set and not a
    // mixture of old and new values.
    Host().UpdateSettings();
    LogLeave("ApplyChanges");
}

// Captions that need special treatment are set first, the rest through the table below.
void TCPEvents::UpdateLang() {
    gbOnStart->setTitle(MS_TAS("Config.OnStart"));
    gbOnOpen->setTitle(MS_TAS("Config.OnLoad"));
    GBLoad->setTitle(MS_TAS("Config.OnLoad.Load"));
    gbOnFileEnd->setTitle(MS_TAS("Config.Events.OnPlaybackEnd"));
    gbOther->setTitle(MS_TAS("Config.Events.Other"));
    // The stored value is the item index, which starts at 0, while the text keys start at 1: a
    // stored 0 shows the text of "Config.OnStart.Resize.1".
    RefillList(cbDefaultSz,
               {MS("Config.OnStart.Resize.1"), MS("Config.OnStart.Resize.2"), MS("Config.OnStart.Resize.3")});
    QStringList places;
    // Six places, 0 to 5. Here the number in the key equals the item index that is stored as
    // "OnOpen.Center".
    for (int i = 0; i <= 5; ++i)
        places << MS("Config.OnLoad.MoveWindow." + QString::number(i));
    RefillList(cbMoveWindow, places);
    lbPosPlayer->setText(MS_CLS("Command.3210"));
    // The caption contains the stored maximum of the history, so it is put together here, and the
    // table gives this box only a hint.
    cbMediaHistory->setText(
        FillPlaceholder(MS("Config.Events.EnableMH"), QString::number(ReadInteger("MediaHistory.Max"))));
    // One row per control; nullptr stands for a caption or hint that the table does not supply.
    struct TText {
        QWidget* Control;
        const char* Caption;
        const char* Hint;
    };
    // The order of the rows does not matter, but a label and its field have separate rows: for the
    // size limits the label carries the caption and the field the hint.
    const TText texts[] = {
        {lblDefaultSz, "Config.OnStart.Resize", nullptr},
        {lblDefaultDisp, "Config.OnStart.AlwaysPrMonitor", nullptr},
        {cbDefaultDisp, nullptr, "Config.OnStart.AlwaysPrMonitor.Hint"},
        {cbAlwaysPrMon, "Config.Events.AlwaysPrMon", nullptr},
        {cbOpenPlay, "Config.Events.OpenPlay", nullptr},
        {cbStartCenter, "Config.OnLoad.Center", nullptr},
        {cbEvOpenResize, "Config.OnLoad.Resize", "Config.OnLoad.Resize.Hint"},
        {cbEvOpenFullScreen, "Config.OnLoad.FullScreen", nullptr},
        {cbEvOpenHidePanels, "Config.OnLoad.HidePanel", "Config.OnLoad.HidePanel.Hint"},
        {cbSeekLast, "Config.OnLoad.SeekLastPos", "Config.OnLoad.SeekLastPos.Hint"},
        {cbApplySettings, "Config.OnLoad.ApplySettings", "Config.OnLoad.ApplySettings.Hint"},
        {cbEnableOE, "Config.OnLoad.EnableOE", "Config.OnLoad.EnableOE.Hint"},
        {lblMaxWidthResize, "Config.OnStart.MaxWidthResize", nullptr},
        {edMaxWidthResize, nullptr, "Config.OnStart.MaxWidthResize.Hint"},
        {lblMaxHeightResize, "Config.OnStart.MaxHeightResize", nullptr},
        {edMaxHeightResize, nullptr, "Config.OnStart.MaxHeightResize.Hint"},
        {cbResizeMaxInDesktop, "Config.OnStart.ResizeMaxInDesktop", "Config.OnStart.ResizeMaxInDesktop.Hint"},
        {cbMediaHistory, nullptr, "Config.Events.EnableMH.Hint"},
        {cbOnDoneRewind, "Config.OnDone.Rewind", "Config.OnDone.Rewind.Hint"},
        {cbOnMinimizePause, "Config.OnMinimize.Pause", "Config.OnMinimize.Pause.Hint"},
        {cbRestorePlayback, "Config.OnMinimize.RestorePlayback", nullptr},
        {cbPauseDeActivation, "Config.Events.PauseDeActivation", nullptr},
        {cbMonSaver, "Config.Events.MonSaver", "Events.UseMonSaver.Hint"},
        {cbFSOut, "Config.Events.OnPlaybackEnd.FSOut", nullptr},
        {cbPlayDoneOnFileEnd, "Config.Events.PlayDoneOnFileEnd", nullptr},
    };
    // A nullptr must not reach MS as a key, so it is turned into an empty text for SetTexts.
    for (const TText& t : texts)
        SetTexts(t.Control, t.Caption ? MS(t.Caption) : QString(), t.Hint ? MS(t.Hint) : QString());
}

}  // namespace qv
