// The mouse over a playing video, through real X input on the test's display: the wheel lowers the
// volume, a click pauses, a double click goes full screen.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "PlayerRun.h"
#include "core/CmdCodes.h"
#include "kit/WaitUntil.h"
#include "mainwindow/MainLayout.h"
#include "mainwindow/MainTrackBars.h"
#include "mainwindow/Preview.h"
#include "mainwindow/Regulator.h"
#include "mainwindow/VideoMouse.h"
#include "mainwindow/ZoneFrame.h"
#include "platform/LocalHttpServer.h"
#include "playback/Player.h"
#include "skin/BrandBorder.h"
#include "skin/OSDManager.h"
#include "skin/OptiSeeker.h"
#include "skin/OptiSlider.h"
#include "skin/SkinState.h"

using namespace qv;
using namespace qv::test;

namespace {

// A film in one colour, by default long enough that no test reaches its end however slow the machine
// is, a speed play at x4 included: a film that ended would no longer play, pause or seek as the test
// expects.
bool MakeColourFilm(const QString& path, const QString& colour, int seconds = 300) {
    return RunFfmpeg({"-f", "lavfi", "-i", QString("color=c=%1:s=320x240:r=25:d=%2").arg(colour).arg(seconds),
                      "-c:v", "libx264", "-preset", "ultrafast", path});
}

class VideoMouse : public ::testing::Test {
protected:
    virtual void SetPrefs(TCorePrefs&) {}
    virtual int FilmSeconds() const { return 300; }
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Film = Dir.filePath("film.mkv");
        ASSERT_TRUE(MakeColourFilm(Film, "blue", FilmSeconds()));
        Run.Start({Film}, [this](TCorePrefs& prefs) { SetPrefs(prefs); });
        ASSERT_TRUE(WaitFor([&] { return Run.Playing() && Run.FramesDrawn(); }));
        Run.Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Run.Form.get()));
    }
    void TearDown() override { QApplication::setDoubleClickInterval(FInterval); }

    // The middle of the video on the screen.
    QPoint VideoMiddle() const {
        TVideoPanel* panel = Run.Form->VideoPanel();
        return panel->mapToGlobal(panel->rect().center());
    }

    // Real pointer input on the display: xdotool moves the pointer and presses buttons.
    static bool Xdotool(const QStringList& args) {
        QProcess tool;
        tool.start("xdotool", args);
        const bool done = tool.waitForFinished(kHangMs) && tool.exitCode() == 0;
        QTest::qWait(100);
        return done;
    }
    bool PointAt(const QPoint& at) {
        // xdotool's --sync waits for a move, which never comes when the pointer is there already.
        if (QCursor::pos() == at)
            return true;
        return Xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    }
    // A point of the screen off the main window.
    QPoint OffTheWindow() const {
        const QRect w = Run.Form->frameGeometry(), screen = Run.Form->screen()->geometry();
        if (w.right() + 20 < screen.right())
            return {w.right() + 20, w.center().y()};
        if (w.bottom() + 20 < screen.bottom())
            return {w.center().x(), w.bottom() + 20};
        return {std::max(w.left() - 20, 0), std::max(w.top() - 20, 0)};
    }
    // Near a position (ms): seeks land on the nearest frame, not the exact millisecond.
    bool NearPosition(qint64 ms) const { return std::abs(Run.Form->Playback().Position() - ms) < 700; }

    // Two clicks from here on make a double click however long the machine takes between them (their
    // times come from the display server); a click before this one may no longer pair with them.
    void DoubleClicksUntilAHang() { QApplication::setDoubleClickInterval(kHangMs); }

    QTemporaryDir Dir;
    QString Film;
    PlayerRun Run{Dir.filePath("run")};
    int FInterval = QApplication::doubleClickInterval();
};

