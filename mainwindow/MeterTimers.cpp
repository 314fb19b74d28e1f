/*
 * Runs three timers that refresh the caption's CPU text, the battery mark and the chapter name.
 * RefreshCPUUsage governs the first, while FollowMedia starts and stops the other two with the
 * media, the chapter timer also needing its option set. The handlers ask Env for the current state
 * at each tick and do nothing when it does not fit.
 */
#include "mainwindow/MeterTimers.h"

#include <QRegularExpression>

namespace qv {

namespace {
constexpr qint64 kChapterNear = 5000;  // ms: a chapter's name shows only this close to its start
}

qint64 ChapterStartFromName(const QString& name) {
    static const QRegularExpression time(QStringLiteral(R"(^\[(\d):(\d\d):(\d\d)\])"));
    // The time mark alone takes nine characters, so a shorter name cannot match.
    if (name.size() <= 8)
        return 0;
    const QRegularExpressionMatch m = time.match(name);
    if (!m.hasMatch())
        return 0;
    // For example, "[1:02:03] Intro" gives 3600000 + 120000 + 3000 = 3723000 ms.
    return m.captured(1).toLongLong() * 3600000 + m.captured(2).toLongLong() * 60000 +
           m.captured(3).toLongLong() * 1000;
}

TMeterTimers::TMeterTimers(TMeterEnv& env) : Env(env) {
    tmrCPU.setInterval(1000);
    tmrBattery.setInterval(10000);
    tmrPosChapter.setInterval(1000);
    QObject::connect(&tmrCPU, &QTimer::timeout, [this] { TmrCPU_Timer(); });
    QObject::connect(&tmrBattery, &QTimer::timeout, [this] { TmrBattery_OnTimer(); });
    QObject::connect(&tmrPosChapter, &QTimer::timeout, [this] { tmrPosChapterTimer(); });
}

void TMeterTimers::RefreshCPUUsage() {
    if (!Env.CpuUsageEnabled()) {
        tmrCPU.stop();
        return;
    }
    Env.Log("RefreshCPUUsage");
    Env.StartCpuWatch();
    tmrCPU.start();
}

void TMeterTimers::SetShowChapterPos(bool on) {
    FShowChapterPos = on;
    FollowChapters();
}

void TMeterTimers::FollowMedia(bool loaded) {
    FMediaLoaded = loaded;
    if (!loaded) {
        tmrBattery.stop();
    } else if (!tmrBattery.isActive()) {
        // Started only when idle, since starting a running QTimer begins its interval anew and
        // would put off the next reading.
        tmrBattery.start();
    }
    FollowChapters();
}

void TMeterTimers::FollowChapters() {
    const bool on = FShowChapterPos && FMediaLoaded;
    if (on && !tmrPosChapter.isActive())
        tmrPosChapter.start();
    else if (!on)
        tmrPosChapter.stop();
}

void TMeterTimers::Stop() {
    // With this cleared, a later change of the chapter option cannot start the chapter timer
    // again.
    FMediaLoaded = false;
    tmrCPU.stop();
    tmrBattery.stop();
    tmrPosChapter.stop();
}

void TMeterTimers::TmrCPU_Timer() {
    if (Env.CaptionFromPlayFile())
        return;
    CPUUsage_Str = "[CPU: " + Env.CpuUsage() + "]";
    Env.RefreshCaption();
}

void TMeterTimers::TmrBattery_OnTimer() {
    if (Env.FileLoaded() && Env.BatteryEnabled() && !Env.PlaylistBusy())
        Env.SetBatteryCharge(Env.BatteryLevel());
}

void TMeterTimers::tmrPosChapterTimer() {
    const TPlayerState state = Env.PlayerState();
    if (!Env.FileLoaded() || !Env.EntryExists() || (state != psPlaying && state != psSpeedPlay))
        return;
    const int titles = Env.TitlesCount();
    const bool bluRay = Env.EntryIsBluRay();
    // A Blu-ray entry needs at least two titles before the selected one is asked for, other
    // entries need one; otherwise title 0 is used.
    const int title = titles > (bluRay ? 1 : 0) ? Env.SelectedPart(bluRay ? ntBDPlaylist : ntTitle) : 0;
    if (Env.ChaptersCount(std::max(title, 0)) <= 0)
        return;
    const int chapter = Env.SelectedPart(ntChapter);
    if (chapter == predIndChapter)
        return;
    const QString name = Env.ChapterName(chapter, titles > 1 ? title : 0);
    // A chapter starting at 60000 ms is shown at 63000 but not at 70000, as after a jump into its
    // middle. A name without a time mark counts as starting at 0.
    if (std::abs(Env.Position() - ChapterStartFromName(name)) < kChapterNear)
        Env.ShowInfo(name, Env.PlusDelay(), 10);
    // Remembered even when the name was not shown, so a chapter entered far from its start stays
    // silent until another chapter has been handled.
    predIndChapter = chapter;
}

}  // namespace qv
