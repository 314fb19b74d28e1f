/*
 * Connects the meter timers to the main window: the adapter answers their questions about
 * settings, playback and the playlist, and passes battery levels, messages and caption refreshes
 * back. TMainMeters owns both the adapter and the timers that hold a reference to it. Create
 * starts the CPU meter and Finalize stops the timers before ending the CPU watch.
 */
#include "mainwindow/MainMeters.h"

#include "foundation/CPUUsage.h"
#include "foundation/SysHlp.h"
#include "mainwindow/MainForm.h"
#include "playback/Player.h"
#include "playback/QVPlayerVideo.h"
#include "playlist/PlayList.h"

namespace qv {

// ---------------------------------------------------------------------------------------------
TMainMeters::TMeterAdapter::TMeterAdapter(TfrMain& form) : F(form) {}

// Defined here because destroying the unique_ptr needs the complete TSystemHelper, which the
// header merely forward-declares.
TMainMeters::TMeterAdapter::~TMeterAdapter() = default;

void TMainMeters::TMeterAdapter::Log(const QString& line) {
    F.PlayerEnv().log(line);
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

// The empty text asks for the standing caption; the CPU figure gets into it through CPUText() when
// the caption is composed.
void TMainMeters::TMeterAdapter::RefreshCaption() {
    F.SetCaption(QString());
}

bool TMainMeters::TMeterAdapter::FileLoaded() const {
    return !F.Playback().LoadedFileName().isEmpty();
}

bool TMainMeters::TMeterAdapter::BatteryEnabled() const {
    return F.st.stBatteryEnabled;
}

bool TMainMeters::TMeterAdapter::PlaylistBusy() const {
    return F.List().PlBusy();
}

// The helper is made at the first poll and kept, so a window that never asks for the level never
// pays for it.
qint8 TMainMeters::TMeterAdapter::BatteryLevel() {
    if (!FSysHlp)
        FSysHlp = std::make_unique<TSystemHelper>();
    return FSysHlp->GetBattaryLevel();
}

// With no player the level is dropped, not stored for a later one.
void TMainMeters::TMeterAdapter::SetBatteryCharge(qint8 level) {
    if (F.Player())
        F.Player()->Video->SetBatteryCharge(level);
}

bool TMainMeters::TMeterAdapter::EntryExists() const {
    return F.List().PlayingEntry() != nullptr;
}

bool TMainMeters::TMeterAdapter::EntryIsBluRay() const {
    return F.List().PlayingEntry() && F.List().PlayingEntry()->IsBD;
}

TPlayerState TMainMeters::TMeterAdapter::PlayerState() const {
    return F.Playback().GetPlayerState();
}

// The disc queries below have fallbacks for a missing player or video: 0 titles or chapters, -1
// for the selected part and an empty chapter name.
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
    return F.Playback().Position();
}

int TMainMeters::TMeterAdapter::PlusDelay() const {
    return F.st.stPlusDelay;
}

void TMainMeters::TMeterAdapter::ShowInfo(const QString& text, int addDur, int addToFontSize) {
    F.Messages().ShowInfo(text, addDur, addToFontSize);
}

// While a notice stands this is true, so the CPU meter does not refresh the caption over it.
bool TMainMeters::TMeterAdapter::CaptionFromPlayFile() const {
    return F.Messages().HasNotice();
}

// A borrowed pointer, looked up at each call: the player owns the video, so the result must not be
// kept.
CQVPlayerVideo* TMainMeters::TMeterAdapter::Video() const {
    return F.Player() ? F.Player()->Video.get() : nullptr;
}

// ---------------------------------------------------------------------------------------------

TMainMeters::TMainMeters(TfrMain& form)
    : FMeterEnv(std::make_unique<TMeterAdapter>(form)), FMeters(std::make_unique<TMeterTimers>(*FMeterEnv)) {}

// Members are destroyed in reverse order of declaration, so the timers go before the adapter they
// refer to. Keep FMeterEnv declared before FMeters.
TMainMeters::~TMainMeters() = default;

void TMainMeters::Create() {
    FMeters->RefreshCPUUsage();
}

// After finalisation no meter timer drives the window any more.
void TMainMeters::Finalize() {
    // Stopping comes first, so that no timer asks for CPU usage after the watch has ended.
    FMeters->Stop();
    CPU_FinishWatch();
}

}  // namespace qv