TEST_F(VideoMouse, ThreeWheelNotchesDownLowerTheVolume) {
    ASSERT_TRUE(PointAt(VideoMiddle()));
    const int before = Run.Form->Bars().Volume();
    const int step = std::max(Run.Core->Prefs()->ReadInteger("Sound.VolumeStep"), 1);
    ASSERT_GE(before, 3 * step);
    ASSERT_TRUE(Xdotool({"click", "--repeat", "3", "--delay", "60", "5"}));  // button 5: the wheel down
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Bars().Volume() == before - 3 * step; }))
        << before << " -> " << Run.Form->Bars().Volume();
    EXPECT_EQ(Run.Form->Playback().GetPlayerState(), psPlaying) << "the wheel neither pauses nor seeks";
    EXPECT_FALSE(Run.Form->Layout().FullScreen());
}

TEST_F(VideoMouse, AClickPausesAndTheNextResumes) {
    ASSERT_TRUE(PointAt(VideoMiddle()));
    ASSERT_TRUE(Xdotool({"click", "1"}));
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psPaused; }));
    // Far enough apart not to be a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    ASSERT_TRUE(Xdotool({"click", "1"}));
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psPlaying; }));
    EXPECT_FALSE(Run.Form->Layout().FullScreen()) << "single clicks never go full screen";
}

TEST_F(VideoMouse, ADoubleClickGoesFullScreenOnceAndKeepsPlaying) {
    DoubleClicksUntilAHang();
    ASSERT_TRUE(PointAt(VideoMiddle()));
    ASSERT_TRUE(Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Layout().FullScreen(); }));
    QTest::qWait(500);
    EXPECT_TRUE(Run.Form->Layout().FullScreen()) << "toggled once, not back again";
    EXPECT_EQ(Run.Form->Playback().GetPlayerState(), psPlaying);
}

// Two films in the list: the second click of a double click comes over the next one.
class TwoFilms : public VideoMouse {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Second = Dir.filePath("second.mkv");
        ASSERT_TRUE(MakeColourFilm(Second, "green"));
        VideoMouse::SetUp();
        if (Run.Form->List().PlIndexOf(Second) < 0)
            Run.Form->List().PlAddList({Second});
    }
    QString Second;
};

TEST_F(TwoFilms, ADoubleClickAcrossAFileChangeGoesFullScreenAndLeavesTheNewFilePlaying) {
    ASSERT_EQ(Run.Form->List().PlCount(), 2);
    DoubleClicksUntilAHang();  // room for the open between the clicks
    ASSERT_TRUE(PointAt(VideoMiddle()));
    ASSERT_TRUE(Xdotool({"click", "1"}));
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psPaused; }));
    Run.Form->onQvCommand(QVC_PLAYLIST_NEXT);
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().LoadedFileName() == Second && Run.Playing(); }));
    ASSERT_TRUE(Xdotool({"click", "1"}));
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Layout().FullScreen(); })) << "still a double click";
    QTest::qWait(500);
    EXPECT_TRUE(Run.Form->Layout().FullScreen());
    EXPECT_EQ(Run.Form->Playback().GetPlayerState(), psPlaying)
        << "the new film was not paused by the old one's click";
}

// An address whose server never answers: the open is still under way while the user clicks.
class OpeningAddress : public VideoMouse {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Run.Start({Server.Url("/silent")}, [](TCorePrefs& prefs) {
            prefs.WriteString("Codecs.SC_Conn_TimeOut", "1000");
            prefs.WriteString("Codecs.SC_Read_TimeOut", "6000");
        });
        ASSERT_TRUE(Run.Form->Player() && Run.Form->Player()->OpenPending());
        Run.Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Run.Form.get()));
        ASSERT_TRUE(WaitFor([&] { return Server.Requests() == 1; }));
    }
    LocalHttpServer Server;
};

TEST_F(OpeningAddress, AClickWhileItOpensStartsNoSecondOpenAndADoubleClickStillGoesFullScreen) {
    ASSERT_TRUE(PointAt(VideoMiddle()));
    ASSERT_TRUE(Xdotool({"click", "1"}));
    QTest::qWait(QApplication::doubleClickInterval() + 300);
    EXPECT_EQ(Server.Requests(), 1) << "the click started the open again";
    EXPECT_TRUE(Run.Form->Player()->OpenPending());
    // Elsewhere on the video: a pointer moved on from a click no longer pairs it with the next.
    DoubleClicksUntilAHang();
    ASSERT_TRUE(PointAt(VideoMiddle() + QPoint(40, 0)));
    ASSERT_TRUE(Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Layout().FullScreen(); }));
    QTest::qWait(300);
    EXPECT_TRUE(Run.Form->Layout().FullScreen()) << "once";
    EXPECT_EQ(Server.Requests(), 1);
}

