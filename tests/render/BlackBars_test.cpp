// The window fitted to the film's picture without its black bars, with the real renderer: a 16:9
// picture in a 4:3 frame loses its bars and the window takes the picture's shape; bars that later give
// way to picture never hide it; a sound file is left alone.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "PlayerRun.h"
#include "core/CmdCodes.h"
#include "mainwindow/MainSizing.h"

using namespace qv;
using namespace qv::test;

namespace {

// A red picture of 320x180 inside black bars of a 320x240 frame; with `widensAfter` seconds, the
// picture fills the whole frame from then on.
QString MakeBarredFilm(const QTemporaryDir& dir, const QString& name, int widensAfter = 0) {
    const QString film = dir.filePath(name);
    QStringList args{"-f", "lavfi", "-i",
                     "color=c=red:s=320x180:r=25:d=" + QString::number(widensAfter ? widensAfter : 30)};
    if (widensAfter) {
        args << "-f"
             << "lavfi"
             << "-i"
             << "color=c=red:s=320x240:r=25:d=30"
             << "-filter_complex"
             << "[0:v]pad=320:240:0:30:black[a];[a][1:v]concat=n=2:v=1[v]"
             << "-map"
             << "[v]";
    } else {
        args << "-vf"
             << "pad=320:240:0:30:black";
    }
    args << "-c:v"
         << "mpeg4"
         << "-q:v"
         << "2" << film;
    return RunFfmpeg(args) ? film : QString();
}

class BlackBars : public ::testing::Test {
protected:
    void Start(const QString& file) {
        Run.Start({file}, [](TCorePrefs& prefs) {
            prefs.WriteBool("OnOpen.Resize", false);
            prefs.WriteBool("OnOpen.DelBlackBorder", true);
        });
        Run.Form->UpdateSettings();
    }
    void Fit() { Run.Core->Cmd(QVC_WINDOW_ORIGINAL); }
    double PanelAspect() const {
        const QSize panel = Run.Form->VideoPanel()->size();
        return double(panel.width()) / panel.height();
    }

    QTemporaryDir Dir;
    PlayerRun Run{Dir.path()};
};

TEST_F(BlackBars, ThePictureLosesItsBarsAndTheWindowTakesItsShape) {
    const QString film = MakeBarredFilm(Dir, "barred.mkv");
    ASSERT_FALSE(film.isEmpty()) << "ffmpeg could not make the film";
    Start(film);
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.FramesDrawn(); }));
    Fit();
    ASSERT_TRUE(WaitFor([&] { return !Run.Form->Sizing().PictureCrop().isEmpty(); })) << "no bars were found";
    const QRect crop = Run.Form->Sizing().PictureCrop();
    EXPECT_EQ(crop.width(), 320);
    EXPECT_NEAR(crop.height(), 180, 2);
    EXPECT_NEAR(crop.top(), 30, 2);
    EXPECT_NEAR(PanelAspect(), 16.0 / 9.0, 0.05)
        << Run.Form->VideoPanel()->width() << "x" << Run.Form->VideoPanel()->height();
    // The picture reaches the panel's top and bottom edges: no bar is left on screen, once the cut
    // picture is drawn there.
    QImage shot;
    QColor top, bottom;
    EXPECT_TRUE(WaitFor([&] {
        shot = Run.VideoShot();
        top = shot.pixelColor(shot.width() / 2, 3);
        bottom = shot.pixelColor(shot.width() / 2, shot.height() - 4);
        return top.red() > 150 && bottom.red() > 150;
    })) << "top "
        << top.name().toStdString() << ", bottom " << bottom.name().toStdString();
    shot.save(Dir.filePath("cropped.png"));
}

TEST_F(BlackBars, BarsThatGiveWayToPictureNeverHideIt) {
    const QString film = MakeBarredFilm(Dir, "widening.mkv", 3);
    ASSERT_FALSE(film.isEmpty());
    Start(film);
    ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.FramesDrawn(); }));
    Fit();
    ASSERT_TRUE(WaitFor([&] { return !Run.Form->Sizing().PictureCrop().isEmpty(); }));
    EXPECT_NEAR(Run.Form->Sizing().PictureCrop().height(), 180, 2);
    // Past three seconds the whole frame is picture: the cut widens to it.
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Sizing().PictureCrop().height() == 240; }))
        << Run.Form->Sizing().PictureCrop().height();
}

TEST_F(BlackBars, ASoundFileIsLeftAlone) {
    const QString song = Dir.filePath("song.mp3");
    ASSERT_TRUE(RunFfmpeg({"-f", "lavfi", "-i", "sine=f=440:d=20", "-c:a", "libmp3lame", song}));
    Start(song);
    ASSERT_TRUE(WaitFor([&] { return Run.Playing(); }));
    Fit();
    QTest::qWait(800);
    EXPECT_TRUE(Run.Form->Sizing().PictureCrop().isEmpty());
    EXPECT_TRUE(Run.Playing());
}

}  // namespace
