#include "mainwindow/MainMeters.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <climits>

#include "core/CmdC.h"
#include "core/QVCore.h"
#include "foundation/CPUUsage.h"
#include "foundation/OtherGlobalVars.h"
#include "foundation/SysHlp.h"
#include "mainwindow/MainForm.h"
#include "platform/MonitorPower.h"
#include "platform/ScreenSaver.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "playlist/PlayList.h"

namespace qv {

namespace {

TCorePrefs* Prefs() {
    return Core ? Core->Prefs() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
TMainMeters::TMeterAdapter::TMeterAdapter(TfrMain& form) : F(form) {}

TMainMeters::TMeterAdapter::~TMeterAdapter() = default;

void TMainMeters::TMeterAdapter::Log(const QString& line) {
    F.log(line);
}

bool TMainMeters::TMeterAdapter::CpuUsageEnabled() const {
    return F.st.stCpuUsage;
}

void TMainMeters::TMeterAdapter::StartCpuWatch() {
    CPU_StartWatch();
}

QString TMainMeters::TMeterAdapter::CpuUsage() {
    return CPU_GetUsage();
}

void TMainMeters::TMeterAdapter::RefreshCaption() {
    F.SetCaption(QString());
}

bool TMainMeters::TMeterAdapter::FileLoaded() const {
    return !F.LoadedFileName().isEmpty();
}

bool TMainMeters::TMeterAdapter::BatteryEnabled() const {
    return F.st.stBatteryEnabled;
}

bool TMainMeters::TMeterAdapter::PlaylistBusy() const {
    return F.PlBusy();
}

qint8 TMainMeters::TMeterAdapter::BatteryLevel() {
    if (!FSysHlp)
        FSysHlp = std::make_unique<TSystemHelper>();
    return FSysHlp->GetBattaryLevel();
}

void TMainMeters::TMeterAdapter::SetBatteryCharge(qint8 level) {
    if (F.FPlayer)
        F.FPlayer->Video->SetBatteryCharge(level);
}

bool TMainMeters::TMeterAdapter::EntryExists() const {
    return F.PlayingEntry() != nullptr;
}

bool TMainMeters::TMeterAdapter::EntryIsBluRay() const {
    return F.PlayingEntry() && F.PlayingEntry()->IsBD;
}

TPlayerState TMainMeters::TMeterAdapter::PlayerState() const {
    return F.GetPlayerState();
}

int TMainMeters::TMeterAdapter::TitlesCount() {
    return Video() ? Video()->DvdGetTitlesCount() : 0;
}

int TMainMeters::TMeterAdapter::SelectedPart(TNavType kind) {
    return Video() ? Video()->DvdSelectedChapter(kind) : -1;
}

int TMainMeters::TMeterAdapter::ChaptersCount(int title) {
    return Video() ? Video()->DvdGetChaptersCount(title) : 0;
}

QString TMainMeters::TMeterAdapter::ChapterName(int chapter, int title) {
    return Video() ? Video()->DvdGetChapterName(chapter, title) : QString();
}

qint64 TMainMeters::TMeterAdapter::Position() {
    return F.Position();
}

int TMainMeters::TMeterAdapter::PlusDelay() const {
    return F.st.stPlusDelay;
}

void TMainMeters::TMeterAdapter::ShowInfo(const QString& text, int addDur, int addToFontSize) {
    F.info(text, addDur, addToFontSize);
}

bool TMainMeters::TMeterAdapter::CaptionFromPlayFile() const {
    return !F.FCaptionNotice.isEmpty();
}

CQVPlayerVideo* TMainMeters::TMeterAdapter::Video() const {
    return F.FPlayer ? F.FPlayer->Video.get() : nullptr;
}

// ---------------------------------------------------------------------------------------------
class TMainMeters::TPowerAdapter : public TPowerEnv {
public:
    explicit TPowerAdapter(TfrMain& form) : F(form) {}

    void Log(const QString& line) override { F.log(line); }
    bool MonitorSaverEnabled() const override { return F.st.stMonitorSaverEnabled; }
    void InhibitScreenSaver(bool on) override {
        if (on)
            ScreenSaverService::Get().Inhibit(QStringLiteral("Playing video"));
        else
            ScreenSaverService::Get().UnInhibit();
    }
    void SwitchMonitor(bool on) override { MonitorService::Get().SetMonitorOn(on); }
    int MonitorTimeOut() override { return MonitorService::Get().PowerDownTimeOut(); }
    int InactivityTime() override {
        const qint64 idle = MonitorService::Get().UserIdleMs();
        return idle < 0 ? -1 : int(std::min<qint64>(idle / 1000, INT_MAX));
    }
    TPlayerState PlayerState() const override { return F.GetPlayerState(); }

    QTime Now() const override { return QTime::currentTime(); }
    TSchedulerSettings Scheduler() const override {
        const TSettingsSnapshot& st = F.st;
        TSchedulerSettings s;
        s.PowerOffEnabled = st.stSchedulerPowerOffEnabled;
        s.PowerOffOnFileEnd = st.stSchedulerPowerOffOnFileEnd;
        s.PowerOffAction = st.stSchedulerPowerOffAction;
        s.PlaylistOnPlayListEnd = st.stPlaylistOnPlayListEnd;
        s.AlarmaEnabled = st.stSchedulerAlarmaEnabled;
        s.EveryHour = st.stEveryHour;
        s.TimeKind = st.stSchedulerTimeKind;
        s.SaveState = st.stSchedulerSaveState;
        s.PlayFile = st.stAlarmPlayFile;
        s.FromPlaylistFile = st.stAlarmFromPlaylistFile;
        s.DoVolume = st.stAlarmDoVolume;
        s.Volume = st.stAlarmVolume;
        s.PowerOffHM = TSchedulerState::GetCurrentPOHM(st);
        s.AlarmHM = TSchedulerState::GetCurrentAHM(st);
        return s;
    }
    void DisarmPowerOff() override {
        if (TCorePrefs* prefs = Prefs())
            StoreSetting(*prefs, "Scheduler.PowerOff.Enabled", F.st.stSchedulerPowerOffEnabled, false);
        F.ShowSchedulerState();
    }
    void DisarmAlarm() override {
        if (TCorePrefs* prefs = Prefs())
            StoreSetting(*prefs, "Scheduler.Alarma.Enabled", F.st.stSchedulerAlarmaEnabled, false);
        F.ShowSchedulerState();
    }
    void Cmd(int code) override { F.onQvCommand(code); }
    void ProcessCommand(int code) override {
        if (Center)
            Center->ProcessCommand(code);
    }
    bool FileExists(const QString& path) const override { return QFileInfo(path).isFile(); }
    int PlAppend(const QString& path) override {
        const int added = F.PlAddList({path});
        return added >= 0 ? added : F.PlIndexOf(path);
    }
    int PlIndexOf(const QString& path) const override { return F.PlIndexOf(path); }
    void PlPlayEntry(int index) override { F.PlPlayEntry(index); }
    void SetVolume(int volume) override { F.SetVolume(volume); }

private:
    TfrMain& F;
};

// ---------------------------------------------------------------------------------------------

TMainMeters::TMainMeters(TfrMain& form)
    : F(form),
      FMeterEnv(std::make_unique<TMeterAdapter>(form)),
      FPowerEnv(std::make_unique<TPowerAdapter>(form)),
      FMeters(std::make_unique<TMeterTimers>(*FMeterEnv)),
      FPower(std::make_unique<TPowerActions>(*FPowerEnv)) {}

TMainMeters::~TMainMeters() = default;

void TMainMeters::Create() {
    FMeters->RefreshCPUUsage();
    FMeters->tmrBattery.start();
    if (F.st.stSchedulerSaveState)
        RestoreScheduler();
}

void TMainMeters::RestoreScheduler() {
    TCorePrefs* prefs = Prefs();
    if (!prefs)
        return;
    const QTime now = QTime::currentTime();
    FPower->Scheduler.Restore(F.st, *prefs, now);
    UpdateSchedulerSettings(F.st, *prefs, now.hour());  // the restore stored the state it armed
    FPower->StartSchedulerTimers();
    const bool armed = F.st.stSchedulerPowerOffEnabled || F.st.stSchedulerAlarmaEnabled;
    F.SetModel("Application.Scheduler", armed ? 1 : 0);
    F.SetCaption(QString());
}

void TMainMeters::PostponedPowerInit() {
    FPower->PostponedPowerInit();
}

void TMainMeters::ApplySettings() {
    if (F.st.stEveryHour)
        FPower->oldH = F.st.oldH;
}

// After finalisation no timer drives the window any more.
void TMainMeters::Finalize() {
    FMeters->Stop();
    CPU_FinishWatch();
    FPower->SupressScreenSaver(false);
    FPower->tmrMonEner.stop();
    FPower->tmrPowerOff.stop();
    FPower->tmrAlarma.stop();
}

void TMainMeters::Destroy() {
    FPower->MonEner_RestoreState();
}

}  // namespace qv