TEST_F(VideoMouse, InFullScreenThePanelsComeWithThePointerAtTheScreensEdges) {
    Run.Form->onQvCommand(QVC_WINDOW_FULLSCREEN);
    ASSERT_TRUE(WaitFor([&] {
        return Run.Form->Layout().FullScreen() && Run.Form->geometry() == Run.Form->screen()->geometry();
    }));
    QWidget* control = Run.Form->ControlPanel();
    QWidget* caption = Run.Form->CaptionBar();
    const QRect screen = Run.Form->screen()->geometry();
    ASSERT_TRUE(PointAt(screen.center()));
    ASSERT_TRUE(WaitFor([&] { return !control->isVisible() && !caption->isVisible(); }));
    // Resting in the bottom band, as high as the control panel: it comes, the caption with it.
    ASSERT_TRUE(PointAt({screen.center().x(), screen.bottom() - 10}));
    EXPECT_TRUE(WaitFor([&] { return control->isVisible(); }));
    EXPECT_TRUE(caption->isVisible());
    // Away from the edges: both go.
    ASSERT_TRUE(PointAt(screen.center()));
    EXPECT_TRUE(WaitFor([&] { return !control->isVisible() && !caption->isVisible(); }));
    // The top band brings them too.
    ASSERT_TRUE(PointAt({screen.center().x(), screen.top() + 2}));
    EXPECT_TRUE(WaitFor([&] { return control->isVisible() && caption->isVisible(); }));
    ASSERT_TRUE(PointAt(screen.center()));
    EXPECT_TRUE(WaitFor([&] { return !control->isVisible(); }));
    EXPECT_EQ(Run.Form->Playback().GetPlayerState(), psPlaying);
}

// The wheel over the skin's controls acts on them, whatever the wheel's own action is.
class SkinWheel : public VideoMouse {
protected:
    void SetPrefs(TCorePrefs& prefs) override {
        prefs.WriteBool("Mouse.Area.RejimWheelSlider", true);
        prefs.WriteInteger("Mouse.Wheel", 4);  // brightness
        prefs.WriteInteger("Mouse.Preview.Enabled", 1);
    }
    // The short film: the preview stepped by 10 s from the bar's middle lands on its end (in the middle
    // of a long film the step was seen 101 ms off). Its test pauses the film before it could end.
    int FilmSeconds() const override { return 20; }
    template <typename T>
    T* Control() const {
        for (T* c : Run.Form->findChildren<T*>())
            if (c->isVisible())
                return c;
        return nullptr;
    }
    template <typename T>
    QPoint Middle() const {
        T* c = Control<T>();
        return c ? c->mapToGlobal(c->rect().center()) : QPoint();
    }
};

TEST_F(SkinWheel, OverTheVolumeSliderTheWheelStepsTheVolume) {
    ASSERT_TRUE(Control<TOptiSlider>());
    ASSERT_TRUE(PointAt(Middle<TOptiSlider>()));
    const int before = Run.Form->Bars().Volume();
    const int step = std::max(Run.Core->Prefs()->ReadInteger("Sound.VolumeStep"), 1);
    ASSERT_TRUE(Xdotool({"click", "--repeat", "2", "--delay", "60", "5"}));
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Bars().Volume() == before - 2 * step; }))
        << before << " -> " << Run.Form->Bars().Volume();
    // Over the video the same wheel keeps its own action: the volume stays.
    ASSERT_TRUE(PointAt(VideoMiddle()));
    ASSERT_TRUE(Xdotool({"click", "5"}));
    QTest::qWait(300);
    EXPECT_EQ(Run.Form->Bars().Volume(), before - 2 * step);
}

