// A seek key while a film plays goes from the picture before the key straight to the picture at the
// target: a precise jump never shows the key frame it decodes from.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include "PlayerRun.h"
#include "mainwindow/VideoPanel.h"

using namespace qv;
using namespace qv::test;

namespace {

enum class Shade { Green, Red, Blue, Other };

Shade ShadeOf(const QColor& c) {
    if (c.green() > 100 && c.red() < 80 && c.blue() < 80)
        return Shade::Green;
    if (c.red() > 180 && c.green() < 80 && c.blue() < 80)
        return Shade::Red;
    if (c.blue() > 180 && c.red() < 80 && c.green() < 80)
        return Shade::Blue;
    return Shade::Other;
}

// 12 s of film with key frames 10 s apart: green for its first half second (the key frame at 0), red
// until 4 s, blue after. A jump of 5 s from the red part lands between key frames, in the blue part.
QString MakeSeekFilm(const QTemporaryDir& dir) {
    const QString film = dir.filePath("shades.mkv");
    const bool made = RunFfmpeg({"-f",
                                 "lavfi",
                                 "-i",
                                 "color=c=green:s=320x240:r=25:d=0.5",
                                 "-f",
                                 "lavfi",
                                 "-i",
                                 "color=c=red:s=320x240:r=25:d=3.5",
                                 "-f",
                                 "lavfi",
                                 "-i",
                                 "color=c=blue:s=320x240:r=25:d=8",
                                 "-filter_complex",
                                 "[0][1][2]concat=n=3:v=1:a=0",
                                 "-c:v",
                                 "libx264",
                                 "-g",
                                 "250",
                                 "-keyint_min",
                                 "250",
                                 "-sc_threshold",
                                 "0",
                                 "-pix_fmt",
                                 "yuv420p",
                                 film});
    return made ? film : QString();
}

// 30 s of film with a key frame every second whose colour turns a little every frame: a jump shows a
// colour of its own.
QString MakeTurningFilm(const QTemporaryDir& dir) {
    const QString film = dir.filePath("turning.mkv");
    const bool made =
        RunFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=320x240:r=25:d=30,hue=H=2*PI*t*0.77:s=1", "-c:v",
                   "libx264", "-g", "25", "-keyint_min", "25", "-pix_fmt", "yuv420p", film});
    return made ? film : QString();
}

// Starts the film and waits until it plays and shows frames; `keyFrames` is the arrow keys' mode.
bool StartPlaying(PlayerRun& run, const QString& film, bool keyFrames = true) {
    run.Start({film}, [keyFrames](TCorePrefs& prefs) { prefs.WriteBool("Seek.KeyFrame", keyFrames); });
    return WaitFor([&] { return run.Playing() && run.FramesDrawn(); });
}

// A point of the video in its lower half, under the messages.
QPoint ProbePoint(TVideoPanel* panel) {
    return panel->mapToGlobal(QPoint(panel->width() / 2, panel->height() * 3 / 4));
}

}  // namespace

TEST(SeekPicture, AJumpWhilePlayingShowsNoFrameBeforeItsTarget) {
    QTemporaryDir dir;
    const QString film = MakeSeekFilm(dir);
    ASSERT_FALSE(film.isEmpty());
    PlayerRun run(dir.path());
    ASSERT_TRUE(StartPlaying(run, film, false))
        << "playing " << run.Playing() << ", frames drawn " << run.FramesDrawn();
    TVideoPanel* panel = run.Form->VideoPanel();
    const auto shown = [&] { return ShadeOf(ScreenPixel(ProbePoint(panel))); };
    ASSERT_TRUE(WaitFor([&] { return shown() == Shade::Red; }));
    QTest::qWait(300);

    run.Key(Qt::Key_Right);
    QList<Shade> seen;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kHangMs && (seen.isEmpty() || seen.last() != Shade::Blue)) {
        const Shade now = shown();
        if (seen.isEmpty() || seen.last() != now)
            seen << now;
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), Shade::Blue) << "the jump never reached its target";
    EXPECT_FALSE(seen.contains(Shade::Green)) << "the key frame before the target was shown";
}

// While paused, a key-frame jump's picture is on the screen as soon as it is decoded: the frames a jump
// keeps off the screen on its way never hold mpv up. mpv waits up to 200 ms for the report that a frame
// it handed over was shown: every frame the window takes, shown or kept off, is reported.
TEST(SeekPicture, AJumpWhilePausedShowsItsPictureWithoutAWait) {
    QTemporaryDir dir;
    const QString film = MakeTurningFilm(dir);
    ASSERT_FALSE(film.isEmpty());
    PlayerRun run(dir.path());
    ASSERT_TRUE(StartPlaying(run, film));
    QWidget* surface = nullptr;
    for (QWidget* child : run.Form->VideoPanel()->findChildren<QWidget*>())
        surface = child->property("unreportedDraws").isValid() ? child : surface;
    ASSERT_TRUE(surface) << "no video surface in the panel";
    const auto allReported = [&] { return surface->property("unreportedDraws").toULongLong() == 0; };
    run.Key(Qt::Key_Space);
    ASSERT_TRUE(WaitFor([&] { return run.Form->Playback().GetPlayerState() == psPaused; }));
    const QPoint probe = ProbePoint(run.Form->VideoPanel());
    for (int jump = 0; jump < 3; ++jump) {
        QTest::qWait(600);
        const QColor before = ScreenPixel(probe);
        run.Key(Qt::Key_Right);
        EXPECT_TRUE(WaitFor([&] { return ScreenPixel(probe) != before; })) << "jump " << jump;
        EXPECT_TRUE(WaitFor(allReported))
            << "jump " << jump << ": " << surface->property("unreportedDraws").toULongLong()
            << " draws mpv waited to hear of";
    }
}
