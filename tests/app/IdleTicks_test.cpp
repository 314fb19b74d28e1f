// A paused or idle window sleeps: its polling timers stop a while after the last event, an event (a
// key, a command, the renderer) wakes them, and what changes still shows.
#include <gtest/gtest.h>

#include <QTest>

#include "app/CommandTable.h"
#include "core/CmdCodes.h"
#include "core/KeptPlayList.h"
#include "core/QVCore.h"
#include "core/TickPace.h"
#include "mainwindow/MainEvents.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMeters.h"
#include "mainwindow/MainTicks.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/MeterTimers.h"
#include "skin/OptiSlider.h"
#include "skin/OptiText.h"

using namespace qv;

namespace {

// Long enough for the timers to run out after the last event.
constexpr int kSleepWaitMs = int(TTickPace::kAwakeMs) + 2000;

template <class T>
T* ShownControl(WholeWindow& w, const std::function<bool(T*)>& pick = {}) {
    for (T* control : w.Form().findChildren<T*>())
        if (control->isVisible() && (!pick || pick(control)))
            return control;
    return nullptr;
}

bool Asleep(WholeWindow& w) {
    return !w.Form().Ticks().InterfaceTick().isActive() && w.Core().TimerInterval() == 0;
}

// What wakes the interface thread on its own: each timer that fires and each descriptor that wakes it,
// by the receiver's class, name and period.
class ThreadWakes : public QObject {
public:
    QStringList Seen;
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() == QEvent::Timer || e->type() == QEvent::SockAct) {
            const auto* timer = qobject_cast<QTimer*>(receiver);
            Seen << QString("%1 '%2' %3")
                        .arg(receiver->metaObject()->className(), receiver->objectName())
                        .arg(timer ? timer->interval() : -1);
        }
        return false;
    }
};

}  // namespace

TEST(IdleTicks, APausedWindowSleepsAndAVolumeKeyStillMovesItsBar) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    w.Cmd(QVC_PLAYBACK_STOP);
    ASSERT_EQ(w.Form().Playback().GetPlayerState(), psPaused);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return Asleep(w); }))
        << "the interface tick and the skin's tick stop while paused";

    TOptiSlider* volume = ShownControl<TOptiSlider>(w);
    ASSERT_NE(volume, nullptr);
    const int before = w.Form().Bars().Volume();
    w.Cmd(QVC_SOUND_VOLUME_DEC);
    const int lowered = w.Form().Bars().Volume();
    ASSERT_LT(lowered, before);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return Asleep(w); }));
    const QString painted = volume->PaintedState;
    w.Key(Qt::Key_Up);
    ASSERT_GT(w.Form().Bars().Volume(), lowered);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return volume->PaintedState != painted; }))
        << "the bar shows the volume the key set";
    EXPECT_TRUE(volume->PaintedState.startsWith(QString::number(w.Form().Bars().Volume()) + " "));
    EXPECT_TRUE(w.Form().Ticks().InterfaceTick().isActive());
    EXPECT_EQ(w.Core().TimerInterval(), 100);
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return Asleep(w); })) << "and sleeps again";
}

// Once the idle window sleeps nothing runs on its interface thread: no tick, no look at the kept list,
// no meter, so that it answers at once whenever the user comes back.
TEST(IdleTicks, AnIdleWindowThatSleepsIsWokenByNothing) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(WholeWindow::WaitFor([&] {
        return Asleep(w) && w.Form().Ticks().Sleeping() && !w.Core().KeptList().SaveChecksRun();
    })) << "the kept list's save checks go on while nothing changes";
    EXPECT_FALSE(w.Form().MainMeters().Meters().tmrBattery.isActive()) << "no file to meter";
    ThreadWakes wakes;
    qApp->installEventFilter(&wakes);
    w.Pump(2500);  // more than any period of the checks that used to run here
    qApp->removeEventFilter(&wakes);
    EXPECT_TRUE(wakes.Seen.isEmpty()) << wakes.Seen.join(", ").toStdString();

    // A change of the list wakes the kept list's checks, which write it and sleep again.
    const QString film = w.MakeFile("film.mkv");
    w.Core().Roles().List.PlAddList({film});
    EXPECT_TRUE(w.Core().KeptList().SaveChecksRun());
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Core().KeptList().SaveChecksRun(); }));
    EXPECT_TRUE(QFile(w.Folder() + "/data/QV.qvp").exists());
}