TEST_F(SkinWheel, OverTheSeekBarTheWheelJumpsAndWithCtrlStepsThePreview) {
    ASSERT_TRUE(Control<TOptiSeeker>());
    // Away from the bar the preview is not there to catch the wheel.
    Run.Form->Playback().SeekTo(10000);
    ASSERT_TRUE(WaitFor([&] { return NearPosition(10000); }));
    Run.Form->Playback().Pause();
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psPaused; }));
    const QPoint bar = Middle<TOptiSeeker>();
    ASSERT_TRUE(PointAt(bar));
    ASSERT_TRUE(Xdotool({"click", "4"}));  // up: forward by the first time-line step (5 s)
    EXPECT_TRUE(WaitFor([&] { return NearPosition(15000); })) << Run.Form->Playback().Position();
    // The hover showed the preview at the bar's middle; Ctrl with the wheel steps it by 10 s.
    QWidget* preview = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<TfrPreview*>(w) && w->isVisible())
                preview = w;
        return preview != nullptr;
    }));
    const qint64 from = SkinState::Get().PreviewGlobalPos;
    ASSERT_TRUE(Xdotool({"keydown", "ctrl", "click", "4", "keyup", "ctrl"}));
    EXPECT_TRUE(WaitFor([&] {
        return SkinState::Get().PreviewGlobalPos ==
               std::min<qint64>(from + 10000, Run.Form->Playback().Duration());
    })) << from
        << " -> " << SkinState::Get().PreviewGlobalPos;
    EXPECT_GT(QCursor::pos().x(), bar.x()) << "the pointer follows the previewed place";
    EXPECT_TRUE(NearPosition(15000)) << "stepping the preview leaves the play position";
}

// Messages at the top of the picture keep below the top regulator strip while it shows.
class TopRegulator : public VideoMouse {
protected:
    void SetPrefs(TCorePrefs& prefs) override {
        prefs.WriteBool("Mouse.Reg.EnableReg", true);
        prefs.WriteInteger("Mouse.Reg.Win2", 50);
        prefs.WriteInteger("Mouse.Reg.DeltaTime", 9);
        prefs.WriteInteger("OSD.Info.Pos", 1);  // top, centred
        prefs.WriteInteger("OSD.Info.Duration", 10);
    }
    // The first line of the video panel, from the top, where a message pixel shows (bright green: neither
    // the blue picture, the red and grey strip, nor the black outline); -1 for none.
    int FirstMessageLine() const {
        TVideoPanel* panel = Run.Form->VideoPanel();
        const QPoint at = panel->mapToGlobal(QPoint(0, 0));
        const QImage shot = QGuiApplication::primaryScreen()
                                ->grabWindow(0, at.x(), at.y(), panel->width(), panel->height() / 2)
                                .toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = shot.width() / 4; x < shot.width() * 3 / 4; ++x) {
                const QColor c = shot.pixelColor(x, y);
                if (c.green() > 180)
                    return y;
            }
        return -1;
    }
    // The pointer rests on the top strip until its value shows over the picture, then leaves it: the
    // message goes with the strip, long before its 10 seconds.
    void LeaveTheStripAndSeeItsMessageGo() {
        TRegulator& reg = Run.Form->VideoMouse()->Regulator();
        TVideoPanel* panel = Run.Form->VideoPanel();
        ASSERT_TRUE(PointAt(panel->mapToGlobal(QPoint(panel->width() / 2, 20))));
        ASSERT_TRUE(WaitFor([&] { return reg.Shown() && reg.isVisible(); }));
        ASSERT_TRUE(WaitFor([&] { return FirstMessageLine() >= 0; })) << "the strip's value shows";
        ASSERT_TRUE(PointAt(VideoMiddle()));
        EXPECT_FALSE(reg.Shown());
        EXPECT_TRUE(WaitFor([&] { return FirstMessageLine() < 0; }));
    }
    // Shows a message and waits (the picture is drawn in its own time) for its first line to be drawn
    // where `placed` takes it; that line, or where it was last seen when it never got there.
    int MessageLineAfter(const QString& text, const std::function<bool(int line)>& placed) {
        Run.Form->Info(text);
        int line = -1;
        WaitFor(
            [&] {
                line = FirstMessageLine();
                return line >= 0 && placed(line);
            },
            10000);
        return line;
    }
};

