// The whole program opening an address whose server takes the connection and never answers: the window
// says it connects, keeps repainting and answering keys the whole time, and says the address failed.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "PlayerRun.h"
#include "core/CorePrefs.h"
#include "kit/BlockedTime.h"
#include "mainwindow/MainTrackBars.h"
#include "platform/LocalHttpServer.h"
#include "playback/Player.h"

using namespace qv;
using namespace qv::test;

namespace {

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    int Count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        Count += event->type() == QEvent::Paint ? 1 : 0;
        return QObject::eventFilter(watched, event);
    }
};

TEST(NetworkOpen, AnAddressThatNeverAnswersLeavesTheWindowAnsweringAndSaysItFailed) {
    LocalHttpServer server;
    const QString address = server.Url("/silent");
    QTemporaryDir dir;
    PlayerRun run(dir.path());
    run.Start({address}, [](TCorePrefs& prefs) {
        prefs.WriteString("Codecs.SC_Conn_TimeOut", "1000");
        prefs.WriteString("Codecs.SC_Read_TimeOut", "4000");
    });
    TPlayer* player = run.Form->Player();
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->OpenPending()) << "the open waited for the server before the window came";
    EXPECT_TRUE(run.Form->Messages().GetCaption().contains(address))
        << run.Form->Messages().GetCaption().toStdString();

    QElapsedTimer clock;
    clock.start();
    PaintCounter paints;
    run.Form->installEventFilter(&paints);
    run.Form->activateWindow();
    const int step = std::max(run.Core->Prefs()->ReadInteger("Sound.VolumeStep"), 1);
    int keysSent = 0, keysAnswered = 0, paintsWhileConnecting = 0;
    // Every 20 ms the window is asked to repaint; every 300 ms a Down key (volume down) is posted to it
    // as the keyboard posts it, and it must be answered. No wait of the window's own (for the server, the
    // renderer) holds a turn long; the waits for a processor that a busy machine adds do not count.
    BlockedTurnWatch turns;
    QTimer tick;
    int volumeBefore = run.Form->Bars().Volume();
    qint64 keySentAt = -1;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (!player->OpenPending())
            return;
        paintsWhileConnecting = paints.Count;
        run.Form->update();
        if (keySentAt >= 0 && run.Form->Bars().Volume() == volumeBefore - step) {
            ++keysAnswered;
            keySentAt = -1;
        }
        if (keySentAt < 0 && now >= keysSent * 300 && volumeBefore - 2 * step > 0) {
            volumeBefore = run.Form->Bars().Volume();
            keySentAt = now;
            ++keysSent;
            QCoreApplication::postEvent(run.Form.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, {}));
            QCoreApplication::postEvent(run.Form.get(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Down, {}));
        }
    });
    tick.start(20);
    ASSERT_TRUE(WaitFor([&] { return !player->OpenPending(); }));
    tick.stop();
    turns.Stop();
    run.Form->removeEventFilter(&paints);

    std::printf("connecting %lld ms: longest blocked turn %lld ms, %d repaints, %d of %d keys answered\n",
                clock.elapsed(), turns.LongestBlockedMs(), paintsWhileConnecting, keysAnswered, keysSent);
    EXPECT_GE(clock.elapsed(), 900) << "the renderer did not wait for the server";
    // A wait for the server would hold a turn for most of the connecting time.
    EXPECT_LT(turns.LongestBlockedMs(), clock.elapsed() / 2) << "the event loop was held up by a wait";
    EXPECT_GE(paintsWhileConnecting, 10) << "the window did not repaint while connecting";
    EXPECT_GE(keysAnswered, 2) << keysSent << " keys sent";
    EXPECT_TRUE(run.Form->Playback().LoadedFileName().isEmpty());
    EXPECT_TRUE(WaitFor([&] { return run.Form->Messages().LastInfo().contains(address); }))
        << "no message names the address that failed: " << run.Form->Messages().LastInfo().toStdString();
}

}  // namespace