TEST(IdleTicks, APlayingWindowKeepsTickingWithoutEventsAndItsTimeAdvances) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    TOptiText* time = ShownControl<TOptiText>(w, [](TOptiText* t) { return t->Txt.contains("{POS}"); });
    ASSERT_NE(time, nullptr);
    w.Pump(kSleepWaitMs);  // no event comes, yet the film plays on
    EXPECT_TRUE(w.Form().Ticks().InterfaceTick().isActive());
    EXPECT_EQ(w.Core().TimerInterval(), 100);
    w.Renderer().position = 75000;
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return time->LastDrawn.contains("1:15"); }))
        << time->LastDrawn.toStdString();
}

// A station has no length: the window's time shows how long it has played, not 0:00:00.
TEST(IdleTicks, AStationShowsItsRunningTime) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    w.Renderer().duration = 0;
    ASSERT_TRUE(w.Open({"http://127.0.0.1:9/station"}));
    TOptiText* time = ShownControl<TOptiText>(w, [](TOptiText* t) { return t->Txt.contains("{POS}"); });
    ASSERT_NE(time, nullptr);
    w.Renderer().position = 65000;
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return time->LastDrawn.contains("0:01:05"); }))
        << time->LastDrawn.toStdString();
    w.Renderer().position = 3725000;
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return time->LastDrawn.contains("1:02:05"); }))
        << time->LastDrawn.toStdString();
}

TEST(IdleTicks, TheRendererWakesASleepingWindow) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    w.Cmd(QVC_PLAYBACK_STOP);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return Asleep(w); }));
    TOptiText* time = ShownControl<TOptiText>(w, [](TOptiText* t) { return t->Txt.contains("{POS}"); });
    ASSERT_NE(time, nullptr);
    // A seek that lands late, reported by the renderer.
    w.Renderer().position = 42000;
    QCoreApplication::postEvent(&w.Form(), new RendererWakeEvent(0));
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return time->LastDrawn.contains("0:42"); }))
        << time->LastDrawn.toStdString();
}

TEST(IdleTicks, AShownClockKeepsASlowTickForItsBlinkingColon) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    w.Cmd(QVC_PLAYBACK_STOP);
    TOptiText* title = ShownControl<TOptiText>(w, [](TOptiText* t) { return t->Txt.contains("{TITLE}"); });
    ASSERT_NE(title, nullptr);
    title->Txt = "{TIME}";
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Ticks().InterfaceTick().isActive(); }));
    EXPECT_EQ(w.Core().TimerInterval(), 500);
    const QString shown = title->LastDrawn;
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return title->LastDrawn != shown; })) << "the colon blinks";
}

TEST(IdleTicks, ANoticeInTheCaptionReachesTheTitleOfASleepingIdleWindowAndGoesAgain) {
    WholeWindow w;
    ASSERT_TRUE(w.Started());
    TOptiText* title = ShownControl<TOptiText>(w, [](TOptiText* t) { return t->Txt.contains("{TITLE}"); });
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return Asleep(w); }));
    const QString idleTitle = title->LastDrawn;
    // A notice that comes and goes on timers of its own, not on the user's events.
    QTimer::singleShot(0, &w.Form(), [&] { w.Form().PlayerView().setCaption("Remote notice"); });
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return title->LastDrawn.contains("Remote notice"); }))
        << title->LastDrawn.toStdString();
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return title->LastDrawn == idleTitle; }))
        << title->LastDrawn.toStdString();
}

TEST(IdleTicks, QuickSeeksOnASleepingWindowStillGiveTheirVolumeBack) {
    WholeWindow w({{}, {{"Nastr.AdvSpeedVolume", "1"}}});
    ASSERT_TRUE(w.Started());
    ASSERT_TRUE(w.Open({w.MakeFile("film.mkv")}));
    w.Cmd(QVC_PLAYBACK_STOP);
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return Asleep(w); }));
    w.Cmd(QVC_SEEK_FORWARD);
    w.Cmd(QVC_SEEK_FORWARD);
    EXPECT_TRUE(w.Form().Playback().MuteDown()) << "seeks in a row mute";
    EXPECT_TRUE(WholeWindow::WaitFor([&] { return !w.Form().Playback().MuteDown(); }))
        << "and the sound comes back";
    // Long after, one seek alone is not taken for a quick one.
    ASSERT_TRUE(WholeWindow::WaitFor([&] { return Asleep(w); }));
    w.Cmd(QVC_SEEK_FORWARD);
    EXPECT_FALSE(w.Form().Playback().MuteDown());
}