TEST_F(TopRegulator, MessagesKeepBelowTheTopStripWhileItShows) {
    ASSERT_TRUE(PointAt(VideoMiddle()));  // off the video the strip would end at the next tick
    const int usual = MessageLineAfter("HHHHHH", [](int line) { return line < 50; });
    ASSERT_GE(usual, 0) << "a message shows at the top";
    ASSERT_LT(usual, 50);
    TRegulator& reg = Run.Form->VideoMouse()->Regulator();
    reg.ShowSlot(2);
    ASSERT_EQ(reg.height(), 50);
    const auto near = [](int want) { return [want](int line) { return std::abs(line - want) <= 3; }; };
    const int below = MessageLineAfter("HHHHHH", near(usual + 50));
    EXPECT_NEAR(below, usual + 50, 3) << "the whole message shows below the strip";
    reg.Off();
    EXPECT_NEAR(MessageLineAfter("HHHHHH", near(usual)), usual, 3)
        << "back in its place once the strip is gone";
}

TEST_F(TopRegulator, LeavingTheStripEndsItsMessage) {
    LeaveTheStripAndSeeItsMessageGo();
}

// Messages drawn by the window over the picture ("OSD.WithVideo" off) go with the strip as well.
class TopRegulatorOverVideo : public TopRegulator {
protected:
    void SetPrefs(TCorePrefs& prefs) override {
        TopRegulator::SetPrefs(prefs);
        prefs.WriteBool("OSD.WithVideo", false);
    }
};

TEST_F(TopRegulatorOverVideo, LeavingTheStripEndsTheWindowsMessage) {
    LeaveTheStripAndSeeItsMessageGo();
    EXPECT_FALSE(Run.Form->OSDManager()->isVisible());
}

TEST_F(TopRegulator, MovingOntoTheCaptionEndsTheStripAtOnce) {
    TRegulator& reg = Run.Form->VideoMouse()->Regulator();
    TVideoPanel* panel = Run.Form->VideoPanel();
    QWidget* caption = Run.Form->CaptionBar();
    ASSERT_TRUE(caption && caption->isVisible());
    ASSERT_TRUE(PointAt(panel->mapToGlobal(QPoint(panel->width() / 2, 20))));
    ASSERT_TRUE(WaitFor([&] { return reg.Shown() && reg.isVisible(); }));
    ASSERT_TRUE(PointAt(caption->mapToGlobal(caption->rect().center())));
    EXPECT_TRUE(WaitFor([&] { return !reg.Shown() && !reg.isVisible(); })) << "not after its 9 seconds";
    EXPECT_TRUE(WaitFor([&] { return FirstMessageLine() < 0; })) << "and its message with it";
}

// Mouse areas live in the window too.
class AreasInWindow : public VideoMouse {
protected:
    void SetPrefs(TCorePrefs& prefs) override {
        prefs.WriteBool("Mouse.Area.Global", true);
        prefs.WriteBool("Mouse.Area.AllRejim", false);  // false: everywhere
        prefs.WriteBool("Mouse.Area.ShowFrame", true);
        prefs.WriteInteger("Mouse.Area.DeltaShow", 9);
    }
    QPoint VideoAt(double fx, double fy) const {
        TVideoPanel* panel = Run.Form->VideoPanel();
        return panel->mapToGlobal(QPoint(int(panel->width() * fx), int(panel->height() * fy)));
    }
};

TEST_F(AreasInWindow, TheZoneFrameGoesWhenThePointerLeavesTheWindow) {
    const TZoneFrame& frame = Run.Form->VideoMouse()->ZoneFrame();
    ASSERT_TRUE(PointAt(VideoAt(0.5, 0.5)));
    ASSERT_TRUE(PointAt(VideoAt(0.5, 0.96)));
    ASSERT_TRUE(WaitFor([&] { return frame.Visible(); })) << "the time line's frame";
    ASSERT_TRUE(PointAt(OffTheWindow()));
    EXPECT_TRUE(WaitFor([&] { return !frame.Visible(); })) << "gone within a tick, not after 9 s";
}

// With the on-screen display off the zone frame stays away, wherever the pointer rests.
class AreasWithTheDisplayOff : public AreasInWindow {
protected:
    void SetPrefs(TCorePrefs& prefs) override {
        AreasInWindow::SetPrefs(prefs);
        prefs.WriteBool("OSD.Enabled", false);
    }
};

TEST_F(AreasWithTheDisplayOff, NoZoneFrameShows) {
    const TZoneFrame& frame = Run.Form->VideoMouse()->ZoneFrame();
    for (const QPointF at : {QPointF(0.5, 0.5), QPointF(0.5, 0.96), QPointF(0.03, 0.5), QPointF(0.5, 0.03)}) {
        ASSERT_TRUE(PointAt(VideoAt(at.x(), at.y())));
        EXPECT_FALSE(WaitFor([&] { return frame.Visible(); }, 700)) << at.x() << "," << at.y();
    }
}

TEST_F(AreasInWindow, AHeldSpeedPlayEndsWhenThePointerLeavesTheVideo) {
    QWidget* control = Run.Form->ControlPanel();
    ASSERT_TRUE(control && control->isVisible());
    ASSERT_TRUE(PointAt(VideoAt(0.5, 0.96)));
    // Ctrl narrows the rate to x4.5 at the middle: the short film lasts.
    ASSERT_TRUE(Xdotool({"keydown", "ctrl", "mousedown", "2"}));
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psSpeedPlay; }));
    ASSERT_TRUE(PointAt(control->mapToGlobal(control->rect().center())));
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psPlaying; }))
        << "ended with the button still held";
    // Back over the video with the button still down: the ended hold stays ended.
    ASSERT_TRUE(PointAt(VideoAt(0.7, 0.96)));
    QTest::qWait(300);
    EXPECT_EQ(Run.Form->Playback().GetPlayerState(), psPlaying);
    ASSERT_TRUE(Xdotool({"mouseup", "2", "keyup", "ctrl"}));
    ASSERT_TRUE(WaitFor([&] { return !Run.Form->VideoMouse()->Buttons().SpeedHeld(); }))
        << "the release came";
    EXPECT_EQ(Run.Form->Playback().GetPlayerState(), psPlaying);
    EXPECT_FALSE(Run.Form->Layout().FullScreen()) << "the release of the hold is no middle click";
}

TEST_F(AreasInWindow, F9KeepsTheRateFollowingAfterTheReleaseUntilThePointerLeavesTheVideo) {
    QWidget* control = Run.Form->ControlPanel();
    ASSERT_TRUE(control && control->isVisible());
    ASSERT_TRUE(PointAt(VideoAt(0.05, 0.96)));  // the time line's left end: a slow rate
    ASSERT_TRUE(Xdotool({"mousedown", "2"}));
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psSpeedPlay; }));
    ASSERT_TRUE(Xdotool({"key", "F9", "mouseup", "2"}));
    ASSERT_TRUE(WaitFor([&] { return !Run.Form->VideoMouse()->Buttons().SpeedHeld(); }))
        << "the release came";
    ASSERT_EQ(Run.Form->Playback().GetPlayerState(), psSpeedPlay) << "F9: the release does not end it";
    ASSERT_TRUE(PointAt(VideoAt(0.1, 0.5)));
    const int want = HoldSpeedRate(VideoAt(0.1, 0.5).x() - VideoAt(0, 0).x(), Run.Form->VideoPanel()->width(),
                                   Run.Form->st.MaxSpeedMiddle);
    EXPECT_TRUE(WaitFor([&] { return Run.Form->st.stSpeedPlayRate == want; }))
        << "the rate follows the pointer: " << Run.Form->st.stSpeedPlayRate << " for " << want;
    ASSERT_TRUE(PointAt(control->mapToGlobal(control->rect().center())));
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psPlaying; }));
    ASSERT_TRUE(PointAt(VideoAt(0.3, 0.5)));
    QTest::qWait(300);
    EXPECT_EQ(Run.Form->Playback().GetPlayerState(), psPlaying) << "ended for good";
}

// "Playlist.ShowOnMouseEnter": in full screen the playlist comes at the screen's right edge.
class PlayListEdge : public VideoMouse {
protected:
    void SetPrefs(TCorePrefs& prefs) override { prefs.WriteBool("Playlist.ShowOnMouseEnter", true); }
};

TEST_F(PlayListEdge, InFullScreenTheRightEdgeBringsThePlayListAndLeavingItTakesItAway) {
    ASSERT_TRUE(PointAt(VideoMiddle()));
    Run.Form->onQvCommand(QVC_WINDOW_FULLSCREEN);
    ASSERT_TRUE(WaitFor([&] {
        return Run.Form->Layout().FullScreen() && Run.Form->geometry() == Run.Form->screen()->geometry();
    }));
    const QRect screen = Run.Form->screen()->geometry();
    ASSERT_TRUE(PointAt(screen.center()));
    QTest::qWait(300);
    EXPECT_FALSE(Run.Form->PlayListVisible());
    ASSERT_TRUE(PointAt({screen.right() - 5, screen.center().y()}));
    ASSERT_TRUE(WaitFor([&] { return Run.Form->PlayListVisible(); }));
    // Over the list, well inside its width, it stays.
    const int width = Run.Form->PlayListWidth();
    ASSERT_GT(width, 100);
    ASSERT_TRUE(PointAt({screen.right() - width + 30, screen.center().y()}));
    QTest::qWait(500);
    EXPECT_TRUE(Run.Form->PlayListVisible());
    ASSERT_TRUE(PointAt(screen.center()));
    EXPECT_TRUE(WaitFor([&] { return !Run.Form->PlayListVisible(); }));
    // Shown by its command, the edge leaves it alone.
    Run.Form->onQvCommand(QVC_WINDOW_PLAYLIST);
    ASSERT_TRUE(WaitFor([&] { return Run.Form->PlayListVisible(); }));
    QTest::qWait(500);
    EXPECT_TRUE(Run.Form->PlayListVisible());
    EXPECT_EQ(Run.Form->Playback().GetPlayerState(), psPlaying);
}

// The thin strip at the window's bottom, shown while the control panel is hidden.
class ThinTimeLine : public VideoMouse {
protected:
    void SetPrefs(TCorePrefs& prefs) override { prefs.WriteBool("Mouse.Area.MinTL", true); }
    QWidget* Strip() const { return Run.Form->findChild<QWidget*>("pnTL"); }
    QPoint StripAt(double share) const {
        return Strip()->mapToGlobal(QPoint(int(Strip()->width() * share), Strip()->height() / 2));
    }
};

TEST_F(ThinTimeLine, APressSeeksToItsShareAndADragFollowsThePointer) {
    // Paused, the film stays where each seek put it until the test looks, however slow the machine.
    Run.Form->Playback().Pause();
    ASSERT_TRUE(WaitFor([&] { return Run.Form->Playback().GetPlayerState() == psPaused; }));
    const qint64 length = Run.Form->Playback().Duration();
    Run.Form->onQvCommand(QVC_WINDOW_CONTROL_PANEL);
    ASSERT_TRUE(WaitFor([&] { return Strip() && Strip()->isVisible() && Strip()->width() > 100; }));
    ASSERT_TRUE(PointAt(StripAt(0.75)));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    EXPECT_TRUE(WaitFor([&] { return NearPosition(length * 3 / 4); })) << Run.Form->Playback().Position();
    // Dragged on and past the strip's start: the position follows, the drag never leaves the media.
    ASSERT_TRUE(PointAt(StripAt(0.25)));
    EXPECT_TRUE(WaitFor([&] { return NearPosition(length / 4); })) << Run.Form->Playback().Position();
    ASSERT_TRUE(PointAt({std::max(0, Strip()->mapToGlobal(QPoint()).x() - 20), StripAt(0.25).y()}));
    EXPECT_TRUE(WaitFor([&] { return Run.Form->Playback().Position() < 700; }))
        << Run.Form->Playback().Position();
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    // The release ends the drag: moving on no longer seeks.
    ASSERT_TRUE(PointAt(StripAt(0.9)));
    QTest::qWait(300);
    EXPECT_LT(Run.Form->Playback().Position(), length / 4);
    EXPECT_EQ(Run.Form->Playback().GetPlayerState(), psPaused)
        << "a press on the strip is no click on the video";
    EXPECT_FALSE(Run.Form->Layout().FullScreen());
}

}  // namespace
